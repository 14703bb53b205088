#include "app/evaluate_command.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <istream>
#include <iterator>
#include <optional>
#include <ostream>

#include "errors/error_numbers.h"
#include "errors/raised_error.h"
#include "evaluation/evaluate_run.h"
#include "platform/device_table.h"
#include "platform/host_devices.h"
#include "report/report_in_memory.h"
#include "report/survey_file.h"
#include "report/survey_file_reader.h"
#include "text/text_file.h"

namespace musurvey {
namespace {

constexpr std::string_view standardStream = "-";

// How a file given on the command line is named in a problem.
std::string shownName(const std::string& name) {
  return name == standardStream ? "(standard input)" : name;
}

// The whole host file, or nothing with the host's reason in `problem`. Any file that can be read
// will do, a pipe too.
std::optional<std::string> readHostFile(const std::string& path, std::string& problem) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    problem = std::string("cannot be read: ") + std::strerror(errno);
    return std::nullopt;
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      problem = std::string("cannot be read: ") + std::strerror(errno);
      ::close(fd);
      return std::nullopt;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return bytes;
}

// A survey file named on the command line: "-" is standard input.
std::optional<std::string> readInput(const std::string& name, std::istream& in,
                                     std::string& problem) {
  if (name != standardStream) return readHostFile(name, problem);
  std::string bytes(std::istreambuf_iterator<char>(in), {});
  if (in.bad()) {
    problem = "cannot be read";
    return std::nullopt;
  }
  return bytes;
}

// The airport of a confirmed HEADER in the directory, if there is one. The file is only read:
// the command never creates or changes it.
std::optional<std::string> configuredAirport(const std::filesystem::path& directory) {
  std::string problem;
  std::optional<std::string> bytes = readHostFile((directory / "HEADER").string(), problem);
  if (!bytes) return std::nullopt;
  InputFile file{"HEADER", std::move(*bytes), 0};
  try {
    if (readTextItem(file) != "1") return std::nullopt;
    return readFileLine(file);
  } catch (const RaisedError&) {
    return std::nullopt;  // a file that ends before the airport's line
  }
}

struct Evaluated {
  std::string report;
  std::string survey;
};

class EvaluateCommand {
 public:
  EvaluateCommand(const EvaluateOptions& options, CommandHost& host)
      : options_(options), host_(host), airport_(configuredAirport(host.currentDirectory)) {}

  int run() {
    std::string reports;
    std::optional<std::string> survey;
    for (const std::string& name : options_.surveyFiles) {
      std::optional<Evaluated> evaluated = evaluate(name);
      if (!evaluated) continue;
      if (options_.reportFile == standardStream) {
        host_.out << evaluated->report << std::flush;
        if (!host_.out) fail(exitCannotCreate, "(standard output): cannot be written");
      } else {
        reports += evaluated->report;
      }
      survey = std::move(evaluated->survey);
    }
    const bool reportWritten =
        options_.reportFile == standardStream || !survey || write(options_.reportFile, reports);
    if (reportWritten && survey && !options_.csvFile.empty()) write(options_.csvFile, *survey);
    return status_;
  }

 private:
  std::optional<Evaluated> evaluate(const std::string& name) {
    std::string problem;
    const std::optional<std::string> bytes = readInput(name, host_.in, problem);
    if (!bytes) {
      fail(exitNoInput, shownName(name) + ": " + problem);
      return std::nullopt;
    }
    Survey survey;
    try {
      survey = readSurveyFile(*bytes);
    } catch (const SurveyFileError& error) {
      fail(exitDataError, describeProblem(shownName(name), error));
      return std::nullopt;
    }
    if (!survey.airportGiven) survey.settings.airportName = airport_.value_or("");
    for (int r = 1; r <= survey.data.runCount; ++r) {
      evaluateRun(survey.data, survey.settings.averagingInterval, r);
    }
    const CalendarDate date = survey.date.value_or(host_.clock.today());
    return Evaluated{diskReportBytes(survey.settings, survey.data, date),
                     surveyFileText(survey.settings, survey.data, date)};
  }

  // To standard output, or whole into the file: written beside it and put in its place.
  bool write(const std::string& name, const std::string& bytes) {
    if (name == standardStream) {
      host_.out << bytes << std::flush;
      if (host_.out) return true;
      fail(exitCannotCreate, "(standard output): cannot be written");
      return false;
    }
    try {
      HostDevices devices(host_.currentDirectory, defaultDeviceTable());
      OutputFile& file = devices.openHostPathForWriting(name);
      file.putText(bytes);
      devices.closeFile(file);
      return true;
    } catch (const RaisedError& error) {
      fail(exitCannotCreate,
           name + ": cannot be written: " + std::string(errnum::standardText(error.number())));
      return false;
    }
  }

  void fail(int status, const std::string& problem) {
    host_.err << problem << '\n';
    if (status_ == 0) status_ = status;
  }

  const EvaluateOptions& options_;
  CommandHost& host_;
  const std::optional<std::string> airport_;
  int status_ = 0;
};

}  // namespace

int runEvaluateCommand(const EvaluateOptions& options, CommandHost& host) {
  return EvaluateCommand(options, host).run();
}

}  // namespace musurvey
