/*
 * Checks the wrapper that makes chosen device calls fail on demand and hands the others to the
 * Devices beneath it. A test arms a fault with failNext, calls through `devices`, and looks into
 * `memory` to see what got through. raisedNumber turns the outcome into a number, 0 when nothing
 * was raised.
 */
#include "platform/fault_injecting_devices.h"

#include <gtest/gtest.h>

#include "console/output_channel.h"
#include "errors/error_numbers.h"
#include "support/memory_devices.h"
#include "support/raised_number.h"

namespace musurvey {
namespace {

using testing::MemoryDevices;
using testing::raisedNumber;
using Op = DeviceOperation;

class FaultInjectingDevicesTest : public ::testing::Test {
 protected:
  // Declared before the wrapper, which is built on it and works on this same object.
  MemoryDevices memory;
  FaultInjectingDevices devices{memory};
};

TEST_F(FaultInjectingDevicesTest, FailsEachOperationAsToldThenPassesThrough) {
  struct Case {
    Op operation;
    std::function<void(Devices&)> run;
  };
  memory.files["HEADER"] = "0\r\n";
  // HEADER is read first and deleted last. Its failed deletion must leave it in place, or the
  // repeat would raise an error as well.
  const Case cases[] = {
      {Op::openForReading, [](Devices& d) { d.openForReading("HEADER"); }},
      {Op::openForWriting, [](Devices& d) { d.closeFile(d.openForWriting("NEW")); }},
      {Op::createDirectory, [](Devices& d) { d.createDirectory("C:\\MUDATA"); }},
      {Op::openPrinter, [](Devices& d) { d.openPrinter("lpt1:"); }},
      {Op::printerSend, [](Devices& d) { d.openPrinter("lpt1:").send("X"); }},
      {Op::closePrinter, [](Devices& d) { d.closePrinter(); }},
      {Op::deleteFile, [](Devices& d) { d.deleteFile("HEADER"); }},
  };
  for (const Case& c : cases) {
    devices.failNext(c.operation, errnum::diskNotReady);
    EXPECT_EQ(raisedNumber([&] { c.run(devices); }), 71);
    // The failed send leaves its printer open, and the repeat opens it again, so everything is
    // closed between the runs.
    devices.closeAllFiles();
    EXPECT_EQ(raisedNumber([&] { c.run(devices); }), 0);
    devices.closeAllFiles();
  }
  EXPECT_EQ(devices.failuresRaised(), 7);
  // One X from two runs: the send that failed never reached the printer.
  EXPECT_EQ(memory.printed, "X");
  EXPECT_EQ(memory.files.count("NEW"), 1u);
  EXPECT_TRUE(memory.directories["C:\\MUDATA"]);
}

TEST_F(FaultInjectingDevicesTest, MatchesNamesCountsTimesAndLetsCallsThroughFirst) {
  // Two writes pass, then three fail with 61, then writing goes on.
  devices.failNext(Op::write, errnum::diskFull, 3, "12219301.", 2);
  // The name given is matched as a part of the path, so this fault also applies to
  // "A:PROTECT.TST".
  devices.failNext(Op::openForWriting, errnum::permissionDenied, 2, "PROTECT.TST");
  EXPECT_EQ(raisedNumber([&] { devices.openForWriting("A:PROTECT.TST"); }), 70);
  EXPECT_EQ(raisedNumber([&] { devices.openForWriting("A:PROTECT.TST"); }), 70);
  devices.closeFile(devices.openForWriting("A:PROTECT.TST"));

  // These writes must not use up the two that the write fault lets through, or the report's first
  // bytes would fail.
  OutputFile& counter = devices.openForWriting("A:\\12219300.");  // no fault names it
  writeText(counter, " 2 ", LineEnd::yes);
  devices.closeFile(counter);

  OutputFile& report = devices.openForWriting("A:\\12219301.09L");
  std::vector<int> numbers;
  for (char c : std::string("ABCDEF")) numbers.push_back(raisedNumber([&] { report.put(c); }));
  devices.closeFile(report);
  // A and B pass, C, D and E fail with 61, and F passes, which leaves "ABF" in the file.
  EXPECT_EQ(numbers, (std::vector<int>{0, 0, 61, 61, 61, 0}));
  EXPECT_EQ(memory.files["A:\\12219301.09L"], "ABF");
  EXPECT_EQ(memory.files["A:\\12219300."], " 2 \r\n");
}

TEST_F(FaultInjectingDevicesTest, EveryTimeLastsUntilCleared) {
  // Without a count a fault fires once; kEveryTime keeps it armed until clearFaults.
  devices.failNext(Op::openPrinter, errnum::deviceFault, FaultInjectingDevices::kEveryTime);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(raisedNumber([&] { devices.openPrinter("lpt2:"); }), 25);
  devices.clearFaults();
  devices.openPrinter("lpt2:");
  EXPECT_TRUE(memory.printerOpen);
}

TEST_F(FaultInjectingDevicesTest, AFailedCloseLeavesTheFileOpenForTheRepeat) {
  OutputFile& file = devices.openForWriting("HEADER");
  writeText(file, "0", LineEnd::yes);
  // The fault strikes before the close reaches `memory`, so no HEADER appears, and the text
  // already written must survive for the second close.
  devices.failNext(Op::closeFile, errnum::deviceIoError);
  EXPECT_EQ(raisedNumber([&] { devices.closeFile(file); }), 57);
  EXPECT_EQ(memory.files.count("HEADER"), 0u);
  devices.closeFile(file);
  EXPECT_EQ(memory.files["HEADER"], "0\r\n");
  EXPECT_EQ(raisedNumber([&] { file.put('X'); }), 52);  // closed now
}

}  // namespace
}  // namespace musurvey
