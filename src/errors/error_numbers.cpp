/*
 * Maps an error number to its fixed message, which RaisedError takes as its exception text when it
 * is constructed.
 */
#include "errors/error_numbers.h"

namespace musurvey::errnum {

// The returned views refer to string literals, so they stay valid for the whole run and callers
// need not copy them.
std::string_view standardText(int number) {
  switch (number) {
    case illegalFunctionCall:
      return "Illegal function call";
    case overflow:
      return "Overflow";
    case deviceTimeout:
      return "Device timeout";
    case deviceFault:
      return "Device fault";
    case outOfPaper:
      return "Out of paper";
    case badFileNumber:
      return "Bad file name or number";
    case fileNotFound:
      return "File not found";
    case fileAlreadyOpen:
      return "File already open";
    case deviceIoError:
      return "Device I/O error";
    case fileAlreadyExists:
      return "File already exists";
    case diskFull:
      return "Disk full";
    case inputPastEnd:
      return "Input past end of file";
    case badFileName:
      return "Bad file name";
    case permissionDenied:
      return "Permission denied";
    case diskNotReady:
      return "Disk not ready";
    case diskMediaError:
      return "Disk-media error";
    case pathFileAccessError:
      return "Path/File access error";
    case pathNotFound:
      return "Path not found";
    // A number without a case of its own, such as 1, still gets a text, so the result is never
    // empty.
    default:
      return "Unprintable error";
  }
}

}  // namespace musurvey::errnum
