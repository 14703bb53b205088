// The typed number item: a valid one is finite and agrees with the file reading of the same text;
// an overflow carries no value.
#include <cmath>

#include "fuzz/fuzz_check.h"
#include "text/number_forms.h"
#include "text/text_items.h"

using namespace musurvey;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string answer = fuzz::bytesOf(data, size);
  const NumberItem item = numberItem(answer);
  switch (item.status) {
    case NumberItem::Status::valid:
      fuzz::check(std::isfinite(item.value), "a valid number is finite");
      fuzz::check(toSingle(numericValue(answer)) == item.value,
                  "a valid number has the value numericValue gives its text");
      break;
    case NumberItem::Status::overflow:
      fuzz::check(item.value == 0, "an overflow carries no value");
      break;
    case NumberItem::Status::invalid:
      break;
  }
  return 0;
}
