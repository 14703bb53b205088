#pragma once

#include <string>
#include <vector>

namespace musurvey::testing {

// The text of a PDF as poppler's `pdftotext -layout` reads it, one string per page. With a
// `fixedPitch` (points per character) the text is read as fixed-pitch: every character then
// stands at the column its position on the page gives, blanks included.
std::vector<std::string> pdfLayoutPages(const std::string& pdfBytes, double fixedPitch = 0);

// The text of page `page` (from 1) within the box of `width` x `height` points whose top left
// corner is (x, y), as `pdftotext -layout` reads it, every run of blanks made one blank.
std::string pdfTextInBox(const std::string& pdfBytes, int page, double x, double y, double width,
                         double height);

// The width per character of the first word on page `page` (from 1), as `pdftotext -bbox` places
// it.
double pdfFirstWordPitch(const std::string& pdfBytes, int page = 1);

// The lines of a survey document's report pages (every page between the first, which states the
// survey, and the last, the chart) as
// pdftotext reads them at the characters' own pitch, less the page's margin (the columns by which
// the first line's text stands beyond the report's own five blanks), without trailing blanks.
std::vector<std::string> pdfReportLines(const std::string& pdfBytes);

// A disk report's lines as an editor shows them: lines at CR LF, the lone return before each
// table row invisible, code page 437 bytes as their characters, without trailing blanks (which
// pdftotext does not give either).
std::vector<std::string> reportAsShown(const std::string& reportBytes);

// A word of a page and its box in points from the page's top left, as `pdftotext -bbox` gives
// them.
struct PdfWord {
  std::string text;
  double left = 0, top = 0, right = 0, bottom = 0;
};
std::vector<PdfWord> pdfWordBoxes(const std::string& pdfBytes, int page);

// Page `page` (from 1) rendered by poppler's `pdftoppm` as PNG bytes, `dpi` pixels to the inch.
std::string pdfPagePng(const std::string& pdfBytes, int page, int dpi);

// What poppler's `pdfinfo` says of a PDF, with one "Page N size:" line per page.
std::string pdfInfo(const std::string& pdfBytes);

}  // namespace musurvey::testing
