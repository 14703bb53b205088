#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace musurvey {

// A file is written under a temporary name beside its target, the target's name followed by
// ".tmp-" and six letters or digits, and renamed over the target once complete; a save that is
// killed half-way leaves it behind.
inline constexpr std::string_view temporarySuffix = ".tmp-";
inline constexpr std::size_t temporaryTailLength = 6;

// The target a temporary file name belongs to ("HEADER" for "HEADER.tmp-a1B2c3"), or an empty
// view for a name of any other shape.
std::string_view temporaryTarget(std::string_view fileName);

// How old a temporary file in a data path must be before it counts as left behind: a younger one
// may be a save under way on another machine that shares the folder.
inline constexpr std::chrono::hours staleTemporaryAge{24};

// Removes the regular files in the host directory whose name is a temporary one for a target that
// `ours` accepts and that were last changed at least `minimumAge` ago (a zero age: whenever they
// were changed, even in the clock's future). Nothing else is touched;
// a file that cannot be removed stays, and a directory that cannot be read is passed over.
void removeTemporaries(const std::string& directory,
                       const std::function<bool(std::string_view target)>& ours,
                       std::chrono::seconds minimumAge);

}  // namespace musurvey
