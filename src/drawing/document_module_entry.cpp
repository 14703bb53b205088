// The document module's entry point: the table of what it draws, each drawing with the fonts
// kept loaded between calls and its failure returned as a problem.
#include <cstring>
#include <new>
#include <optional>

#include "build_identity.h"

#include "documents/document_error.h"
#include "documents/document_module.h"
#include "drawing/compare_files.h"
#include "drawing/document_fonts.h"
#include "drawing/history_files.h"
#include "drawing/profile_files.h"

namespace musurvey {
namespace {

// The faces of the last font files asked for: a batch of documents loads them once.
const DocumentFonts& loadedFonts(const DocumentFontFiles& files) {
  // One set of fonts is kept, so the returned reference holds only until a call with other files
  // replaces it.
  static std::optional<DocumentFontFiles> loadedFiles;
  static std::optional<DocumentFonts> fonts;
  if (!loadedFiles || loadedFiles->mono != files.mono || loadedFiles->sans != files.sans) {
    // Forgotten before loading: emplace destroys the old fonts first, and if loading then throws,
    // the next call must load again and not take the missing fonts for loaded ones.
    loadedFiles.reset();
    fonts.emplace(files);
    loadedFiles = files;
  }
  return *fonts;
}

// Gives the drawn bytes with an empty problem, or no bytes and the problem in words.
template <class Drawing>
Drawn attempt(Drawing&& drawing) {
  try {
    return {drawing(), ""};
  } catch (const DocumentError& failure) {
    return {"", failure.what()};
  } catch (const std::bad_alloc&) {
    return {"", "out of memory"};
  }
}

Drawn surveyDocument(const std::string& reportBytes, const SessionSettings& settings,
                     const TestDataSet& data, PaperSize paper, const DocumentFontFiles& fonts) {
  return attempt([&] {
    // loadedFonts is called inside the lambda, here and in the drawings below, so that a font file
    // that cannot be read is returned as a problem too.
    return surveyDocumentOfReport(reportBytes, settings, data, paper, loadedFonts(fonts));
  });
}

Drawn profileChart(ChartFormat format, const EvaluatedSurvey& survey, PaperSize paper,
                   const DocumentFontFiles& fonts) {
  return attempt([&] { return profileChartFile(format, survey, paper, loadedFonts(fonts)); });
}

Drawn historyDrawingOf(ChartFormat format, std::span<const RunwayHistory> histories,
                       int skippedFiles, PaperSize paper, const DocumentFontFiles& fonts) {
  return attempt(
      [&] { return historyDrawing(format, histories, skippedFiles, paper, loadedFonts(fonts)); });
}

Drawn comparisonDrawingOf(ChartFormat format, const SurveyComparison& comparison, PaperSize paper,
                          const DocumentFontFiles& fonts) {
  return attempt([&] { return comparisonDrawing(format, comparison, paper, loadedFonts(fonts)); });
}

// The functions stand in the order of DocumentModule's members.
constexpr DocumentModule table{surveyDocument, profileChart, historyDrawingOf, comparisonDrawingOf};

}  // namespace
}  // namespace musurvey

extern "C" {

// Declared extern first, because a const at namespace scope would otherwise have internal linkage
// and not be exported by name.
extern const char musurveyDocumentModuleIdentity[];
const char musurveyDocumentModuleIdentity[] = MUSURVEY_BUILD_IDENTITY;

// Gives the table only to a caller whose version, build identity and table size all match, and
// null otherwise. The table is static, so the caller does not free it.
const musurvey::DocumentModule* musurveyDocumentModule(const char* version, const char* identity,
                                                       unsigned tableSize) {
  if (std::strcmp(version, MUSURVEY_VERSION) != 0) return nullptr;
  if (std::strcmp(identity, MUSURVEY_BUILD_IDENTITY) != 0) return nullptr;
  if (tableSize != sizeof(musurvey::DocumentModule)) return nullptr;
  return &musurvey::table;
}

}  // extern "C"
