#include "text/text_file.h"

#include "errors/error_numbers.h"
#include "errors/raised_error.h"
#include "text/number_forms.h"

namespace musurvey {
namespace {

bool atLineEnd(const InputFile& file) {
  return file.position < file.bytes.size() &&
         (file.bytes[file.position] == '\r' || file.bytes[file.position] == '\n');
}

// Consumes one line end: CR LF, or a lone CR or LF as hand-edited files may have.
void consumeLineEnd(InputFile& file) {
  if (file.position < file.bytes.size() && file.bytes[file.position] == '\r') ++file.position;
  if (file.position < file.bytes.size() && file.bytes[file.position] == '\n') ++file.position;
}

void requireMore(const InputFile& file) {
  if (file.position >= file.bytes.size()) raiseError(errnum::inputPastEnd);
}

void skipBlanks(InputFile& file) {
  while (file.position < file.bytes.size() && file.bytes[file.position] == ' ') ++file.position;
}

// Consumes what ends an item: a comma or a line end.
void consumeItemEnd(InputFile& file) {
  if (file.position < file.bytes.size() && file.bytes[file.position] == ',') {
    ++file.position;
  } else {
    consumeLineEnd(file);
  }
}

}  // namespace

std::string readTextItem(InputFile& file) {
  requireMore(file);
  skipBlanks(file);
  std::string item;
  if (file.position < file.bytes.size() && file.bytes[file.position] == '"') {
    ++file.position;
    while (file.position < file.bytes.size() && file.bytes[file.position] != '"') {
      item += file.bytes[file.position++];
    }
    if (file.position < file.bytes.size()) ++file.position;
    // Whatever stands between the closing quote and the end of the item is passed over.
    while (file.position < file.bytes.size() && file.bytes[file.position] != ',' &&
           !atLineEnd(file)) {
      ++file.position;
    }
    consumeItemEnd(file);
    return item;
  }
  while (file.position < file.bytes.size() && file.bytes[file.position] != ',' &&
         !atLineEnd(file)) {
    item += file.bytes[file.position++];
  }
  while (!item.empty() && item.back() == ' ') item.pop_back();
  consumeItemEnd(file);
  return item;
}

float readNumberItem(InputFile& file) {
  requireMore(file);
  skipBlanks(file);
  std::string item;
  while (file.position < file.bytes.size() && file.bytes[file.position] != ' ' &&
         file.bytes[file.position] != ',' && !atLineEnd(file)) {
    item += file.bytes[file.position++];
  }
  skipBlanks(file);
  consumeItemEnd(file);
  return toSingle(numericValue(item));
}

std::string readFileLine(InputFile& file) {
  requireMore(file);
  std::string line;
  while (file.position < file.bytes.size() && !atLineEnd(file)) {
    line += file.bytes[file.position++];
  }
  consumeLineEnd(file);
  return line;
}

}  // namespace musurvey
