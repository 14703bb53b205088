// The DEVICES reader on any text: a malformed text leaves the table as it was and is named in a
// message fit for a terminal; a sound one gives every entry a target.
#include "fuzz/fuzz_check.h"
#include "platform/device_table.h"

using namespace musurvey;

namespace {

bool sameTable(const DeviceTable& a, const DeviceTable& b) {
  if (a.drives != b.drives) return false;
  for (std::size_t port = 0; port < a.printers.size(); ++port) {
    const PrinterTarget& x = a.printers[port];
    const PrinterTarget& y = b.printers[port];
    if (x.kind != y.kind || x.path != y.path || x.command != y.command) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const DeviceTable before = defaultDeviceTable();
  DeviceTable table = before;
  const std::optional<std::string> problem = applyDevicesText(table, fuzz::bytesOf(data, size));
  if (problem) {
    fuzz::check(sameTable(table, before), "a malformed text changes nothing");
    for (char c : *problem) fuzz::check(c >= 32 && c < 127, "the message is printable ASCII");
    return 0;
  }
  for (const auto& [letter, directory] : table.drives) {
    fuzz::check(letter >= 'A' && letter <= 'Z', "drives are letters A to Z");
    fuzz::check(directory.find('\0') == std::string::npos, "a drive directory holds no NUL");
  }
  for (const PrinterTarget& printer : table.printers) {
    if (printer.kind == PrinterTarget::Kind::command) {
      fuzz::check(!printer.command.empty(), "a spooler names its program");
    } else {
      fuzz::check(!printer.path.empty(), "a printer names its path");
    }
  }
  return 0;
}
