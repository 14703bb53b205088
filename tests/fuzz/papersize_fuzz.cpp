// The paper named by any PAPERSIZE value and any /etc/papersize text: always A4 or Letter, and
// the variable, when it says anything, decides alone.
#include <string>

#include "documents/paper_size.h"
#include "fuzz/fuzz_check.h"

using namespace musurvey;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes = fuzz::bytesOf(data, size);
  // The bytes before a first NUL are the variable, the rest the file.
  const std::size_t cut = bytes.find('\0');
  const std::string variable = bytes.substr(0, cut);
  const std::string file = cut == std::string::npos ? "" : bytes.substr(cut + 1);

  const PaperSize fromFile = choosePaperSize(std::nullopt, file);
  fuzz::check(fromFile.name == "A4" || fromFile.name == "Letter", "A4 or Letter");
  const PaperSize fromBoth = choosePaperSize(variable, file);
  fuzz::check(fromBoth.name == "A4" || fromBoth.name == "Letter", "A4 or Letter");
  const PaperSize fromVariable = choosePaperSize(variable, std::nullopt);
  const bool variableSays = variable.find_first_not_of(" \t\n\r\f\v") != std::string::npos;
  fuzz::check(!variableSays || fromBoth.name == fromVariable.name, "the variable decides");
  fuzz::check(variableSays || fromBoth.name == fromFile.name, "else the file decides");
  return 0;
}
