/*
 * Checks how one complete answer is read as a single text or a single number. Unlike items in a
 * file, an answer must be used up entirely: a comma outside quotes or leftover characters reject
 * it instead of ending the item. Text reports rejection by an empty optional, numbers by a status
 * that also tells overflow from bad form.
 */
#include "text/text_items.h"

#include <gtest/gtest.h>

#include <optional>

namespace musurvey {
namespace {

// An item of nullopt means the answer is rejected, which differs from "", an accepted empty text.
struct TextCase {
  const char* answer;
  std::optional<std::string> item;
};

void PrintTo(const TextCase& c, std::ostream* out) {
  *out << ::testing::PrintToString(std::string(c.answer));
}

class TextItemTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextItemTest, Item) {
  EXPECT_EQ(textItem(GetParam().answer), GetParam().item);
}

// Outer blanks are dropped and inner ones kept. After a closing quote only blanks may follow,
// while a quote left open runs to the end of the answer.
INSTANTIATE_TEST_SUITE_P(Cases, TextItemTest,
                         ::testing::Values(TextCase{"  A  ", "A"}, TextCase{"", ""},
                                           TextCase{"   ", ""}, TextCase{"\t\nB", "B"},
                                           TextCase{"A,B", std::nullopt},
                                           TextCase{"\"A,B\"", "A,B"}, TextCase{"\"A,B\"  ", "A,B"},
                                           TextCase{"\"A\"x", std::nullopt},
                                           TextCase{"\"open", "open"}, TextCase{"LPT2", "LPT2"},
                                           TextCase{"a b ", "a b"},
                                           TextCase{"C:\\MUDATA", "C:\\MUDATA"}));

struct NumberCase {
  const char* answer;
  NumberItem::Status status;
  float value;
};

void PrintTo(const NumberCase& c, std::ostream* out) {
  *out << ::testing::PrintToString(std::string(c.answer));
}

class NumberItemTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberItemTest, Item) {
  const NumberItem item = numberItem(GetParam().answer);
  EXPECT_EQ(item.status, GetParam().status);
  // The value is compared only for valid items, so the zeros in the other rows are not
  // expectations.
  if (GetParam().status == NumberItem::Status::valid) {
    EXPECT_EQ(item.value, GetParam().value);
  }
}

constexpr auto valid = NumberItem::Status::valid;
constexpr auto invalid = NumberItem::Status::invalid;
constexpr auto overflow = NumberItem::Status::overflow;

// An empty answer is a valid 0. "1E" and "3X" are invalid here, although numericValue accepts such
// beginnings. Too large a magnitude is an overflow for either sign, but one too small, as in
// 1E-99, becomes a valid 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberItemTest,
    ::testing::Values(NumberCase{"", valid, 0}, NumberCase{"  ", valid, 0},
                      NumberCase{"1 2", valid, 12}, NumberCase{"-2.5", valid, -2.5f},
                      NumberCase{"1e2", valid, 100}, NumberCase{"1D2", valid, 100},
                      NumberCase{"3X", invalid, 0}, NumberCase{"X", invalid, 0},
                      NumberCase{"+", invalid, 0}, NumberCase{"1.2.3", invalid, 0},
                      NumberCase{"1E", invalid, 0}, NumberCase{"1,2", invalid, 0},
                      NumberCase{"1E99", overflow, 0}, NumberCase{"-1E39", overflow, 0},
                      NumberCase{"1E38", valid, 1e38f}, NumberCase{"1E-99", valid, 0}));

}  // namespace
}  // namespace musurvey
