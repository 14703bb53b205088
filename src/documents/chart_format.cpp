#include "documents/chart_format.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace musurvey {

std::optional<ChartFormat> chartFormatOf(std::string_view fileName) {
  const std::size_t dot = fileName.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  std::string extension(fileName.substr(dot + 1));
  std::ranges::transform(extension, extension.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == "pdf") return ChartFormat::pdf;
  if (extension == "svg") return ChartFormat::svg;
  if (extension == "png") return ChartFormat::png;
  return std::nullopt;
}

}  // namespace musurvey
