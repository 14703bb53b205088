#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace musurvey::testing {

// Writes `bytes` as the whole content of `path`, creating its directories.
void writeHostFile(const std::filesystem::path& path, const std::string& bytes);
// The whole content of `path`, or nothing when it cannot be read.
std::optional<std::string> readHostFile(const std::filesystem::path& path);
// The names in `directory`, sorted.
std::vector<std::string> namesIn(const std::filesystem::path& directory);

}  // namespace musurvey::testing
