#include "app/command_files.h"

#include <cstring>
#include <istream>
#include <iterator>
#include <ostream>

#include "errors/error_numbers.h"
#include "errors/raised_error.h"
#include "evaluation/evaluate_run.h"
#include "settings/configuration_file.h"
#include "text/printable_text.h"
#include "text/text_file.h"

namespace musurvey {
namespace {

// Far more than the largest survey file the program writes (11 runs of 48 rows, every text of
// 255 characters, about 3.5 MB): what reads on past it (a link to /dev/zero, an endless pipe) is
// no survey file, and is not read into memory.
constexpr std::size_t largestSurveyFile = 64 * 1024 * 1024;

std::string tooLarge() {
  return "cannot be read: more than " + std::to_string(largestSurveyFile / (1024 * 1024)) +
         " MiB, no survey file";
}

// The whole host file, or nothing with the reason in `problem`.
std::optional<std::string> readHostFile(const std::string& path, Devices& devices,
                                        std::string& problem) {
  HostPathRead read = devices.readHostPath(path, largestSurveyFile);
  if (read.error != 0) {
    problem = std::string("cannot be read: ") + std::strerror(read.error);
    return std::nullopt;
  }
  if (read.bytes.size() > largestSurveyFile) {
    problem = tooLarge();
    return std::nullopt;
  }
  return std::move(read.bytes);
}

// A survey file named on the command line: "-" is standard input.
std::optional<std::string> readInput(const std::string& name, CommandHost& host,
                                     std::string& problem) {
  if (name != standardStream) return readHostFile(name, host.devices, problem);
  std::istream& in = host.in;
  std::string bytes;
  char buffer[65536];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > largestSurveyFile) {
      problem = tooLarge();
      return std::nullopt;
    }
  }
  if (in.bad()) {
    problem = "cannot be read";
    return std::nullopt;
  }
  return bytes;
}

}  // namespace

std::string shownName(const std::string& name) {
  return name == standardStream ? "(standard input)" : printableText(name);
}

std::string writtenAndNotWritten(const std::vector<NamedOutput>& outputs, std::size_t failed) {
  if (outputs.size() < 2) return "";
  const auto list = [&](std::size_t from, std::size_t to) {
    std::string text;
    for (std::size_t i = from; i < to; ++i) {
      if (!text.empty()) text += ", ";
      text += std::string(outputs[i].what) + " " +
              (outputs[i].name == standardStream ? "(standard output)"
                                                 : printableText(outputs[i].name));
    }
    return text.empty() ? std::string("none") : text;
  };
  return "musurvey: written: " + list(0, failed) +
         "; not written: " + list(failed, outputs.size()) + "\n";
}

std::optional<std::string> readSurveyBytes(const std::string& name, CommandHost& host,
                                           std::string& problem) {
  std::optional<std::string> bytes = readInput(name, host, problem);
  if (!bytes) problem = shownName(name) + ": " + problem;
  return bytes;
}

std::optional<std::string> configuredAirport(Devices& devices) {
  // Read as the program reads it: a regular file of the size a HEADER can have, so that a FIFO
  // or a link to /dev/zero in its place neither blocks nor floods the command.
  try {
    InputFile file = devices.openForReading(configurationFileName, largestConfigurationFile);
    if (readTextItem(file) != "1") return std::nullopt;
    SessionSettings settings;
    readSettingsLines(file, settings);
    if (!isUsableConfiguration(settings)) return std::nullopt;
    return settings.airportName;
  } catch (const RaisedError&) {
    return std::nullopt;  // none there, no regular file, or one that ends before its last line
  }
}

SurveyInput readSurveyInput(const std::string& name, CommandHost& host,
                            const std::optional<std::string>& airport) {
  SurveyInput input;
  std::string problem;
  const std::optional<std::string> bytes = readInput(name, host, problem);
  if (!bytes) {
    input.status = exitNoInput;
    input.problem = shownName(name) + ": " + problem;
    return input;
  }
  Survey survey;
  try {
    survey = surveyToEvaluate(readSurveyFile(*bytes, SurveyUse::toEvaluate));
  } catch (const SurveyFileError& error) {
    input.status = exitDataError;
    input.problem = describeProblem(shownName(name), error);
    return input;
  }
  if (!survey.airportGiven) survey.settings.airportName = airport.value_or("");
  for (int r = 1; r <= survey.data.runCount; ++r) {
    evaluateRun(survey.data, survey.settings.averagingInterval, r);
  }
  // Today only for a file without a date: the clock reads the time zone.
  input.date = survey.date ? *survey.date : host.clock.today();
  input.survey = std::move(survey);
  return input;
}

std::string writeCommandOutput(const std::string& name, const std::string& bytes,
                               CommandHost& host) {
  if (name == standardStream) {
    host.out << bytes << std::flush;
    return host.out ? "" : "(standard output): cannot be written";
  }
  // What the command showed goes first, should the file be standard output under another name.
  host.out.flush();
  try {
    OutputFile& file = host.devices.openHostPathForWriting(name);
    file.putText(bytes);
    host.devices.closeFile(file);
    return "";
  } catch (const RaisedError& error) {
    host.devices.closeAllFiles();  // the failed file is discarded, so the next output can open
    return shownName(name) +
           ": cannot be written: " + std::string(errnum::standardText(error.number()));
  }
}

}  // namespace musurvey
