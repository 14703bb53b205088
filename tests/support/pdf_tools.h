#pragma once

#include <string>
#include <vector>

namespace musurvey::testing {

// The text of a PDF as poppler's `pdftotext -layout` reads it, one string per page. With a
// `fixedPitch` (points per character) the text is read as fixed-pitch: every character then
// stands at the column its position on the page gives, blanks included.
std::vector<std::string> pdfLayoutPages(const std::string& pdfBytes, double fixedPitch = 0);

// The width per character of the first word on the first page, as `pdftotext -bbox` places it.
double pdfFirstWordPitch(const std::string& pdfBytes);

// What poppler's `pdfinfo` says of a PDF, with one "Page N size:" line per page.
std::string pdfInfo(const std::string& pdfBytes);

}  // namespace musurvey::testing
