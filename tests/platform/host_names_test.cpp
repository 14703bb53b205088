/*
 * Checks how a DOS name with an optional drive letter becomes a host path and the directory
 * holding it, or else an error number. The fixture's scratch directory stands for the current
 * directory, with folders for drives A, E and F but none for B. Each lookup goes through a
 * HostNames made anew from that directory and the device table.
 */
#include "platform/host_names.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/program_run.h"
#include "support/raised_number.h"

namespace musurvey {
namespace {

using testing::raisedNumber;

class HostNamesTest : public ::testing::Test {
 protected:
  HostNamesTest() {
    std::filesystem::create_directory(scratch.path() / "A");
    std::filesystem::create_directories(scratch.path() / "elsewhere" / "stick");
    std::filesystem::create_directories(scratch.path() / "data" / "f");
    table.drives['E'] = root() + "/elsewhere/stick";  // absolute
    table.drives['F'] = "data/f";                     // relative to the current directory
  }
  std::string root() const { return scratch.path().string(); }
  HostName place(const std::string& name, FileStep step = FileStep::reading) {
    return HostNames(root(), table).place(name, step);
  }

  testing::ScratchDirectory scratch;
  DeviceTable table = defaultDeviceTable();
};

TEST_F(HostNamesTest, PlacesNamesInTheirDrivesFolder) {
  struct Case {
    std::string name;
    std::string path;       // below the current directory
    std::string directory;  // likewise
  };
  // In c:/MuData//x.Y the drive letter matches in either case, both kinds of slash separate, the
  // doubled one counts once, and the rest keeps its case. A bare A: gives the drive's folder as
  // both path and directory.
  const Case cases[] = {
      {"HEADER", "/HEADER", ""},
      {"C:\\MUDATA", "/MUDATA", ""},
      {"C:\\MUDATA\\03079600.", "/MUDATA/03079600.", "/MUDATA"},
      {"c:/MuData//x.Y", "/MuData/x.Y", "/MuData"},
      {"\\MUDATA\\F", "/MUDATA/F", "/MUDATA"},
      {"A:", "/A", "/A"},
      {"A:PROTECT.TST", "/A/PROTECT.TST", "/A"},
      {"a:\\03079600.", "/A/03079600.", "/A"},
      {"C:.\\X", "/X", ""},
      {"1:X", "/1:X", ""},  // no letter before the colon: a plain name
      {"E:\\R.09L", "/elsewhere/stick/R.09L", "/elsewhere/stick"},
      {"F:X", "/data/f/X", "/data/f"},
      {"C:\\\x82T\xe9", "/\xc3\xa9T\xce\x98", ""},  // code page 437 bytes become UTF-8
  };
  for (const Case& c : cases) {
    const HostName placed = place(c.name);
    EXPECT_EQ(placed.path, root() + c.path) << c.name;
    EXPECT_EQ(placed.directory, root() + c.directory) << c.name;
  }
}

TEST_F(HostNamesTest, RefusesNamesThatCannotBePlaced) {
  struct Case {
    std::string name;
    FileStep step;
    int number;
  };
  // The explicit length 7 keeps the NUL in the string; without it the name would end at HEA. A ..
  // is refused with 64 even in A:..\HEADER, whose path would still lie inside the current
  // directory.
  const Case cases[] = {
      {"", FileStep::reading, 64},
      {"", FileStep::creatingDirectory, 76},  // an empty data path cannot be created
      {std::string("HEA\0DER", 7), FileStep::writing, 64},
      {"HEADER\x1b[2J", FileStep::writing, 64},
      {"C:\\MUDATA\\..\\..\\etc\\passwd", FileStep::writing, 64},
      {"A:..\\HEADER", FileStep::reading, 64},
      {"B:PROTECT.TST", FileStep::writing, 71},  // no folder B: no disk in the drive
      {"B:", FileStep::creatingDirectory, 71},
      {"Q:\\MUDATA", FileStep::creatingDirectory, 76},  // no such drive
      {"Q:X", FileStep::reading, 76},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(raisedNumber([&] { place(c.name, c.step); }), c.number) << c.name;
  }
}

// B is a known drive from the start, hence 71 and not the 76 of Q; creating its folder is enough
// for the name to be placed.
TEST_F(HostNamesTest, ADriveHasADiskOnceItsFolderExists) {
  EXPECT_EQ(raisedNumber([&] { place("B:X"); }), 71);
  std::filesystem::create_directory(scratch.path() / "B");
  EXPECT_EQ(place("B:X").path, root() + "/B/X");
}

}  // namespace
}  // namespace musurvey
