// A whole scripted session on devices that fail: the first byte tells how many faults (0 to 3),
// four bytes each say which operation fails with which error, how often and after how many good
// calls; the rest is a session as the session harness takes it. Every recovery of the trap is
// reached this way, on any answers.
#include <array>

#include "errors/error_numbers.h"
#include "fuzz/scripted_session.h"

using namespace musurvey;
using testing::DeviceOperation;

namespace {

// Every number the trap acts on, and some that end the data set as fatal errors.
constexpr std::array<int, 16> errorNumbers = {
    errnum::deviceTimeout, errnum::deviceFault,       errnum::outOfPaper,
    errnum::badFileNumber, errnum::fileNotFound,      errnum::fileAlreadyOpen,
    errnum::deviceIoError, errnum::fileAlreadyExists, errnum::diskFull,
    errnum::inputPastEnd,  errnum::badFileName,       errnum::permissionDenied,
    errnum::diskNotReady,  errnum::diskMediaError,    errnum::pathFileAccessError,
    errnum::pathNotFound,
};
constexpr int operationCount = static_cast<int>(DeviceOperation::extendFile) + 1;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t faults = data[0] % 4;
  if (size < 1 + 4 * faults) return 0;
  testing::MemoryDevices devices;
  for (std::size_t f = 0; f < faults; ++f) {
    const std::uint8_t* fault = data + 1 + 4 * f;
    // A fault limited to a few calls: one that never ends would have the trap repeat a step that
    // asks nothing for ever, as it must on a device that never recovers.
    devices.failNext({.operation = static_cast<DeviceOperation>(fault[0] % operationCount),
                      .errorNumber = errorNumbers[fault[1] % errorNumbers.size()],
                      .after = fault[3] % 8,
                      .times = 1 + fault[2] % 4});
  }
  const std::size_t start = 1 + 4 * faults;
  fuzz::runScriptedSession(devices, fuzz::bytesOf(data + start, size - start));
  return 0;
}
