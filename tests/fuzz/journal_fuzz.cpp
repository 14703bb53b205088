// The data set journal on any file: its reader keeps to the whole lines it reports, and the next
// start offers it, resumes it or sets it aside, but never applies it halfway. After "Y" the
// journal holds its whole lines unchanged (the replay appends nothing); one that was not resumed
// is set aside byte for byte.
#include <sstream>
#include <string>

#include "app/program.h"
#include "fuzz/fuzz_check.h"
#include "journal/journal_format.h"
#include "platform/scripted_terminal.h"
#include "support/fixed_clock.h"
#include "support/memory_devices.h"

using namespace musurvey;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes = fuzz::bytesOf(data, size);
  const JournalContents contents = readJournal(bytes);
  if (contents.kind == JournalContents::Kind::answers) {
    fuzz::check(contents.wholeLength <= bytes.size(), "the whole lines lie within the file");
    const JournalContents whole =
        readJournal(std::string_view(bytes).substr(0, contents.wholeLength));
    fuzz::check(whole.kind == JournalContents::Kind::answers &&
                    whole.answers.size() == contents.answers.size() &&
                    whole.wholeLength == contents.wholeLength,
                "the whole lines alone read the same");
  }

  testing::MemoryDevices devices;
  devices.files["HEADER"] =
      "1\r\nKENNEDY\r\nML AVIATION MU-METER\r\n 2 \r\nC:\\MUDATA\r\n 500 \r\n1\r\n";
  devices.files["DATASET.JNL"] = bytes;
  std::istringstream answers("\nY\n");
  std::ostringstream screens;
  ScriptedTerminal terminal(answers, screens);
  FixedClock clock{CalendarDate{3, 7, 1996}};
  try {
    runProgram(terminal, devices, clock, defaultCreditLines());
  } catch (const InputEnded&) {
  }
  const bool offered = screens.str().find("AN UNFINISHED DATA SET WAS FOUND.") != std::string::npos;
  const bool setAside = devices.files.count("DATASET.BAK") > 0;
  fuzz::check(!offered || contents.kind == JournalContents::Kind::answers,
              "only a journal with answers is offered");
  if (setAside) fuzz::check(devices.files["DATASET.BAK"] == bytes, "set aside byte for byte");
  if (contents.kind == JournalContents::Kind::unreadable) {
    fuzz::check(setAside, "an unreadable journal is set aside");
  }
  if (offered) {
    fuzz::check(!setAside, "a journal offered and resumed is not set aside");
    fuzz::check(devices.files["DATASET.JNL"] == bytes.substr(0, contents.wholeLength) ||
                    devices.files["DATASET.JNL"] == bytes,
                "the resumed journal keeps its whole lines");
  }
  return 0;
}
