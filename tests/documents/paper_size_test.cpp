/*
 * Checks which paper choosePaperSize picks from the text of a variable and the text of a file, and
 * the measures of the two papers. The function gets both texts as arguments, so the cases need
 * neither the environment nor a real file.
 */
#include "documents/paper_size.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace musurvey {
namespace {

struct PaperCase {
  // No value means that the variable is unset or the file absent, which is distinct from an empty
  // text.
  std::optional<std::string_view> variable;
  std::optional<std::string_view> file;
  std::string_view expected;
};

TEST(PaperSize, ThePapersizeVariableThenEtcPapersizeThenLetter) {
  const PaperCase cases[] = {
      {std::nullopt, std::nullopt, "Letter"},
      {"a4", std::nullopt, "A4"},
      {"A4", "letter\n", "A4"},
      {"letter", "a4\n", "Letter"},
      {" a4 ", std::nullopt, "A4"},
      {"", "a4\n", "A4"},  // an empty variable says nothing
      {"  ", "a4\n", "A4"},
      {std::nullopt, "a4\n", "A4"},
      {std::nullopt, "# the paper of this office\n\n  a4   \n", "A4"},
      {std::nullopt, "# a4\nletter\n", "Letter"},
      {std::nullopt, "a4 letter\n", "A4"},
      {std::nullopt, "A4\r\n", "A4"},
      {std::nullopt, "", "Letter"},
      {std::nullopt, "# only a comment\n", "Letter"},
      {"legal", "a4\n", "Letter"},  // named, but not a size that is made
      {std::nullopt, "a5\n", "Letter"},
  };
  for (const PaperCase& c : cases) {
    EXPECT_EQ(choosePaperSize(c.variable, c.file).name, c.expected)
        << "PAPERSIZE " << c.variable.value_or("(unset)") << ", /etc/papersize "
        << c.file.value_or("(none)");
  }
}

TEST(PaperSize, TheSizesInPoints) {
  // A point is 1/72 inch: 8.5 by 11 inches give exactly 612 by 792, while 210 / 25.4 * 72 is only
  // about 595.276, hence the tolerance for A4.
  EXPECT_DOUBLE_EQ(letterPaper.width, 612);
  EXPECT_DOUBLE_EQ(letterPaper.height, 792);
  EXPECT_NEAR(a4Paper.width, 595.276, 0.001);   // 210 mm
  EXPECT_NEAR(a4Paper.height, 841.890, 0.001);  // 297 mm
}

}  // namespace
}  // namespace musurvey
