#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace musurvey {

// Where a printer port's bytes go.
struct PrinterTarget {
  enum class Kind {
    device,   // a device file (a name under /dev/): opened without blocking, never created
    file,     // a plain file: the bytes are appended, the file created when missing
    command,  // a spooler: started without a shell, fed the bytes on its standard input
  };
  Kind kind = Kind::device;
  std::string path;                  // device and file; relative to the current directory
  std::vector<std::string> command;  // the program and its arguments
};

// The host places of the drive letters and printer ports.
struct DeviceTable {
  // Drive letter (upper case) to host directory, relative to the current directory unless
  // absolute; "" is the current directory itself. A letter not here is no drive.
  std::map<char, std::string> drives;
  std::array<PrinterTarget, 3> printers;  // LPT1 to LPT3
};

// C: the current directory, A: and B: its folders A and B; LPT1 to LPT3 on /dev/lp0 to /dev/lp2.
DeviceTable defaultDeviceTable();

// Applies the lines of a DEVICES text over `table`, one `NAME: TARGET` a line ("A: /media/stick",
// "LPT2: /dev/usb/lp0", "LPT1: printed.txt", "LPT1: | lp -d office"); blank lines and lines
// starting with '#' are skipped. Returns the message naming the first malformed line, leaving
// the table as it was; nothing when every line is sound.
std::optional<std::string> applyDevicesText(DeviceTable& table, std::string_view text);

// Applies the file DEVICES in `directory` when there is one. Returns the message for a malformed
// line or a file that cannot be read; nothing otherwise. The program prints the message and stops
// before its first screen.
std::optional<std::string> applyDevicesFile(DeviceTable& table,
                                            const std::filesystem::path& directory);

}  // namespace musurvey
