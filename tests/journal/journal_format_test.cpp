#include "journal/journal_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace musurvey {
namespace {

const JournalSettings kennedy{"KENNEDY INTERNATIONAL", "ML AVIATION MU-METER", 2, 500,
                              "C:\\MUDATA"};
const LocalTime begun{{12, 22, 2026}, 14, 2, 11};

LocalTime at(int minute, int second) {
  return {{12, 22, 2026}, 14, minute, second};
}

// A journal of the given answers, saved a second apart.
std::string journalOf(const std::vector<std::string>& answers,
                      const JournalSettings& settings = kennedy) {
  std::string bytes = journalHeader(settings, begun);
  for (std::size_t i = 0; i < answers.size(); ++i) {
    bytes += journalAnswerLine(answers[i], at(3, static_cast<int>(i)));
  }
  return bytes;
}

std::vector<std::string> textsOf(const JournalContents& contents) {
  std::vector<std::string> texts;
  for (const JournalAnswer& answer : contents.answers) texts.push_back(answer.text);
  return texts;
}

TEST(JournalFormat, FirstLinesHoldVersionDateAndSettings) {
  const std::string header = journalHeader(kennedy, begun);
  EXPECT_EQ(header.substr(0, header.rfind("CHECK ")),
            "MUSURVEY DATA SET JOURNAL VERSION 1\r\n"
            "DATE 12-22-2026 14:02:11\r\n"
            "AIRPORT KENNEDY INTERNATIONAL\r\n"
            "DEVICE 2\r\n"
            "DEVICE NAME ML AVIATION MU-METER\r\n"
            "INTERVAL 500\r\n"
            "PATH C:\\MUDATA\r\n");
  EXPECT_EQ(journalAnswerLine("09L", at(3, 5)).substr(15), " 12-22-2026 14:03:05 09L\r\n");
}

// One journal as bytes, its check values worked out with zlib's crc32 over the bytes each one
// covers (every byte before the CHECK line; what follows the check on an ANSWER or SAVE line),
// not by the code under test: the writer must give exactly these bytes and the reader take them.
// A change to what is checked, made alike on both sides, reads back fine but breaks every journal
// already on a disk; only bytes fixed from outside show it.
TEST(JournalFormat, ALiteralJournalIsWrittenAndReadByteForByte) {
  const std::string literal =
      "MUSURVEY DATA SET JOURNAL VERSION 1\r\n"
      "DATE 12-22-2026 14:02:11\r\n"
      "AIRPORT KENNEDY INTERNATIONAL\r\n"
      "DEVICE 2\r\n"
      "DEVICE NAME ML AVIATION MU-METER\r\n"
      "INTERVAL 500\r\n"
      "PATH C:\\MUDATA\r\n"
      "CHECK E637C0A2\r\n"
      "ANSWER 8CF12E9F 12-22-2026 14:03:00 09L\r\n"
      "ANSWER 97639AFE 12-22-2026 14:03:01 DRY, 22 C\r\n"
      "ANSWER 2B2727B3 12-22-2026 14:03:02 ^M\r\n"
      "SAVE C173AF31 12-22-2026 01 C:\\MUDATA\r\n";
  const JournalSave save{{12, 22, 2026}, 1, "C:\\MUDATA"};
  EXPECT_EQ(journalOf({"09L", "DRY, 22 C", "\r"}) + journalSaveLine(save), literal);

  const JournalContents contents = readJournal(literal);
  ASSERT_EQ(contents.kind, JournalContents::Kind::answers);
  EXPECT_EQ(contents.settings, kennedy);
  EXPECT_EQ(textsOf(contents), (std::vector<std::string>{"09L", "DRY, 22 C", "\r"}));
  EXPECT_EQ(contents.save, save);
  EXPECT_EQ(contents.wholeLength, literal.size());
}

TEST(JournalFormat, AnswersAndSettingsReadBackExactly) {
  // Blanks at either end, an empty answer, code page 437 bytes, the escape character itself,
  // and control bytes that no answer holds today but that must never break a line.
  const std::vector<std::string> answers{"09L",   "  DRY, 22 C ", "",  "\x9b\xe1\xfe",
                                         "50^^2", "A\rB\nC\x7f",  "^M"};
  const JournalSettings odd{"O'HARE ^^ \x9b", "NAME ^M", 8, 250, "A:"};
  const std::string bytes = journalOf(answers, odd);
  const JournalContents contents = readJournal(bytes);
  ASSERT_EQ(contents.kind, JournalContents::Kind::answers);
  EXPECT_EQ(contents.settings, odd);
  EXPECT_EQ(contents.begun.hour, 14);
  EXPECT_EQ(contents.begun.second, 11);
  EXPECT_EQ(textsOf(contents), answers);
  EXPECT_EQ(contents.answers.back().saved.second, 6);
  EXPECT_EQ(contents.wholeLength, bytes.size());
  // One line per answer: the header's eight and one for each answer.
  std::size_t lineEnds = 0;
  for (std::size_t at = bytes.find("\r\n"); at != std::string::npos;
       at = bytes.find("\r\n", at + 1))
    ++lineEnds;
  EXPECT_EQ(lineEnds, 8 + answers.size());
  EXPECT_EQ(bytes.find('\n'), bytes.find("\r\n") + 1);
}

// A crash or a power cut can stop the journal's last write after any byte: what is read back is
// always the answers before that write, never more, never garbage, never a journal to set aside.
TEST(JournalFormat, EveryCutOfTheLastWriteReadsAsTheAnswersBeforeIt) {
  const std::vector<std::string> answers{"09L", "DRY", "F", "", "S", "60"};
  const std::string whole = journalOf(answers);
  const std::size_t firstEnd = journalOf({"09L"}).size();
  for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
    SCOPED_TRACE("cut after byte " + std::to_string(cut));
    const JournalContents contents = readJournal(std::string_view(whole).substr(0, cut));
    if (cut < firstEnd) {
      EXPECT_EQ(contents.kind, JournalContents::Kind::noAnswers);
      continue;
    }
    ASSERT_EQ(contents.kind, JournalContents::Kind::answers);
    std::size_t complete = 0;
    while (complete < answers.size() &&
           journalOf(std::vector<std::string>(answers.begin(), answers.begin() + complete + 1))
                   .size() <= cut) {
      ++complete;
    }
    EXPECT_EQ(textsOf(contents),
              std::vector<std::string>(answers.begin(), answers.begin() + complete));
    EXPECT_EQ(
        contents.wholeLength,
        journalOf(std::vector<std::string>(answers.begin(), answers.begin() + complete)).size());
  }
}

TEST(JournalFormat, LastLineThatDidNotReachTheDiskWholeIsLeftOut) {
  const std::string two = journalOf({"09L", "DRY"});
  const std::string three = journalOf({"09L", "DRY", "F"});
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::string garbledLast = three;
  garbledLast[garbledLast.size() - 3] = 'G';  // the answer F, its line end intact
  std::string zeroedLast = three;
  for (std::size_t i = two.size(); i + 2 < zeroedLast.size(); ++i) zeroedLast[i] = '\0';
  const Case cases[] = {
      {"zeros beyond the last line end", two + std::string(40, '\0')},
      {"a line without its line end", two + journalAnswerLine("F", at(3, 9)).substr(0, 30)},
      {"the last line's text garbled", garbledLast},
      {"the last line zeroed up to its line end", zeroedLast},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const JournalContents contents = readJournal(c.bytes);
    ASSERT_EQ(contents.kind, JournalContents::Kind::answers);
    EXPECT_EQ(textsOf(contents), (std::vector<std::string>{"09L", "DRY"}));
    EXPECT_EQ(contents.wholeLength, two.size());
  }
}

TEST(JournalFormat, DamageBeforeTheEndAnotherVersionOrAnotherFileIsUnreadable) {
  const std::string good = journalOf({"09L", "DRY", "F"});
  auto changed = [&](const std::string& from, const std::string& to) {
    std::string bytes = good;
    bytes.replace(bytes.find(from), from.size(), to);
    return bytes;
  };
  std::string middle = good;
  middle[journalOf({"09L"}).size() - 4] = 'X';  // the first answer of three
  const std::pair<const char*, std::string> cases[] = {
      {"an answer before the last one", middle},
      {"a setting", changed("INTERVAL 500", "INTERVAL 250")},
      {"a setting that is no number", changed("DEVICE 2", "DEVICE X")},
      {"the date", changed("DATE 12-22-2026", "DATE 13-22-2026")},
      {"another version", changed("VERSION 1", "VERSION 2")},
      {"a later version", changed("VERSION 1", "VERSION 10")},
      {"a line between the answers", changed("\r\nANSWER", "\r\nNOTE\r\nANSWER")},
      {"another file under the name", "1\r\nKENNEDY\r\n"},
      {"a header cut short after a wrong line",
       "MUSURVEY DATA SET JOURNAL VERSION 1\r\nAIRPORT KENNEDY\r\nDEV"},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    EXPECT_EQ(readJournal(bytes).kind, JournalContents::Kind::unreadable);
  }
}

// Settings that the configuration file would refuse are none this system wrote: such a journal
// is damaged even though its check line matches what it holds.
TEST(JournalFormat, SettingsOutsideWhatTheConfigurationAcceptsAreUnreadable) {
  auto with = [](auto change) {
    JournalSettings settings = kennedy;
    change(settings);
    return settings;
  };
  const std::pair<const char*, JournalSettings> cases[] = {
      {"device 9", with([](JournalSettings& s) { s.deviceNumber = 9; })},
      {"device 0", with([](JournalSettings& s) { s.deviceNumber = 0; })},
      {"device 2.5", with([](JournalSettings& s) { s.deviceNumber = 2.5f; })},
      {"interval 300", with([](JournalSettings& s) { s.averagingInterval = 300; })},
      {"interval 0", with([](JournalSettings& s) { s.averagingInterval = 0; })},
      {"an airport of 256 characters",
       with([](JournalSettings& s) { s.airportName = std::string(256, 'K'); })},
      {"an escape in the airport", with([](JournalSettings& s) { s.airportName = "K\x1b[2J"; })},
      {"a line end in the device name",
       with([](JournalSettings& s) { s.deviceName = "MU\r\nMETER"; })},
      {"a delete in the data path", with([](JournalSettings& s) { s.dataPath = "C:\\\x7f"; })},
  };
  for (const auto& [what, settings] : cases) {
    SCOPED_TRACE(what);
    EXPECT_EQ(readJournal(journalOf({"09L"}, settings)).kind, JournalContents::Kind::unreadable);
  }
  // The edges that are sound.
  const JournalSettings edges = with([](JournalSettings& s) {
    s.deviceNumber = 8;
    s.averagingInterval = 250;
    s.airportName = std::string(255, 'K');
    s.deviceName = "\x80\xff ~";
  });
  EXPECT_EQ(readJournal(journalOf({"09L"}, edges)).settings, edges);
}

TEST(JournalFormat, HeaderWithoutAnswersHasNothingToResume) {
  EXPECT_EQ(readJournal("").kind, JournalContents::Kind::noAnswers);
  EXPECT_EQ(readJournal(journalHeader(kennedy, begun)).kind, JournalContents::Kind::noAnswers);
}

// The save line after the answers names the report the save was about to put in place; the last
// one counts, it is checked like an answer, and one cut short by a crash is left out. A journal
// without one (every journal written before there were save lines) reads as before.
TEST(JournalFormat, SaveLinesReadBackAndLeaveTheAnswersAsTheyWere) {
  const JournalSave first{{12, 22, 2026}, 4, "C:\\MU DATA ^1"};
  const JournalSave moved{{12, 23, 2026}, 5, "C:\\MU DATA ^1"};
  const std::string answers = journalOf({"09L", "DRY"});
  EXPECT_EQ(journalSaveLine(first).substr(0, 5), "SAVE ");
  EXPECT_TRUE(journalSaveLine(first).ends_with(" 12-22-2026 04 C:\\MU DATA ^^1\r\n"));

  const std::string saved = answers + journalSaveLine(first) + journalSaveLine(moved);
  const JournalContents contents = readJournal(saved);
  EXPECT_EQ(contents.kind, JournalContents::Kind::answers);
  EXPECT_EQ(textsOf(contents), (std::vector<std::string>{"09L", "DRY"}));
  EXPECT_EQ(contents.save, moved);
  EXPECT_EQ(contents.wholeLength, saved.size());

  EXPECT_EQ(readJournal(answers).save, std::nullopt);

  std::string damaged = journalSaveLine(first);
  damaged[6] = damaged[6] == '0' ? '1' : '0';  // its check
  const struct {
    const char* what;
    std::string bytes;
    JournalContents::Kind kind;
  } cases[] = {
      {"a save line cut short", answers + journalSaveLine(first).substr(0, 20),
       JournalContents::Kind::answers},
      {"a save line whose check fails, last", answers + damaged, JournalContents::Kind::answers},
      {"a save line whose check fails, before another", answers + damaged + journalSaveLine(moved),
       JournalContents::Kind::unreadable},
  };
  for (const auto& c : cases) {
    const JournalContents read = readJournal(c.bytes);
    EXPECT_EQ(read.kind, c.kind) << c.what;
    EXPECT_EQ(read.save, std::nullopt) << c.what;
  }
}

// A save line names the day of its report's files: a day that no calendar has is no save line,
// however well its check matches.
TEST(JournalFormat, ASaveLineDatedADayNoCalendarHasIsNoSaveLine) {
  const struct {
    CalendarDate date;
    bool read;
  } cases[] = {
      {{2, 31, 2026}, false}, {{2, 29, 2026}, false}, {{4, 31, 2026}, false},
      {{2, 29, 2100}, false}, {{2, 29, 2028}, true},  {{2, 29, 2000}, true},
      {{12, 31, 2026}, true}, {{4, 30, 2026}, true},
  };
  const std::string answers = journalOf({"09L", "DRY"});
  for (const auto& c : cases) {
    SCOPED_TRACE(dateText(c.date));
    const JournalSave save{c.date, 4, "C:\\MUDATA"};
    const JournalContents contents = readJournal(answers + journalSaveLine(save));
    EXPECT_EQ(contents.kind, JournalContents::Kind::answers);
    EXPECT_EQ(contents.save, c.read ? std::optional<JournalSave>(save) : std::nullopt);
  }
}

}  // namespace
}  // namespace musurvey
