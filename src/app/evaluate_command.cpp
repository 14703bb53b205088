#include "app/evaluate_command.h"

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
#include "report/report_in_memory.h"
#include "survey/survey_file.h"

namespace musurvey {
namespace {

struct Evaluated {
  std::string report;
  std::string survey;    // empty when none is asked for
  std::string document;  // empty when none is asked for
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
    for (const std::string& name : options_.surveyFiles) {
      std::optional<Evaluated> evaluated = evaluate(name);
      if (!evaluated) continue;
      if (!options_.pdfFolder.empty()) {
        documents.push_back(
            {documentInFolder(options_.pdfFolder, name), std::move(evaluated->document)});
      }
      if (options_.reportFile == standardStream) {
        // Once standard output has failed, the later reports are not tried (nor said again).
        if (!reportFailed) reportFailed = !write(standardStream, evaluated->report);
      } else {
        reports += evaluated->report;
      }
      last = std::move(evaluated);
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

  std::optional<Evaluated> evaluate(const std::string& name) {
    const SurveyInput input = readSurveyInput(name, host_, airport_);
    if (!input.survey) {
      fail(input.status, input.problem);
      return std::nullopt;
    }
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
        fail(exitNoFonts, std::string("musurvey: ") + failure.what());
        return std::nullopt;
      }
    }
    return evaluated;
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
