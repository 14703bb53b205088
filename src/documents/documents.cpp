#include "documents/documents.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>

#include "build_identity.h"
#include "documents/document_error.h"
#include "platform/apart_process.h"
#include "platform/font_files.h"
#include "platform/shared_module.h"

namespace musurvey {
namespace {

// Far longer than any document takes (a survey of 11 runs draws in well under a second): a
// drawing still under way then is stuck, and the program goes on without it.
constexpr std::chrono::seconds drawingLimit{120};

std::string listed(const std::vector<std::filesystem::path>& folders) {
  std::string list;
  for (std::size_t i = 0; i < folders.size(); ++i) {
    if (i > 0) list += i + 1 == folders.size() ? " or " : ", ";
    list += folders[i].string();
  }
  return list;
}

// The table of the module at `file`, loaded into this process. Both sides compare the build
// identity: this program the module's, the module this program's.
const DocumentModule& loadedModule(const std::filesystem::path& file) {
  const std::string anotherBuild = "the document module " + file.string() +
                                   " is of another build than this program (" MUSURVEY_VERSION ")";
  std::string problem;
  void* identity = sharedModuleEntry(file, documentModuleIdentityName, problem);
  if (identity == nullptr) {
    // Loaded, but without the identity: a module of an earlier build.
    if (problem.find(documentModuleIdentityName) != std::string::npos) {
      throw DocumentError(anotherBuild);
    }
    throw DocumentError("the document module " + problem);
  }
  if (std::strcmp(static_cast<const char*>(identity), MUSURVEY_BUILD_IDENTITY) != 0) {
    throw DocumentError(anotherBuild);
  }
  void* entry = sharedModuleEntry(file, documentModuleEntryName, problem);
  if (entry == nullptr) throw DocumentError("the document module " + problem);
  const DocumentModule* table = reinterpret_cast<DocumentModuleEntry>(entry)(
      MUSURVEY_VERSION, MUSURVEY_BUILD_IDENTITY, static_cast<unsigned>(sizeof(DocumentModule)));
  if (table == nullptr) throw DocumentError(anotherBuild);
  return *table;
}

// Draws with the host's module in a process of its own: the module, cairo and the fonts are
// loaded there, so that a damaged module or font, or a crash in cairo, ends that process and the
// program goes on with the problem.
template <class Draw>
std::string drawnApart(Draw&& draw) {
  const std::filesystem::path file = locateDocumentModule(documentModuleFolders());
  const ApartOutcome outcome = runApart(
      [&]() -> ApartOutcome {
        try {
          Drawn drawing = draw(loadDocumentModule({file.parent_path()}));
          return {std::move(drawing.bytes), std::move(drawing.problem), false};
        } catch (const DocumentError& failure) {
          return {"", failure.what(), false};
        }
      },
      drawingLimit);
  if (outcome.cutShort) {
    throw DocumentError("the drawing with the document module " + file.string() +
                        " failed: " + outcome.problem);
  }
  if (!outcome.problem.empty()) throw DocumentError(outcome.problem);
  return outcome.bytes;
}

}  // namespace

std::vector<std::filesystem::path> documentModuleFolders() {
  std::vector<std::filesystem::path> folders;
  const std::filesystem::path program = programDirectory();
  if (!program.empty()) folders.push_back(program);
  // The prefix of the build and that of its Debian package (a release build for /usr/local is
  // packaged for /usr): both fixed when the program was built.
  for (const char* prefix : {MUSURVEY_PREFIX, MUSURVEY_PACKAGE_PREFIX}) {
    const std::filesystem::path folder = std::filesystem::path(prefix) / MUSURVEY_MODULEDIR;
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) {
      folders.push_back(folder);
    }
  }
  return folders;
}

DocumentSetup hostDocumentSetup() {
  DocumentSetup setup;
  setup.paper = hostPaperSize();
  try {
    DocumentFontFiles fonts = locateDocumentFonts(hostFontDirectories());
    locateDocumentModule(documentModuleFolders());
    setup.fonts = std::move(fonts);
  } catch (const DocumentError& missing) {
    setup.unavailable = missing.what();
  }
  return setup;
}

std::filesystem::path locateDocumentModule(const std::vector<std::filesystem::path>& folders) {
  for (const std::filesystem::path& folder : folders) {
    const std::filesystem::path file = folder / documentModuleFileName;
    std::error_code unknown;
    if (std::filesystem::is_regular_file(file, unknown) && ::access(file.c_str(), R_OK) == 0) {
      return file;
    }
  }
  throw DocumentError(std::string("the document module ") + documentModuleFileName +
                      " (Debian package musurvey) is not in " + listed(folders));
}

const DocumentModule& loadDocumentModule(const std::vector<std::filesystem::path>& folders) {
  static std::map<std::filesystem::path, const DocumentModule*> loaded;
  const std::filesystem::path file = locateDocumentModule(folders);
  if (const auto known = loaded.find(file); known != loaded.end()) return *known->second;
  const DocumentModule& table = loadedModule(file);
  loaded.emplace(file, &table);
  return table;
}

std::string surveyDocument(const std::string& reportBytes, const SessionSettings& settings,
                           const TestDataSet& data, PaperSize paper,
                           const DocumentFontFiles& fonts) {
  return drawnApart([&](const DocumentModule& module) {
    return module.surveyDocument(reportBytes, settings, data, paper, fonts);
  });
}

std::string profileChart(ChartFormat format, const EvaluatedSurvey& survey, PaperSize paper,
                         const DocumentFontFiles& fonts) {
  return drawnApart([&](const DocumentModule& module) {
    return module.profileChart(format, survey, paper, fonts);
  });
}

std::string historyDrawingFile(ChartFormat format, std::span<const RunwayHistory> histories,
                               int skippedFiles, PaperSize paper, const DocumentFontFiles& fonts) {
  return drawnApart([&](const DocumentModule& module) {
    return module.historyDrawing(format, histories, skippedFiles, paper, fonts);
  });
}

std::string comparisonDrawingFile(ChartFormat format, const SurveyComparison& comparison,
                                  PaperSize paper, const DocumentFontFiles& fonts) {
  return drawnApart([&](const DocumentModule& module) {
    return module.comparisonDrawing(format, comparison, paper, fonts);
  });
}

}  // namespace musurvey
