/*
 * Turns the error number of a failed journal step into words for the operator, and shows such a
 * reason between the line naming the journal and the line saying what is at stake.
 */
#include "journal/journal_notice.h"

#include "console/notice_screen.h"
#include "errors/error_numbers.h"

namespace musurvey {

std::string journalFailureReason(int errorNumber) {
  switch (errorNumber) {
    case errnum::diskFull:
      return "THE DISK IS FULL";
    case errnum::permissionDenied:
      return "THE DIRECTORY IS WRITE-PROTECTED";
    case errnum::pathFileAccessError:
      return "ACCESS IS DENIED";
    case errnum::diskNotReady:
      return "THE DISK IS NOT READY";
    case errnum::deviceIoError:
      return "THE DISK REPORTS AN INPUT/OUTPUT ERROR";
    case errnum::diskMediaError:
      // What the devices give when the journal or its directory went away behind the program.
      return "THE DIRECTORY OR THE JOURNAL IS GONE";
    // Keeps the reason from being empty for a number not listed above: 99, if unlisted, gives "THE
    // DISK GIVES ERROR NUMBER 99".
    default:
      return "THE DISK GIVES ERROR NUMBER " + std::to_string(errorNumber);
  }
}

// The reason is only a view: its text must stay alive until the operator has answered the notice.
void showJournalNotice(ConsoleScreen& console, std::string_view reason) {
  showNotice(console, "THE DATA SET CANNOT BE KEPT IN DATASET.JNL:", reason,
             "IF THE PROGRAM IS INTERRUPTED, THIS DATA SET IS LOST.");
}

}  // namespace musurvey
