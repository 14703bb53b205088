/*
 * Works out which folders may hold fonts and looks for a font file in them. The environment is
 * read through a function passed in, and hostFontDirectories supplies the one that asks the real
 * process environment. The list that comes out has the form findFontFile takes, and its order
 * decides which copy of a font wins. Nothing is kept between calls.
 */
#include "platform/font_files.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace musurvey {
namespace {

// The parts of a colon-separated list that are absolute paths (the XDG rule: others are ignored).
std::vector<std::string> absoluteParts(const std::string& list) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= list.size()) {
    // Without a further colon, find gives npos and min turns it into the size, so start becomes
    // size + 1 and the loop ends. "/a::b" splits into "/a", "" and "b", of which only "/a" is
    // kept.
    const std::size_t end = std::min(list.find(':', start), list.size());
    const std::string part = list.substr(start, end - start);
    if (part.starts_with('/')) parts.push_back(part);
    start = end + 1;
  }
  return parts;
}

bool isReadableFile(const std::string& path) {
  // With an error code to fill, a folder that cannot be looked at gives false instead of an
  // exception.
  std::error_code unknown;
  return std::filesystem::is_regular_file(path, unknown) && access(path.c_str(), R_OK) == 0;
}

}  // namespace

std::vector<std::string> fontDirectories(
    const std::function<std::optional<std::string>(const char*)>& variable) {
  std::vector<std::string> directories;
  std::vector<std::string> user = absoluteParts(variable("XDG_DATA_HOME").value_or(""));
  // A variable that holds only relative paths counts as unset here too.
  if (user.empty()) {
    const std::string home = variable("HOME").value_or("");
    if (home.starts_with('/')) user.push_back(home + "/.local/share");
  }
  std::vector<std::string> system = absoluteParts(variable("XDG_DATA_DIRS").value_or(""));
  if (system.empty()) system = {"/usr/local/share", "/usr/share"};
  for (const auto* list : {&user, &system}) {
    for (const std::string& base : *list) {
      const std::string folder = base + "/fonts";
      // The first place of a folder counts, so one named by both lists keeps its user rank. The
      // comparison is by text: "/a" and "/a/" give two entries.
      if (std::ranges::find(directories, folder) == directories.end()) {
        directories.push_back(folder);
      }
    }
  }
  return directories;
}

std::optional<std::string> findFontFile(const std::vector<std::string>& directories,
                                        const std::string& packageFolder,
                                        const std::string& fileName) {
  for (const std::string& directory : directories) {
    for (const std::string& path :
         {directory + "/" + packageFolder + "/" + fileName, directory + "/" + fileName}) {
      if (isReadableFile(path)) return path;
    }
  }
  return std::nullopt;
}

std::vector<std::string> hostFontDirectories() {
  return fontDirectories([](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
  });
}

}  // namespace musurvey
