#include "platform/host_paper.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace musurvey {

HostPaperFacts readHostPaperFacts() {
  HostPaperFacts facts;
  if (const char* variable = std::getenv("PAPERSIZE")) facts.papersizeVariable = variable;
  std::ifstream file("/etc/papersize", std::ios::binary);
  if (file) {
    facts.papersizeFile =
        std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  return facts;
}

}  // namespace musurvey
