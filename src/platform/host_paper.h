#pragma once

#include <optional>
#include <string>

namespace musurvey {

// What the host says about its paper: the PAPERSIZE variable and the text of /etc/papersize,
// each absent when it is not there.
struct HostPaperFacts {
  std::optional<std::string> papersizeVariable;
  std::optional<std::string> papersizeFile;
};

HostPaperFacts readHostPaperFacts();

}  // namespace musurvey
