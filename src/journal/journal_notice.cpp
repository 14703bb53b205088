#include "journal/journal_notice.h"

#include "console/write_line_at.h"
#include "errors/error_numbers.h"
#include "text/screen_model.h"

namespace musurvey {
namespace {

constexpr int textColumn = 10;

}  // namespace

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
    default:
      return "THE DISK GIVES ERROR NUMBER " + std::to_string(errorNumber);
  }
}

void showJournalNotice(ConsoleScreen& console, std::string_view reason) {
  const ScreenModel shown = console.screen();
  console.setColors(color::lightGrey, color::blue);
  console.clearScreen();
  writeLineAt(console, 10, textColumn, "THE DATA SET CANNOT BE KEPT IN DATASET.JNL:");
  writeLineAt(console, 12, textColumn, reason);
  writeLineAt(console, 14, textColumn, "IF THE PROGRAM IS INTERRUPTED, THIS DATA SET IS LOST.");
  console.moveCursor(16, textColumn);
  console.askText("STRIKE 'RETURN' TO CONTINUE", PromptMark::no, LineEnd::yes);
  console.screen() = shown;
}

}  // namespace musurvey
