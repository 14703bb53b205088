#pragma once

// Statement numbers: the fixed number of every step that can fail. The fatal-error report shows
// the number of the step that failed, so these numbers are part of what operators report to
// support and must never be renumbered. The table also keeps the numbers that the program's
// description gives to steps that run without the trap here, because they cannot fail or are
// part of another step; they document the order of the steps.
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

// Printer output: 6840 to 7320.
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

inline constexpr ReportStatements printerReport{6890, 6900, 6910,
                                                6930, 6940, 6950,
                                                6960, 6970, 6990,
                                                7000, 7010, 7020,
                                                7030, 7040, 7050,
                                                7060, 7070, 7080,
                                                7090, 7120, {7140, 7150, 7160},
                                                7180, 7190, 7210,
                                                7230, 7240, {7260, 7270, 7280, 7290},
                                                7300};

inline constexpr ReportStatements diskReport{0,    7680, 7690,
                                             7710, 7720, 7730,
                                             7740, 7750, 7770,
                                             7780, 7790, 7800,
                                             7810, 7820, 7830,
                                             7840, 7850, 7860,
                                             7880, 7900, {7920, 7930, 7940},
                                             7960, 7970, 7990,
                                             8010, 8020, {8040, 8050, 8060, 8070},
                                             0};

// Disk output: 7330 to 8090.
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
inline constexpr int reportFileClose = 8080;

// The survey file beside the disk report: 9100 to 9190.
inline constexpr int surveyFileOpen = 9100;
inline constexpr int surveyFileWrite = 9110;
inline constexpr int surveyFileClose = 9120;
inline constexpr int surveyDataDirectory = 9130;  // the data directory, after a path re-entry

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

// The survey document (PDF) beside the report file: 9200 to 9290.
inline constexpr int drawSurveyDocument = 9200;  // the report's lines and the profile drawn
inline constexpr int surveyDocumentOpen = 9210;
inline constexpr int surveyDocumentWrite = 9220;
inline constexpr int surveyDocumentClose = 9230;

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

// The data set journal and the resume of an unfinished data set: 9300 to 9390.
// The journal's own file steps never go through the trap (app/data_set_journal.h): only its
// screens have numbers.
inline constexpr int resumeScreen = 9310;
inline constexpr int askResume = 9320;
inline constexpr int unreadableJournalNotice = 9390;

}  // namespace musurvey::stmt
