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

// The file is read only when it is a regular file of a few kilobytes: a FIFO or a device there
// would hang or flood the save of a document.
HostPaperFacts readHostPaperFacts(const std::string& papersizeFile = "/etc/papersize");

}  // namespace musurvey
