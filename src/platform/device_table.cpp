/*
 * Turns the text of a DEVICES file into a table of host directories and printer targets.
 * applyDevicesFile reads the file and hands its bytes to applyDevicesText, which cuts them into
 * lines, splits an entry at its first colon, lets entryOf recognise the name and readPrinterTarget
 * interpret a port's target. What is wrong with the text comes back as a message, and an empty
 * optional means success. Entries go into a copy that replaces the caller's table only after the
 * last line has passed, so one bad line discards the effect of the whole text.
 */
#include "platform/device_table.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <sstream>

#include "platform/regular_file.h"
#include "text/trimmed.h"

namespace musurvey {
namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

// The blanks a DEVICES line may hold around its parts.
constexpr std::string_view blanks = " \t";

char upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The line as it may be shown on a terminal: anything but printable ASCII becomes '?'.
std::string shown(std::string_view line) {
  std::string out;
  // Bytes above 127 become '?' whether char is signed (they are negative) or unsigned.
  for (char c : line) out += c >= 32 && c < 127 ? c : '?';
  return out;
}

std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && isBlank(text[i])) ++i;
    std::size_t start = i;
    while (i < text.size() && !isBlank(text[i])) ++i;
    // Trailing blanks leave i equal to start, which must not add an empty word.
    if (i > start) out.emplace_back(text.substr(start, i - start));
  }
  return out;
}

// A queue name as CUPS takes it: 1 to 127 printable characters without a blank, a slash, a
// backslash, a quote, a question mark, '#' or '@' (which would name an instance or a server).
bool isQueueName(std::string_view name) {
  if (name.empty() || name.size() > 127) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return c > ' ' && c < 127 && std::string_view("/\\'\"?#@").find(c) == std::string_view::npos;
  });
}

// Fills `printer` from a port's target; returns what is wrong with it, if anything.
std::optional<std::string> readPrinterTarget(std::string_view target, PrinterTarget& printer) {
  // The target must not be empty: applyDevicesText refuses an empty one first, and since it is
  // trimmed, words() below finds at least one part.
  if (target.front() == '|') {
    printer.kind = PrinterTarget::Kind::command;
    // Splitting is at blanks only, so quotes group nothing: "| lpr -P office" gives "lpr", "-P"
    // and "office".
    printer.command = words(target.substr(1));
    if (printer.command.empty()) return "the command after '|' is missing";
    return std::nullopt;
  }
  const std::vector<std::string> parts = words(target);
  // The match is exact and case-sensitive: "cups" alone means the default destination, while
  // "CUPS" or "./cups" is taken as a file path.
  if (parts.front() == "cups") {
    if (parts.size() > 2) return "a CUPS queue name is one word";
    const std::string queue = parts.size() == 2 ? parts[1] : "";
    if (parts.size() == 2 && !isQueueName(queue)) {
      return "a CUPS queue name holds no / \\ ' \" ? # @ or control character";
    }
    printer.kind = PrinterTarget::Kind::command;
    printer.command = cupsJobCommand(queue);
    return std::nullopt;
  }
  printer.kind =
      target.starts_with("/dev/") ? PrinterTarget::Kind::device : PrinterTarget::Kind::file;
  // The whole target is kept, so a path may hold blanks inside it.
  printer.path = std::string(target);
  return std::nullopt;
}

// The entry a line names: a drive letter 'A' to 'Z', or '1' to '3' for LPT1 to LPT3.
std::optional<char> entryOf(std::string_view name) {
  // Letters and digits cannot collide, so one char identifies either kind of entry: "a" gives 'A'
  // and "lpt2" gives '2'.
  if (name.size() == 1 && upper(name[0]) >= 'A' && upper(name[0]) <= 'Z') return upper(name[0]);
  if (name.size() == 4 && upper(name[0]) == 'L' && upper(name[1]) == 'P' && upper(name[2]) == 'T' &&
      name[3] >= '1' && name[3] <= '3') {
    return name[3];
  }
  return std::nullopt;
}

std::string problem(int lineNumber, std::string_view line, std::string_view what) {
  std::ostringstream out;
  out << "DEVICES line " << lineNumber << ": \"" << shown(line) << "\": " << what;
  return out.str();
}

}  // namespace

std::vector<std::string> cupsJobCommand(const std::string& queue) {
  // The raw option has CUPS pass the bytes on unfiltered, so printer control codes survive.
  if (queue.empty()) return {"lp", "-o", "raw"};
  return {"lp", "-d", queue, "-o", "raw"};
}

DeviceTable defaultDeviceTable() {
  DeviceTable table;
  table.drives = {{'A', "A"}, {'B', "B"}, {'C', ""}};
  for (int port = 0; port < 3; ++port) {
    table.printers[port].kind = PrinterTarget::Kind::system;
    table.printers[port].path = "/dev/lp" + std::to_string(port);
  }
  return table;
}

std::optional<std::string> applyDevicesText(DeviceTable& table, std::string_view text) {
  DeviceTable result = table;
  std::set<char> named;
  int lineNumber = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Without the npos case, end + 1 would wrap to 0 on a last line lacking a newline, and the
    // loop would never finish.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++lineNumber;
    // The carriage return of a CR LF file is not among the blanks and would otherwise end up in
    // the target.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string_view content = trimmed(line, blanks);
    if (content.empty() || content.front() == '#') continue;

    // System calls take paths and arguments as C strings, which a NUL would cut short.
    if (content.find('\0') != std::string_view::npos) {
      return problem(lineNumber, line, "a NUL byte is not allowed");
    }
    // Only the first colon separates, so a target may contain further ones.
    const std::size_t colon = content.find(':');
    if (colon == std::string_view::npos) {
      return problem(lineNumber, line, "expected NAME: TARGET");
    }
    const std::optional<char> entry = entryOf(trimmed(content.substr(0, colon), blanks));
    if (!entry) {
      return problem(lineNumber, line,
                     "the name must be a drive letter A: to Z: or LPT1: to LPT3:");
    }
    const std::string_view target = trimmed(content.substr(colon + 1), blanks);
    if (target.empty()) return problem(lineNumber, line, "the target is missing");
    // The set holds folded entries of this text alone: "a:" after "A:" is a repeat, but overriding
    // an entry already in the table is not.
    if (!named.insert(*entry).second) return problem(lineNumber, line, "named a second time");

    if (*entry >= '1' && *entry <= '3') {
      PrinterTarget printer;
      if (auto wrong = readPrinterTarget(target, printer)) return problem(lineNumber, line, *wrong);
      // '2' - '1' is 1, the slot of LPT2. The whole target is replaced, so nothing of the earlier
      // one lingers.
      result.printers[*entry - '1'] = std::move(printer);
    } else {
      result.drives[*entry] = std::string(target);
    }
  }
  table = std::move(result);
  return std::nullopt;
}

std::optional<std::string> applyDevicesFile(DeviceTable& table,
                                            const std::filesystem::path& directory) {
  const RegularFileRead file =
      readRegularFile((directory / "DEVICES").string(), largestDevicesFile);
  switch (file.status) {
    case RegularFileRead::Status::read:
      return applyDevicesText(table, file.bytes);
    // The file is optional: without it the table stays as the caller filled it.
    case RegularFileRead::Status::missing:
      return std::nullopt;
    case RegularFileRead::Status::notRegular:
      return std::string("DEVICES: is not a regular file (a directory, a pipe or a device)");
    case RegularFileRead::Status::tooLarge:
      return "DEVICES: is larger than " + std::to_string(largestDevicesFile) + " bytes";
    case RegularFileRead::Status::failed:
      break;
  }
  return "DEVICES: cannot be read (" + std::string(std::strerror(file.error)) + ")";
}

}  // namespace musurvey
