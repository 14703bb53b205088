#include "text/text_file.h"

#include "errors/error_numbers.h"
#include "errors/raised_error.h"
#include "text/number_forms.h"

namespace musurvey {
namespace {

bool atEnd(const InputFile& file) {
  return file.position >= file.bytes.size();
}

bool nextIs(const InputFile& file, char c) {
  return !atEnd(file) && file.bytes[file.position] == c;
}

bool atLineEnd(const InputFile& file) {
  return nextIs(file, '\r') || nextIs(file, '\n');
}

// Whether the next byte ends an item: a comma, a line end or the end of the file.
bool atItemEnd(const InputFile& file) {
  return atEnd(file) || nextIs(file, ',') || atLineEnd(file);
}

// Consumes one line end: CR LF, or a lone CR or LF as hand-edited files may have.
void consumeLineEnd(InputFile& file) {
  if (nextIs(file, '\r')) ++file.position;
  if (nextIs(file, '\n')) ++file.position;
}

void requireMore(const InputFile& file) {
  if (atEnd(file)) raiseError(errnum::inputPastEnd);
}

void skipBlanks(InputFile& file) {
  while (nextIs(file, ' ')) ++file.position;
}

// Consumes what ends an item: a comma or a line end.
void consumeItemEnd(InputFile& file) {
  if (nextIs(file, ',')) {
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
  if (nextIs(file, '"')) {
    ++file.position;
    while (!atEnd(file) && !nextIs(file, '"')) item += file.bytes[file.position++];
    if (!atEnd(file)) ++file.position;
    // Whatever stands between the closing quote and the end of the item is passed over.
    while (!atItemEnd(file)) ++file.position;
    consumeItemEnd(file);
    return item;
  }
  while (!atItemEnd(file)) item += file.bytes[file.position++];
  while (!item.empty() && item.back() == ' ') item.pop_back();
  consumeItemEnd(file);
  return item;
}

float readNumberItem(InputFile& file) {
  requireMore(file);
  skipBlanks(file);
  std::string item;
  while (!atItemEnd(file) && !nextIs(file, ' ')) item += file.bytes[file.position++];
  skipBlanks(file);
  consumeItemEnd(file);
  return toSingle(numericValue(item));
}

std::string readFileLine(InputFile& file) {
  requireMore(file);
  std::string line;
  while (!atEnd(file) && !atLineEnd(file)) line += file.bytes[file.position++];
  consumeLineEnd(file);
  return line;
}

}  // namespace musurvey
