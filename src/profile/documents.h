#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "profile/document_module.h"

// The documents as the program draws them: through the document module, loaded on first use.
namespace musurvey {

// Where the module is looked for, in order: beside the program (the build tree), in the library
// folder of the installation the program belongs to (PREFIX/lib/<multiarch>/musurvey beside
// PREFIX/bin, Debian's place for a package's private libraries), in the configured
// installation's. Never a folder that the environment or the
// current directory names: the module is code that runs inside the program.
std::vector<std::filesystem::path> documentModuleFolders();

// The module's file in the first of `folders` that holds one. Throws DocumentError naming the
// folders when none does: said at the start, as a missing font is.
std::filesystem::path locateDocumentModule(const std::vector<std::filesystem::path>& folders);

// The table of the module found in `folders`, loaded at the first call and kept for the
// program's life. Throws DocumentError when it is missing, cannot be loaded or is of another
// build.
const DocumentModule& loadDocumentModule(const std::vector<std::filesystem::path>& folders);

// The survey document (PDF) of a disk report, and the friction profile alone as a file of the
// format, drawn by the host's module. Throw DocumentError.
std::string surveyDocument(const std::string& reportBytes, const SessionSettings& settings,
                           const TestDataSet& data, PaperSize paper,
                           const DocumentFontFiles& fonts);
std::string profileChart(ChartFormat format, const EvaluatedSurvey& survey, PaperSize paper,
                         const DocumentFontFiles& fonts);

// A runway's history and the comparison of two surveys drawn as files of the format by the
// host's module. Throw DocumentError.
std::string historyDrawingFile(ChartFormat format, std::span<const RunwayHistory> histories,
                               int skippedFiles, PaperSize paper, const DocumentFontFiles& fonts);
std::string comparisonDrawingFile(ChartFormat format, const SurveyComparison& comparison,
                                  PaperSize paper, const DocumentFontFiles& fonts);

}  // namespace musurvey
