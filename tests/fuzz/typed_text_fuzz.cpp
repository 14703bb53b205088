// The typed text item: any answer gives an item or nothing, and the item is a piece of the answer.
#include "fuzz/fuzz_check.h"
#include "text/text_items.h"

using namespace musurvey;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string answer = fuzz::bytesOf(data, size);
  const std::optional<std::string> item = textItem(answer);
  if (item) fuzz::check(answer.find(*item) != std::string::npos, "the item lies in the answer");
  return 0;
}
