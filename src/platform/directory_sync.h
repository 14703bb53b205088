#pragma once

#include <string>

namespace musurvey {

// Puts a directory's entries on the disk, so that a file just named there keeps its name after a
// power cut. Gives the errno of a failure, else 0 (also where the file system cannot sync a
// directory).
int syncDirectory(const std::string& directory);

}  // namespace musurvey
