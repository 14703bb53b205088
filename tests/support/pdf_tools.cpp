#include "support/pdf_tools.h"

#include <regex>
#include <sstream>

#include "support/host_files.h"
#include "support/program_run.h"

namespace musurvey::testing {
namespace {

std::string runOnPdf(const std::string& pdfBytes, const std::string& tool,
                     std::vector<std::string> arguments, bool toStandardOutput) {
  ScratchDirectory scratch;
  writeHostFile(scratch.path() / "document.pdf", pdfBytes);
  arguments.push_back("document.pdf");
  if (toStandardOutput) arguments.push_back("-");
  const ProgramResult result = runProgram(scratch.path(), "", tool, arguments);
  if (result.status != 0) {
    return tool + " failed with status " + std::to_string(result.status) + ": " + result.err;
  }
  return result.out;
}

}  // namespace

std::vector<std::string> pdfLayoutPages(const std::string& pdfBytes, double fixedPitch) {
  std::vector<std::string> arguments = {"-layout", "-enc", "UTF-8"};
  if (fixedPitch > 0) {
    std::ostringstream pitch;
    pitch.precision(10);
    pitch << fixedPitch;
    arguments.insert(arguments.end(), {"-fixed", pitch.str()});
  }
  const std::string text = runOnPdf(pdfBytes, "pdftotext", arguments, true);
  std::vector<std::string> pages;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\f', start)) != std::string::npos; start = end + 1) {
    pages.push_back(text.substr(start, end - start));
  }
  if (start < text.size()) pages.push_back(text.substr(start));
  return pages;
}

double pdfFirstWordPitch(const std::string& pdfBytes) {
  const std::string boxes = runOnPdf(pdfBytes, "pdftotext", {"-bbox", "-f", "1", "-l", "1"}, true);
  static const std::regex word(
      R"re(<word xMin="([0-9.]+)" yMin="[0-9.]+" xMax="([0-9.]+)"[^>]*>([^<]+)</word>)re");
  std::smatch match;
  if (!std::regex_search(boxes, match, word)) return 0;
  return (std::stod(match[2]) - std::stod(match[1])) / static_cast<double>(match[3].length());
}

std::string pdfInfo(const std::string& pdfBytes) {
  return runOnPdf(pdfBytes, "pdfinfo", {"-f", "1", "-l", "1000"}, false);
}

}  // namespace musurvey::testing
