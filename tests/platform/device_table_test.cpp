/*
 * Checks how the text of DEVICES turns into drive folders and printer targets. The tests lay text
 * over a fresh defaultDeviceTable(), either directly with applyDevicesText or from a scratch
 * directory with applyDevicesFile. Both return an empty optional when the text is accepted and the
 * message when it is not, so a false result means success. Refused input is checked twice over:
 * the message must match to the letter, and the table must still hold its defaults.
 */
#include "platform/device_table.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "support/host_files.h"
#include "support/program_run.h"

namespace musurvey {
namespace {

using Kind = PrinterTarget::Kind;

TEST(DeviceTableTest, DefaultsPutCInTheCurrentDirectoryAndTheFloppiesInItsFolders) {
  const DeviceTable table = defaultDeviceTable();
  EXPECT_EQ(table.drives, (std::map<char, std::string>{{'A', "A"}, {'B', "B"}, {'C', ""}}));
  for (int port = 0; port < 3; ++port) {
    EXPECT_EQ(table.printers[port].kind, Kind::system);
    // Ports count from 0 in the array and in the device name alike: LPT1 is printers[0] and
    // defaults to /dev/lp0.
    EXPECT_EQ(table.printers[port].path, "/dev/lp" + std::to_string(port));
  }
}

TEST(DeviceTableTest, LinesOverrideDrivesAndPrinters) {
  DeviceTable table = defaultDeviceTable();
  // The lines mix what must not matter: CRLF and LF ends, a comment, an empty line, blanks or a
  // tab around the target, and names in either case. So "  a:\t/media/usbstick  \r\n" must set
  // drive A to exactly "/media/usbstick".
  const auto problem = applyDevicesText(table,
                                        "# the office machine\r\n"
                                        "\n"
                                        "  a:\t/media/usbstick  \r\n"
                                        "D: data/d\n"
                                        "lpt1: printed.txt\n"
                                        "LPT2: /dev/usb/lp0\n"
                                        "LPT3: |  lp -d   office\n");
  // The message is streamed only when the assertion fails, so an empty optional is never
  // dereferenced here.
  ASSERT_FALSE(problem) << *problem;
  EXPECT_EQ(table.drives['A'], "/media/usbstick");
  // B and C are not named in the text and keep their defaults: lines add to the table, they don't
  // replace it.
  EXPECT_EQ(table.drives['B'], "B");
  EXPECT_EQ(table.drives['C'], "");
  EXPECT_EQ(table.drives['D'], "data/d");
  // The form of the target picks the kind: a plain name is a file, a path under /dev a device, and
  // text after '|' a command.
  EXPECT_EQ(table.printers[0].kind, Kind::file);
  EXPECT_EQ(table.printers[0].path, "printed.txt");
  EXPECT_EQ(table.printers[1].kind, Kind::device);
  EXPECT_EQ(table.printers[1].path, "/dev/usb/lp0");
  EXPECT_EQ(table.printers[2].kind, Kind::command);
  // The command is split at runs of blanks, so the three spaces before "office" yield no empty
  // argument.
  EXPECT_EQ(table.printers[2].command, (std::vector<std::string>{"lp", "-d", "office"}));
}

// A CUPS queue by its name, or the CUPS default destination, as a raw job of the CUPS client.
TEST(DeviceTableTest, CupsNamesAQueueOrTheDefaultDestination) {
  using Command = std::vector<std::string>;
  DeviceTable table = defaultDeviceTable();
  // "LPT2:cups" shows that no blank is needed after the colon, and "./cups" how a file of that
  // name is still reached.
  const auto problem = applyDevicesText(table,
                                        "LPT1: cups Office_2.floor-B\n"
                                        "LPT2:cups\n"
                                        "LPT3: ./cups\n");
  ASSERT_FALSE(problem) << *problem;
  EXPECT_EQ(table.printers[0].kind, Kind::command);
  EXPECT_EQ(table.printers[0].command, (Command{"lp", "-d", "Office_2.floor-B", "-o", "raw"}));
  EXPECT_EQ(table.printers[1].kind, Kind::command);
  // Without a queue name "-d" is left out altogether, which makes lp use its default destination.
  EXPECT_EQ(table.printers[1].command, (Command{"lp", "-o", "raw"}));
  EXPECT_EQ(table.printers[2].kind, Kind::file);
  EXPECT_EQ(table.printers[2].path, "./cups");
}

// A text that must be refused, with the whole message expected for it.
struct MalformedCase {
  const char* text;
  const char* message;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of MalformedCase. Printing the text as a std::string escapes its line ends and control bytes;
// without the overload a failed case would be shown as the raw bytes of two pointers.
void PrintTo(const MalformedCase& c, std::ostream* out) {
  *out << ::testing::PrintToString(std::string(c.text));
}

class MalformedDevicesLineTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedDevicesLineTest, NamesTheLineAndLeavesTheTableAsItWas) {
  DeviceTable table = defaultDeviceTable();
  const auto problem = applyDevicesText(table, GetParam().text);
  // Ends the test here if the text was accepted, before the next line dereferences the result.
  ASSERT_TRUE(problem);
  EXPECT_EQ(*problem, GetParam().message);
  EXPECT_EQ(table.drives, defaultDeviceTable().drives);
  EXPECT_EQ(table.printers[0].path, "/dev/lp0");
}

INSTANTIATE_TEST_SUITE_P(
    Lines, MalformedDevicesLineTest,
    ::testing::Values(
        MalformedCase{"LPT1: out.txt\nA /media/stick\n",
                      "DEVICES line 2: \"A /media/stick\": expected NAME: TARGET"},
        MalformedCase{"# ok\nLPT4: /dev/lp3",
                      "DEVICES line 2: \"LPT4: /dev/lp3\": the name must be a drive letter A: to "
                      "Z: or LPT1: to LPT3:"},
        MalformedCase{"AB: /x",
                      "DEVICES line 1: \"AB: /x\": the name must be a drive letter A: "
                      "to Z: or LPT1: to LPT3:"},
        MalformedCase{"\n\nB:   \n", "DEVICES line 3: \"B:   \": the target is missing"},
        MalformedCase{"LPT2: |  ",
                      "DEVICES line 1: \"LPT2: |  \": the command after '|' is "
                      "missing"},
        MalformedCase{"A: one\na: two", "DEVICES line 2: \"a: two\": named a second time"},
        MalformedCase{"LPT1: cups office east",
                      "DEVICES line 1: \"LPT1: cups office east\": a CUPS queue name is one word"},
        MalformedCase{"LPT1: cups office@server",
                      "DEVICES line 1: \"LPT1: cups office@server\": a CUPS queue name holds no "
                      "/ \\ ' \" ? # @ or control character"},
        MalformedCase{"LPT1: cups ../office",
                      "DEVICES line 1: \"LPT1: cups ../office\": a CUPS queue name holds no "
                      "/ \\ ' \" ? # @ or control character"},
        // Control bytes of the file never reach the terminal.
        MalformedCase{"\x1b[2J: x",
                      "DEVICES line 1: \"?[2J: x\": the name must be a drive "
                      "letter A: to Z: or LPT1: to LPT3:"}));

TEST(DevicesFileTest, IsOptionalAndAppliedWhenPresent) {
  testing::ScratchDirectory scratch;
  DeviceTable table = defaultDeviceTable();
  // The scratch directory holds no DEVICES yet, which is no problem and changes nothing.
  EXPECT_FALSE(applyDevicesFile(table, scratch.path()));
  EXPECT_EQ(table.drives, defaultDeviceTable().drives);

  testing::writeHostFile(scratch.path() / "DEVICES", "B: /mnt/b\n");
  EXPECT_FALSE(applyDevicesFile(table, scratch.path()));
  EXPECT_EQ(table.drives['B'], "/mnt/b");

  // The same line without its colon: the message of the text parser must come through the file
  // reader unchanged.
  testing::writeHostFile(scratch.path() / "DEVICES", "B /mnt/b\n");
  const auto problem = applyDevicesFile(table, scratch.path());
  ASSERT_TRUE(problem);
  EXPECT_EQ(*problem, "DEVICES line 1: \"B /mnt/b\": expected NAME: TARGET");
}

// A DEVICES that is no regular file, or one far larger than a table, stops the start with a
// message: a FIFO once hung the program before its first screen, a link to /dev/zero grew its
// memory until it failed.
TEST(DevicesFileTest, AFileThatIsNoTableIsReported) {
  const std::string notRegular = "DEVICES: is not a regular file (a directory, a pipe or a device)";
  // Each case puts something under the name DEVICES with `make`; `what` only labels a failure.
  const struct {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
    std::string problem;
  } cases[] = {
      {"a directory", [](const auto& p) { std::filesystem::create_directory(p); }, notRegular},
      {"a FIFO", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, notRegular},
      {"a link to /dev/zero",
       [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); }, notRegular},
      {"a sparse file of 1 GB",
       [](const auto& p) {
         // The file starts with a good line and is then stretched to 1 << 30 = 1073741824 bytes,
         // so size alone is the reason to refuse it. If that first line were applied all the same,
         // the drives compared below would differ in B.
         testing::writeHostFile(p, "B: /mnt/b\n");
         std::filesystem::resize_file(p, 1ull << 30);
       },
       "DEVICES: is larger than 65536 bytes"},
  };
  // Every case makes the same name, so each needs a directory of its own.
  for (const auto& c : cases) {
    testing::ScratchDirectory scratch;
    c.make(scratch.path() / "DEVICES");
    DeviceTable table = defaultDeviceTable();
    const auto problem = applyDevicesFile(table, scratch.path());
    ASSERT_TRUE(problem) << c.what;
    EXPECT_EQ(*problem, c.problem) << c.what;
    EXPECT_EQ(table.drives, defaultDeviceTable().drives) << c.what;
  }
}

}  // namespace
}  // namespace musurvey
