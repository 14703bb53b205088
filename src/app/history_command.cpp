#include "app/history_command.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <ostream>
#include <set>
#include <utility>

#include "app/history_arguments.h"
#include "app/history_drawing.h"
#include "app/program.h"
#include "history/history_text.h"
#include "history/runway_log.h"
#include "history/status_text.h"
#include "history/survey_summaries.h"
#include "platform/file_identity.h"
#include "platform/processors.h"

namespace musurvey {
namespace {

// The survey files a PATH names: the file itself, or the *.csv files of a folder (not of its
// subfolders) in byte order of their names; a runway-log.csv among them is the runway log of
// the surveys there.
struct Listing {
  std::vector<std::string> files;
  std::vector<std::string> logs;
  std::string problem;                  // a folder that cannot be read
  std::vector<std::string> passedOver;  // *.csv entries that are no file, each one's problem
};

// What a *.csv entry of a folder is when it is neither a file nor a folder, in a skipped line.
std::string whatIsNoFile(const FolderEntry& entry) {
  switch (entry.kind) {
    case FolderEntryKind::linkLoop:
      return "a link loop";
    case FolderEntryKind::linkToNothing:
      return "a link to nothing";
    default:
      break;
  }
  const std::string kind = entry.kind == FolderEntryKind::fifo     ? "FIFO"
                           : entry.kind == FolderEntryKind::device ? "device"
                           : entry.kind == FolderEntryKind::socket ? "socket"
                                                                   : "special file";
  return (entry.throughLink ? "a link to a " : "a ") + kind;
}

bool isRunwayLog(const std::string& path) {
  return std::filesystem::path(path).filename() == runwayLogName;
}

Listing listPath(const std::string& path, Devices& devices) {
  HostFolderListing folder;
  if (path != standardStream) folder = devices.listHostFolder(path, ".csv");
  if (!folder.isFolder) {
    if (isRunwayLog(path)) return {{}, {path}, "", {}};
    return {{path}, {}, "", {}};
  }
  Listing listing;
  if (folder.error != 0) {
    listing.problem = shownName(path) + ": cannot be read: " + std::strerror(folder.error);
    return listing;
  }
  // In byte order of their names, whatever order the host lists them in.
  std::sort(folder.entries.begin(), folder.entries.end(),
            [](const FolderEntry& one, const FolderEntry& other) { return one.name < other.name; });
  const std::string prefix = path.ends_with('/') ? path : path + "/";
  for (const FolderEntry& entry : folder.entries) {
    if (entry.kind == FolderEntryKind::regularFile) {
      (entry.name == runwayLogName ? listing.logs : listing.files).push_back(prefix + entry.name);
    } else if (entry.kind != FolderEntryKind::folder) {  // a subfolder is never read
      listing.passedOver.push_back(shownName(prefix + entry.name) +
                                   ": skipped: " + whatIsNoFile(entry));
    }
  }
  return listing;
}

using InodeKey = std::pair<dev_t, ino_t>;

// Whether an output would be written over a file read or over another output.
std::string overlapProblem(const std::vector<const std::string*>& outputs,
                           const std::set<InodeKey>& inputs) {
  std::vector<FileIdentity> seen;
  for (const std::string* output : outputs) {
    if (output->empty() || *output == standardStream) continue;
    const std::optional<FileIdentity> identity = fileIdentity(*output);
    if (!identity) continue;  // its folder cannot be looked at: writing it fails on its own
    if (identity->newName.empty() && inputs.count({identity->device, identity->inode}) > 0) {
      return "musurvey: " + shownName(*output) +
             " is one of the survey files read: it is not written over";
    }
    if (std::find(seen.begin(), seen.end(), *identity) != seen.end()) {
      return "musurvey: " + shownName(*output) + " is named for two outputs";
    }
    seen.push_back(*identity);
  }
  return "";
}

class HistoryCommand {
 public:
  HistoryCommand(const HistoryOptions& options, CommandHost& host)
      : options_(options),
        host_(host),
        // A path names one file or one folder's files, so standard input is never read by two
        // threads at once; the host's files are read through the devices, which allow that.
        source_{[&](const std::string& name, std::string& problem) {
                  return readSurveyBytes(name, host_, problem);
                },
                shownName},
        choice_{options.runways, options.since} {}

  int run() {
    for (const std::string& path : options_.paths) {
      Listing listing = listPath(path, host_.devices);
      if (!listing.problem.empty()) skip(listing.problem);
      for (const std::string& problem : listing.passedOver) skip(problem);
      read(listing.files);
      for (const std::string& log : listing.logs) readLog(log);
    }
    for (const std::string& log : options_.logFiles) readLog(log);
    if ((skipped_ > 0 || skippedLogLines_ > 0) && options_.strict) {
      host_.err << "musurvey: " << (skipped_ > 0 ? skippedText() : skippedLinesText())
                << " with --strict: nothing written\n";
      return exitDataError;
    }
    if (surveysRead_ == 0) {
      host_.err << "musurvey: no survey file in " << (options_.paths.size() == 1 ? "" : "any of ")
                << "the paths given\n";
      return exitNoInput;
    }
    if (std::string problem = overlapProblem(
            {&options_.outputFile, &options_.csvFile, &options_.trendFile, &options_.statusFile},
            inputs_);
        !problem.empty()) {
      host_.err << problem << '\n';
      return exitUsage;
    }

    const HistoryRules rules{options_.asOf ? *options_.asOf : host_.clock.today(), options_.riseMu};
    // Files whose two hashes agree hold the same values: neither is read again.
    const std::vector<RunwayHistory> histories = runwayHistories(
        std::move(summaries_),
        [](const SurveySummary& one, const SurveySummary& other) {
          return one.fingerprintCheck == other.fingerprintCheck;
        },
        rules, logEntries_);
    std::vector<Output> outputs;
    if (options_.outputFile.empty() || isTextOutput(options_.outputFile)) {
      const std::string& name = options_.outputFile.empty() ? stdoutName_ : options_.outputFile;
      outputs.push_back({"the table", &name, historyText(histories, skipped_)});
    } else {
      Drawing drawing = drawHistory(*drawnFormatOf(options_.outputFile), histories, skipped_,
                                    options_.outputFile);
      if (drawing.status != 0) {
        host_.err << drawing.problem << '\n';
        return drawing.status;
      }
      outputs.push_back({"the history", &options_.outputFile, std::move(drawing.bytes)});
      if (skipped_ > 0) host_.err << "musurvey: " << skippedText() << '\n';
    }
    if (!options_.csvFile.empty()) {
      outputs.push_back({"the surveys", &options_.csvFile, surveysCsv(histories)});
    }
    if (!options_.trendFile.empty()) {
      outputs.push_back({"the trends", &options_.trendFile, trendCsv(histories)});
    }
    if (!options_.statusFile.empty()) {
      outputs.push_back({"the status", &options_.statusFile, statusCsv(histories)});
    }
    // Files first, standard output last: when a file cannot be written, nothing has been shown
    // as if the command had succeeded.
    std::stable_partition(outputs.begin(), outputs.end(),
                          [](const Output& output) { return *output.name != standardStream; });
    for (std::size_t i = 0; i < outputs.size(); ++i) {
      if (const std::string problem = writeCommandOutput(*outputs[i].name, outputs[i].bytes, host_);
          !problem.empty()) {
        host_.err << problem << '\n';
        tellWhatIsWritten(outputs, i);
        return exitCannotCreate;
      }
    }
    return 0;
  }

 private:
  struct Output {
    std::string_view what;  // as a message names it
    const std::string* name;
    std::string bytes;
  };

  void tellWhatIsWritten(const std::vector<Output>& outputs, std::size_t failed) {
    std::vector<NamedOutput> named;
    for (const Output& output : outputs) named.push_back({output.what, *output.name});
    host_.err << writtenAndNotWritten(named, failed);
  }

  void skip(const std::string& problem) {
    host_.err << problem << '\n';
    ++skipped_;
  }

  std::string skippedText() const {
    return std::to_string(skipped_) + (skipped_ == 1 ? " file" : " files") + " skipped";
  }

  std::string skippedLinesText() const {
    return std::to_string(skippedLogLines_) +
           (skippedLogLines_ == 1 ? " line of a runway log" : " lines of the runway logs") +
           " skipped";
  }

  // A runway log: its bad lines named and left out, its entries kept for every runway.
  void readLog(const std::string& file) {
    if (!firstTime(file)) return;
    std::string problem;
    const std::optional<std::string> bytes = readSurveyBytes(file, host_, problem);
    if (!bytes) return skip(problem);
    RunwayLog log = readRunwayLog(*bytes);
    for (const RunwayLogProblem& bad : log.problems) {
      host_.err << shownName(file) << ":" << bad.line << ": " << bad.problem << '\n';
      ++skippedLogLines_;
    }
    std::move(log.entries.begin(), log.entries.end(), std::back_inserter(logEntries_));
  }

  // A file named twice (on its own and in its folder, or through a link) is read once.
  bool firstTime(const std::string& file) {
    if (file == standardStream) return true;
    const std::optional<FileIdentity> identity = fileIdentity(file);
    if (!identity || !identity->newName.empty()) return true;  // reading it tells what is wrong
    // insert gives false for a key already held. The key goes in before the file is read, so a
    // file later skipped as bad is still kept from being overwritten by an output.
    return inputs_.insert({identity->device, identity->inode}).second;
  }

  // The folder's survey files, read and summarized on as many threads as the processors allow;
  // their problems in the order of the files.
  void read(const std::vector<std::string>& listed) {
    std::vector<std::string> files;
    std::copy_if(listed.begin(), listed.end(), std::back_inserter(files),
                 [&](const std::string& file) { return firstTime(file); });
    for (SummarizedFile& file : summarizeSurveyFiles(files, source_, choice_, usableProcessors())) {
      if (!file.survey) {
        skip(file.problem);
        continue;
      }
      ++surveysRead_;
      if (file.summary) summaries_.push_back(std::move(*file.summary));
    }
  }

  const HistoryOptions& options_;
  CommandHost& host_;
  const SurveySource source_;
  const SurveyChoice choice_;
  const std::string stdoutName_{standardStream};
  std::set<InodeKey> inputs_;
  std::vector<SurveySummary> summaries_;
  std::vector<RunwayLogEntry> logEntries_;
  int surveysRead_ = 0;
  int skipped_ = 0;
  int skippedLogLines_ = 0;
};

// One of the two survey files of a comparison, read.
struct ComparedInput {
  std::optional<SurveyFile> survey;
  int status = 0;
};

ComparedInput readCompared(const std::string& file, CommandHost& host) {
  std::string problem;
  const std::optional<std::string> bytes = readSurveyBytes(file, host, problem);
  if (!bytes) {
    host.err << problem << '\n';
    return {std::nullopt, exitNoInput};
  }
  try {
    return {readSurveyFile(*bytes, SurveyUse::evaluated), 0};
  } catch (const SurveyFileError& error) {
    host.err << describeProblem(shownName(file), error) << '\n';
    return {std::nullopt, exitDataError};
  }
}

}  // namespace

int runHistoryCommand(const HistoryOptions& options, CommandHost& host) {
  return HistoryCommand(options, host).run();
}

int runCompareCommand(const CompareOptions& options, CommandHost& host) {
  const ComparedInput before = readCompared(options.beforeFile, host);
  const ComparedInput after = readCompared(options.afterFile, host);
  if (!before.survey || !after.survey) return before.status != 0 ? before.status : after.status;
  if (const std::string problem =
          comparisonProblem(before.survey->identity, after.survey->identity);
      !problem.empty()) {
    host.err << "musurvey: " << problem << '\n';
    return exitDataError;
  }
  std::set<InodeKey> inputs;
  for (const std::string* file : {&options.beforeFile, &options.afterFile}) {
    if (*file == standardStream) continue;
    if (const std::optional<FileIdentity> identity = fileIdentity(*file)) {
      inputs.insert({identity->device, identity->inode});
    }
  }
  if (std::string problem = overlapProblem({&options.outputFile}, inputs); !problem.empty()) {
    host.err << problem << '\n';
    return exitUsage;
  }
  const auto compared = [](const SurveyFile& survey, const std::string& path) {
    return ComparedSurvey{survey.identity, survey.rows, survey.locations, path};
  };
  const SurveyComparison comparison = compareSurveys(compared(*before.survey, options.beforeFile),
                                                     compared(*after.survey, options.afterFile));
  std::string bytes;
  if (isTextOutput(options.outputFile)) {
    bytes = comparisonText(comparison);
  } else {
    Drawing drawing = drawComparison(*drawnFormatOf(options.outputFile), comparison);
    if (drawing.status != 0) {
      host.err << drawing.problem << '\n';
      return drawing.status;
    }
    bytes = std::move(drawing.bytes);
  }
  if (const std::string problem = writeCommandOutput(options.outputFile, bytes, host);
      !problem.empty()) {
    host.err << problem << '\n';
    return exitCannotCreate;
  }
  return 0;
}

}  // namespace musurvey
