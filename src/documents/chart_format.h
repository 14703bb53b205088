#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace musurvey {

enum class ChartFormat { pdf, svg, png };

// The extension of an output file's name, after the last dot of its last part, in lower case
// ("" when it has none): the one reading of the extension that chooses what a command writes.
std::string outputExtensionOf(std::string_view fileName);

// The format named by a file name's extension (.pdf, .svg, .png, in any case), if any.
std::optional<ChartFormat> chartFormatOf(std::string_view fileName);

}  // namespace musurvey
