#include "journal/journal_format.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>

#include "records/measuring_devices.h"
#include "records/session_settings.h"

namespace musurvey {
namespace {

constexpr std::string_view versionPrefix = "MUSURVEY DATA SET JOURNAL VERSION ";
constexpr std::string_view lineEnd = "\r\n";
constexpr std::string_view answerKey = "ANSWER ";
constexpr std::string_view saveKey = "SAVE ";
constexpr std::size_t checkDigits = 8;
constexpr std::size_t timeLength = 19;  // MM-DD-YYYY HH:MM:SS

// zlib's crc32() gives the same value, but the journal's lines are a few dozen bytes each: these
// few lines of bitwise CRC-32 keep a library out of every start of the program for them.
std::uint32_t crc32(std::string_view bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (char byte : bytes) {
    crc ^= static_cast<std::uint8_t>(byte);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

std::string checkText(std::string_view bytes) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(crc32(bytes)));
  return text;
}

bool isControl(unsigned char byte) {
  return byte < 32 || byte == 127;
}

std::string escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '^') {
      out += "^^";
    } else if (isControl(byte)) {
      out += '^';
      out += static_cast<char>(byte ^ 0x40);
    } else {
      out += c;
    }
  }
  return out;
}

std::optional<std::string> unescaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (isControl(byte)) return std::nullopt;
    if (byte != '^') {
      out += text[i];
      continue;
    }
    if (++i == text.size()) return std::nullopt;
    const auto next = static_cast<unsigned char>(text[i]);
    if (next == '^') {
      out += '^';
    } else if (isControl(next ^ 0x40)) {
      out += static_cast<char>(next ^ 0x40);
    } else {
      return std::nullopt;
    }
  }
  return out;
}

std::string numberField(float value) {
  std::array<char, 32> text{};
  const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
  return std::string(text.data(), result.ptr);
}

std::optional<float> parsedNumber(std::string_view text) {
  float value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string momentText(const LocalTime& time) {
  return dateText(time.date) + " " + timeText(time);
}

int daysInMonth(int month, int year) {
  constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

// Exactly "MM-DD-YYYY HH:MM:SS", every field within its range: a day of the calendar.
std::optional<LocalTime> parsedMoment(std::string_view text) {
  if (text.size() != timeLength) return std::nullopt;
  constexpr std::string_view shape = "00-00-0000 00:00:00";
  for (std::size_t i = 0; i < shape.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (shape[i] == '0' ? !digit : text[i] != shape[i]) return std::nullopt;
  }
  auto field = [&](std::size_t start, std::size_t length) {
    int value = 0;
    for (std::size_t i = start; i < start + length; ++i) value = value * 10 + (text[i] - '0');
    return value;
  };
  LocalTime time{{field(0, 2), field(3, 2), field(6, 4)}, field(11, 2), field(14, 2), field(17, 2)};
  if (time.date.month < 1 || time.date.month > 12 || time.date.day < 1 ||
      time.date.day > daysInMonth(time.date.month, time.date.year) || time.hour > 23 ||
      time.minute > 59 || time.second > 60) {
    return std::nullopt;
  }
  return time;
}

// The checked part of a line that starts with `key` and its check: what follows the check, or
// nothing when the line is not of that kind or its check fails.
std::optional<std::string_view> checkedPart(std::string_view line, std::string_view key) {
  if (!line.starts_with(key)) return std::nullopt;
  line.remove_prefix(key.size());
  if (line.size() < checkDigits + 1 || line[checkDigits] != ' ') return std::nullopt;
  const std::string_view checked = line.substr(checkDigits + 1);
  if (line.substr(0, checkDigits) != checkText(checked)) return std::nullopt;
  return checked;
}

constexpr std::size_t dateLength = 10;  // MM-DD-YYYY

std::optional<JournalAnswer> parsedAnswer(std::string_view line) {
  const std::optional<std::string_view> part = checkedPart(line, answerKey);
  if (!part || part->size() < timeLength + 1) return std::nullopt;
  const std::string_view checked = *part;
  const std::optional<LocalTime> saved = parsedMoment(checked.substr(0, timeLength));
  if (!saved || checked[timeLength] != ' ') return std::nullopt;
  std::optional<std::string> text = unescaped(checked.substr(timeLength + 1));
  if (!text) return std::nullopt;
  return JournalAnswer{std::move(*text), *saved};
}

// "MM-DD-YYYY NN PATH": the date, the two digits of the sequence, the data path.
std::optional<JournalSave> parsedSave(std::string_view line) {
  const std::optional<std::string_view> checked = checkedPart(line, saveKey);
  if (!checked || checked->size() < dateLength + 4) return std::nullopt;
  const std::string_view text = *checked;
  const std::optional<LocalTime> moment =
      parsedMoment(std::string(text.substr(0, dateLength)) + " 00:00:00");
  const bool digits =
      text[dateLength] == ' ' && std::isdigit(static_cast<unsigned char>(text[dateLength + 1])) &&
      std::isdigit(static_cast<unsigned char>(text[dateLength + 2])) && text[dateLength + 3] == ' ';
  if (!moment || !digits) return std::nullopt;
  const int sequence = (text[dateLength + 1] - '0') * 10 + (text[dateLength + 2] - '0');
  std::optional<std::string> dataPath = unescaped(text.substr(dateLength + 4));
  if (!dataPath || sequence < 1) return std::nullopt;
  return JournalSave{moment->date, sequence, std::move(*dataPath)};
}

// The complete lines of the bytes (without their line ends) and where each ends; what follows
// the last line end is left out.
struct Line {
  std::string_view text;
  std::size_t end;  // just past its line end
};

std::vector<Line> wholeLines(std::string_view bytes) {
  std::vector<Line> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t found = bytes.find(lineEnd, start);
    if (found == std::string_view::npos) return lines;
    lines.push_back({bytes.substr(start, found - start), found + lineEnd.size()});
    start = found + lineEnd.size();
  }
}

// Parses the value of a header line that starts with the key into `out`; false when the line
// does not start with it or its value does not parse.
template <class Parse, class Value>
bool takeValue(std::string_view line, std::string_view key, Parse parse, Value& out) {
  if (!line.starts_with(key)) return false;
  auto value = parse(line.substr(key.size()));
  if (value) out = std::move(*value);
  return value.has_value();
}

// The header lines between the version line and the check line.
constexpr std::size_t headerSettingsLines = 6;

// Takes the header line of the given index (1 for the line after the version line) into the
// contents; false when it is malformed.
bool takeHeaderLine(std::size_t index, std::string_view line, JournalContents& contents) {
  JournalSettings& s = contents.settings;
  switch (index) {
    case 1:
      return takeValue(line, "DATE ", parsedMoment, contents.begun);
    case 2:
      return takeValue(line, "AIRPORT ", unescaped, s.airportName);
    case 3:
      return takeValue(line, "DEVICE ", parsedNumber, s.deviceNumber);
    case 4:
      return takeValue(line, "DEVICE NAME ", unescaped, s.deviceName);
    case 5:
      return takeValue(line, "INTERVAL ", parsedNumber, s.averagingInterval);
    case 6:
      return takeValue(line, "PATH ", unescaped, s.dataPath);
    default:
      return false;
  }
}

// The longest text a setting can hold, as in the configuration file.
constexpr std::size_t longestSettingText = 255;

bool isSettingText(std::string_view text) {
  if (text.size() > longestSettingText) return false;
  for (char c : text) {
    if (isControl(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// The values the configuration file would accept: a journal written by this system holds no
// other, so one that does was made or changed by something else, whatever its check line says.
bool areSettingsSound(const JournalSettings& s) {
  return deviceEntry(s.deviceNumber) && isAveragingInterval(s.averagingInterval) &&
         isSettingText(s.airportName) && isSettingText(s.deviceName) && isSettingText(s.dataPath);
}

JournalContents unreadable() {
  JournalContents contents;
  contents.kind = JournalContents::Kind::unreadable;
  return contents;
}

// Whether the bytes could be the start of a journal of this version that a crash cut short.
bool startsLikeThisVersion(std::string_view bytes) {
  const std::string first =
      std::string(versionPrefix) + std::to_string(journalFormatVersion) + std::string(lineEnd);
  const std::size_t n = std::min(bytes.size(), first.size());
  return bytes.substr(0, n) == std::string_view(first).substr(0, n);
}

}  // namespace

std::string journalHeader(const JournalSettings& settings, const LocalTime& begun) {
  std::string header;
  auto line = [&](std::string_view key, std::string_view value) {
    header += key;
    header += value;
    header += lineEnd;
  };
  line(versionPrefix, std::to_string(journalFormatVersion));
  line("DATE ", momentText(begun));
  line("AIRPORT ", escaped(settings.airportName));
  line("DEVICE ", numberField(settings.deviceNumber));
  line("DEVICE NAME ", escaped(settings.deviceName));
  line("INTERVAL ", numberField(settings.averagingInterval));
  line("PATH ", escaped(settings.dataPath));
  line("CHECK ", checkText(header));
  return header;
}

std::string journalAnswerLine(std::string_view answer, const LocalTime& saved) {
  const std::string checked = momentText(saved) + " " + escaped(answer);
  return std::string(answerKey) + checkText(checked) + " " + checked + std::string(lineEnd);
}

std::string journalSaveLine(const JournalSave& save) {
  const int sequence = save.sequence % 100;
  const char digits[] = {static_cast<char>('0' + sequence / 10),
                         static_cast<char>('0' + sequence % 10), '\0'};
  const std::string checked = dateText(save.date) + " " + digits + " " + escaped(save.dataPath);
  return std::string(saveKey) + checkText(checked) + " " + checked + std::string(lineEnd);
}

JournalContents readJournal(std::string_view bytes) {
  JournalContents contents;
  const std::vector<Line> lines = wholeLines(bytes);
  constexpr std::size_t checkLine = 1 + headerSettingsLines;
  if (!startsLikeThisVersion(bytes)) return unreadable();
  for (std::size_t i = 1; i < checkLine && i < lines.size(); ++i) {
    if (!takeHeaderLine(i, lines[i].text, contents)) return unreadable();
  }
  // Cut off within the header: the first write holds the first answer too, so none is whole.
  if (lines.size() <= checkLine) return contents;
  const Line& check = lines[checkLine];
  if (check.text != "CHECK " + checkText(bytes.substr(0, lines[checkLine - 1].end))) {
    return unreadable();
  }
  if (!areSettingsSound(contents.settings)) return unreadable();

  contents.wholeLength = check.end;
  for (std::size_t i = checkLine + 1; i < lines.size(); ++i) {
    std::optional<JournalAnswer> answer = parsedAnswer(lines[i].text);
    std::optional<JournalSave> save = answer ? std::nullopt : parsedSave(lines[i].text);
    if (!answer && !save) {
      // Only the last write can have been cut short, and it is the last line.
      if (i + 1 == lines.size() && lines[i].end == bytes.size()) break;
      return unreadable();
    }
    if (answer) contents.answers.push_back(std::move(*answer));
    if (save) contents.save = std::move(*save);
    contents.wholeLength = lines[i].end;
  }
  if (!contents.answers.empty()) contents.kind = JournalContents::Kind::answers;
  return contents;
}

}  // namespace musurvey
