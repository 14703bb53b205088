/*
 * Turns the record of saved and printed work into one line per entry, in the order given, with
 * control characters in paths and destinations masked.
 */
#include "app/saved_work_lines.h"

namespace musurvey {
namespace {

std::string shown(std::string text) {
  for (char& c : text) {
    // Where char is signed, a UTF-8 byte such as 0xC3 would compare as -61 and be replaced; as
    // unsigned it is 195 and stays.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127) c = '?';
  }
  return text;
}

std::string savedWorkLine(const SavedOutput& output) {
  switch (output.kind) {
    case SavedOutput::Kind::report:
      return "musurvey: saved the report " + shown(output.where);
    case SavedOutput::Kind::surveyFile:
      return "musurvey: saved the survey file " + shown(output.where);
    case SavedOutput::Kind::surveyDocument:
      return "musurvey: saved the survey document " + shown(output.where);
    case SavedOutput::Kind::printedReport:
      // Leaves the switch for the printed form below, which alone also names the destination.
      break;
  }
  return "musurvey: printed the report on " + shown(output.where) + " " + shown(output.destination);
}

}  // namespace

std::vector<std::string> savedWorkLines(const std::vector<SavedOutput>& saved) {
  std::vector<std::string> lines;
  for (const SavedOutput& output : saved) lines.push_back(savedWorkLine(output));
  return lines;
}

}  // namespace musurvey
