#pragma once

#include <array>
#include <cstddef>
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
    // A port that DEVICES does not name: its device file `path` (/dev/lp0 to /dev/lp2) when that
    // exists, else the default destination of the CUPS client, if there is one.
    system,
    device,   // a device file (a name under /dev/): opened without blocking, never created
    file,     // a plain file: the report is appended once it is complete
    command,  // a spooler: started without a shell once the report is complete, fed it on stdin
  };
  Kind kind = Kind::system;
  std::string path;                  // system, device and file; relative to the current directory
  std::vector<std::string> command;  // the program and its arguments
};

// The raw job of the CUPS client for a queue ("" for the default destination).
std::vector<std::string> cupsJobCommand(const std::string& queue);

// The host places of the drive letters and printer ports.
struct DeviceTable {
  // Drive letter (upper case) to host directory, relative to the current directory unless
  // absolute; "" is the current directory itself. A letter not here is no drive.
  std::map<char, std::string> drives;
  std::array<PrinterTarget, 3> printers;  // LPT1 to LPT3
};

// C: the current directory, A: and B: its folders A and B; LPT1 to LPT3 on the system's printer
// (/dev/lp0 to /dev/lp2, else the CUPS default destination).
DeviceTable defaultDeviceTable();

// Applies the lines of a DEVICES text over `table`, one `NAME: TARGET` a line ("A: /media/stick",
// "LPT2: /dev/usb/lp0", "LPT1: printed.txt", "LPT1: cups office", "LPT3: | lpr -P office");
// blank lines and lines starting with '#' are skipped. Returns the message naming the first
// malformed line, leaving the table as it was; nothing when every line is sound.
std::optional<std::string> applyDevicesText(DeviceTable& table, std::string_view text);

// The largest DEVICES file read: a table of 29 lines needs a few kilobytes.
inline constexpr std::size_t largestDevicesFile = 64 * 1024;

// Applies the file DEVICES in `directory` when there is one. Returns the message for a malformed
// line, or for a file that cannot be read, is no regular file (a FIFO would hang the start, a link
// to /dev/zero fill the memory) or is larger than largestDevicesFile; nothing otherwise. The
// program prints the message and stops before its first screen.
std::optional<std::string> applyDevicesFile(DeviceTable& table,
                                            const std::filesystem::path& directory);

}  // namespace musurvey
