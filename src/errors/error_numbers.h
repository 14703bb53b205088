#pragma once

#include <string_view>

namespace musurvey::errnum {

inline constexpr int illegalFunctionCall = 5;
inline constexpr int overflow = 6;
inline constexpr int deviceTimeout = 24;
inline constexpr int deviceFault = 25;  // printer not on line
inline constexpr int outOfPaper = 27;
inline constexpr int badFileNumber = 52;
inline constexpr int fileNotFound = 53;
inline constexpr int fileAlreadyOpen = 55;
inline constexpr int deviceIoError = 57;
inline constexpr int fileAlreadyExists = 58;
inline constexpr int diskFull = 61;
inline constexpr int inputPastEnd = 62;
inline constexpr int badFileName = 64;
inline constexpr int permissionDenied = 70;  // write-protected disk
inline constexpr int diskNotReady = 71;
inline constexpr int diskMediaError = 72;
inline constexpr int pathFileAccessError = 75;
inline constexpr int pathNotFound = 76;

// The standard text of an error number, as the error report shows it.
std::string_view standardText(int number);

}  // namespace musurvey::errnum
