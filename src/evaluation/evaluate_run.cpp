#include "evaluation/evaluate_run.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "evaluation/flags.h"

namespace musurvey {
namespace {

constexpr float leadInReading = 1000;

// The flags are worked out for all intervals of the run at once, one bit per interval (bit i for
// interval i, 0 to 50), and turned into texts once at the end. The flag of an interval depends
// only on the steps of the passes that touch it, taken in their order, so the steps of every
// interval can be taken side by side; and the readings decide nothing through a branch, which no
// branch predictor would guess.
using Bits = std::uint64_t;
static_assert(pointSlots + 6 <= 64);

// Intervals first to last.
constexpr Bits intervals(int first, int last) {
  return first > last ? 0 : (~Bits{0} >> (63 - last + first)) << first;
}

// Moves the bits of the steps at p to the interval p - offset.
constexpr Bits toInterval(Bits steps, int offset) {
  return offset >= 0 ? steps >> offset : steps << -offset;
}

// A condition of every step as one byte each, 0 or 1.
using StepBytes = std::array<std::uint8_t, 64>;

// Bit i set where byte i is 1.
Bits packBits(const StepBytes& bytes) {
  Bits bits = 0;
  for (std::size_t chunk = 0; chunk < bytes.size() / 8; ++chunk) {
    std::uint64_t eight;
    std::memcpy(&eight, bytes.data() + 8 * chunk, sizeof eight);
    if constexpr (std::endian::native == std::endian::big) eight = __builtin_bswap64(eight);
    // Multiplied, byte k of the eight lands in bit 56 + k, and nothing else does.
    bits |= ((eight * 0x0102040810204080) >> 56) << (8 * chunk);
  }
  return bits;
}

// Byte i set to bit i, for the eight bits of a byte.
std::uint64_t spreadBits(std::uint64_t eight) {
  eight = (eight | eight << 28) & 0x0000000F0000000F;
  eight = (eight | eight << 14) & 0x0003000300030003;
  return (eight | eight << 7) & 0x0101010101010101;
}

// The mark of every interval as its code, a byte each (see markText), worked out eight at a
// time: "!!" wins over "**", which never meets "*".
StepBytes markCodes(Bits immediate, Bits corrective, Bits marginal) {
  StepBytes codes;
  for (std::size_t chunk = 0; chunk < codes.size() / 8; ++chunk) {
    const auto eight = [&](Bits bits) { return spreadBits((bits >> (8 * chunk)) & 0xff); };
    std::uint64_t word = eight(immediate) * 3 | eight(corrective) << 1 | eight(marginal);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    std::memcpy(codes.data() + 8 * chunk, &word, sizeof word);
  }
  return codes;
}

// The text of each mark by its code: 0 none, 1 "*", 2 "**", 3 "!!".
constexpr std::array<std::string_view, 4> markText{flag::none, flag::marginal, flag::corrective,
                                                   flag::immediate};

static_assert(flag::marginal.size() <= 2 && flag::corrective.size() <= 2 &&
              flag::immediate.size() <= 2);

// A flag text as one number: its length and its first two characters, 0 past its end. Taken
// without a branch on the length: comparing the stored flags with the new marks one character at
// a time cost more than the rest of the evaluation, the marks following the readings where no
// branch predictor can guess them.
std::uint64_t textKey(const std::string& text) {
  const std::size_t size = text.size();
  const char* characters = text.data();  // characters[size] is the terminating '\0'
  const auto first = static_cast<std::uint8_t>(characters[0]);
  const auto second = static_cast<std::uint8_t>(characters[static_cast<std::size_t>(size != 0)]);
  return std::uint64_t{size} << 16 | std::uint64_t{second} << 8 | first;
}

constexpr std::uint64_t markKey(std::string_view text) {
  const auto at = [&](std::size_t i) {
    return i < text.size() ? std::uint64_t{static_cast<std::uint8_t>(text[i])} : 0;
  };
  return std::uint64_t{text.size()} << 16 | at(1) << 8 | at(0);
}

constexpr std::array<std::uint64_t, 4> markKeys{markKey(markText[0]), markKey(markText[1]),
                                                markKey(markText[2]), markKey(markText[3])};

// The flag texts are at most two characters; stored one by one they spare a library call each.
void storeText(std::string& target, std::string_view text) {
  target.clear();
  for (char c : text) target.push_back(c);
}

// The marks of the first pass, "**" and "*" (never both on one interval).
struct FirstPassMarks {
  Bits corrective = 0;
  Bits marginal = 0;

  // The step's own segment judged by its average: set where told, unchanged elsewhere.
  void judge(Bits setCorrective, Bits setMarginal) {
    corrective = setCorrective | (corrective & ~setMarginal);
    marginal = setMarginal | (marginal & ~setCorrective);
  }
  // The 1000-foot rule: "**" where the mean is below the MPL; where it is close above, "*"
  // on every interval not already "**".
  void applyThousandFeet(Bits low, Bits close) {
    corrective |= low;
    marginal = (marginal | close) & ~corrective;
  }
};

// s is the number of intervals in a 500-foot segment, 1 or 2; the segment that ends at interval
// p is p - s + 1 to p, the 1000-foot stretch p - 2s + 1 to p, the 1500-foot stretch p - 2s + 1
// to p + s.
template <int s>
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
    compareAverages();
    const Bits steps = intervals(1, n_);
    const Bits laterSteps = intervals(2 * s, n_);  // steps with a segment before theirs
    // Own segment of the step without a gap, and the whole stretches around it.
    const Bits ownSegment = steps & noGap(s);
    const Bits segmentBefore = noGap(s) << s;
    const Bits segmentAfter = noGap(s) >> s;
    const Bits thousandFeet = laterSteps & noGap(2 * s);
    const Bits fifteenHundredFeet = laterSteps & (noGap(3 * s) >> s);
    const Bits neighbourBelowMpl = (belowMpl_ << s) | (belowMpl_ >> s);

    // First pass: each step judges its own segment, then applies the 1000-foot rule.
    const Bits seriousNeighbour = laterSteps & segmentBefore & segmentAfter & neighbourBelowMpl;
    const Bits outsideMinAndMpl = ~betweenMinAndMpl_;
    const Bits setCorrective =
        ownSegment & ((betweenMinAndMpl_ & seriousNeighbour) | (outsideMinAndMpl & belowMin_));
    const Bits setMarginal =
        ownSegment & ((betweenMinAndMpl_ & ~seriousNeighbour) | (outsideMinAndMpl & closeToMin_));
    const Bits meanLow = thousandFeet & meanBelowMpl_;
    const Bits meanClose = thousandFeet & ~meanBelowMpl_ & meanCloseToMpl_;
    FirstPassMarks marks;
    for (int offset = 0; offset < 2 * s; ++offset) {
      if (offset < s) {
        const Bits realIntervals = ~Bits{1};  // the lead-in reading is no interval
        marks.judge(toInterval(setCorrective, offset) & realIntervals,
                    toInterval(setMarginal, offset) & realIntervals);
      }
      marks.applyThousandFeet(toInterval(meanLow, offset), toInterval(meanClose, offset));
    }
    // An interval without reading carries no flag.
    marks.corrective &= ~gaps_;
    marks.marginal &= ~gaps_;

    // Second pass: "!!" over the 1500 feet around a segment below the minimum between two
    // below the MPL.
    const Bits immediateSteps = fifteenHundredFeet & belowMin_ & neighbourBelowMplBoth();
    Bits immediate = 0;
    for (int offset = -s; offset < 2 * s; ++offset) immediate |= toInterval(immediateSteps, offset);

    storeFlags(immediate, marks);
  }

 private:
  void prepare() {
    reading_[0] = leadInReading;
    StepBytes gap{};
    for (int i = 0; i < pointSlots; ++i) gap[i] = reading_[i] == 0;
    gaps_ = packBits(gap);
    for (int p = 1; p <= n_ + s; ++p) {
      // The sum of two single-precision values is exact in double; only the stored average is
      // rounded.
      const double sum = s == 2 ? double{reading_[p - 1]} + reading_[p] : reading_[p];
      average_[p] = static_cast<float>(sum / s);
    }
  }

  // Each condition as a byte for every step, from simple loops that the compiler can take
  // several steps at a time, then packed into bits: bit p for step p.
  void compareAverages() {
    const int last = n_ + s;
    const double closeToMinLimit = min_ + 3.0;
    const double closeToMplLimit = mpl_ + 3.0;
    StepBytes belowMin{};
    StepBytes closeToMin{};
    StepBytes betweenMinAndMpl{};
    StepBytes belowMpl{};
    for (int p = 1; p <= last; ++p) {
      const double a = average_[p];
      belowMin[p] = a < min_;
      closeToMin[p] = !(a < min_) & (a < closeToMinLimit);
      betweenMinAndMpl[p] = (min_ < a) & (a < mpl_);
      belowMpl[p] = a < mpl_;
    }
    // The mean over the 1000 feet ending at p, which only steps from 2s on use.
    StepBytes meanBelowMpl{};
    StepBytes meanCloseToMpl{};
    for (int p = s; p <= last; ++p) {
      const double mean = (double{average_[p]} + average_[p - s]) / 2;
      meanBelowMpl[p] = mean < mpl_;
      meanCloseToMpl[p] = mean < closeToMplLimit;
    }
    belowMin_ = packBits(belowMin);
    closeToMin_ = packBits(closeToMin);
    betweenMinAndMpl_ = packBits(betweenMinAndMpl);
    belowMpl_ = packBits(belowMpl);
    meanBelowMpl_ = packBits(meanBelowMpl);
    meanCloseToMpl_ = packBits(meanCloseToMpl);
  }

  // Steps p whose segments before and after both lie below the MPL.
  Bits neighbourBelowMplBoth() const { return (belowMpl_ << s) & (belowMpl_ >> s); }

  // Steps p for which intervals p - length + 1 to p all have a reading.
  Bits noGap(int length) const {
    Bits gapWithin = 0;
    for (int i = 0; i < length; ++i) gapWithin |= gaps_ << i;
    return ~gapWithin;
  }

  // Every flag of the row, the ones the passes left empty included: a repeated evaluation gives
  // the same flags as the first.
  void storeFlags(Bits immediate, FirstPassMarks marks) {
    const StepBytes codes = markCodes(immediate, marks.corrective, marks.marginal);
    for (int i = 0; i < pointSlots; ++i) {
      const std::size_t code = codes[i];
      if (textKey(flag_[i]) != markKeys[code]) storeText(flag_[i], markText[code]);
    }
  }

  PointRow<float>& reading_;
  PointRow<float>& average_;
  PointRow<std::string>& flag_;
  const int n_;
  const double min_;
  const double mpl_;
  Bits gaps_ = 0;
  // Bit p: the average of the segment ending at p, or the mean over the 1000 feet ending there.
  Bits belowMin_ = 0;
  Bits closeToMin_ = 0;
  Bits betweenMinAndMpl_ = 0;
  Bits belowMpl_ = 0;
  Bits meanBelowMpl_ = 0;
  Bits meanCloseToMpl_ = 0;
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
