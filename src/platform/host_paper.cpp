#include "platform/host_paper.h"

#include <cstdlib>

#include "platform/regular_file.h"

namespace musurvey {

namespace {

// A papersize file holds one paper name in a line.
constexpr std::size_t largestPapersizeFile = 4096;

}  // namespace

HostPaperFacts readHostPaperFacts(const std::string& papersizeFile) {
  HostPaperFacts facts;
  if (const char* variable = std::getenv("PAPERSIZE")) facts.papersizeVariable = variable;
  RegularFileRead read = readRegularFile(papersizeFile, largestPapersizeFile);
  if (read.status == RegularFileRead::Status::read) facts.papersizeFile = std::move(read.bytes);
  return facts;
}

}  // namespace musurvey
