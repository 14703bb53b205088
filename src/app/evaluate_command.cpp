#include "app/evaluate_command.h"

#include <optional>
#include <ostream>

#include "app/program.h"
#include "platform/font_files.h"
#include "profile/document_error.h"
#include "profile/document_fonts.h"
#include "profile/paper_size.h"
#include "profile/profile_files.h"
#include "report/report_in_memory.h"
#include "report/survey_file.h"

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
      : options_(options), host_(host), airport_(configuredAirport(host.currentDirectory)) {}

  int run() {
    if (!options_.pdfFile.empty()) {
      try {
        fonts_.emplace(locateDocumentFonts(hostFontDirectories()));
      } catch (const DocumentError& missing) {
        fail(exitNoFonts, std::string("musurvey: ") + missing.what());
        return status_;
      }
    }
    std::string reports;
    std::optional<Evaluated> last;
    for (const std::string& name : options_.surveyFiles) {
      std::optional<Evaluated> evaluated = evaluate(name);
      if (!evaluated) continue;
      if (options_.reportFile == standardStream) {
        write(standardStream, evaluated->report);
      } else {
        reports += evaluated->report;
      }
      last = std::move(evaluated);
    }
    if (!last) return status_;
    bool written = options_.reportFile == standardStream || write(options_.reportFile, reports);
    if (written && !options_.csvFile.empty()) written = write(options_.csvFile, last->survey);
    if (written && !options_.pdfFile.empty()) write(options_.pdfFile, last->document);
    return status_;
  }

 private:
  std::optional<Evaluated> evaluate(const std::string& name) {
    const SurveyInput input = readSurveyInput(name, host_, airport_);
    if (!input.survey) {
      fail(input.status, input.problem);
      return std::nullopt;
    }
    const Survey& survey = *input.survey;
    Evaluated evaluated{diskReportBytes(survey.settings, survey.data, input.date), "", ""};
    if (!options_.csvFile.empty()) {
      evaluated.survey = surveyFileText(survey.settings, survey.data, input.date);
    }
    if (fonts_) {
      try {
        evaluated.document = surveyDocumentOfReport(evaluated.report, survey.settings, survey.data,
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
  std::optional<DocumentFonts> fonts_;
  int status_ = 0;
};

}  // namespace

int runEvaluateCommand(const EvaluateOptions& options, CommandHost& host) {
  return EvaluateCommand(options, host).run();
}

}  // namespace musurvey
