#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "documents/document_module.h"
#include "records/document_setup.h"

// The documents as the program draws them: through the document module, loaded on first use.
namespace musurvey {

// Where the module is looked for, in order: beside the program (the build tree), then in the
// library folder of the prefix the program was built for (PREFIX/lib/<multiarch>/musurvey,
// Debian's place for a package's private libraries) and of the prefix its package installs into.
// Never a folder that the environment, the current directory or the place of a copy of the program
// names (a copy in /tmp/x would otherwise look in /tmp/lib/..., which any user can make): the
// module is code the program runs.
std::vector<std::filesystem::path> documentModuleFolders();

// The module's file in the first of `folders` that holds one. Throws DocumentError naming the
// folders when none does: said at the start, as a missing font is.
std::filesystem::path locateDocumentModule(const std::vector<std::filesystem::path>& folders);

// The table of the module found in `folders`, loaded into this process at the first call and kept
// for its life. Throws DocumentError when it is missing, cannot be loaded or is of another build
// (its build identity and this program's differ). The drawings below load it only in the process
// they draw in, never in the program's own.
const DocumentModule& loadDocumentModule(const std::vector<std::filesystem::path>& folders);

// The paper and the fonts of this host, and whether the module is there, found once when the
// program starts: without the fonts or the module the setup has no fonts, and says why.
DocumentSetup hostDocumentSetup();

// The survey document (PDF) of a disk report, and the friction profile alone as a file of the
// format, drawn by the host's module in a process of its own: whatever the module, a font or cairo
// does there (a crash, a bus error of a damaged file) comes back as a DocumentError saying what
// ended the drawing. Throw DocumentError.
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
