/*
 * Checks the flags and averages that evaluateRun writes for one run, first with hand-made cases,
 * then with properties over generated runs, then at the limits of its arguments. Readings stand
 * from slot 1, slot 0 takes a lead-in value, and a reading of 0 means not obtained. At 500 feet an
 * interval is a segment of its own; at 250 feet each segment joins two neighbouring intervals and
 * overlaps the next. The flags come from a segment's average, its means with the segments beside
 * it and the two levels.
 */
#include "evaluation/evaluate_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "support/flag_texts.h"

namespace musurvey {
namespace {

constexpr float mpl = 52;  // device 2 at FORTY
// Margins of 3 above each level matter as well: with these levels, means are compared with 55 and
// single segments with 45.
constexpr float min = 42;

using Readings = std::vector<float>;
using Flags = std::vector<Flag>;
using FlagTexts = std::vector<std::string>;
using testing::flagsOf;

TestDataSet dataSetWithLevels() {
  TestDataSet data;
  data.maintenancePlanningLevel = mpl;
  data.minimumLevel = min;
  return data;
}

// Readings go in from slot 1 because evaluateRun writes slot 0 itself. maxPointCount is shared by
// all runs and keeps the longest, so a shorter run is evaluated over zeros after its end.
void putRun(TestDataSet& data, int run, const Readings& readings) {
  for (std::size_t i = 0; i < readings.size(); ++i) data.reading[run][i + 1] = readings[i];
  data.runCount = std::max(data.runCount, run);
  data.maxPointCount = std::max(data.maxPointCount, static_cast<int>(readings.size()));
}

Flags flagsIn(const TestDataSet& data, int run, int count) {
  return Flags(data.flag[run].begin() + 1, data.flag[run].begin() + 1 + count);
}

Readings repeated(float reading, int count) {
  return Readings(count, reading);
}
Flags repeated(Flag flag, int count) {
  return Flags(count, flag);
}

bool sameRows(const TestDataSet& a, const TestDataSet& b, int run) {
  return a.reading[run] == b.reading[run] && a.average[run] == b.average[run] &&
         a.flag[run] == b.flag[run];
}

struct FlagCase {
  const char* name;
  float interval;
  Readings readings;
  FlagTexts flags;
};

// GoogleTest finds this function by the type of its argument and prints the case's name instead of
// the raw bytes of the struct.
void PrintTo(const FlagCase& c, std::ostream* out) {
  *out << c.name;
}

class EvaluateRunFlags : public ::testing::TestWithParam<FlagCase> {};

TEST_P(EvaluateRunFlags, FlagsEveryIntervalAsExpected) {
  const FlagCase& c = GetParam();
  // Readings and flags belong together position by position; a case of unequal lengths stops here
  // instead of failing as a wrong flag.
  ASSERT_EQ(c.readings.size(), c.flags.size());
  TestDataSet data = dataSetWithLevels();
  putRun(data, 1, c.readings);
  evaluateRun(data, c.interval, 1);
  const int n = static_cast<int>(c.readings.size());
  EXPECT_EQ(flagsIn(data, 1, n), flagsOf(c.flags));
  // A low segment also marks its neighbours, so one at the end of the run could write past it.
  // Those slots must stay without a flag.
  for (int p = n + 1; p < pointSlots; ++p) {
    EXPECT_EQ(data.flag[1][p], Flag::none) << "interval " << p;
  }
}

// Levels MPL 52, MIN 42; readings from interval 1; "" is no flag.
INSTANTIATE_TEST_SUITE_P(
    Cases, EvaluateRunFlags,
    ::testing::Values(
        FlagCase{"between_levels_good_neighbours", 500, {60, 50, 60}, {"", "*", ""}},
        FlagCase{"two_between_levels", 500, {60, 50, 50, 60}, {"", "**", "**", ""}},
        FlagCase{"mean_below_mpl_plus_3", 500, {60, 54, 54, 60}, {"", "*", "*", ""}},
        FlagCase{"means_well_above", 500, {60, 56, 60}, {"", "", ""}},
        FlagCase{"below_min_plus_3", 500, {60, 44, 60}, {"*", "*", "*"}},
        FlagCase{"two_below_min_plus_3", 500, {60, 44, 44, 60}, {"*", "**", "**", "*"}},
        FlagCase{"equal_to_min", 500, {60, 42, 60}, {"**", "**", "**"}},
        FlagCase{"low_triple", 500, {60, 50, 40, 50, 60}, {"", "!!", "!!", "!!", ""}},
        FlagCase{"neighbour_not_below_mpl", 500, {60, 50, 30, 53, 60}, {"", "**", "**", "**", ""}},
        FlagCase{"low_triple_at_run_end", 500, {60, 50, 30, 50}, {"", "!!", "!!", "!!"}},
        FlagCase{"first_interval_between_levels", 500, {45, 60, 60}, {"*", "*", ""}},
        FlagCase{"first_interval_below_min", 500, {40, 60, 60}, {"**", "**", ""}},
        FlagCase{"triple_from_interval_1", 500, {40, 30, 40, 60}, {"!!", "!!", "!!", "**"}},
        FlagCase{"equal_to_mpl", 500, {60, 52, 60}, {"", "", ""}},
        FlagCase{"two_equal_to_mpl", 500, {60, 52, 52, 60}, {"", "*", "*", ""}},
        FlagCase{"equal_to_min_plus_3", 500, {60, 45, 60}, {"*", "*", "*"}},
        FlagCase{"reading_not_obtained", 500, {60, 0, 40, 45, 60}, {"", "", "**", "**", "*"}},
        FlagCase{"one_low_reading", 250, {60, 60, 60, 40, 60, 60}, {"", "", "*", "*", "*", ""}},
        FlagCase{"low_first_reading", 250, {40, 60, 60, 60, 60}, {"*", "*", "", "", ""}},
        FlagCase{
            "later_segment_replaces_flag", 250, {50, 60, 50, 40, 60}, {"**", "**", "**", "*", "*"}},
        FlagCase{"two_low_readings",
                 250,
                 {60, 60, 60, 60, 30, 30, 60, 60, 60, 60},
                 {"", "*", "**", "**", "**", "**", "**", "**", "*", ""}},
        FlagCase{"low_middle",
                 250,
                 {60, 60, 50, 50, 40, 40, 50, 50, 60, 60},
                 {"", "**", "!!", "!!", "!!", "!!", "!!", "!!", "**", ""}},
        FlagCase{"low_start",
                 250,
                 {40, 40, 30, 30, 40, 40, 60, 60},
                 {"!!", "!!", "!!", "!!", "!!", "!!", "!!", "**"}},
        FlagCase{"gap_skips_its_segments",
                 250,
                 {60, 60, 60, 50, 0, 50, 60, 60},
                 {"", "", "", "", "", "", "", ""}},
        FlagCase{"good_throughout_500", 500, repeated(60, 48), FlagTexts(48, "")},
        FlagCase{"good_throughout_250", 250, repeated(60, 48), FlagTexts(48, "")},
        FlagCase{"low_throughout_500", 500, repeated(30, 48), FlagTexts(48, "!!")},
        FlagCase{"low_throughout_250", 250, repeated(30, 48), FlagTexts(48, "!!")},
        // The mean of 52 and the single-precision value just below 52 is below 52 in double
        // precision; rounded to single precision it would be 52 itself.
        FlagCase{"mean_in_double_precision",
                 500,
                 {60, 52, std::nextafter(52.0f, 0.0f), 60},
                 {"", "**", "**", ""}},
        FlagCase{
            "negative_and_fractional", 500, {60, 50, -5, 44.5f, 60}, {"", "!!", "!!", "!!", "*"}},
        FlagCase{"zeros_inside_a_low_stretch",
                 250,
                 {30, 30, 0, 30, 30, 30, 30, 0, 30},
                 {"**", "**", "", "**", "**", "**", "**", "", ""}}),
    [](const ::testing::TestParamInfo<FlagCase>& info) { return std::string(info.param.name); });

TEST(EvaluateRun, SetsTheLeadInReadingAndStoresSinglePrecisionAverages) {
  const float huge = 3e38f;  // twice it overflows single precision
  TestDataSet data = dataSetWithLevels();
  // At 250 feet average p is the mean of readings p - 1 and p. Average 2 needs the sum of two huge
  // readings, about 6E38, which would be infinite in single precision, so the sum has to be formed
  // in double precision.
  putRun(data, 3, {huge, huge, 41});
  evaluateRun(data, 250, 3);
  EXPECT_EQ(data.reading[3][0], 1000);
  EXPECT_EQ(data.average[3][1], (1000 + huge) / 2);
  EXPECT_EQ(data.average[3][2], huge);
  EXPECT_EQ(data.average[3][3], (huge + 41.0) / 2);
  EXPECT_EQ(data.average[3][4], 20.5f);  // the segment after the last reading is still averaged
  EXPECT_EQ(data.average[3][5], 0);

  // Evaluating again with the other interval has to replace the earlier averages: slot 4 goes from
  // 20.5 back to 0, since at 500 feet an average is the reading itself.
  evaluateRun(data, 500, 3);
  EXPECT_EQ(data.average[3][1], huge);
  EXPECT_EQ(data.average[3][3], 41);
  EXPECT_EQ(data.average[3][4], 0);
}

// Readings after the last interval are evaluated as they stand: a reading left there is the
// segment after the last one, and one below the maintenance-planning level makes the last interval
// "**" rather than "*".
TEST(EvaluateRun, AReadingLeftAfterTheLastIntervalIsTheSegmentAfterIt) {
  struct {
    float leftOver;
    FlagTexts flags;
  } const cases[] = {{0, {"", "*"}}, {50, {"", "**"}}, {60, {"", "*"}}};
  for (const auto& c : cases) {
    TestDataSet data = dataSetWithLevels();
    // The evaluation ends at interval 2, where 45 lies between the levels. A 50 left in slot 3
    // makes the mean 47.5, below 52, and gives "**". A 60 makes it 52.5, which is not below, and 0
    // is no segment at all; both leave "*".
    putRun(data, 1, {70, 45});
    data.reading[1][3] = c.leftOver;
    evaluateRun(data, 500, 1);
    EXPECT_EQ(flagsIn(data, 1, 2), flagsOf(c.flags)) << c.leftOver;
  }
}

TEST(EvaluateRun, ARunWithoutReadingsGetsNoFlag) {
  TestDataSet data = dataSetWithLevels();
  data.runCount = 1;
  data.reading[1][1] = 20;             // left over beyond the data set's last interval
  data.flag[1][1] = Flag::corrective;  // and a flag that no longer belongs to anything
  evaluateRun(data, 500, 1);
  // The whole row is compared, so the old flag must go even though there is no interval to
  // evaluate.
  EXPECT_EQ(data.flag[1], PointRow<Flag>{});
}

TEST(EvaluateRun, RepeatedEvaluationGivesTheSameFlags) {
  TestDataSet data = dataSetWithLevels();
  // This is the case in which a later segment replaces a flag. The second pass starts with the
  // flags, averages and lead-in of the first, and none of them may influence the result.
  putRun(data, 1, {50, 60, 50, 40, 60});
  evaluateRun(data, 250, 1);
  const PointRow<Flag> first = data.flag[1];
  evaluateRun(data, 250, 1);
  EXPECT_EQ(data.flag[1], first);
}

// Whatever an earlier evaluation left in a flag, the evaluation leaves exactly its own.
TEST(EvaluateRun, ReplacesEveryLeftoverFlag) {
  TestDataSet fresh = dataSetWithLevels();
  putRun(fresh, 1, {50, 60, 50, 40, 60, 20, 20, 45, 0, 30, 53, 47});
  // Copied before the first evaluation, so both data sets hold the same readings and differ only
  // in the flags left in the row.
  TestDataSet data = fresh;
  evaluateRun(fresh, 500, 1);
  for (Flag leftover : {Flag::marginal, Flag::corrective, Flag::immediate}) {
    data.flag[1].fill(leftover);
    evaluateRun(data, 500, 1);
    EXPECT_EQ(data.flag[1], fresh.flag[1]) << ::testing::PrintToString(leftover);
  }
}

// Runs whose readings cover both levels and gaps, from a fixed seed.
class RunGenerator {
 public:
  explicit RunGenerator(unsigned seed) : engine_(seed) {}
  // Both ends are included, and high must not be below low. The standard fixes the numbers mt19937
  // gives for a seed but not those of its distributions, so the plain remainder keeps the runs
  // alike with every library.
  int count(int low, int high) { return low + static_cast<int>(engine_() % (high - low + 1)); }
  float reading(float lowest) {
    // About one reading in ten is a gap. The others are quarters, which single precision holds
    // exactly at this size, so a comparison with a level is not blurred by rounding.
    if (count(0, 9) == 0) return 0;
    return lowest + static_cast<float>(count(0, 200)) / 4;  // quarters from lowest to lowest+50
  }
  Readings run(float lowest) {
    Readings readings(count(1, maxPoints));
    for (float& r : readings) r = reading(lowest);
    return readings;
  }
  void fill(TestDataSet& data, float lowest) {
    for (int r = 1; r <= maxRuns; ++r) putRun(data, r, run(lowest));
  }

 private:
  std::mt19937 engine_;
};

const float intervals[] = {250, 500};

TEST(EvaluateRunProperties, AnIntervalWithoutReadingNeverCarriesAFlag) {
  RunGenerator gen(20240611);
  for (float interval : intervals) {
    for (int i = 0; i < 300; ++i) {
      TestDataSet data = dataSetWithLevels();
      gen.fill(data, 20);
      for (int r = 1; r <= maxRuns; ++r) evaluateRun(data, interval, r);
      // The check waits until all runs are evaluated, so that a flag written into a row by the
      // evaluation of another run would be found too.
      for (int r = 1; r <= maxRuns; ++r) {
        for (int p = 1; p <= data.maxPointCount; ++p) {
          if (data.reading[r][p] == 0) {
            ASSERT_EQ(data.flag[r][p], Flag::none) << interval << " run " << r << " interval " << p;
          }
        }
      }
    }
  }
}

TEST(EvaluateRunProperties, ARunAtOrAboveMplPlus3GetsNoFlag) {
  RunGenerator gen(7);
  for (float interval : intervals) {
    for (int i = 0; i < 2000; ++i) {
      Readings readings(gen.count(1, maxPoints));
      // From 55 to 105 in eighths. With 250-foot intervals the last reading is also averaged with
      // the 0 after it, giving for instance 27.5 from 55, and that segment must not count as low.
      for (float& r : readings) r = mpl + 3 + static_cast<float>(gen.count(0, 400)) / 8;
      TestDataSet data = dataSetWithLevels();
      putRun(data, 1, readings);
      evaluateRun(data, interval, 1);
      ASSERT_EQ(data.flag[1], PointRow<Flag>{}) << interval << " case " << i;
    }
  }
}

// The levels of every device at both speeds: maintenance planning, minimum.
const float deviceLevels[][2] = {{52, 42}, {38, 26}, {60, 50}, {54, 41}, {53, 43},
                                 {36, 24}, {52, 45}, {42, 32}, {57, 48}, {47, 34}};

// One run of generated readings around the levels of one device, evaluated.
struct GeneratedRun {
  float interval;
  TestDataSet data;

  void evaluate() { evaluateRun(data, interval, 1); }
  // A segment is 500 feet long: two intervals of 250 feet, or one of any other length.
  int intervalsPerSegment() const { return interval == 250 ? 2 : 1; }
  int count() const { return data.maxPointCount; }
  float reading(int p) const { return data.reading[1][p]; }
  Flag flag(int p) const { return data.flag[1][p]; }
  // Lists the levels and all readings, so that a failing generated run can be written down as a
  // case of its own.
  std::string where() const {
    std::ostringstream text;
    text << interval << " feet, levels " << data.maintenancePlanningLevel << " "
         << data.minimumLevel << ", readings";
    for (int p = 1; p <= count(); ++p) text << " " << reading(p);
    return text.str();
  }
};

GeneratedRun generatedRun(RunGenerator& gen, float interval, int i) {
  GeneratedRun run{interval, {}};
  const auto& levels = deviceLevels[i % std::size(deviceLevels)];
  run.data.maintenancePlanningLevel = levels[0];
  run.data.minimumLevel = levels[1];
  // The readings reach from 15 below the minimum to 35 above it, for the first device from 27 to
  // 77. Both levels and their margins thus lie inside the range, whichever device the case number
  // picks.
  putRun(run.data, 1, gen.run(levels[1] - 15));
  return run;
}

// A reading decides only flags within the 1500 feet around it: changed, it changes no flag of
// an interval three segments or more away.
TEST(EvaluateRunProperties, AReadingChangesNoFlagThreeSegmentsAway) {
  RunGenerator gen(1996);
  for (float interval : intervals) {
    for (int i = 0; i < 2000; ++i) {
      GeneratedRun run = generatedRun(gen, interval, i);
      // Copied before either run is evaluated; the two differ in one reading and in nothing else.
      GeneratedRun changed = run;
      const int changedAt = gen.count(1, run.count());
      // The new reading can also be 0, so the loss of a reading is covered as well as a change of
      // its value.
      changed.data.reading[1][changedAt] = gen.reading(run.data.minimumLevel - 15);
      run.evaluate();
      changed.evaluate();
      // Three segments are 3 intervals at 500 feet and 6 at 250. With 250 feet and a change at
      // interval 10, flags up to 4 and from 16 on have to stay.
      const int reach = 3 * run.intervalsPerSegment();
      for (int p = 1; p <= run.count(); ++p) {
        if (std::abs(p - changedAt) < reach) continue;
        ASSERT_EQ(changed.flag(p), run.flag(p))
            << run.where() << "; interval " << p << " after a change at " << changedAt;
      }
    }
  }
}

// Only the readings' distance from the levels counts: readings and levels moved up or down
// together keep every flag.
TEST(EvaluateRunProperties, ReadingsAndLevelsMovedTogetherKeepTheFlags) {
  RunGenerator gen(2718);
  for (float interval : intervals) {
    for (int i = 0; i < 2000; ++i) {
      GeneratedRun run = generatedRun(gen, interval, i);
      GeneratedRun moved = run;
      // Whole steps added to quarters stay exact, so a reading equal to a level is still equal to
      // it after the move.
      const float by = static_cast<float>(gen.count(-20, 20));
      moved.data.maintenancePlanningLevel += by;
      moved.data.minimumLevel += by;
      bool staysPresent = true;
      for (int p = 1; p <= run.count(); ++p) {
        // A gap stays 0. Moved along with the others it would turn into an obtained reading and
        // change the flags for a different reason.
        if (run.reading(p) == 0) continue;
        moved.data.reading[1][p] += by;
        staysPresent = staysPresent && moved.reading(p) != 0;
      }
      if (!staysPresent) continue;  // a moved reading of 0 would count as not obtained
      run.evaluate();
      moved.evaluate();
      ASSERT_EQ(moved.data.flag, run.data.flag) << run.where() << "; moved by " << by;
    }
  }
}

// A lower reading (still obtained) never takes a "!!" away; with 500-foot intervals it never
// makes any flag milder. (With 250-foot intervals it can: a later segment between the levels
// that lacks a whole segment after it gives "*" to an interval that was "**".)
TEST(EvaluateRunProperties, ALowerReadingNeverMakesAFlagMilder) {
  RunGenerator gen(31415);
  for (float interval : intervals) {
    for (int i = 0; i < 3000; ++i) {
      GeneratedRun run = generatedRun(gen, interval, i);
      const int lowered = gen.count(1, run.count());
      // A reading that was not obtained has no value to lower; subtracting from 0 would create a
      // reading where there was none.
      if (run.reading(lowered) == 0) continue;
      GeneratedRun lower = run;
      lower.data.reading[1][lowered] -= static_cast<float>(gen.count(1, 80)) / 4;
      // Lowered to exactly 0, the reading would count as not obtained, and its flag would rightly
      // disappear.
      if (lower.reading(lowered) == 0) continue;
      run.evaluate();
      lower.evaluate();
      const auto where = [&](int p) {
        std::ostringstream text;
        text << run.where() << "; interval " << p << ", lowered " << lowered << " to "
             << lower.reading(lowered);
        return text.str();
      };
      for (int p = 1; p <= run.count(); ++p) {
        if (run.flag(p) == Flag::immediate) {
          // This holds for both intervals: lowering a reading lowers the averages it is part of,
          // so a stretch that was low enough for "!!" stays low enough.
          ASSERT_EQ(lower.flag(p), Flag::immediate) << where(p);
        }
        if (interval == 500) {
          ASSERT_GE(lower.flag(p), run.flag(p)) << where(p);  // flags rise in urgency
        }
      }
    }
  }
}

// A flag stands only within the 1000 feet around an obtained reading below MPL + 3.
TEST(EvaluateRunProperties, AFlagStandsOnlyNearALowReading) {
  RunGenerator gen(1618);
  for (float interval : intervals) {
    for (int i = 0; i < 2000; ++i) {
      GeneratedRun run = generatedRun(gen, interval, i);
      run.evaluate();
      // 1 interval on either side at 500 feet and 3 at 250, which is as far as two neighbouring
      // segments reach from an interval in one of them.
      const int reach = 2 * run.intervalsPerSegment() - 1;
      // A mean can be below this limit only if at least one of its readings is, so a low reading
      // has to be found near each flag.
      const float limit = run.data.maintenancePlanningLevel + 3;
      for (int p = 1; p <= run.count(); ++p) {
        if (run.flag(p) == Flag::none) continue;
        bool lowNearby = false;
        // The search starts at 1 at the earliest, since slot 0 holds the lead-in and not a
        // reading. It may go past the last interval, but not past the row.
        for (int q = std::max(1, p - reach); q <= std::min(p + reach, pointSlots - 1); ++q) {
          lowNearby = lowNearby || (run.reading(q) != 0 && run.reading(q) < limit);
        }
        ASSERT_TRUE(lowNearby) << run.where() << "; interval " << p << " "
                               << ::testing::PrintToString(run.flag(p));
      }
    }
  }
}

// "!!" marks whole 1500-foot stretches: it comes in blocks of at least three segments, and each
// block holds a reading below the minimum.
TEST(EvaluateRunProperties, ImmediateActionCoversWholeStretchesAroundAReadingBelowMin) {
  RunGenerator gen(4711);
  for (float interval : intervals) {
    int blocksSeen = 0;
    for (int i = 0; i < 2000; ++i) {
      GeneratedRun run = generatedRun(gen, interval, i);
      run.evaluate();
      for (int first = 1; first <= run.count(); ++first) {
        if (run.flag(first) != Flag::immediate) continue;
        int last = first;
        while (last < run.count() && run.flag(last + 1) == Flag::immediate) ++last;
        ++blocksSeen;
        // Three segments are 3 intervals at 500 feet and 6 at 250. A longer block comes from
        // stretches that overlap or touch.
        ASSERT_GE(last - first + 1, 3 * run.intervalsPerSegment())
            << run.where() << "; intervals " << first << " to " << last;
        bool belowMin = false;
        for (int p = first; p <= last; ++p) {
          // A gap of 0 would pass for a reading below the minimum, but an interval without a
          // reading carries no flag and so cannot lie inside a block.
          belowMin = belowMin || run.reading(p) < run.data.minimumLevel;
        }
        ASSERT_TRUE(belowMin) << run.where() << "; intervals " << first << " to " << last;
        // Goes on behind the block, so that it is counted once and its rest is not mistaken for a
        // shorter one.
        first = last;
      }
    }
    EXPECT_GT(blocksSeen, 100) << interval;  // the generated runs do reach the rule
  }
}

TEST(EvaluateRunProperties, ARunTouchesOnlyItsOwnRow) {
  RunGenerator gen(99);
  for (float interval : intervals) {
    for (int i = 0; i < 100; ++i) {
      TestDataSet data = dataSetWithLevels();
      gen.fill(data, 20);
      // The runs have different lengths; with the full count the chosen one is evaluated over all
      // 48 intervals, including the zeros after its end.
      data.maxPointCount = maxPoints;
      for (int r = 0; r < runSlots; ++r) {
        // The slots after interval 48 get readings too, in row 0 as well, so that a write past the
        // end of a row has something to change.
        for (int p = maxPoints + 1; p < pointSlots; ++p) data.reading[r][p] = gen.reading(20);
      }
      const int run = gen.count(1, maxRuns);
      const TestDataSet before = data;
      evaluateRun(data, interval, run);
      for (int r = 0; r < runSlots; ++r) {
        if (r == run) continue;
        ASSERT_TRUE(sameRows(data, before, r)) << "run " << run << " row " << r;
      }

      // The same readings alone in an otherwise empty data set give the same flags.
      TestDataSet alone = dataSetWithLevels();
      alone.maxPointCount = data.maxPointCount;
      // The whole row is taken, with its slots after interval 48, because a reading left there can
      // still influence the last flags.
      alone.reading[run] = before.reading[run];
      evaluateRun(alone, interval, run);
      ASSERT_EQ(alone.flag[run], data.flag[run]) << "run " << run;
    }
  }
}

TEST(EvaluateRunProperties, TheOrderOfTheRunsDoesNotMatter) {
  RunGenerator gen(4242);
  for (float interval : intervals) {
    for (int i = 0; i < 100; ++i) {
      TestDataSet ascending = dataSetWithLevels();
      gen.fill(ascending, 20);
      TestDataSet shuffled = ascending;
      std::vector<int> order;
      for (int r = 1; r <= maxRuns; ++r) order.push_back(r);
      for (int r : order) evaluateRun(ascending, interval, r);
      // Swaps from the end downwards with the generator's own numbers. The order std::shuffle
      // gives may differ between libraries; this one follows from the seed.
      for (int k = maxRuns - 1; k > 0; --k) std::swap(order[k], order[gen.count(0, k)]);
      for (int r : order) evaluateRun(shuffled, interval, r);
      ASSERT_EQ(shuffled.flag, ascending.flag);
      ASSERT_EQ(shuffled.average, ascending.average);
    }
  }
}

// With every element of the row holding a low reading, a bound error would reach the next row or
// (for run 11) past the point arrays; the sanitizer build checks the array indices.
TEST(EvaluateRunBounds, StaysWithinTheArraysForAnyPointCount) {
  // 48 is the last interval, and the counts just above it try the spare slots. At INT_MAX adding 1
  // to the count would overflow, and negative counts must act like a run without intervals.
  const int pointCounts[] = {48, 49, 50, 51, 1000, INT_MAX, -1, INT_MIN};
  for (float interval : intervals) {
    for (int pointCount : pointCounts) {
      for (int run : {1, maxRuns}) {
        SCOPED_TRACE(std::to_string(interval) + " " + std::to_string(pointCount) + " run " +
                     std::to_string(run));
        TestDataSet data = dataSetWithLevels();
        data.runCount = maxRuns;
        // Slot 0 is filled as well; only the lead-in written by the evaluation keeps a low segment
        // from standing before interval 1.
        data.reading[run].fill(30);
        data.maxPointCount = pointCount;
        const TestDataSet before = data;
        evaluateRun(data, interval, run);
        for (int r = 0; r < runSlots; ++r) {
          if (r == run) continue;
          EXPECT_TRUE(sameRows(data, before, r)) << "row " << r;
        }
        // 30 lies below the minimum everywhere, so each interval is the middle or the edge of a
        // low triple. Counts above 48 have to give these same 48 flags.
        const Flag expected = pointCount < 0 ? Flag::none : Flag::immediate;
        EXPECT_EQ(flagsIn(data, run, maxPoints), repeated(expected, maxPoints));
      }
    }
  }
}

TEST(EvaluateRunBounds, ARunNumberOutsideOneToElevenChangesNothing) {
  for (int run : {0, -1, 12, 1000, INT_MIN, INT_MAX}) {
    TestDataSet data = dataSetWithLevels();
    // Row 0 exists in the arrays but is not a run. Filled with 30 it would get flags, averages and
    // a lead-in of 1000 if it were evaluated, and the comparison would show it.
    for (int r = 0; r < runSlots; ++r) putRun(data, r, repeated(30, maxPoints));
    const TestDataSet before = data;
    evaluateRun(data, 500, run);
    for (int r = 0; r < runSlots; ++r) EXPECT_TRUE(sameRows(data, before, r)) << run << " " << r;
  }
}

// Only 250 pairs intervals into segments; any other value judges each interval on its own, as
// 500 does.
TEST(EvaluateRunBounds, AnOddIntervalIsJudgedIntervalByInterval) {
  // 249.9 and 250.1 show that 250 has to match exactly, without a tolerance. NaN equals no number
  // and so falls to the single intervals too.
  const float odd[] = {0,
                       -250,
                       100,
                       249.9f,
                       250.1f,
                       300,
                       1000,
                       std::numeric_limits<float>::infinity(),
                       std::numeric_limits<float>::quiet_NaN()};
  RunGenerator gen(11);
  for (int i = 0; i < 50; ++i) {
    TestDataSet reference = dataSetWithLevels();
    gen.fill(reference, 20);
    reference.maxPointCount = maxPoints;
    // Run 11 also gets readings after interval 48, so the comparison includes a segment that
    // follows the last interval.
    for (int p = maxPoints + 1; p < pointSlots; ++p) reference.reading[maxRuns][p] = 30;
    // Copied before the reference is evaluated. It is then evaluated once for each odd value in
    // turn, on top of the results of the one before.
    TestDataSet judged = reference;
    for (int r = 1; r <= maxRuns; ++r) evaluateRun(reference, 500, r);
    for (float interval : odd) {
      for (int r = 1; r <= maxRuns; ++r) evaluateRun(judged, interval, r);
      ASSERT_EQ(judged.flag, reference.flag) << interval;
      ASSERT_EQ(judged.average, reference.average) << interval;
    }
  }
}

}  // namespace
}  // namespace musurvey
