#include "evaluation/evaluate_run.h"

#include <algorithm>
#include <optional>

namespace musurvey {
namespace {

// The reading before interval 1: present, and high enough that the segment pairing it with
// interval 1 is never flagged through its own average.
constexpr float leadInReading = 1000;

// A run is judged over at most 48 intervals and looks up to two intervals past the last one.
static_assert(maxPoints + 2 < pointSlots);

// Intervals `first` to `last` of one run. Interval 0 holds the lead-in reading.
struct Stretch {
  int first;
  int last;
};

// The evaluation of one run, step after step in the order of the rules. Terms as in the rules:
// s intervals make a 500-foot segment, S(p) is the segment ending at interval p, A(p) its average,
// MIN and MPL the minimum and maintenance-planning levels.
class RunEvaluation {
 public:
  RunEvaluation(TestDataSet& data, int run, int intervalsPerSegment)
      : reading_(data.reading[run]),
        average_(data.average[run]),
        flag_(data.flag[run]),
        s_(intervalsPerSegment),
        n_(std::clamp(data.maxPointCount, 0, maxPoints)),
        min_(data.minimumLevel),
        mpl_(data.maintenancePlanningLevel) {}

  void evaluate() {
    prepare();
    for (int p = 1; p <= n_; ++p) firstPass(p);
    for (int p = 1; p <= n_; ++p) secondPass(p);
  }

 private:
  // S(p), the 500 feet ending at interval p.
  Stretch segment(int p) const { return {p - s_ + 1, p}; }
  // D(p), the 1000 feet of S(p - s) and S(p).
  Stretch thousandFeet(int p) const { return {p - 2 * s_ + 1, p}; }
  // T(p), the 1500 feet of S(p - s), S(p) and S(p + s).
  Stretch fifteenHundredFeet(int p) const { return {p - 2 * s_ + 1, p + s_}; }

  // A reading of 0 was not obtained.
  bool present(int i) const { return reading_[i] != 0; }

  // Whether an interval of the stretch (the lead-in reading included) was not obtained.
  bool holdsGap(Stretch stretch) const {
    return lastGap_[stretch.last] >= std::max(stretch.first, 0);
  }

  // Every interval of the stretch numbered 1 or more, each with a present reading.
  bool complete(Stretch stretch) const { return stretch.first >= 1 && !holdsGap(stretch); }

  // Every interval of the stretch gets the flag, replacing the one it had. The lead-in reading
  // is no interval and never carries one.
  void write(Stretch stretch, Flag flag) {
    for (int i = std::max(stretch.first, 1); i <= stretch.last; ++i) flag_[i] = flag;
  }

  // The lead-in reading and the average of every segment. The flags start empty, so that an
  // evaluation repeated gives the flags of the first.
  void prepare() {
    flag_.fill(Flag::none);
    reading_[0] = leadInReading;
    // The rules ask of many overlapping stretches whether they hold a gap: the last interval
    // without a reading, up to each interval, answers all of them at once.
    int lastGap = -1;
    for (int i = 0; i <= n_ + s_; ++i) {
      if (!present(i)) lastGap = i;
      lastGap_[i] = lastGap;
    }
    for (int p = 1; p <= n_ + s_; ++p) {
      // The sum of two single-precision readings is exact in double precision; only the stored
      // average is rounded to single precision.
      const double sum = s_ == 2 ? double{reading_[p - 1]} + reading_[p] : reading_[p];
      average_[p] = static_cast<float>(sum / s_);
    }
  }

  void firstPass(int p) {
    // Gap: a segment with a reading not obtained is not judged.
    if (holdsGap(segment(p))) {
      clearing(p);
      return;
    }
    // The neighbour rule comes after the segment rule and replaces its flag where both apply, so
    // the segment is written once, with the flag of the last rule that gives one.
    std::optional<Flag> flag = neighbourRule(p);
    if (!flag) flag = segmentRule(p);
    if (flag) write(segment(p), *flag);
    if (p >= 2 * s_) thousandFeetRule(p);
  }

  // The segment judged by its own average; the threshold of "*" is MIN + 3, not the MPL.
  std::optional<Flag> segmentRule(int p) const {
    const double a = average_[p];
    if (a < min_) return Flag::corrective;
    if (a < min_ + 3.0) return Flag::marginal;
    return std::nullopt;
  }

  // A segment between the levels is "**" when a whole segment on each side of it has a reading
  // for every interval and one of them averages below the MPL; "*" otherwise (also when it is
  // one of the first segments of the run, which have no whole segment before them).
  std::optional<Flag> neighbourRule(int p) const {
    const double a = average_[p];
    if (!(min_ < a && a < mpl_)) return std::nullopt;
    const bool seriousNeighbour = p >= 2 * s_ && complete(segment(p - s_)) &&
                                  complete(segment(p + s_)) &&
                                  (average_[p - s_] < mpl_ || average_[p + s_] < mpl_);
    return seriousNeighbour ? Flag::corrective : Flag::marginal;
  }

  // The mean of the segment and the one before it, over 1000 feet that all have readings: "**"
  // below the MPL; close above it, "*" on every interval that is not "**" already.
  void thousandFeetRule(int p) {
    const Stretch stretch = thousandFeet(p);
    if (!complete(stretch)) return;
    const double mean = (double{average_[p]} + average_[p - s_]) / 2;
    if (mean < mpl_) {
      write(stretch, Flag::corrective);
    } else if (mean < mpl_ + 3.0) {
      for (int i = stretch.first; i <= stretch.last; ++i) {
        if (flag_[i] != Flag::corrective) flag_[i] = Flag::marginal;
      }
    }
  }

  // An interval without a reading carries no flag (a segment without a gap has none to clear).
  void clearing(int p) {
    const Stretch own = segment(p);
    for (int i = std::max(own.first, 1); i <= own.last; ++i) {
      if (!present(i)) flag_[i] = Flag::none;
    }
  }

  // A segment below MIN between two below the MPL, over 1500 feet that all have readings: "!!"
  // on all of them. Nothing runs after this pass, so a "!!" stays.
  void secondPass(int p) {
    const Stretch stretch = fifteenHundredFeet(p);
    if (average_[p] < min_ && complete(stretch) && average_[p - s_] < mpl_ &&
        average_[p + s_] < mpl_) {
      write(stretch, Flag::immediate);
    }
  }

  PointRow<float>& reading_;
  PointRow<float>& average_;
  PointRow<Flag>& flag_;
  const int s_;
  const int n_;
  const double min_;
  const double mpl_;
  PointRow<int> lastGap_;  // the last interval up to each one without a reading, or -1
};

}  // namespace

int intervalsPerSegment(float averagingInterval) {
  return averagingInterval == 250 ? 2 : 1;
}

void evaluateRun(TestDataSet& data, float averagingInterval, int run) {
  if (run < 1 || run >= runSlots) return;
  RunEvaluation(data, run, intervalsPerSegment(averagingInterval)).evaluate();
}

bool hasOwnAverage(float averagingInterval, int point) {
  return point >= intervalsPerSegment(averagingInterval);
}

}  // namespace musurvey
