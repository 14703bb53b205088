/*
 * Checks the two steps of finding a font: fontDirectories builds an ordered list of folders from
 * environment variables, and findFontFile returns the first match in such a list, or nothing.
 */
#include "platform/font_files.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/host_files.h"
#include "support/program_run.h"

namespace musurvey {
namespace {

using Environment = std::map<std::string, std::string>;

// Looks variables up in a map in place of the process environment, so results don't depend on the
// machine. A name not in the map counts as unset.
std::vector<std::string> directoriesOf(const Environment& environment) {
  return fontDirectories([&](const char* name) -> std::optional<std::string> {
    const auto found = environment.find(name);
    if (found == environment.end()) return std::nullopt;
    return found->second;
  });
}

TEST(FontFiles, TheFoldersOfTheXdgBaseDirectories) {
  using Folders = std::vector<std::string>;
  EXPECT_EQ(
      directoriesOf({{"HOME", "/home/ops"}}),
      (Folders{"/home/ops/.local/share/fonts", "/usr/local/share/fonts", "/usr/share/fonts"}));
  EXPECT_EQ(directoriesOf({}), (Folders{"/usr/local/share/fonts", "/usr/share/fonts"}));
  // XDG_DATA_HOME takes the place of the folder under HOME, and the entry "relative" is dropped
  // from the list.
  EXPECT_EQ(directoriesOf({{"HOME", "/home/ops"},
                           {"XDG_DATA_HOME", "/data/ops"},
                           {"XDG_DATA_DIRS", "/opt/share:relative:/usr/share"}}),
            (Folders{"/data/ops/fonts", "/opt/share/fonts", "/usr/share/fonts"}));
  // /usr/share is also among the default folders; it is listed once, at its earlier place.
  EXPECT_EQ(directoriesOf({{"XDG_DATA_HOME", "/usr/share"}}),
            (Folders{"/usr/share/fonts", "/usr/local/share/fonts"}));
  // Relative paths do not count, so a list of them falls back to the defaults.
  EXPECT_EQ(directoriesOf({{"HOME", "home"}, {"XDG_DATA_DIRS", "share"}}),
            (Folders{"/usr/local/share/fonts", "/usr/share/fonts"}));
}

TEST(FontFiles, TheFirstFolderHoldingTheFileWherePackagesPutItOrDirectly) {
  testing::ScratchDirectory scratch;
  const std::string user = (scratch.path() / "user").string();
  const std::string system = (scratch.path() / "system").string();
  testing::writeHostFile(system + "/truetype/dejavu/DejaVuSans.ttf", "font");
  testing::writeHostFile(user + "/DejaVuSans.ttf", "font");
  testing::writeHostFile(system + "/truetype/dejavu/DejaVuSansMono.ttf", "font");
  // A directory bearing the font's name in the folder searched first must be passed over for the
  // real file in `system`.
  std::filesystem::create_directories(user + "/truetype/dejavu/DejaVuSansMono.ttf");  // no file

  const std::vector<std::string> folders = {user, system};
  // The order of folders outweighs the layout: the file directly in `user` wins over the packaged
  // one in `system`.
  EXPECT_EQ(findFontFile(folders, "truetype/dejavu", "DejaVuSans.ttf"), user + "/DejaVuSans.ttf");
  EXPECT_EQ(findFontFile(folders, "truetype/dejavu", "DejaVuSansMono.ttf"),
            system + "/truetype/dejavu/DejaVuSansMono.ttf");
  EXPECT_EQ(findFontFile(folders, "truetype/dejavu", "DejaVuSerif.ttf"), std::nullopt);
  EXPECT_EQ(findFontFile({}, "truetype/dejavu", "DejaVuSans.ttf"), std::nullopt);
}

}  // namespace
}  // namespace musurvey
