/*
 * Turns PDF bytes into text, word boxes or an image by running poppler's command-line tools on a
 * temporary copy, and brings the report pages and a disk report to a common line form so that they
 * can be compared. The text and box readers pass through one runner, whose output they split or
 * match with regular expressions. Reading report lines takes two runs: one measures the character
 * pitch, the next uses it to lay out the text.
 */
#include "support/pdf_tools.h"

#include <regex>
#include <sstream>

#include "support/host_files.h"
#include "support/program_run.h"
#include "text/cp437.h"

namespace musurvey::testing {
namespace {

// A failed run yields its message as the returned text, so callers parse that message like any
// other output.
std::string runOnPdf(const std::string& pdfBytes, const std::string& tool,
                     std::vector<std::string> arguments, bool toStandardOutput) {
  ScratchDirectory scratch;
  writeHostFile(scratch.path() / "document.pdf", pdfBytes);
  arguments.push_back("document.pdf");
  // The dash sends pdftotext's text to standard output, where it is captured; otherwise it would
  // go to a file in the scratch directory.
  if (toStandardOutput) arguments.push_back("-");
  const ProgramResult result = runProgram(scratch.path(), "", tool, arguments);
  if (result.status != 0) {
    return tool + " failed with status " + std::to_string(result.status) + ": " + result.err;
  }
  return result.out;
}

std::string withoutTrailingBlanks(std::string line) {
  // For a line of blanks only, npos + 1 wraps to 0 and the whole line is erased.
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

// The pieces of a text ended by `end` (the last one may lack it).
std::vector<std::string> piecesOf(const std::string& text, char end) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  // Empty pieces between separators are kept: "a\n\nb" gives "a", "" and "b", while "a\n" gives
  // just "a".
  for (std::size_t at; (at = text.find(end, start)) != std::string::npos; start = at + 1) {
    pieces.push_back(text.substr(start, at - start));
  }
  if (start < text.size()) pieces.push_back(text.substr(start));
  return pieces;
}

}  // namespace

std::vector<std::string> pdfReportLines(const std::string& pdfBytes) {
  const std::vector<std::string> pages = pdfLayoutPages(pdfBytes, pdfFirstWordPitch(pdfBytes, 2));
  std::vector<std::string> lines;
  // Adding to page instead of subtracting from size() keeps an empty list from wrapping; four
  // pages give indices 1 and 2.
  for (std::size_t page = 1; page + 1 < pages.size(); ++page) {
    std::vector<std::string> pageLines = piecesOf(pages[page], '\n');
    while (!pageLines.empty() && pageLines.back().empty()) pageLines.pop_back();
    lines.insert(lines.end(), pageLines.begin(), pageLines.end());
  }
  if (lines.empty()) return lines;
  // With the first text at column 12 the margin is 7, which leaves five blanks before it.
  const std::size_t margin = lines.front().find_first_not_of(' ') - 5;
  for (std::string& line : lines) {
    // The length test keeps substr from throwing on a line shorter than the margin.
    line = withoutTrailingBlanks(line.size() > margin ? line.substr(margin) : "");
  }
  return lines;
}

std::vector<std::string> reportAsShown(const std::string& reportBytes) {
  std::vector<std::string> lines;
  for (std::string line : piecesOf(reportBytes, '\n')) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() == '\r') line.erase(0, 1);
    lines.push_back(withoutTrailingBlanks(cp437::toUtf8(line)));
  }
  return lines;
}

std::vector<std::string> pdfLayoutPages(const std::string& pdfBytes, double fixedPitch) {
  std::vector<std::string> arguments = {"-layout", "-enc", "UTF-8"};
  if (fixedPitch > 0) {
    std::ostringstream pitch;
    // The default six digits would round the pitch, an error that grows with the column.
    pitch.precision(10);
    pitch << fixedPitch;
    arguments.insert(arguments.end(), {"-fixed", pitch.str()});
  }
  return piecesOf(runOnPdf(pdfBytes, "pdftotext", arguments, true), '\f');
}

std::string pdfTextInBox(const std::string& pdfBytes, int page, double x, double y, double width,
                         double height) {
  // pdftotext takes whole numbers for the box, so fractions are cut off: 72.9 becomes 72.
  const auto whole = [](double value) { return std::to_string(static_cast<int>(value)); };
  const std::string text =
      runOnPdf(pdfBytes, "pdftotext",
               {"-layout", "-enc", "UTF-8", "-f", std::to_string(page), "-l", std::to_string(page),
                "-x", whole(x), "-y", whole(y), "-W", whole(width), "-H", whole(height)},
               true);
  std::string joined;
  for (char c : text) {
    const bool blank = c == ' ' || c == '\n' || c == '\f';
    // Leading blanks and repeats are skipped, so " A \n B\f" ends as "A B".
    if (blank && (joined.empty() || joined.back() == ' ')) continue;
    joined += blank ? ' ' : c;
  }
  if (!joined.empty() && joined.back() == ' ') joined.pop_back();
  return joined;
}

double pdfFirstWordPitch(const std::string& pdfBytes, int page) {
  const std::string number = std::to_string(page);
  const std::string boxes =
      runOnPdf(pdfBytes, "pdftotext", {"-bbox", "-f", number, "-l", number}, true);
  static const std::regex word(
      R"re(<word xMin="([0-9.]+)" yMin="[0-9.]+" xMax="([0-9.]+)"[^>]*>([^<]+)</word>)re");
  std::smatch match;
  // A pitch of 0 makes pdfLayoutPages leave out -fixed.
  if (!std::regex_search(boxes, match, word)) return 0;
  // A five-letter word from 72 to 102 gives 6 points per character.
  return (std::stod(match[2]) - std::stod(match[1])) / static_cast<double>(match[3].length());
}

std::vector<PdfWord> pdfWordBoxes(const std::string& pdfBytes, int page) {
  const std::string number = std::to_string(page);
  const std::string boxes =
      runOnPdf(pdfBytes, "pdftotext", {"-bbox", "-f", number, "-l", number}, true);
  static const std::regex word(
      R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
  std::vector<PdfWord> words;
  // The iterator refers to both boxes and word, so they must outlive the loop.
  for (auto at = std::sregex_iterator(boxes.begin(), boxes.end(), word);
       at != std::sregex_iterator(); ++at) {
    const std::smatch& match = *at;
    words.push_back({match[5], std::stod(match[1]), std::stod(match[2]), std::stod(match[3]),
                     std::stod(match[4])});
  }
  return words;
}

std::string pdfPagePng(const std::string& pdfBytes, int page, int dpi) {
  ScratchDirectory scratch;
  writeHostFile(scratch.path() / "document.pdf", pdfBytes);
  const std::string number = std::to_string(page);
  // With -singlefile the output is named page.png, without a page number.
  const ProgramResult result = runProgram(scratch.path(), "", "pdftoppm",
                                          {"-png", "-r", std::to_string(dpi), "-f", number, "-l",
                                           number, "-singlefile", "document.pdf", "page"});
  if (result.status != 0) return "";
  return readHostFile(scratch.path() / "page.png").value_or("");
}

std::string pdfInfo(const std::string& pdfBytes) {
  // The page range makes pdfinfo list sizes page by page, up to page 1000.
  return runOnPdf(pdfBytes, "pdfinfo", {"-f", "1", "-l", "1000"}, false);
}

}  // namespace musurvey::testing
