/*
 * Picks a chart format by comparing a file name's lower-cased extension with the three known ones.
 */
#include "documents/chart_format.h"

#include <algorithm>
#include <cctype>

namespace musurvey {

std::string outputExtensionOf(std::string_view fileName) {
  const std::size_t dot = fileName.rfind('.');
  // A dot before the last slash belongs to a folder: "out.d/trend" has no extension, while
  // "out.d/trend.PDF" gives "pdf".
  if (dot == std::string_view::npos || fileName.find('/', dot) != std::string_view::npos) {
    return "";
  }
  std::string extension(fileName.substr(dot + 1));
  std::ranges::transform(extension, extension.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

std::optional<ChartFormat> chartFormatOf(std::string_view fileName) {
  const std::string extension = outputExtensionOf(fileName);
  if (extension == "pdf") return ChartFormat::pdf;
  if (extension == "svg") return ChartFormat::svg;
  if (extension == "png") return ChartFormat::png;
  return std::nullopt;
}

}  // namespace musurvey
