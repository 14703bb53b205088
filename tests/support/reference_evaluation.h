#pragma once

// The evaluation of a run written plainly, step after step in the order of the rules, one interval
// at a time. The program's evaluation works on all intervals at once; the tests compare the two
// over many generated runs.

#include <algorithm>
#include <string>
#include <string_view>

#include "entry/test_data_set.h"
#include "evaluation/flags.h"

namespace musurvey::testing {

namespace reference {

constexpr float referenceLeadIn = 1000;

// Intervals first to last of one run. Index 0 is the lead-in reading, which is not an interval
// and never carries a flag.
struct Stretch {
  int first;
  int last;
};

class ReferenceEvaluation {
 public:
  ReferenceEvaluation(TestDataSet& data, float averagingInterval, int run)
      : reading_(data.reading[run]),
        average_(data.average[run]),
        flag_(data.flag[run]),
        s_(averagingInterval == 250 ? 2 : 1),
        n_(std::clamp(data.maxPointCount, 0, maxPoints)),
        min_(data.minimumLevel),
        mpl_(data.maintenancePlanningLevel) {}

  void run() {
    prepare();
    for (int p = 1; p <= n_; ++p) firstPass(p);
    for (int p = 1; p <= n_; ++p) secondPass(p);
  }

 private:
  // The segment that ends at interval p, and the stretches of 1000 and 1500 feet around it.
  Stretch segment(int p) const { return {p - s_ + 1, p}; }
  Stretch thousandFeet(int p) const { return {p - 2 * s_ + 1, p}; }
  Stretch fifteenHundredFeet(int p) const { return {p - 2 * s_ + 1, p + s_}; }

  void prepare() {
    // Flags are empty when an evaluation starts; clearing them makes a repeated evaluation give
    // the same flags as the first.
    for (std::string& text : flag_) text.clear();
    reading_[0] = referenceLeadIn;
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
        write(own, flag::corrective);
      } else if (a < min_ + 3.0) {
        write(own, flag::marginal);
      }
      if (min_ < a && a < mpl_) write(own, neighbourFlag(p));
      if (p >= 2 * s_) applyThousandFeetRule(p);
    }
    for (int i = std::max(own.first, 1); i <= own.last; ++i) {
      if (reading_[i] == 0) flag_[i].clear();
    }
  }

  std::string_view neighbourFlag(int p) const {
    const bool seriousNeighbour = p >= 2 * s_ && complete(segment(p - s_)) &&
                                  complete(segment(p + s_)) &&
                                  (average_[p - s_] < mpl_ || average_[p + s_] < mpl_);
    return seriousNeighbour ? flag::corrective : flag::marginal;
  }

  void applyThousandFeetRule(int p) {
    const Stretch stretch = thousandFeet(p);
    if (!complete(stretch)) return;
    const double mean = (double{average_[p]} + average_[p - s_]) / 2;
    if (mean < mpl_) {
      write(stretch, flag::corrective);
    } else if (mean < mpl_ + 3.0) {
      for (int i = stretch.first; i <= stretch.last; ++i) {
        if (flag_[i] != flag::corrective) setFlag(i, flag::marginal);
      }
    }
  }

  void secondPass(int p) {
    if (!(average_[p] < min_) || p < 2 * s_) return;
    const Stretch stretch = fifteenHundredFeet(p);
    if (complete(stretch) && average_[p - s_] < mpl_ && average_[p + s_] < mpl_) {
      write(stretch, flag::immediate);
    }
  }

  bool holdsGap(Stretch stretch) const {
    for (int i = std::max(stretch.first, 0); i <= stretch.last; ++i) {
      if (reading_[i] == 0) return true;
    }
    return false;
  }

  // Every interval numbered 1 or more, within the row, with a reading.
  bool complete(Stretch stretch) const {
    return stretch.first >= 1 && stretch.last < pointSlots && !holdsGap(stretch);
  }

  void write(Stretch stretch, std::string_view text) {
    for (int i = std::max(stretch.first, 1); i <= stretch.last; ++i) setFlag(i, text);
  }

  void setFlag(int i, std::string_view text) { flag_[i].assign(text); }

  PointRow<float>& reading_;
  PointRow<float>& average_;
  PointRow<std::string>& flag_;
  const int s_;  // intervals in a 500-foot segment
  const int n_;
  const double min_;
  const double mpl_;
};

}  // namespace reference

inline void evaluateRunStepByStep(TestDataSet& data, float averagingInterval, int run) {
  if (run < 1 || run >= runSlots) return;
  reference::ReferenceEvaluation(data, averagingInterval, run).run();
}

}  // namespace musurvey::testing
