#include "app/evaluate_command.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

#include "app/program.h"
#include "documents/document_error.h"
#include "documents/document_font_files.h"
#include "documents/documents.h"
#include "documents/paper_size.h"
#include "platform/font_files.h"
#include "platform/in_order_on_threads.h"
#include "platform/processors.h"
#include "report/report_in_memory.h"
#include "survey/survey_file.h"

namespace musurvey {
namespace {

struct Evaluated {
  std::string report;
  std::string survey;    // empty when none is asked for
  std::string document;  // empty when none is asked for
};

// The survey files evaluated together before their reports are written: enough that starting
// the threads again for each block and waiting for a block's last file cost little, few enough
// that a long list does not hold the reports of all its files at once.
constexpr std::size_t filesAtOnce = 1024;

// What one survey file gave: its outputs, or the status and the problem of its failure.
struct Outcome {
  std::optional<Evaluated> evaluated;
  int status = 0;
  std::string problem;
};

class EvaluateCommand {
 public:
  EvaluateCommand(const EvaluateOptions& options, CommandHost& host)
      : options_(options), host_(host), airport_(configuredAirport(host.devices)) {}

  int run() {
    if (!options_.pdfFile.empty() || !options_.pdfFolder.empty()) {
      try {
        fonts_.emplace(locateDocumentFonts(hostFontDirectories()));
      } catch (const DocumentError& missing) {
        fail(exitNoFonts, std::string("musurvey: ") + missing.what());
        return status_;
      }
    }
    std::string reports;
    std::optional<Evaluated> last;
    std::vector<Document> documents;  // one for each survey file evaluated, with --pdf-dir
    bool reportFailed = false;
    const std::vector<std::string>& files = options_.surveyFiles;
    const unsigned threads = threadsWorthStarting();
    // A block of files at a time, so that a long list never holds more than a block's reports.
    for (std::size_t from = 0; from < files.size(); from += filesAtOnce) {
      std::vector<Outcome> outcomes =
          inOrderOnThreads(std::min(filesAtOnce, files.size() - from), threads,
                           [&](std::size_t i) { return evaluate(files[from + i]); });
      // What each file gave, said and written in the order of the files, on this thread alone.
      for (std::size_t i = 0; i < outcomes.size(); ++i) {
        std::optional<Evaluated>& evaluated = outcomes[i].evaluated;
        if (!evaluated) {
          fail(outcomes[i].status, outcomes[i].problem);
          continue;
        }
        if (!options_.pdfFolder.empty()) {
          documents.push_back({documentInFolder(options_.pdfFolder, files[from + i]),
                               std::move(evaluated->document)});
        }
        if (options_.reportFile == standardStream) {
          // Once standard output has failed, the later reports are not tried (nor said again).
          if (!reportFailed) reportFailed = !write(standardStream, evaluated->report);
        } else {
          reports += evaluated->report;
        }
        last = std::move(evaluated);
      }
    }
    if (!last) return status_;
    const std::vector<Output> outputs = askedOutputs(reports, *last, documents);
    for (std::size_t i = 0; i < outputs.size(); ++i) {
      const bool written = i == 0 && options_.reportFile == standardStream
                               ? !reportFailed
                               : write(outputs[i].name, *outputs[i].bytes);
      if (!written) {
        tellWhatIsWritten(outputs, i);
        break;
      }
    }
    return status_;
  }

 private:
  // An output asked for, in the order the outputs are written.
  struct Output {
    std::string_view what;  // as a message names it
    std::string_view name;
    const std::string* bytes;
  };

  // A survey document of --pdf-dir and the name it is written under.
  struct Document {
    std::string name;
    std::string bytes;
  };

  // The entries hold views and pointers into options_, reports, last and documents, so these must
  // outlive the list, and documents must not grow while it is in use.
  std::vector<Output> askedOutputs(const std::string& reports, const Evaluated& last,
                                   const std::vector<Document>& documents) const {
    std::vector<Output> outputs{{"the report", options_.reportFile, &reports}};
    if (!options_.csvFile.empty()) {
      outputs.push_back({"the survey file", options_.csvFile, &last.survey});
    }
    if (!options_.pdfFile.empty()) {
      outputs.push_back({"the document", options_.pdfFile, &last.document});
    }
    for (const Document& document : documents) {
      outputs.push_back({"the document", document.name, &document.bytes});
    }
    return outputs;
  }

  void tellWhatIsWritten(const std::vector<Output>& outputs, std::size_t failed) {
    std::vector<NamedOutput> named;
    for (const Output& output : outputs) named.push_back({output.what, output.name});
    host_.err << writtenAndNotWritten(named, failed);
  }

  // The survey files are read, evaluated and their outputs formed on as many threads as the
  // processors allow, except where only one thread may do it: standard input is read once, by
  // the first "-" of the files (a "-" named again reads its end), and a document is drawn in a
  // process forked from this one, which is sound only while no other thread runs.
  unsigned threadsWorthStarting() const {
    const bool readsStandardInput =
        std::find(options_.surveyFiles.begin(), options_.surveyFiles.end(), standardStream) !=
        options_.surveyFiles.end();
    return readsStandardInput || fonts_ ? 1 : usableProcessors();
  }

  // Called from several threads at once: it only reads what the command holds, and the devices
  // and the clock allow that.
  Outcome evaluate(const std::string& name) const {
    const SurveyInput input = readSurveyInput(name, host_, airport_);
    if (!input.survey) return {std::nullopt, input.status, input.problem};
    const Survey& survey = *input.survey;
    Evaluated evaluated{formDiskReport(survey.settings, survey.data, input.date), "", ""};
    if (!options_.csvFile.empty()) {
      evaluated.survey = surveyFileText(survey.settings, survey.data, input.date);
    }
    if (fonts_) {
      try {
        evaluated.document = surveyDocument(evaluated.report, survey.settings, survey.data,
                                            hostPaperSize(), *fonts_);
      } catch (const DocumentError& failure) {
        return {std::nullopt, exitNoFonts, std::string("musurvey: ") + failure.what()};
      }
    }
    return {std::move(evaluated), 0, ""};
  }

  bool write(std::string_view name, const std::string& bytes) {
    const std::string problem = writeCommandOutput(std::string(name), bytes, host_);
    if (!problem.empty()) fail(exitCannotCreate, problem);
    return problem.empty();
  }

  void fail(int status, const std::string& problem) {
    host_.err << problem << '\n';
    if (status_ == 0) status_ = status;
  }

  const EvaluateOptions& options_;
  CommandHost& host_;
  const std::optional<std::string> airport_;
  std::optional<DocumentFontFiles> fonts_;
  int status_ = 0;
};

}  // namespace

int runEvaluateCommand(const EvaluateOptions& options, CommandHost& host) {
  return EvaluateCommand(options, host).run();
}

}  // namespace musurvey
