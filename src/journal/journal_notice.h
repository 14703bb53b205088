#pragma once

#include <string>
#include <string_view>

#include "console/console_screen.h"

namespace musurvey {

// Why the data set journal cannot keep a data set, in the words of the notice.
inline constexpr const char* journalNotARegularFile = "DATASET.JNL IS NOT A REGULAR FILE";
inline constexpr const char* journalCannotBeSetAside =
    "DATASET.JNL HOLDS A DATA SET THAT CANNOT BE SET ASIDE";
inline constexpr const char* directoryCannotBeLocked = "THE DIRECTORY CANNOT BE LOCKED";

// The reason for a failed journal step by the error number it raised ("THE DISK IS FULL").
std::string journalFailureReason(int errorNumber);

// Tells the operator that this data set is not kept in the journal, and why, on a screen of its
// own that waits for RETURN; then the screen stands again as it stood (cursor and colours
// included), so that the answer just given goes on to its question as if nothing had come
// between. Never raises: nothing on it can fail but the keyboard.
void showJournalNotice(ConsoleScreen& console, std::string_view reason);

}  // namespace musurvey
