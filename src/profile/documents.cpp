/*
 * Gives the program its drawing functions while keeping the drawing code in a module loaded at the
 * first use. Each of the four functions at the end gets the table from loadDocumentModule, calls
 * one entry of it and passes the result to `drawn`, which turns a reported problem back into an
 * exception. Loading goes through the candidate folders in order, then checks that the module
 * belongs to this build.
 */
#include "profile/documents.h"

#include <unistd.h>

#include <algorithm>
#include <map>

#include "platform/shared_module.h"
#include "profile/document_error.h"

namespace musurvey {
namespace {

std::string listed(const std::vector<std::filesystem::path>& folders) {
  std::string list;
  for (std::size_t i = 0; i < folders.size(); ++i) {
    if (i > 0) list += i + 1 == folders.size() ? " or " : ", ";
    list += folders[i].string();
  }
  return list;
}

// The module reports failure as text instead of throwing across its edge; here it becomes a
// DocumentError again, so callers handle one kind of failure for finding, loading and drawing.
std::string drawn(const Drawn& drawing) {
  if (!drawing.problem.empty()) throw DocumentError(drawing.problem);
  return drawing.bytes;
}

}  // namespace

// The folders in order of preference: the program's own, as in a build tree, then the module
// folder beside it, which follows an installation that was moved, then the configured one. When
// the program's folder is unknown, the configured one is left alone.
std::vector<std::filesystem::path> documentModuleFolders() {
  std::vector<std::filesystem::path> folders;
  const std::filesystem::path program = programDirectory();
  if (!program.empty()) {
    folders.push_back(program);
    folders.push_back(program.parent_path() / MUSURVEY_MODULEDIR);
  }
  const std::filesystem::path configured =
      std::filesystem::path(MUSURVEY_PREFIX) / MUSURVEY_MODULEDIR;
  // For a program installed under its configured prefix the last two can be the same folder, which
  // would then be searched and named in the error twice.
  if (std::find(folders.begin(), folders.end(), configured) == folders.end()) {
    folders.push_back(configured);
  }
  return folders;
}

std::filesystem::path locateDocumentModule(const std::vector<std::filesystem::path>& folders) {
  for (const std::filesystem::path& folder : folders) {
    const std::filesystem::path file = folder / documentModuleFileName;
    // With an error code the test does not throw for a folder that cannot be examined; the search
    // goes on to the next.
    std::error_code unknown;
    if (std::filesystem::is_regular_file(file, unknown) && ::access(file.c_str(), R_OK) == 0) {
      return file;
    }
  }
  throw DocumentError(std::string("the document module ") + documentModuleFileName +
                      " (Debian package musurvey) is not in " + listed(folders));
}

const DocumentModule& loadDocumentModule(const std::vector<std::filesystem::path>& folders) {
  // Tables stay here for the rest of the process, by path. A table is entered after it passes its
  // checks, so a failed load is tried again at the next call.
  static std::map<std::filesystem::path, const DocumentModule*> loaded;
  const std::filesystem::path file = locateDocumentModule(folders);
  if (const auto known = loaded.find(file); known != loaded.end()) return *known->second;
  std::string problem;
  void* entry = sharedModuleEntry(file, documentModuleEntryName, problem);
  if (entry == nullptr) throw DocumentError("the document module " + problem);
  // The program hands over its own version and table size, and the module answers null if either
  // differs. This comes before any use of the table, whose layout is known to match only then.
  const DocumentModule* table = reinterpret_cast<DocumentModuleEntry>(entry)(
      MUSURVEY_VERSION, static_cast<unsigned>(sizeof(DocumentModule)));
  if (table == nullptr) {
    throw DocumentError("the document module " + file.string() +
                        " is of another build than this program (" MUSURVEY_VERSION ")");
  }
  loaded.emplace(file, table);
  return *table;
}

std::string surveyDocument(const std::string& reportBytes, const SessionSettings& settings,
                           const TestDataSet& data, PaperSize paper,
                           const DocumentFontFiles& fonts) {
  return drawn(loadDocumentModule(documentModuleFolders())
                   .surveyDocument(reportBytes, settings, data, paper, fonts));
}

std::string profileChart(ChartFormat format, const EvaluatedSurvey& survey, PaperSize paper,
                         const DocumentFontFiles& fonts) {
  return drawn(
      loadDocumentModule(documentModuleFolders()).profileChart(format, survey, paper, fonts));
}

std::string historyDrawingFile(ChartFormat format, std::span<const RunwayHistory> histories,
                               int skippedFiles, PaperSize paper, const DocumentFontFiles& fonts) {
  return drawn(loadDocumentModule(documentModuleFolders())
                   .historyDrawing(format, histories, skippedFiles, paper, fonts));
}

std::string comparisonDrawingFile(ChartFormat format, const SurveyComparison& comparison,
                                  PaperSize paper, const DocumentFontFiles& fonts) {
  return drawn(loadDocumentModule(documentModuleFolders())
                   .comparisonDrawing(format, comparison, paper, fonts));
}

}  // namespace musurvey
