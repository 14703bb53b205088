// A whole scripted session on any answers and any "HEADER" (the bytes before a first NUL).
#include "fuzz/scripted_session.h"

using namespace musurvey;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  testing::MemoryDevices devices;
  fuzz::runScriptedSession(devices, devices, fuzz::bytesOf(data, size));
  return 0;
}
