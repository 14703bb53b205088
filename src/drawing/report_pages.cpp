/*
 * Picks one font size for the whole report, then draws the lines page after page. The drawing
 * measures the mono face at size 1, passes that advance to the setting and draws at the size it
 * gets back, so the fit rests on the face really used.
 */
#include "drawing/report_pages.h"

#include <algorithm>
#include <cmath>

namespace musurvey {
namespace {

constexpr double margin = 36;  // half an inch on every side
constexpr double leading = 1.15;
constexpr double largestSize = 10;
constexpr double smallestOnePageSize = 8;
// A report is at least as wide as its screen, so that a short one is not set larger.
constexpr int narrowestColumns = 80;

// Counts code points by skipping UTF-8 continuation bytes, so a glyph of several bytes takes one
// column.
int characters(const std::string& utf8) {
  return static_cast<int>(std::ranges::count_if(
      utf8, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

ReportPageSetting reportPageSetting(const std::vector<std::string>& lines, PaperSize paper,
                                    double characterAdvance) {
  int columns = narrowestColumns;
  for (const std::string& line : lines) columns = std::max(columns, characters(line));
  const double width = paper.width - 2 * margin;
  const double height = paper.height - 2 * margin;
  double size = std::min(largestSize, width / (columns * characterAdvance));
  // The size at which all lines would share one page. With a height of 720, 70 lines give about
  // 8.9 and the size may shrink to that; 80 lines give about 7.8, so the size from the width stays
  // and the report runs on. Counting at least one line avoids a division by zero.
  const double onePage = height / (std::max<std::size_t>(lines.size(), 1) * leading);
  if (onePage >= smallestOnePageSize) size = std::min(size, onePage);
  ReportPageSetting setting;
  setting.fontSize = size;
  setting.lineHeight = size * leading;
  setting.linesPerPage = std::max(1, static_cast<int>(std::floor(height / setting.lineHeight)));
  return setting;
}

void drawReportPages(cairo_t* context, const std::vector<std::string>& lines, PaperSize paper,
                     const DocumentFonts& fonts) {
  cairo_set_font_face(context, fonts.mono.get());
  cairo_set_font_size(context, 1);
  cairo_text_extents_t extents;
  cairo_text_extents(context, "0", &extents);
  const ReportPageSetting setting = reportPageSetting(lines, paper, extents.x_advance);
  cairo_set_font_size(context, setting.fontSize);
  cairo_font_extents_t font;
  cairo_font_extents(context, &font);
  std::size_t next = 0;
  // The body runs once even without lines, so an empty report still yields one blank page.
  do {
    cairo_set_source_rgb(context, 0, 0, 0);
    double baseline = margin + font.ascent;
    for (int row = 0; row < setting.linesPerPage && next < lines.size(); ++row, ++next) {
      cairo_move_to(context, margin, baseline);
      cairo_show_text(context, lines[next].c_str());
      baseline += setting.lineHeight;
    }
    cairo_show_page(context);
  } while (next < lines.size());
}

}  // namespace musurvey
