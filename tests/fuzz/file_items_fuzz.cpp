// The file items on any bytes, in an order the input chooses: each read returns having consumed
// at least one byte, or raises error 62 at the end of the file; nothing else may happen.
#include <cmath>

#include "errors/error_numbers.h"
#include "errors/raised_error.h"
#include "fuzz/fuzz_check.h"
#include "text/text_file.h"

using namespace musurvey;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t order = data[0];
  InputFile file{"FUZZ", fuzz::bytesOf(data + 1, size - 1), 0};
  // One more read than there are bytes must reach the end.
  for (std::size_t read = 0; read <= file.bytes.size(); ++read) {
    const std::size_t before = file.position;
    try {
      switch ((order >> (2 * (read % 4))) & 3) {
        case 0:
          readTextItem(file);
          break;
        case 1:
          fuzz::check(std::isfinite(readNumberItem(file)), "a number item is finite");
          break;
        default:
          readFileLine(file);
          break;
      }
    } catch (const RaisedError& error) {
      fuzz::check(error.number() == errnum::inputPastEnd, "only error 62 is raised");
      fuzz::check(before == file.bytes.size(), "error 62 comes only at the end");
      return 0;
    }
    fuzz::check(file.position > before, "a read consumes at least one byte");
    fuzz::check(file.position <= file.bytes.size(), "a read stays inside the file");
  }
  fuzz::check(false, "the reads reached the end of the file");
  return 0;
}
