#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

// Statement numbers: the fixed number of every step that can fail. The fatal-error report shows
// the number of the step that failed, so these numbers are part of what operators report to
// support and must never be renumbered. The table also keeps the numbers that the program's
// description gives to steps that run without the trap here, because they cannot fail or are
// part of another step; they document the order of the steps.
//
// The ranges below stand in the order of their numbers. A new step takes a number from a free
// range: 4320 to 5270, 9060 to 9090, 9400 to 9490, and from 9660 on. No two steps share a number:
// the end of this file checks it, and a new number is listed there too.
namespace musurvey::stmt {

// Start-up, configuration file, setup and confirmation screens: 10 to 1510.
inline constexpr int openHeaderForReading = 310;
inline constexpr int readConfiguredFlag = 350;
inline constexpr int readSettingsLines = 360;
inline constexpr int closeUnconfiguredHeader = 370;  // cannot fail here: runs without the trap
inline constexpr int openHeaderForWriting = 1430;
inline constexpr int writeHeaderFirstLine = 1440;  // 1440 to 1500, one per line
inline constexpr int closeHeaderAfterWriting = 1510;

// Test identification, level selection, run layout choice, start of each run: 1520 to 2590.
inline constexpr int enterIdentification = 1520;  // the runway screen
inline constexpr int noteScreen = 1580;
inline constexpr int speedScreen = 1640;
inline constexpr int startDistanceScreen = 1800;
inline constexpr int testTypeScreen = 1900;

// Reading entry: 2600 to 2980.
inline constexpr int askReading = 2640;
inline constexpr int endMarker = 2700;

// Re-entry question, evaluation screens, averaging: 2990 to 4310.
inline constexpr int askReentry = 2990;
inline constexpr int locationQuestion = 3040;
inline constexpr int evaluationHeading = 3510;

// Free: 4320 to 5270.

// Review and correction: 5280 to 5720.
inline constexpr int reviewRun = 5280;  // the accept question
inline constexpr int reviewPointNumber = 5360;
inline constexpr int reviewHeading = 5600;

// Reading entry screen: 5730 to 5880.
inline constexpr int showEntryHeading = 5730;
inline constexpr int showPointRow = 5800;

// Run layout: 5890 to 6490.
inline constexpr int enterRunLayout = 5890;  // the layout screen's texts
inline constexpr int runLayoutDistance = 5960;
inline constexpr int runLayoutLimit = 6200;

// Destination screen: 6500 to 6720.
inline constexpr int destinationClear = 6580;
inline constexpr int destinationAsk = 6670;
inline constexpr int destinationPrint = 6690;
inline constexpr int destinationDisk = 6700;
inline constexpr int destinationDoneClear = 6710;
inline constexpr int destinationDoneCursor = 6720;

// Credits, 6730 to 6830: no step of them runs under the trap.

// Printer output: 6840 to 7320, the printer report's steps (printerReport) among them.
inline constexpr int openPrinter = 6870;
inline constexpr int printerWidth = 6880;
inline constexpr int closePrinter = 7310;

// The steps of the report, once for each variant; 0 where the variant has no such step.
struct ReportStatements {
  int leadingLine;
  int date;
  int afterDate;
  int airport;
  int afterAirport;
  int runway;
  int afterRunway;
  int beforeDevice;
  int device;
  int afterDevice;
  int speed;
  int afterSpeed;
  int note;
  int afterNote;
  int distanceFrom;
  int threshold;
  int thresholdEnd;
  int singleRunHeading;
  int labelLead;
  int label;  // once per run
  int headingEnds[3];
  int rowTab;
  int rowDistances;
  int rowReading;  // once per run
  int rowEnd;
  int rowReturn;
  int legend[4];
  int formFeed;
};

inline constexpr ReportStatements printerReport{
    .leadingLine = 6890,
    .date = 6900,
    .afterDate = 6910,
    .airport = 6930,
    .afterAirport = 6940,
    .runway = 6950,
    .afterRunway = 6960,
    .beforeDevice = 6970,
    .device = 6990,
    .afterDevice = 7000,
    .speed = 7010,
    .afterSpeed = 7020,
    .note = 7030,
    .afterNote = 7040,
    .distanceFrom = 7050,
    .threshold = 7060,
    .thresholdEnd = 7070,
    .singleRunHeading = 7080,
    .labelLead = 7090,
    .label = 7120,
    .headingEnds = {7140, 7150, 7160},
    .rowTab = 7180,
    .rowDistances = 7190,
    .rowReading = 7210,
    .rowEnd = 7230,
    .rowReturn = 7240,
    .legend = {7260, 7270, 7280, 7290},
    .formFeed = 7300,
};

// Disk output: 7330 to 8090, the disk report's steps (diskReport) among them.
inline constexpr int floppyTest = 7360;
inline constexpr int floppyClear = 7370;
inline constexpr int floppyAsk = 7420;
inline constexpr int probeTest = 7460;
inline constexpr int probeOpen = 7470;
inline constexpr int probeClose = 7480;
inline constexpr int probeDelete = 7490;
inline constexpr int counterName = 7530;  // a read step names its file: no step of its own
inline constexpr int counterOpenForReading = 7540;
inline constexpr int counterRead = 7550;
inline constexpr int counterClose = 7560;
inline constexpr int sequenceText = 7570;
inline constexpr int reportFileName = 7590;
inline constexpr int counterAdvance = 7600;
inline constexpr int counterOpenForWriting = 7610;
inline constexpr int counterWrite = 7620;
inline constexpr int counterCloseAfterWriting = 7630;
inline constexpr int reportFileOpen = 7670;

inline constexpr ReportStatements diskReport{
    .leadingLine = 0,
    .date = 7680,
    .afterDate = 7690,
    .airport = 7710,
    .afterAirport = 7720,
    .runway = 7730,
    .afterRunway = 7740,
    .beforeDevice = 7750,
    .device = 7770,
    .afterDevice = 7780,
    .speed = 7790,
    .afterSpeed = 7800,
    .note = 7810,
    .afterNote = 7820,
    .distanceFrom = 7830,
    .threshold = 7840,
    .thresholdEnd = 7850,
    .singleRunHeading = 7860,
    .labelLead = 7880,
    .label = 7900,
    .headingEnds = {7920, 7930, 7940},
    .rowTab = 7960,
    .rowDistances = 7970,
    .rowReading = 7990,
    .rowEnd = 8010,
    .rowReturn = 8020,
    .legend = {8040, 8050, 8060, 8070},
    .formFeed = 0,
};

inline constexpr int reportFileClose = 8080;

// Closing question and reset for the next data set, 8100 to 8430: no step of them runs under the
// trap.

// The error trap: 8440 to 8770.
inline constexpr int trapPrinterNotOnLine = 8470;
inline constexpr int trapPrinterOutOfPaper = 8480;
inline constexpr int trapDiskNotReady = 8490;
inline constexpr int trapDiskWriteProtected = 8500;
inline constexpr int trapGoOn = 8530;
inline constexpr int trapPathReentry = 8540;
inline constexpr int trapFatalReport = 8550;
inline constexpr int trapPrinterPrompt = 8640;
inline constexpr int trapDiskPrompt = 8670;
inline constexpr int trapCreateMissingFile = 8700;
inline constexpr int trapWriteMissingFile = 8710;
inline constexpr int trapCloseMissingFile = 8720;
inline constexpr int trapCloseAllFiles = 8740;
inline constexpr int trapDeleteShortFile = 8750;

// Path screen, directory creation, counter file name: 8780 to 8990.
inline constexpr int createDataDirectory = 8940;

// Path re-entry screen, 9000 to 9050: no step of them runs under the trap.

// Free: 9060 to 9090.

// The survey file beside the disk report: 9100 to 9190.
inline constexpr int surveyFileOpen = 9100;
inline constexpr int surveyFileWrite = 9110;
inline constexpr int surveyFileClose = 9120;
inline constexpr int surveyDataDirectory = 9130;  // the data directory, after a path re-entry

// The survey document (PDF) beside the report file: 9200 to 9290.
// The report's lines and the profile drawn: no longer a step that can fail (a document that
// cannot be drawn is left out of the save), kept so that its number goes to no other step.
inline constexpr int drawSurveyDocument = 9200;
inline constexpr int surveyDocumentOpen = 9210;
inline constexpr int surveyDocumentWrite = 9220;
inline constexpr int surveyDocumentClose = 9230;

// The data set journal and the resume of an unfinished data set: 9300 to 9390.
// The journal's own file steps never go through the trap (app/data_set_journal.h): only its
// screens have numbers.
inline constexpr int resumeScreen = 9310;
inline constexpr int askResume = 9320;
inline constexpr int unreadableJournalNotice = 9390;

// Free: 9400 to 9490.

// Steps added after the original numbering: 9500 to 9590.
inline constexpr int saveDataDirectory = 9500;  // the data directory, made again for each save
// The counter advanced again past a report put under a later name than it gave.
inline constexpr int counterOpenAgain = 9510;
inline constexpr int counterReadAgain = 9520;
inline constexpr int counterOpenForWritingAgain = 9530;
inline constexpr int counterWriteAgain = 9540;
inline constexpr int counterCloseAgain = 9550;
// A resumed save that had recorded its report: that report read, the files beside it looked for.
inline constexpr int findRecordedReport = 9570;
inline constexpr int findFilesBesideRecordedReport = 9580;

// Steps added while the integrated program was tried: 9600 to 9650.
inline constexpr int surveyDocumentDataDirectory = 9600;  // after a path re-entry at the document

// Free: from 9660 on.

namespace check {

// Every number above, the report's steps of both variants among them (0, no step, left out).
constexpr auto reportNumbers(const ReportStatements& n) {
  return std::array{n.leadingLine,    n.date,           n.afterDate,
                    n.airport,        n.afterAirport,   n.runway,
                    n.afterRunway,    n.beforeDevice,   n.device,
                    n.afterDevice,    n.speed,          n.afterSpeed,
                    n.note,           n.afterNote,      n.distanceFrom,
                    n.threshold,      n.thresholdEnd,   n.singleRunHeading,
                    n.labelLead,      n.label,          n.headingEnds[0],
                    n.headingEnds[1], n.headingEnds[2], n.rowTab,
                    n.rowDistances,   n.rowReading,     n.rowEnd,
                    n.rowReturn,      n.legend[0],      n.legend[1],
                    n.legend[2],      n.legend[3],      n.formFeed};
}

inline constexpr int namedNumbers[] = {
    openHeaderForReading,
    readConfiguredFlag,
    readSettingsLines,
    closeUnconfiguredHeader,
    openHeaderForWriting,
    writeHeaderFirstLine,
    closeHeaderAfterWriting,
    enterIdentification,
    noteScreen,
    speedScreen,
    startDistanceScreen,
    testTypeScreen,
    askReading,
    endMarker,
    askReentry,
    locationQuestion,
    evaluationHeading,
    reviewRun,
    reviewPointNumber,
    reviewHeading,
    showEntryHeading,
    showPointRow,
    enterRunLayout,
    runLayoutDistance,
    runLayoutLimit,
    destinationClear,
    destinationAsk,
    destinationPrint,
    destinationDisk,
    destinationDoneClear,
    destinationDoneCursor,
    openPrinter,
    printerWidth,
    closePrinter,
    floppyTest,
    floppyClear,
    floppyAsk,
    probeTest,
    probeOpen,
    probeClose,
    probeDelete,
    counterName,
    counterOpenForReading,
    counterRead,
    counterClose,
    sequenceText,
    reportFileName,
    counterAdvance,
    counterOpenForWriting,
    counterWrite,
    counterCloseAfterWriting,
    reportFileOpen,
    reportFileClose,
    trapPrinterNotOnLine,
    trapPrinterOutOfPaper,
    trapDiskNotReady,
    trapDiskWriteProtected,
    trapGoOn,
    trapPathReentry,
    trapFatalReport,
    trapPrinterPrompt,
    trapDiskPrompt,
    trapCreateMissingFile,
    trapWriteMissingFile,
    trapCloseMissingFile,
    trapCloseAllFiles,
    trapDeleteShortFile,
    createDataDirectory,
    surveyFileOpen,
    surveyFileWrite,
    surveyFileClose,
    surveyDataDirectory,
    drawSurveyDocument,
    surveyDocumentOpen,
    surveyDocumentWrite,
    surveyDocumentClose,
    resumeScreen,
    askResume,
    unreadableJournalNotice,
    saveDataDirectory,
    counterOpenAgain,
    counterReadAgain,
    counterOpenForWritingAgain,
    counterWriteAgain,
    counterCloseAgain,
    findRecordedReport,
    findFilesBesideRecordedReport,
    surveyDocumentDataDirectory,
};

constexpr bool noNumberTwice() {
  constexpr auto printer = reportNumbers(printerReport);
  constexpr auto disk = reportNumbers(diskReport);
  std::array<int, std::size(namedNumbers) + printer.size() + disk.size()> all{};
  std::size_t count = 0;
  for (int number : namedNumbers) all[count++] = number;
  for (int number : printer) {
    if (number != 0) all[count++] = number;
  }
  for (int number : disk) {
    if (number != 0) all[count++] = number;
  }
  std::sort(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(count));
  return std::adjacent_find(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(count)) ==
         all.begin() + static_cast<std::ptrdiff_t>(count);
}

static_assert(noNumberTwice(), "two steps have one statement number");

}  // namespace check

}  // namespace musurvey::stmt
