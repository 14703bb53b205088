#include "evaluation/evaluate_run.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "evaluation/flags.h"

namespace musurvey {
namespace {

constexpr float leadInReading = 1000;

// Intervals first to last of one run. Index 0 is the lead-in reading, which is not an interval
// and never carries a flag.
struct Stretch {
  int first;
  int last;
};

// The flags are worked out as small codes and turned into texts once at the end: a run of 48
// intervals changes its flags a few hundred times on the way.
enum class Mark : std::uint8_t { none, marginal, corrective, immediate };

constexpr std::array<std::string_view, 4> markText{flag::none, flag::marginal, flag::corrective,
                                                   flag::immediate};

// The flag texts are at most two characters; stored one by one they spare a library call each.
void storeText(std::string& target, std::string_view text) {
  target.clear();
  for (char c : text) target.push_back(c);
}

// s_ is the number of intervals in a 500-foot segment, 1 or 2; as a constant of the type every
// stretch is a fixed handful of intervals.
template <int s_>
class RunEvaluation {
 public:
  RunEvaluation(TestDataSet& data, int run)
      : reading_(data.reading[run]),
        average_(data.average[run]),
        flag_(data.flag[run]),
        n_(std::clamp(data.maxPointCount, 0, maxPoints)),
        min_(data.minimumLevel),
        mpl_(data.maintenancePlanningLevel) {}

  void run() {
    prepare();
    for (int p = 1; p <= n_; ++p) firstPass(p);
    for (int p = 1; p <= n_; ++p) secondPass(p);
    storeFlags();
  }

 private:
  // The segment that ends at interval p, and the stretches of 1000 and 1500 feet around it.
  Stretch segment(int p) const { return {p - s_ + 1, p}; }
  Stretch thousandFeet(int p) const { return {p - 2 * s_ + 1, p}; }
  Stretch fifteenHundredFeet(int p) const { return {p - 2 * s_ + 1, p + s_}; }

  void prepare() {
    reading_[0] = leadInReading;
    int gaps = 0;
    for (int i = 0; i < pointSlots; ++i) {
      gapsBefore_[i] = gaps;
      gaps += reading_[i] == 0 ? 1 : 0;
    }
    gapsBefore_[pointSlots] = gaps;
    for (int p = 1; p <= n_ + s_; ++p) {
      // The sum of two single-precision values is exact in double; only the stored average is
      // rounded.
      const double sum = s_ == 2 ? double{reading_[p - 1]} + reading_[p] : reading_[p];
      average_[p] = static_cast<float>(sum / s_);
    }
  }

  void firstPass(int p) {
    const Stretch own = segment(p);
    if (!holdsGap(own)) {
      const double a = average_[p];
      if (a < min_) {
        write(own, Mark::corrective);
      } else if (a < min_ + 3.0) {
        write(own, Mark::marginal);
      }
      if (min_ < a && a < mpl_) write(own, neighbourMark(p));
      if (p >= 2 * s_) applyThousandFeetRule(p);
    }
    for (int i = std::max(own.first, 1); i <= own.last; ++i) {
      if (reading_[i] == 0) mark_[i] = Mark::none;
    }
  }

  Mark neighbourMark(int p) const {
    const bool seriousNeighbour = p >= 2 * s_ && complete(segment(p - s_)) &&
                                  complete(segment(p + s_)) &&
                                  (average_[p - s_] < mpl_ || average_[p + s_] < mpl_);
    return seriousNeighbour ? Mark::corrective : Mark::marginal;
  }

  void applyThousandFeetRule(int p) {
    const Stretch stretch = thousandFeet(p);
    if (!complete(stretch)) return;
    const double mean = (double{average_[p]} + average_[p - s_]) / 2;
    if (mean < mpl_) {
      write(stretch, Mark::corrective);
    } else if (mean < mpl_ + 3.0) {
      for (int i = stretch.first; i <= stretch.last; ++i) {
        if (mark_[i] != Mark::corrective) mark_[i] = Mark::marginal;
      }
    }
  }

  void secondPass(int p) {
    if (!(average_[p] < min_) || p < 2 * s_) return;
    const Stretch stretch = fifteenHundredFeet(p);
    if (complete(stretch) && average_[p - s_] < mpl_ && average_[p + s_] < mpl_) {
      write(stretch, Mark::immediate);
    }
  }

  // Every flag of the row, the ones the passes left empty included: a repeated evaluation gives
  // the same flags as the first.
  void storeFlags() {
    for (int i = 0; i < pointSlots; ++i) {
      const std::string_view text = markText[static_cast<std::size_t>(mark_[i])];
      if (std::string_view(flag_[i]) != text) storeText(flag_[i], text);
    }
  }

  // Whether a reading not obtained lies in the stretch (which ends within the row).
  bool holdsGap(Stretch stretch) const {
    return gapsBefore_[stretch.last + 1] - gapsBefore_[std::max(stretch.first, 0)] > 0;
  }

  // Every interval numbered 1 or more, within the row, with a reading.
  bool complete(Stretch stretch) const {
    return stretch.first >= 1 && stretch.last < pointSlots && !holdsGap(stretch);
  }

  void write(Stretch stretch, Mark mark) {
    for (int i = std::max(stretch.first, 1); i <= stretch.last; ++i) mark_[i] = mark;
  }

  PointRow<float>& reading_;
  PointRow<float>& average_;
  PointRow<std::string>& flag_;
  const int n_;
  const double min_;
  const double mpl_;
  std::array<Mark, pointSlots> mark_{};
  // gapsBefore_[i]: the readings not obtained among indexes 0 to i - 1.
  std::array<int, pointSlots + 1> gapsBefore_{};
};

}  // namespace

void evaluateRun(TestDataSet& data, float averagingInterval, int run) {
  if (run < 1 || run >= runSlots) return;
  if (averagingInterval == 250) {
    RunEvaluation<2>(data, run).run();
  } else {
    RunEvaluation<1>(data, run).run();
  }
}

}  // namespace musurvey
