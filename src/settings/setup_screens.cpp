/*
 * Asks for the settings one screen at a time, then shows them together until the user accepts
 * them. Each screen works on session.settings in place and offers the current value, so a second
 * pass after a rejection starts from the answers of the first. A question repeats until the stored
 * value passes its test, except for the path, where an empty answer is enough. The path comes last
 * because its screen also prepares the data directory, and the confirmation screen completes the
 * device name.
 */
#include "settings/setup_screens.h"

#include <string>

#include "records/measuring_devices.h"
#include "settings/data_path.h"
#include "settings/return_if_correct.h"
#include "text/control_bytes.h"

namespace musurvey {
namespace {

void drawIntervalScreen(ConsoleScreen& console, float interval) {
  console.clearScreen();
  if (interval != 0) {
    console.moveCursor(8, 10);
    console.writeText("FRICTION AVERAGING INTERVAL - ");
    console.writeNumber(interval, LineEnd::yes);
  }
  console.moveCursor(10, 10);
  console.writeText("ENTER THE FRICTION AVERAGING INTERVAL CODE.");
  // An interval can be nonzero and still unusable. It is then shown above but gets no hint,
  // because acceptIntervalCode does not let RETURN keep it.
  writeReturnIfCorrect(console, isAveragingInterval(interval), "     ");
  console.moveCursor(13, 10);
  console.writeText("A  - 250'", LineEnd::yes);
  console.moveCursor(15, 10);
  console.writeText("B  - 500'", LineEnd::yes);
}

// Whether the interval code settles the interval; "A" and "B" set it.
bool acceptIntervalCode(const std::string& code, float& interval) {
  // A refused code leaves the interval untouched: with 500 stored, a wrong letter brings the
  // question back and RETURN then still keeps 500. chooseDevice differs, as a wrong number there
  // replaces the earlier one.
  if (code.empty()) return isAveragingInterval(interval);
  if (code == "A")
    interval = 250;
  else if (code == "B")
    interval = 500;
  else
    return false;
  return true;
}

std::string lastCharacter(const std::string& text) {
  // The port may be stored with or without its prefix: "LPT2" and "2" both give "2". Empty text is
  // handled first because size() - 1 would wrap around and substr would throw.
  return text.empty() ? std::string() : text.substr(text.size() - 1);
}

// The five question screens without the confirmation.
void runSetupQuestions(Session& session) {
  // Cleared before the first question, so the settings count as changed even when RETURN keeps
  // every value, and saveConfiguration will write them.
  session.settings.configured = false;
  enterAirportName(session);
  chooseDevice(session);
  chooseAveragingInterval(session);
  enterPrinterPort(session);
  enterDataPath(session);
}

void drawConfirmationScreen(Session& session) {
  ConsoleScreen& console = session.console;
  SessionSettings& settings = session.settings;
  console.clearScreen();
  console.moveCursor(10, 10);
  console.writeText("AIRPORT -  ");
  console.writeText(settings.airportName, LineEnd::yes);
  // chooseDevice changes only the number, so the name is brought in line with it here, before it
  // is shown. Without this the settings would keep the previous device's name. A number that is
  // not in the table leaves the name as it was.
  if (auto entry = deviceEntry(settings.deviceNumber)) {
    settings.deviceName = std::string(entry->storedName);
  }
  console.moveCursor(12, 10);
  console.writeText("FRICTION MEASURING DEVICE -  ");
  console.writeText(settings.deviceName, LineEnd::yes);
  console.moveCursor(14, 10);
  console.writeText("PATH FOR FRICTION DATA    -  ");
  console.writeText(settings.dataPath, LineEnd::yes);
  console.moveCursor(16, 10);
  console.writeText("FRICTION DATA AVERAGING INTERVAL - ");
  console.writeNumber(settings.averagingInterval, LineEnd::yes);
  console.moveCursor(18, 10);
  console.writeText("PRINTER ATTACHED TO LPT");
  console.writeText(lastCharacter(settings.printerPort));
  console.writeText(":", LineEnd::yes);
  console.moveCursor(21, 10);
  console.writeText("IS THIS INFORMATION CORRECT?  (N or RETURN)", LineEnd::yes);
}

}  // namespace

void runSetupScreens(Session& session) {
  runSetupQuestions(session);
  confirmSettings(session);
}

void confirmSettings(Session& session) {
  // A rejection runs the questions and shows this screen again; a loop rather than a call back
  // into runSetupScreens, so that rejecting many times does not deepen the stack.
  for (;;) {
    drawConfirmationScreen(session);
    const std::string answer = session.console.askText("", PromptMark::yes, LineEnd::yes);
    // Anything but RETURN or exactly "Y" counts as a rejection, not just "N". Accepting sets no
    // flag: after the questions configured is still false, which is what lets saveConfiguration
    // write the file.
    if (answer.empty() || answer == "Y") return;
    runSetupQuestions(session);
  }
}

void enterAirportName(Session& session) {
  ConsoleScreen& console = session.console;
  std::string& airportName = session.settings.airportName;
  console.clearScreen();
  console.moveCursor(13, 10);
  if (!airportName.empty()) {
    console.writeText("AIRPORT:  ");
    console.writeText(airportName, LineEnd::yes);
  }
  console.moveCursor(15, 20);
  console.writeText("ENTER THE AIRPORT NAME.");
  writeReturnIfCorrect(console, !airportName.empty());
  // A name from HEADER that holds a control byte is offered, but RETURN alone does not keep it,
  // as an invalid device is not kept: it would act on the printer in every report. No typed
  // answer holds one.
  do {
    console.moveCursor(17, 10);
    std::string answer = console.askLine("");
    if (!answer.empty()) airportName = std::move(answer);
  } while (airportName.empty() || holdsControlByte(airportName));
}

void chooseDevice(Session& session) {
  ConsoleScreen& console = session.console;
  SessionSettings& settings = session.settings;
  console.clearScreen();
  if (settings.deviceNumber != 0) {
    console.moveCursor(8, 10);
    console.writeText("FRICTION MEASURING DEVICE - ");
    console.writeText(settings.deviceName, LineEnd::yes);
  }
  console.moveCursor(10, 5);
  console.writeText("ENTER THE NUMBER OF THE FRICTION MEASURING DEVICE USED.");
  writeReturnIfCorrect(console, settings.deviceNumber != 0);
  for (int number = 1; number <= deviceCount; ++number) {
    // Devices 1 to 8 take rows 13 to 20, above the answer on row 22. A ninth would still fit on
    // row 21, but a tenth would collide with the answer.
    console.moveCursor(12 + number, 10);
    console.writeText(deviceTable[number - 1].menuLine, LineEnd::yes);
  }
  // Any answer but 0 replaces the number at once, even an invalid one, so RETURN alone then no
  // longer keeps the earlier device.
  do {
    console.moveCursor(22, 10);
    const float answer = console.askNumber("", PromptMark::yes, LineEnd::yes);
    // The loop tests the stored number, not the answer, so one that came from the configuration
    // file is checked as well. 9 or 2.5 is stored but keeps the question open until a number from
    // the table replaces it.
    if (answer != 0) settings.deviceNumber = answer;
  } while (!deviceEntry(settings.deviceNumber));
}

void chooseAveragingInterval(Session& session) {
  ConsoleScreen& console = session.console;
  float& interval = session.settings.averagingInterval;
  drawIntervalScreen(console, interval);
  for (;;) {
    console.moveCursor(20, 10);
    const std::string code = console.askText("", PromptMark::yes, LineEnd::yes);
    if (acceptIntervalCode(code, interval)) return;
    // Redrawing clears the screen and with it the refused answer, so it has to come before the
    // message, which would otherwise be wiped out. The next answer is asked on row 20, above the
    // message.
    drawIntervalScreen(console, interval);
    console.moveCursor(22, 10);
    console.writeText("INVALID ENTRY");
  }
}

void enterPrinterPort(Session& session) {
  ConsoleScreen& console = session.console;
  std::string& printerPort = session.settings.printerPort;
  console.clearScreen();
  if (!printerPort.empty()) {
    console.moveCursor(13, 10);
    console.writeText("PRINTER PORT: LPT");
    console.writeText(printerPort);
    console.writeText(":", LineEnd::yes);
  }
  console.moveCursor(15, 20);
  console.writeText("ENTER THE PRINTER PORT NUMBER");
  writeReturnIfCorrect(console, !printerPort.empty());
  do {
    console.moveCursor(17, 10);
    std::string answer = console.askText("", PromptMark::yes, LineEnd::yes);
    // RETURN keeps a port that is already stored; with none stored, the question repeats until
    // something is typed.
    if (!answer.empty()) printerPort = std::move(answer);
  } while (printerPort.empty());
}

}  // namespace musurvey
