#pragma once

#include <cstddef>
#include <string>

namespace musurvey {

// A text file opened for reading: its bytes and the read position. Reading past the end raises
// error 62.
struct InputFile {
  std::string name;
  std::string bytes;
  std::size_t position = 0;
};

// A text item: leading blanks skipped; quoted, or up to the next comma or line end with trailing
// blanks removed. The comma or line end that ends it is consumed.
std::string readTextItem(InputFile& file);
// A number item: up to the next blank, comma or line end; the blanks after it and one comma or
// line end are consumed. Its value is the numericValue of the item.
float readNumberItem(InputFile& file);
// The rest of the current line without its line end, which is consumed.
std::string readFileLine(InputFile& file);

}  // namespace musurvey
