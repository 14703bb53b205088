/*
 * Gives a test its own directory and small helpers that read, write and look up files by name
 * below it. Bytes pass through unchanged because the streams are binary.
 */
#include "support/scratch_directory.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <unistd.h>

namespace musurvey::testing {

ScratchDirectory::ScratchDirectory() {
  // The process number separates test programs running at once, and the atomic counter separates
  // directories within one program.
  static std::atomic<int> serial{0};
  path_ = std::filesystem::temp_directory_path() /
          ("musurvey-test-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
  // Clears what an earlier process with the same number may have left; create_directories returns
  // false for a directory that already exists.
  std::filesystem::remove_all(path_);
  if (!std::filesystem::create_directories(path_)) {
    throw std::runtime_error("cannot create " + path_.string());
  }
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string ScratchDirectory::read(const std::string& name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void ScratchDirectory::write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
  out << bytes;
}

bool ScratchDirectory::exists(const std::string& name) const {
  return std::filesystem::exists(path_ / name);
}

}  // namespace musurvey::testing
