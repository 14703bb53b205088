#include "settings/data_path.h"

#include "errors/statements.h"
#include "session/run_step.h"
#include "settings/file_name_parts.h"
#include "settings/return_if_correct.h"

namespace musurvey {
namespace {

constexpr const char* pathLabel = "PATH FOR FRICTION DATA - ";

void writePathLine(ConsoleScreen& console, const std::string& dataPath) {
  console.moveCursor(8, 10);
  console.writeText(pathLabel);
  console.writeText(dataPath, LineEnd::yes);
}

// The question of the path screen, from its heading on; shared by the path screen and the
// re-entry screen.
void askDataPath(Session& session) {
  ConsoleScreen& console = session.console;
  SessionSettings& settings = session.settings;
  console.moveCursor(10, 10);
  console.writeText("ENTER THE PATH FOR FRICTION DATA.", LineEnd::yes);
  console.moveCursor(11, 10);
  console.writeText("(E.G. A:, B:, C:\\MUDATA, ETC.)");
  writeReturnIfCorrect(console, !settings.dataPath.empty());
  console.moveCursor(14, 10);
  std::string answer = console.askText("", PromptMark::yes, LineEnd::yes);
  if (!answer.empty()) {
    settings.dataPath = std::move(answer);
    settings.configured = false;
  }
}

}  // namespace

void enterDataPath(Session& session) {
  session.console.clearScreen();
  if (!session.settings.dataPath.empty()) writePathLine(session.console, session.settings.dataPath);
  askDataPath(session);
  prepareDataPath(session);
}

void prepareDataPath(Session& session) {
  createDataDirectory(session, stmt::createDataDirectory);
  // What saves killed half-way left there goes; it cannot fail, so it is no step.
  session.devices.removeStaleTemporaries(session.settings.dataPath);
  session.counterDay = session.clock.today();
}

bool hasDataDirectory(const std::string& dataPath) {
  // Floppy drives are used as they are; only these two exact texts are exempt.
  return dataPath != "A:" && dataPath != "B:";
}

void createDataDirectory(Session& session, int statement) {
  // A repeat after the path re-entry creates the new path without testing it again.
  if (hasDataDirectory(session.settings.dataPath)) {
    runStep(session, statement,
            [&] { session.devices.createDirectory(session.settings.dataPath); });
  }
}

std::string counterFileName(const std::string& dataPath, const CalendarDate& date) {
  return dataPath + '\\' + dateStamp(date) + "00.";
}

void reenterDataPath(Session& session) {
  ConsoleScreen& console = session.console;
  console.clearScreen();
  console.tabTo(10);
  console.writeText("UNABLE TO CREATE DIRECTORY", LineEnd::yes);
  console.writeText("", LineEnd::yes);
  console.tabTo(10);
  console.writeText("ENTER NEW PATH", LineEnd::yes);
  writePathLine(console, session.settings.dataPath);
  // The path is only asked: the trap repeats the step that failed, on the new path.
  askDataPath(session);
}

}  // namespace musurvey
