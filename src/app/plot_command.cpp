/*
 * Makes the chart of one survey file in fixed steps, fonts, survey, drawing, writing; the first
 * that fails puts its problem on `err` and returns its status, so no later step runs.
 */
#include "app/plot_command.h"

#include <optional>
#include <ostream>

#include "app/program.h"
#include "documents/document_error.h"
#include "documents/document_font_files.h"
#include "documents/documents.h"
#include "documents/paper_size.h"
#include "platform/font_files.h"

namespace musurvey {

int runPlotCommand(const PlotOptions& options, CommandHost& host) {
  // Held in an optional so that the fonts outlive the try block; past it a value is always
  // present.
  std::optional<DocumentFontFiles> fonts;
  try {
    fonts.emplace(locateDocumentFonts(hostFontDirectories()));
  } catch (const DocumentError& missing) {
    host.err << "musurvey: " << missing.what() << '\n';
    return exitNoFonts;
  }
  const SurveyInput input =
      readSurveyInput(options.surveyFile, host, configuredAirport(host.devices));
  if (!input.survey) {
    host.err << input.problem << '\n';
    return input.status;
  }
  std::string chart;
  try {
    const EvaluatedSurvey survey{input.survey->settings, input.survey->data, dateText(input.date)};
    // The output name must already have a chart extension: the format is dereferenced untested.
    chart = profileChart(*chartFormatOf(options.outputFile), survey, hostPaperSize(), *fonts);
  } catch (const DocumentError& failure) {
    host.err << "musurvey: " << failure.what() << '\n';
    return exitNoFonts;
  }
  const std::string problem = writeCommandOutput(options.outputFile, chart, host);
  if (!problem.empty()) {
    host.err << problem << '\n';
    return exitCannotCreate;
  }
  return 0;
}

}  // namespace musurvey
