/*
 * Both notices hand showNotice three lines, the reason in the middle passed through printableText
 * first; one speaks of the save just made, the other of saves in general.
 */
#include "report/document_notice.h"

#include "console/notice_screen.h"
#include "text/printable_text.h"

namespace musurvey {

void showDocumentNotice(ConsoleScreen& console, std::string_view reason) {
  showNotice(console, "THE SURVEY DOCUMENT CANNOT BE DRAWN:", printableText(reason),
             "THE REPORT AND THE SURVEY FILE ARE SAVED WITHOUT IT.");
}

void showNoDocumentsNotice(ConsoleScreen& console, std::string_view reason) {
  showNotice(console, "NO SURVEY DOCUMENT CAN BE DRAWN:", printableText(reason),
             "REPORTS AND SURVEY FILES ARE SAVED WITHOUT ONE.");
}

}  // namespace musurvey
