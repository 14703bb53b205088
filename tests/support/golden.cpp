#include "support/golden.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace musurvey::testing {

std::string goldenBytes(const std::string& relativePath, const std::string& actual) {
  const std::string path = std::string(MUSURVEY_SOURCE_DIR) + "/tests/" + relativePath;
  if (std::getenv("MUSURVEY_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(path, std::ios::binary) << actual;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return "(missing golden file " + path + ")";
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace musurvey::testing
