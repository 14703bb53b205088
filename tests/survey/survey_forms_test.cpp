// The forms of a survey file's dates.
#include "survey/survey_forms.h"

#include <gtest/gtest.h>

namespace musurvey {
namespace {

// Runs a table of texts through parseIsoDate and compares each result with the expected date,
// where an empty optional means the text must be refused.
TEST(SurveyForms, ADateIsADayTheCalendarHasWrittenYearMonthDay) {
  struct Case {
    const char* text;
    // Aggregate order is month, day, year, unlike the text: "2026-12-24" pairs with {12, 24,
    // 2026}.
    std::optional<CalendarDate> date;
  };
  const Case cases[] = {
      {"2026-12-24", CalendarDate{12, 24, 2026}},
      {"2024-02-29", CalendarDate{2, 29, 2024}},  // a leap year
      {"2000-02-29", CalendarDate{2, 29, 2000}},  // divisible by 400
      {"0001-01-01", CalendarDate{1, 1, 1}},
      {"2026-02-29", std::nullopt},
      {"1900-02-29", std::nullopt},  // divisible by 100, not by 400
      {"2026-04-31", std::nullopt},
      {"2026-13-01", std::nullopt},
      {"2026-00-10", std::nullopt},
      {"2026-01-00", std::nullopt},
      {"0000-01-01", std::nullopt},
      {"2026-1-01x", std::nullopt},
      {"+026-01-01", std::nullopt},
      {"2026-+1-01", std::nullopt},
      {"2026/01/01", std::nullopt},
      {"2026-01-011", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<CalendarDate> date = parseIsoDate(c.text);
    // A mismatch ends the whole test here, so the later cases don't run and c.date is never
    // dereferenced while empty.
    ASSERT_EQ(date.has_value(), c.date.has_value()) << c.text;
    // Both are empty here, so a refused text has no fields to compare.
    if (!date) continue;
    EXPECT_EQ(date->month, c.date->month) << c.text;
    EXPECT_EQ(date->day, c.date->day) << c.text;
    EXPECT_EQ(date->year, c.date->year) << c.text;
  }
}

}  // namespace
}  // namespace musurvey
