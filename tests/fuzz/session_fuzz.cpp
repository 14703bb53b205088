// A whole scripted session on any answers and any "HEADER" (the bytes before a first NUL). On
// sound devices the operator reaches the closing question only with the settings confirmed, so a
// normal end leaves a confirmed "HEADER".
#include "fuzz/scripted_session.h"
#include "text/text_file.h"

using namespace musurvey;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  testing::MemoryDevices devices;
  if (fuzz::runScriptedSession(devices, fuzz::bytesOf(data, size)) != exitNormal) return 0;
  const auto header = devices.files.find(configurationFileName);
  fuzz::check(header != devices.files.end(), "a normal end leaves the settings file");
  InputFile file{configurationFileName, header->second, 0};
  fuzz::check(readTextItem(file) == "1", "a normal end leaves the settings confirmed");
  return 0;
}
