// The faults of the one fake of the host. What it does when nothing fails is the contract that
// it shares with HostDevices (tests/platform/devices_contract_test.cpp).
#include "support/memory_devices.h"

#include <gtest/gtest.h>

#include <functional>

#include "errors/error_numbers.h"
#include "support/raised_number.h"
#include "text/output_channel.h"

namespace musurvey {
namespace {

using testing::DeviceCall;
using testing::DeviceFault;
using testing::MemoryDevices;
using testing::raisedNumber;
using Op = testing::DeviceOperation;

// The ten rows share one MemoryDevices, so the checks after the loop see what all the rows left
// behind. Each row runs twice: first with a fault waiting for its operation, then with none.
TEST(MemoryDevicesFaults, FailEachOperationAsToldThenPassThrough) {
  struct Case {
    Op operation;
    std::function<void(Devices&)> run;
  };
  // Some rows need other operations to reach their own, such as an open before the write. The
  // fault matches only the operation it names, so that open passes.
  const Case cases[] = {
      {Op::openForReading, [](Devices& d) { d.openForReading("HEADER", 4096); }},
      {Op::openForWriting, [](Devices& d) { d.closeFile(d.openForWriting("NEW")); }},
      {Op::write, [](Devices& d) { writeText(d.openForWriting("NEW"), "X"); }},
      {Op::closeFile, [](Devices& d) { d.closeFile(d.openForWriting("NEW")); }},
      {Op::createDirectory, [](Devices& d) { d.createDirectory("C:\\MUDATA"); }},
      {Op::openPrinter, [](Devices& d) { d.openPrinter("lpt1:"); }},
      {Op::printerSend, [](Devices& d) { d.openPrinter("lpt1:").send("X"); }},
      {Op::closePrinter, [](Devices& d) { d.closePrinter(); }},
      {Op::deleteFile, [](Devices& d) { d.deleteFile("HEADER"); }},
      {Op::extendFile, [](Devices& d) { d.extendFile("DATASET.JNL", 0, "X"); }},
  };
  MemoryDevices devices;
  // The first row reads this file and the deleteFile row removes it, which the count of 0 below
  // confirms.
  devices.files["HEADER"] = "0\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(operationName(c.operation));
    devices.failNext({c.operation, errnum::diskNotReady});
    EXPECT_EQ(raisedNumber([&] { c.run(devices); }), 71);
    // The write row leaves NEW open, and so does a close that failed. Both are closed here before
    // the same row opens NEW again.
    devices.closeAllFiles();
    EXPECT_EQ(raisedNumber([&] { c.run(devices); }), 0);
    devices.closeAllFiles();
  }
  // One failure for each row: the second passes add none, because a fault told without `times` is
  // used up by its first hit.
  EXPECT_EQ(devices.failuresRaised(), 10);
  // The send was called twice but printed once, so the failed call left nothing on the paper.
  EXPECT_EQ(devices.printed, "X");
  EXPECT_EQ(devices.files.count("NEW"), 1u);
  EXPECT_EQ(devices.directories.count("C:\\MUDATA"), 1u);
  EXPECT_EQ(devices.files.count("HEADER"), 0u);
  // No row before created this file: extending from offset 0 is enough to make it.
  EXPECT_EQ(devices.files["DATASET.JNL"], "X");
}

TEST(MemoryDevicesFaults, MatchNamesCountTimesAndLetCallsThroughFirst) {
  MemoryDevices devices;
  // Two writes pass, then three fail with 61, then writing goes on.
  devices.failNext({.operation = Op::write,
                    .errorNumber = errnum::diskFull,
                    .nameContains = "12219301.",
                    .after = 2,
                    .times = 3});
  // Both faults wait side by side and count their own calls. Without `after`, this one hits from
  // the first match on, so opens 1 and 2 raise 70 and open 3 passes.
  devices.failNext({.operation = Op::openForWriting,
                    .errorNumber = errnum::permissionDenied,
                    .nameContains = "PROTECT.TST",
                    .times = 2});
  EXPECT_EQ(raisedNumber([&] { devices.openForWriting("A:PROTECT.TST"); }), 70);
  EXPECT_EQ(raisedNumber([&] { devices.openForWriting("A:PROTECT.TST"); }), 70);
  devices.closeFile(devices.openForWriting("A:PROTECT.TST"));

  // The name holds "12219300.", not "12219301.", so the writes to this file do not use up the two
  // that the first fault lets through. Otherwise the failures below would start earlier.
  OutputFile& counter = devices.openForWriting("A:\\12219300.");  // no fault names it
  writeText(counter, " 2 ", LineEnd::yes);
  devices.closeFile(counter);

  OutputFile& report = devices.openForWriting("A:\\12219301.09L");
  std::vector<int> numbers;
  // Each put is one write: A and B pass, C, D and E raise 61, and F passes. A refused character is
  // lost and not kept for later, hence "ABF" in the file.
  for (char c : std::string("ABCDEF")) numbers.push_back(raisedNumber([&] { report.put(c); }));
  devices.closeFile(report);
  EXPECT_EQ(numbers, (std::vector<int>{0, 0, 61, 61, 61, 0}));
  EXPECT_EQ(devices.files["A:\\12219301.09L"], "ABF");
  EXPECT_EQ(devices.files["A:\\12219300."], " 2 \r\n");
  // Calls are counted whether they fail or not: two refused opens and one that passed make 3, and
  // 2 + 3 + 1 writes make 6.
  EXPECT_EQ(devices.callsOf(Op::openForWriting, "A:PROTECT.TST"), 3);
  EXPECT_EQ(devices.callsOf(Op::write, "A:\\12219301.09L"), 6);
}

TEST(MemoryDevicesFaults, EveryTimeLastsUntilCleared) {
  MemoryDevices devices;
  devices.failNext({.operation = Op::openPrinter,
                    .errorNumber = errnum::deviceFault,
                    .times = DeviceFault::everyTime});
  // Five tries in a row show that the fault does not wear off as a counted one would.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(raisedNumber([&] { devices.openPrinter("lpt2:"); }), 25);
  // Without this the next openPrinter would raise 25 as well.
  devices.clearFaults();
  devices.openPrinter("lpt2:");
  EXPECT_TRUE(devices.printerIsOpen());
}

// A byte fault hits the write or send that would carry that byte, and keeps none of it.
TEST(MemoryDevicesFaults, AByteFaultHitsTheCallThatReachesTheByte) {
  MemoryDevices devices;
  // Bytes are counted from 0, so "ABC" fills bytes 0 to 2 and stays below the fault.
  devices.failNext({.operation = Op::write, .errorNumber = errnum::diskFull, .fromByte = 4});
  OutputFile& file = devices.openForWriting("REPORT");
  writeText(file, "ABC");
  EXPECT_EQ(raisedNumber([&] { writeText(file, "DEF"); }), 61);  // bytes 3 to 5
  // Columns count from 1, so 4 means that three characters stand on the line. D is not among them,
  // although its byte 3 comes before the faulty one.
  EXPECT_EQ(file.column(), 4);
  // The fault is spent, so the same text can be written again and follows "ABC" without a gap or a
  // repeated letter.
  writeText(file, "DEF", LineEnd::yes);
  devices.closeFile(file);
  EXPECT_EQ(devices.files["REPORT"], "ABCDEF\r\n");

  devices.failNext(
      {.operation = Op::printerSend, .errorNumber = errnum::outOfPaper, .times = 2, .fromByte = 2});
  // "AB" takes bytes 0 and 1. C would be byte 2 and is refused twice, as `times` says; the third
  // try prints it.
  PrinterPort& printer = devices.openPrinter("LPT1:");
  printer.send("AB");
  EXPECT_EQ(raisedNumber([&] { printer.send("C"); }), 27);
  EXPECT_EQ(raisedNumber([&] { printer.send("C"); }), 27);
  printer.send("C");
  EXPECT_EQ(devices.printed, "ABC");
}

TEST(MemoryDevicesFaults, AFailedCloseLeavesTheFileOpenForTheRepeat) {
  MemoryDevices devices;
  OutputFile& file = devices.openForWriting("HEADER");
  writeText(file, "0", LineEnd::yes);
  devices.failNext({Op::closeFile, errnum::deviceIoError});
  EXPECT_EQ(raisedNumber([&] { devices.closeFile(file); }), 57);
  // A file appears in `files` only once its close succeeds, so a test can tell a finished file
  // from one still open.
  EXPECT_EQ(devices.files.count("HEADER"), 0u);
  devices.closeFile(file);
  EXPECT_EQ(devices.files["HEADER"], "0\r\n");
  // The reference is used after the close, so the devices must keep the OutputFile object alive
  // and have it refuse the character with 52.
  EXPECT_EQ(raisedNumber([&] { file.put('X'); }), 52);  // closed now
}

TEST(MemoryDevicesFaults, CallsAreListedInOrderUnderTheirNames) {
  MemoryDevices devices;
  devices.files["HEADER"] = "0\r\n";
  devices.openForReading("HEADER", 4096);
  OutputFile& file = devices.openForWriting("HEADER");
  // This makes two write entries in the list below, one for the text and one for the line end.
  writeText(file, "1", LineEnd::yes);
  devices.closeFile(file);
  devices.createDirectory("C:\\MUDATA");
  devices.openPrinter("lpt3:").send("X");
  // closePrinter takes no name; its entry carries the one that openPrinter was given.
  devices.closePrinter();
  EXPECT_EQ(devices.calls(), (std::vector<DeviceCall>{{Op::openForReading, "HEADER"},
                                                      {Op::openForWriting, "HEADER"},
                                                      {Op::write, "HEADER"},
                                                      {Op::write, "HEADER"},
                                                      {Op::closeFile, "HEADER"},
                                                      {Op::createDirectory, "C:\\MUDATA"},
                                                      {Op::openPrinter, "lpt3:"},
                                                      {Op::printerSend, "lpt3:"},
                                                      {Op::closePrinter, "lpt3:"}}));
  EXPECT_EQ(devices.namesOf(Op::createDirectory), std::vector<std::string>{"C:\\MUDATA"});
}

}  // namespace
}  // namespace musurvey
