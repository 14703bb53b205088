#include "settings/configuration_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <cerrno>

#include "errors/error_numbers.h"
#include "errors/step_trap.h"
#include "platform/host_devices.h"
#include "support/host_call_faults.h"
#include "support/host_files.h"
#include "support/program_run.h"
#include "support/session_fixture.h"

namespace musurvey {
namespace {

using testing::SessionFixture;

struct StoredSettings {
  SessionSettings settings;
  std::string bytes;
};

std::vector<StoredSettings> storedCases() {
  return {
      {{false, "KENNEDY", "ML AVIATION MU-METER", 2, "C:\\MUDATA", 500, "1"},
       "1\r\nKENNEDY\r\nML AVIATION MU-METER\r\n 2 \r\nC:\\MUDATA\r\n 500 \r\n1\r\n"},
      // The device name with commas is read back whole and the later lines land in their fields.
      {{false, "GLASGOW", "FINDLAY, IRVINE, LTD. GRIPTESTER", 5, "A:", 250, "LPT2"},
       "1\r\nGLASGOW\r\nFINDLAY, IRVINE, LTD. GRIPTESTER\r\n 5 \r\nA:\r\n 250 \r\nLPT2\r\n"},
      {{false, "  O'HARE, \"CHICAGO\", IL", "TATRA FRICTION TESTER", 7, "C:\\MU DATA\\", 500, "3"},
       "1\r\n  O'HARE, \"CHICAGO\", IL\r\nTATRA FRICTION TESTER\r\n 7 \r\nC:\\MU DATA\\\r\n"
       " 500 \r\n3\r\n"},
  };
}

void expectSameSettings(const SessionSettings& read, const SessionSettings& written) {
  EXPECT_TRUE(read.configured);
  EXPECT_EQ(read.airportName, written.airportName);
  EXPECT_EQ(read.deviceName, written.deviceName);
  EXPECT_EQ(read.deviceNumber, written.deviceNumber);
  EXPECT_EQ(read.dataPath, written.dataPath);
  EXPECT_EQ(read.averagingInterval, written.averagingInterval);
  EXPECT_EQ(read.printerPort, written.printerPort);
}

TEST(SaveConfiguration, WritesTheSevenLinesThatReadBackTheSame) {
  for (const StoredSettings& c : storedCases()) {
    SessionFixture writer("");
    writer.session.settings = c.settings;
    saveConfiguration(writer.session);
    EXPECT_EQ(writer.devices.files["HEADER"], c.bytes) << c.settings.airportName;
    EXPECT_FALSE(writer.session.settings.configured);

    SessionFixture reader("");
    reader.devices.files["HEADER"] = c.bytes;
    EXPECT_TRUE(readConfiguration(reader.session)) << c.settings.airportName;
    expectSameSettings(reader.session.settings, c.settings);
  }
}

TEST(SaveConfiguration, LeavesTheFileUntouchedWhenTheSettingsCameFromIt) {
  SessionFixture s("");
  const std::string handMade = "1\r\nX\r\nY\r\n3\r\nA:\r\n250\r\nLPT1\r\nand a note\r\n";
  s.devices.files["HEADER"] = handMade;
  ASSERT_TRUE(readConfiguration(s.session));
  saveConfiguration(s.session);
  EXPECT_EQ(s.devices.files["HEADER"], handMade);
}

TEST(ReadConfiguration, HandMadeFileReadsLikeAWrittenOne) {
  SessionFixture s("");
  // Numbers without their blanks, a comma in the printer port (a text item ends there) and a
  // line after the seventh.
  s.devices.files["HEADER"] =
      "  1  \r\nAIRPORT\r\nOWN DEVICE\r\n8\r\nC:\\MUDATA\r\n250\r\nLPT1,2\r\nEXTRA\r\n";
  ASSERT_TRUE(readConfiguration(s.session));
  const SessionSettings& read = s.session.settings;
  EXPECT_TRUE(read.configured);
  EXPECT_EQ(read.airportName, "AIRPORT");
  EXPECT_EQ(read.deviceName, "OWN DEVICE");
  EXPECT_EQ(read.deviceNumber, 8);
  EXPECT_EQ(read.dataPath, "C:\\MUDATA");
  EXPECT_EQ(read.averagingInterval, 250);
  EXPECT_EQ(read.printerPort, "LPT1");
}

// A device the level table does not know gave levels 0 and reports without a flag, a huge
// interval distances past any number: such a file is not configured, and its values stay in the
// settings as the setup screens' current values.
TEST(ReadConfiguration, DeviceOrIntervalOutsideTheValidOnesIsNotConfigured) {
  const struct {
    const char* device;
    const char* interval;
    float deviceNumber;
    float averagingInterval;
  } cases[] = {{" 9 ", " 500 ", 9, 500},      {" 0 ", " 500 ", 0, 500},
               {" 2.5 ", " 500 ", 2.5f, 500}, {"-1", " 250 ", -1, 250},
               {" 2 ", " 300 ", 2, 300},      {" 2 ", " 1E+38 ", 2, 1e38f},
               {" 2 ", " 0 ", 2, 0},          {" 1E+30 ", " 250.5 ", 1e30f, 250.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.device) + "/" + c.interval);
    SessionFixture s("");
    const std::string bytes = std::string("1\r\nKENNEDY\r\nOWN DEVICE\r\n") + c.device +
                              "\r\nC:\\MUDATA\r\n" + c.interval + "\r\n1\r\n";
    s.devices.files["HEADER"] = bytes;
    EXPECT_FALSE(readConfiguration(s.session));
    const SessionSettings& read = s.session.settings;
    EXPECT_FALSE(read.configured);
    EXPECT_EQ(read.airportName, "KENNEDY");
    EXPECT_EQ(read.deviceNumber, c.deviceNumber);
    EXPECT_EQ(read.averagingInterval, c.averagingInterval);
    EXPECT_EQ(read.printerPort, "1");
    EXPECT_EQ(s.devices.files["HEADER"], bytes);
  }
}

// A control byte in a text of the file (no typed answer holds one) would act on the screen and
// the printer: such a file is not configured either, and the setup screens offer its values.
// Code page 437's letters of 128 and above are texts like any other.
TEST(ReadConfiguration, AControlByteInATextIsNotConfigured) {
  const struct {
    const char* airport;
    const char* device;
    const char* path;
    const char* port;
    bool configured;
  } cases[] = {
      {"KEN\x1b[2JNEDY", "OWN DEVICE", "C:\\MUDATA", "1", false},
      {"KENNEDY",
       "OWN\x07"
       "DEVICE",
       "C:\\MUDATA", "1", false},
      {"KENNEDY", "OWN DEVICE",
       "C:\\MU\x01"
       "DATA",
       "1", false},
      {"KENNEDY", "OWN DEVICE", "C:\\MUDATA", "1\x7f", false},
      {"KENNEDY\tINTL", "OWN DEVICE", "C:\\MUDATA", "1", false},
      {"\x80\x9f\xff", "OWN DEVICE", "C:\\MUDATA", "1", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.airport) + "/" + c.device + "/" + c.path + "/" + c.port);
    SessionFixture s("");
    const std::string bytes = std::string("1\r\n") + c.airport + "\r\n" + c.device + "\r\n 2 \r\n" +
                              c.path + "\r\n 500 \r\n" + c.port + "\r\n";
    s.devices.files["HEADER"] = bytes;
    EXPECT_EQ(readConfiguration(s.session), c.configured);
    const SessionSettings& read = s.session.settings;
    EXPECT_EQ(read.configured, c.configured);
    EXPECT_EQ(read.airportName, c.airport);
    EXPECT_EQ(read.deviceName, c.device);
    EXPECT_EQ(read.dataPath, c.path);
    EXPECT_EQ(read.printerPort, c.port);
    EXPECT_EQ(s.devices.files["HEADER"], bytes);
  }
}

TEST(ReadConfiguration, AnyFirstLineButOneIsAnEmptyConfiguration) {
  for (const std::string bytes : {"0\r\n", "\r\n", "2\r\nA\r\n", "YES\r\n", "0,1\r\n", "11\r\n"}) {
    SessionFixture s("");
    s.devices.files["HEADER"] = bytes;
    s.session.settings.airportName = "KEPT";
    s.session.settings.deviceNumber = 4;
    EXPECT_FALSE(readConfiguration(s.session)) << bytes;
    EXPECT_FALSE(s.session.settings.configured) << bytes;
    EXPECT_EQ(s.session.settings.airportName, "KEPT") << bytes;
    EXPECT_EQ(s.session.settings.deviceNumber, 4) << bytes;
    EXPECT_EQ(s.devices.files["HEADER"], bytes);
  }
}

TEST(ReadConfiguration, MissingFileIsCreatedAsAnEmptyConfiguration) {
  SessionFixture s("");
  EXPECT_FALSE(readConfiguration(s.session));
  EXPECT_EQ(s.devices.files["HEADER"], "0\r\n");
  EXPECT_FALSE(s.session.settings.configured);
}

TEST(ReadConfiguration, ShortFileIsDeletedAndWhatWasReadStays) {
  struct Case {
    std::string bytes;
    std::string airportName;
    std::string deviceName;
    float deviceNumber;
    std::string dataPath;
  };
  const std::vector<Case> cases = {
      {"", "", "", 0, ""},
      {"1\r\n", "", "", 0, ""},
      {"1\r\nAIRPORT\r\nML AVIATION MU-METER\r\n 2 \r\n", "AIRPORT", "ML AVIATION MU-METER", 2, ""},
      {"1\r\nAIRPORT\r\nML AVIATION MU-METER\r\n 2 \r\nA:\r\n 50", "AIRPORT",
       "ML AVIATION MU-METER", 2, "A:"},
  };
  for (const Case& c : cases) {
    SessionFixture s("");
    s.devices.files["HEADER"] = c.bytes;
    EXPECT_THROW(readConfiguration(s.session), RestartSignal) << c.bytes;
    EXPECT_EQ(s.devices.files.count("HEADER"), 0u) << c.bytes;
    EXPECT_EQ(s.session.settings.airportName, c.airportName) << c.bytes;
    EXPECT_EQ(s.session.settings.deviceName, c.deviceName) << c.bytes;
    EXPECT_EQ(s.session.settings.deviceNumber, c.deviceNumber) << c.bytes;
    EXPECT_EQ(s.session.settings.dataPath, c.dataPath) << c.bytes;

    // The read made again after the restart finds no file and starts an empty configuration,
    // offering what it had read.
    EXPECT_FALSE(readConfiguration(s.session)) << c.bytes;
    EXPECT_EQ(s.devices.files["HEADER"], "0\r\n");
    EXPECT_EQ(s.session.settings.airportName, c.airportName) << c.bytes;
  }
}

}  // namespace
}  // namespace musurvey

namespace musurvey {
namespace {

// A HEADER that cannot be replaced: the trap goes on past the refused open, and the first
// line written then fails as a write to a file that is not open, on the fatal path.
TEST(SaveConfiguration, RefusedOpenEndsInBadFileNumberAtTheFirstLine) {
  testing::SessionFixture f;
  f.session.settings = {false, "KENNEDY", "ML AVIATION MU-METER", 2, "C:\\MUDATA", 500, "1"};
  f.devices.files["HEADER"] = "old";
  f.devices.failNext({testing::DeviceOperation::openForWriting, 75, "HEADER"});
  try {
    saveConfiguration(f.session);
    ADD_FAILURE() << "no fatal error";
  } catch (const FatalSignal& fatal) {
    EXPECT_EQ(fatal.errorNumber, 52);
    EXPECT_EQ(fatal.statement, 1440);
  }
  EXPECT_EQ(f.devices.files["HEADER"], "old");
}

// A line whose write fails halfway (a floppy taken out, a printer error number on a disk) is
// written again after the prompt: the file holds it once. On the host, where the bytes reach the
// disk at the close, the close is repeated after the prompt and writes them all once.
TEST(SaveConfiguration, ALineRepeatedAfterAFailureInItsMiddleStandsOnce) {
  const std::string expected =
      "1\r\nKENNEDY\r\nML AVIATION MU-METER\r\n 2 \r\nC:\\MUDATA\r\n 500 \r\n1\r\n";
  struct Case {
    int error;
    const char* at;  // the write fails at the first byte of this text
  };
  for (const Case& c :
       {Case{errnum::diskNotReady, "NNEDY"}, Case{errnum::diskNotReady, "\r\nML"},
        Case{errnum::permissionDenied, "VIATION"}, Case{errnum::deviceFault, "VIATION"}}) {
    testing::SessionFixture f("\n");
    f.session.settings = {false, "KENNEDY", "ML AVIATION MU-METER", 2, "C:\\MUDATA", 500, "1"};
    f.devices.failNext({.operation = testing::DeviceOperation::write,
                        .errorNumber = c.error,
                        .nameContains = "HEADER",
                        .fromByte = expected.find(c.at)});
    saveConfiguration(f.session);
    EXPECT_EQ(f.devices.failuresRaised(), 1);
    EXPECT_EQ(f.devices.files["HEADER"], expected) << c.error << " at " << c.at;
  }

  testing::ScratchDirectory scratch;
  HostDevices host(scratch.path(), defaultDeviceTable());
  testing::HostCallFaults faults;
  faults.fail(testing::HostCall::write, ENOMEDIUM);
  testing::SessionFixture f("\n");
  testing::ArmedSession armed(f.session.console, host, f.clock);
  Session& session = armed.session;
  session.settings = {false, "KENNEDY", "ML AVIATION MU-METER", 2, "C:\\MUDATA", 500, "1"};
  saveConfiguration(session);
  EXPECT_EQ(testing::readHostFile(scratch.path() / "HEADER"), expected);
  EXPECT_EQ(testing::namesIn(scratch.path()), std::vector<std::string>{"HEADER"});
}

}  // namespace
}  // namespace musurvey
