#pragma once

#include <span>
#include <string>

#include "charts/evaluated_survey.h"
#include "documents/chart_format.h"
#include "documents/document_font_files.h"
#include "documents/paper_size.h"
#include "history/runway_trend.h"
#include "history/survey_comparison.h"
#include "records/session_settings.h"
#include "records/test_data_set.h"

// The drawing code (cairo and the fonts it reads) is a module of its own, loaded only when a
// document is drawn, so that a session that draws none starts without it. Its one entry point
// returns this table; a new kind of document is one more function at its end.
namespace musurvey {

// What a drawing gives: its bytes, or what stopped it (a font that cannot be read, cairo failing)
// with the bytes empty. Nothing is thrown across the module's edge.
struct Drawn {
  std::string bytes;
  std::string problem;
};

struct DocumentModule {
  // The survey document of a disk report (PDF): its bytes as reportPageLines shows them, the
  // profile of its evaluated data set, the date its first line gives.
  Drawn (*surveyDocument)(const std::string& reportBytes, const SessionSettings& settings,
                          const TestDataSet& data, PaperSize paper, const DocumentFontFiles& fonts);
  // The friction profile alone as a file of the format.
  Drawn (*profileChart)(ChartFormat format, const EvaluatedSurvey& survey, PaperSize paper,
                        const DocumentFontFiles& fonts);
  // A runway's history drawn: a page per runway with its table, friction map and trend chart.
  Drawn (*historyDrawing)(ChartFormat format, std::span<const RunwayHistory> histories,
                          int skippedFiles, PaperSize paper, const DocumentFontFiles& fonts);
  // Two surveys' worst profiles on one chart, and in a PDF the comparison's text after it.
  Drawn (*comparisonDrawing)(ChartFormat format, const SurveyComparison& comparison,
                             PaperSize paper, const DocumentFontFiles& fonts);
};

// The entry point: the table, or null when the module was built for another version of the
// program, in another build (`identity`, the digest of the sources and settings both were built
// from) or with another table (`tableSize`).
inline constexpr char documentModuleEntryName[] = "musurveyDocumentModule";
using DocumentModuleEntry = const DocumentModule* (*)(const char* version, const char* identity,
                                                      unsigned tableSize);
// The module's build identity, a text the program compares with its own before it asks for the
// table: a module of an earlier build, whose entry point took no identity, has none.
inline constexpr char documentModuleIdentityName[] = "musurveyDocumentModuleIdentity";

// The module's file name, beside the program in the build tree and in the installation's library
// folder.
inline constexpr char documentModuleFileName[] = "musurvey-documents.so";

}  // namespace musurvey
