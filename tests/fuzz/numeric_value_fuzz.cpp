// numericValue on any text: never NaN, and only the beginning that forms a number counts, so a
// letter after the text or blanks before it change nothing.
#include <cmath>

#include "fuzz/fuzz_check.h"
#include "text/number_forms.h"

using namespace musurvey;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzz::bytesOf(data, size);
  const double value = numericValue(text);
  fuzz::check(!std::isnan(value), "the value is a number");
  fuzz::check(std::isfinite(toSingle(value)), "the single-precision value is finite");
  fuzz::check(numericValue(text + "X") == value, "a letter after the text changes nothing");
  fuzz::check(numericValue(" \t" + text) == value, "blanks before the text change nothing");
  return 0;
}
