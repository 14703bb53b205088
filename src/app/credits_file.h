#pragma once

#include <cstddef>
#include <filesystem>
#include <initializer_list>

#include "app/credit_lines.h"

namespace musurvey {

// The largest credits file read: ten lines of text and their comments.
inline constexpr std::size_t largestCreditsFile = 64 * 1024;

// The credit lines of the first credits file "credits.txt" found in the directories, in their
// order, else the built-in lines. An empty directory path is skipped, and so is a credits file
// that is no regular file or is larger than largestCreditsFile.
CreditLines readCreditsFile(std::initializer_list<std::filesystem::path> directories);

// Where an installation into `prefix` keeps the credits file that its administrator edits:
// /etc/musurvey for the system's own prefix /usr, PREFIX/etc/musurvey for any other, as the
// GNU installation directories have it.
std::filesystem::path configurationDirectory(const std::filesystem::path& prefix);

}  // namespace musurvey
