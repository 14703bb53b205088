#pragma once

#include <optional>
#include <string_view>

namespace musurvey {

enum class ChartFormat { pdf, svg, png };

// The format named by a file name's extension (.pdf, .svg, .png, in any case), if any.
std::optional<ChartFormat> chartFormatOf(std::string_view fileName);

}  // namespace musurvey
