/*
 * Looks up each font by its file name in the given folders and turns a failed search into a
 * DocumentError whose text lists those folders.
 */
#include "documents/document_font_files.h"

#include <optional>

#include "documents/document_error.h"
#include "platform/font_files.h"

namespace musurvey {
namespace {

constexpr char packageFolder[] = "truetype/dejavu";

std::string listed(const std::vector<std::string>& directories) {
  std::string list;
  for (std::size_t i = 0; i < directories.size(); ++i) {
    // Three folders read "a, b or c", two read "a or b", and a single one stands alone.
    if (i > 0) list += i + 1 == directories.size() ? " or " : ", ";
    list += directories[i];
  }
  return list;
}

std::string locate(const std::vector<std::string>& directories, const std::string& family,
                   const std::string& fileName) {
  std::optional<std::string> path = findFontFile(directories, packageFolder, fileName);
  if (!path) {
    throw DocumentError("the font " + family + " (" + fileName +
                        ", Debian package fonts-dejavu-core) is not in " + listed(directories));
  }
  return *path;
}

}  // namespace

DocumentFontFiles locateDocumentFonts(const std::vector<std::string>& fontDirectories) {
  // Braced initialisers are evaluated left to right, so when both fonts are missing the error
  // names the Mono one.
  return {locate(fontDirectories, "DejaVu Sans Mono", "DejaVuSansMono.ttf"),
          locate(fontDirectories, "DejaVu Sans", "DejaVuSans.ttf")};
}

}  // namespace musurvey
