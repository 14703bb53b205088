#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace musurvey {

// A typed answer read as a text item: leading blanks, tabs and line feeds skipped, quoted or up to
// the end with trailing blanks removed. Nothing when the answer is invalid (a comma outside
// quotes, or anything but blanks after a closing quote).
std::optional<std::string> textItem(std::string_view answer);

struct NumberItem {
  enum class Status { valid, invalid, overflow };
  Status status = Status::invalid;
  float value = 0;
};

// A typed answer read as a number item: blanks anywhere before or inside the number are ignored,
// an empty answer is 0, anything left over is invalid, a value beyond single precision overflows.
NumberItem numberItem(std::string_view answer);

}  // namespace musurvey
