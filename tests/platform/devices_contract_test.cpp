// What every Devices does, held against both the fake that the other tests run on and the
// host's files in a scratch directory: when the two part, a test on the fake proves nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>

#include <filesystem>
#include <string>

#include "errors/error_numbers.h"
#include "platform/devices.h"
#include "platform/host_devices.h"
#include "support/host_files.h"
#include "support/memory_devices.h"
#include "support/program_run.h"
#include "support/raised_number.h"
#include "text/output_channel.h"

namespace musurvey {
namespace {

using testing::raisedNumber;

// A bound on the files read that none of these reaches.
constexpr std::size_t anySize = 1 << 20;

struct OnMemory {
  static constexpr const char* name = "Memory";
  std::string printed() const { return devices.printed; }
  // A file in drive C's root put there by another program.
  void placeByAnother(const std::string& name, const std::string& bytes) {
    devices.files["C:\\" + name] = bytes;
  }
  // Something that is no regular file under a name of the current directory.
  void placeNotAFile(const std::string& name) { devices.notFiles.insert(name); }
  // A file's name as a command line gives it.
  std::string hostPath(const std::string& name) const { return name; }
  // A folder named as a command line gives it.
  void makeHostFolder(const std::string& name) { devices.directories.insert(name); }

  testing::MemoryDevices devices;
};

// The host in a scratch directory that is drive C, with the folders of drives A and B. The
// printer port LPT1 is a device file, which takes the bytes as they come as the fake's printer
// does: a plain file there stands in for /dev/lp0.
struct OnHost {
  static constexpr const char* name = "Host";

  static DeviceTable tableWithPrinterDevice(const std::filesystem::path& device) {
    testing::writeHostFile(device, "");
    DeviceTable table = defaultDeviceTable();
    table.printers[0] = PrinterTarget{PrinterTarget::Kind::device, device.string(), {}};
    return table;
  }
  std::string printed() const { return testing::readHostFile(scratch.path() / "lp0").value_or(""); }
  void placeByAnother(const std::string& name, const std::string& bytes) {
    testing::writeHostFile(scratch.path() / name, bytes);
  }
  // A symbolic link that leads nowhere.
  void placeNotAFile(const std::string& name) {
    std::filesystem::create_symlink(scratch.path() / "NOWHERE", scratch.path() / name);
  }

  std::string hostPath(const std::string& name) const { return (scratch.path() / name).string(); }
  void makeHostFolder(const std::string& name) {
    std::filesystem::create_directory(scratch.path() / name);
  }

  OnHost() {
    std::filesystem::create_directory(scratch.path() / "A");
    std::filesystem::create_directory(scratch.path() / "B");
  }

  testing::ScratchDirectory scratch;
  HostDevices devices{scratch.path(), tableWithPrinterDevice(scratch.path() / "lp0")};
};

struct ImplementationName {
  template <typename Implementation>
  static std::string GetName(int) {
    return Implementation::name;
  }
};

template <typename Implementation>
class DevicesContract : public ::testing::Test {
 protected:
  // A file written and closed through the devices.
  void writeFile(const std::string& name, const std::string& bytes) {
    OutputFile& file = devices.openForWriting(name);
    writeUnfitted(file, bytes);
    devices.closeFile(file);
  }
  std::string contentOf(const std::string& name) {
    return devices.openForReading(name, anySize).bytes;
  }

  Implementation implementation;
  Devices& devices = implementation.devices;
};

using Implementations = ::testing::Types<OnMemory, OnHost>;
TYPED_TEST_SUITE(DevicesContract, Implementations, ImplementationName);

TYPED_TEST(DevicesContract, AClosedFileReadsBackByteForByte) {
  Devices& devices = this->devices;
  OutputFile& file = devices.openForWriting("C:\\REPORT.09L");
  writeText(file, "AB");
  EXPECT_EQ(file.column(), 3);
  file.put('\r');  // a lone carriage return stays one byte
  EXPECT_EQ(file.column(), 1);
  writeText(file, "     52", LineEnd::yes);
  file.put(0x1a);  // no byte is added or dropped, not even an end-of-file mark
  file.put(0x82);
  devices.closeFile(file);

  const InputFile read = devices.openForReading("C:\\REPORT.09L", anySize);
  EXPECT_EQ(read.name, "C:\\REPORT.09L");
  EXPECT_EQ(read.bytes, std::string("AB\r     52\r\n\x1a\x82"));
  EXPECT_EQ(read.position, 0u);
}

// A file the program keeps for itself is never taken for something else under its name.
TYPED_TEST(DevicesContract, WhatHoldsANameIsSeenWithoutFollowingIt) {
  Devices& devices = this->devices;
  EXPECT_EQ(devices.whatHolds("DATASET.JNL"), NameHolds::nothing);
  devices.extendFile("DATASET.JNL", 0, "ONE\r\n");
  EXPECT_EQ(devices.whatHolds("DATASET.JNL"), NameHolds::regularFile);
  this->implementation.placeNotAFile("DATASET.BAK");
  EXPECT_EQ(devices.whatHolds("DATASET.BAK"), NameHolds::somethingElse);
  EXPECT_TRUE(devices.fileExists("DATASET.BAK"));
  EXPECT_EQ(raisedNumber([&] { devices.extendFile("DATASET.BAK", 0, "ONE\r\n"); }),
            errnum::pathFileAccessError);
  EXPECT_EQ(devices.whatHolds("GONE\\DATASET.JNL"), NameHolds::nothing);
}

TYPED_TEST(DevicesContract, AFileIsThereOnceClosedAndTheOldOneStaysUntilThen) {
  Devices& devices = this->devices;
  OutputFile& first = devices.openForWriting("HEADER");
  writeText(first, "0", LineEnd::yes);
  EXPECT_FALSE(devices.fileExists("HEADER"));
  EXPECT_EQ(raisedNumber([&] { devices.openForReading("HEADER", anySize); }), errnum::fileNotFound);
  devices.closeFile(first);
  EXPECT_TRUE(devices.fileExists("HEADER"));

  OutputFile& second = devices.openForWriting("HEADER");  // emptied, once closed
  writeText(second, "-1", LineEnd::yes);
  EXPECT_EQ(this->contentOf("HEADER"), "0\r\n");
  devices.closeFile(second);
  EXPECT_EQ(this->contentOf("HEADER"), "-1\r\n");
}

// Two programs that found one report name free: the one that closes second gets 58, and the
// first one's file keeps its bytes.
TYPED_TEST(DevicesContract, ANewFileNeverReplacesOneThatAppearedSinceItsOpen) {
  Devices& devices = this->devices;
  OutputFile& ours = devices.openNewForWriting("C:\\REPORT.09L");
  writeText(ours, "OURS", LineEnd::yes);
  devices.closeFile(ours);
  EXPECT_EQ(this->contentOf("C:\\REPORT.09L"), "OURS\r\n");

  OutputFile& late = devices.openNewForWriting("C:\\OTHER.09L");
  writeText(late, "LATE", LineEnd::yes);
  this->implementation.placeByAnother("OTHER.09L", "THEIRS\r\n");
  EXPECT_EQ(raisedNumber([&] { devices.closeFile(late); }), errnum::fileAlreadyExists);
  EXPECT_EQ(this->contentOf("C:\\OTHER.09L"), "THEIRS\r\n");
  devices.closeAllFiles();
  EXPECT_EQ(this->contentOf("C:\\OTHER.09L"), "THEIRS\r\n");
}

TYPED_TEST(DevicesContract, AFileOpenedAndClosedAtOnceIsEmptyAndCanBeDeleted) {
  Devices& devices = this->devices;
  devices.closeFile(devices.openForWriting("A:PROTECT.TST"));
  EXPECT_TRUE(devices.fileExists("A:PROTECT.TST"));
  EXPECT_EQ(this->contentOf("A:PROTECT.TST"), "");
  devices.deleteFile("A:PROTECT.TST");
  EXPECT_FALSE(devices.fileExists("A:PROTECT.TST"));
  EXPECT_EQ(raisedNumber([&] { devices.openForReading("A:PROTECT.TST", anySize); }),
            errnum::fileNotFound);
}

// A reader says how large its file can be; a larger one is refused as a bad file (75) instead of
// being read whole.
TYPED_TEST(DevicesContract, AFileLargerThanItsReaderAllowsIs75) {
  Devices& devices = this->devices;
  this->writeFile("HEADER", "0\r\n");
  EXPECT_EQ(devices.openForReading("HEADER", 3).bytes, "0\r\n");
  EXPECT_EQ(raisedNumber([&] { devices.openForReading("HEADER", 2); }),
            errnum::pathFileAccessError);
}

// A file closed as a new one claims its name only while no file holds it: a taken name is
// refused (the file there keeps its bytes), and the file stays open for another name.
TYPED_TEST(DevicesContract, AFileClosedAsNewNeverReplacesOne) {
  Devices& devices = this->devices;
  this->writeFile("C:\\03079601.09L", "FIRST\r\n");
  OutputFile& file = devices.openForWriting("C:\\03079601.09L");
  writeText(file, "SECOND", LineEnd::yes);
  EXPECT_FALSE(devices.closeFileAsNew(file, "C:\\03079601.09L"));
  EXPECT_EQ(this->contentOf("C:\\03079601.09L"), "FIRST\r\n");
  EXPECT_EQ(raisedNumber([&] { devices.openForWriting("OTHER"); }), errnum::fileAlreadyOpen);
  EXPECT_TRUE(devices.closeFileAsNew(file, "C:\\03079602.09L"));
  EXPECT_EQ(this->contentOf("C:\\03079602.09L"), "SECOND\r\n");
  EXPECT_TRUE(devices.closeFileAsNew(file, "C:\\03079603.09L"));  // no longer open: nothing
  EXPECT_FALSE(devices.fileExists("C:\\03079603.09L"));
}

// A file read for update reads as it does for reading; missing, it is 53.
TYPED_TEST(DevicesContract, AFileReadForUpdateReadsAsForReading) {
  Devices& devices = this->devices;
  EXPECT_EQ(raisedNumber([&] { devices.openForUpdate("B:\\03079600.", anySize); }),
            errnum::fileNotFound);
  this->writeFile("B:\\03079600.", " 2 \r\n");
  EXPECT_EQ(devices.openForUpdate("B:\\03079600.", anySize).bytes, " 2 \r\n");
  OutputFile& file = devices.openForWriting("B:\\03079600.");
  writeText(file, " 3 ", LineEnd::yes);
  devices.closeFile(file);
  EXPECT_EQ(devices.openForUpdate("B:\\03079600.", anySize).bytes, " 3 \r\n");
  devices.closeAllFiles();
}

TYPED_TEST(DevicesContract, AMissingFileIs53ToReadAndToDelete) {
  Devices& devices = this->devices;
  EXPECT_FALSE(devices.fileExists("HEADER"));
  EXPECT_EQ(raisedNumber([&] { devices.openForReading("HEADER", anySize); }), errnum::fileNotFound);
  EXPECT_EQ(raisedNumber([&] { devices.deleteFile("PROTECT.TST"); }), errnum::fileNotFound);
  this->writeFile("B:\\03079600.", " 2 \r\n");
  EXPECT_EQ(raisedNumber([&] { devices.openForReading("B:\\03079601.", anySize); }),
            errnum::fileNotFound);
}

// The one read that gives its failure instead of raising it: a command names the host's reason.
TYPED_TEST(DevicesContract, AFileNamedByAHostPathReadsBackOrGivesTheHostsReason) {
  Devices& devices = this->devices;
  const std::string path = this->implementation.hostPath("survey.csv");
  OutputFile& file = devices.openHostPathForWriting(path);
  writeUnfitted(file, "run,point\r\n1,1\r\n");
  devices.closeFile(file);
  HostPathRead read = devices.readHostPath(path, anySize);
  EXPECT_EQ(read.error, 0);
  EXPECT_EQ(read.bytes, "run,point\r\n1,1\r\n");
  // One byte past the largest tells a larger file; no more is read.
  read = devices.readHostPath(path, 4);
  EXPECT_EQ(read.error, 0);
  EXPECT_EQ(read.bytes, "run,p");
  read = devices.readHostPath(this->implementation.hostPath("missing.csv"), anySize);
  EXPECT_EQ(read.error, ENOENT);
  EXPECT_EQ(read.bytes, "");
}

// A folder lists its own entries with the suffix, files and subfolders told apart; a file or a
// missing name is no folder, and is read as a file instead.
TYPED_TEST(DevicesContract, AHostFolderListsItsEntriesWithTheSuffix) {
  Devices& devices = this->devices;
  this->implementation.makeHostFolder("surveys");
  this->implementation.makeHostFolder("surveys/older.csv");
  for (const char* name :
       {"surveys/b.csv", "surveys/a.csv", "surveys/notes.txt", "surveys/older.csv/c.csv"}) {
    OutputFile& file = devices.openHostPathForWriting(this->implementation.hostPath(name));
    writeUnfitted(file, "run,point\r\n");
    devices.closeFile(file);
  }
  HostFolderListing listing =
      devices.listHostFolder(this->implementation.hostPath("surveys"), ".csv");
  std::sort(listing.entries.begin(), listing.entries.end(),
            [](const FolderEntry& one, const FolderEntry& other) { return one.name < other.name; });
  EXPECT_TRUE(listing.isFolder);
  EXPECT_EQ(listing.error, 0);
  EXPECT_EQ(listing.entries, (std::vector<FolderEntry>{{"a.csv", FolderEntryKind::regularFile},
                                                       {"b.csv", FolderEntryKind::regularFile},
                                                       {"older.csv", FolderEntryKind::folder}}));
  for (const char* name : {"surveys/a.csv", "missing"}) {
    listing = devices.listHostFolder(this->implementation.hostPath(name), ".csv");
    EXPECT_FALSE(listing.isFolder) << name;
    EXPECT_TRUE(listing.entries.empty()) << name;
    EXPECT_EQ(listing.error, 0) << name;
  }
}

TYPED_TEST(DevicesContract, OneFileIsOpenForWritingAtATime) {
  Devices& devices = this->devices;
  OutputFile& first = devices.openForWriting("ONE");
  EXPECT_EQ(raisedNumber([&] { devices.openForWriting("TWO"); }), errnum::fileAlreadyOpen);
  writeText(first, "1");
  devices.closeFile(first);
  this->writeFile("TWO", "2");
  EXPECT_EQ(this->contentOf("ONE"), "1");
  EXPECT_EQ(this->contentOf("TWO"), "2");
}

// A close that the trap repeats, after a failure that came once the file was in place, must
// succeed; a write to a closed file is one to a file that is not open.
TYPED_TEST(DevicesContract, ClosingAFileThatIsNotOpenDoesNothingAndWritingToItIs52) {
  Devices& devices = this->devices;
  OutputFile& file = devices.openForWriting("ONE");
  writeText(file, "1");
  devices.closeFile(file);
  EXPECT_EQ(raisedNumber([&] { devices.closeFile(file); }), 0);
  EXPECT_EQ(raisedNumber([&] { file.put('X'); }), errnum::badFileNumber);
  EXPECT_EQ(raisedNumber([&] { file.endLine(); }), errnum::badFileNumber);
  EXPECT_EQ(raisedNumber([&] { devices.closeFile(file); }), 0);
  EXPECT_EQ(this->contentOf("ONE"), "1");
}

TYPED_TEST(DevicesContract, CloseAllFilesDiscardsTheFileAndClosesThePrinter) {
  Devices& devices = this->devices;
  this->writeFile("HEADER", "OLD\r\n");
  OutputFile& file = devices.openForWriting("HEADER");
  writeText(file, "NEW", LineEnd::yes);
  PrinterPort& printer = devices.openPrinter("lpt1:");
  printer.send("P");
  devices.closeAllFiles();
  EXPECT_EQ(this->contentOf("HEADER"), "OLD\r\n");
  EXPECT_EQ(raisedNumber([&] { file.put('X'); }), errnum::badFileNumber);
  EXPECT_EQ(raisedNumber([&] { printer.send("Q"); }), errnum::badFileNumber);

  devices.closeAllFiles();        // nothing open: nothing to do
  this->writeFile("HEADER", "");  // ready again
  EXPECT_EQ(this->contentOf("HEADER"), "");
  devices.openPrinter("lpt1:").send("R");
  devices.closePrinter();
  EXPECT_EQ(this->implementation.printed(), "PR");
}

// What a file takes back never reaches it, and the column follows.
TYPED_TEST(DevicesContract, RetractedBytesNeverReachTheFile) {
  Devices& devices = this->devices;
  OutputFile& file = devices.openForWriting("REPORT");
  writeText(file, "AB", LineEnd::yes);
  writeText(file, "CDEF");
  EXPECT_EQ(file.retractable(), 8u);
  file.retractTo(5);
  EXPECT_EQ(file.column(), 2);
  file.retractTo(7);  // nothing past the end to take back
  writeText(file, "XY", LineEnd::yes);
  devices.closeFile(file);
  EXPECT_EQ(this->contentOf("REPORT"), "AB\r\nCXY\r\n");
  EXPECT_EQ(file.retractable(), 0u);
}

// The journal's file grows a line at a time; a repeat after a failure writes the same line over
// whatever the failed attempt left, and a file shorter than the program knows it is refused.
TYPED_TEST(DevicesContract, AnExtendedFileHoldsItsSizeAndTheNewBytes) {
  Devices& devices = this->devices;
  devices.extendFile("DATASET.JNL", 0, "HEAD\r\n");
  devices.extendFile("DATASET.JNL", 6, "ONE\r\n");
  devices.extendFile("DATASET.JNL", 6, "1\r\n");
  EXPECT_EQ(this->contentOf("DATASET.JNL"), "HEAD\r\n1\r\n");
  EXPECT_EQ(raisedNumber([&] { devices.extendFile("DATASET.JNL", 20, "TWO\r\n"); }),
            errnum::diskMediaError);
  EXPECT_EQ(this->contentOf("DATASET.JNL"), "HEAD\r\n1\r\n");
  EXPECT_EQ(raisedNumber([&] { devices.extendFile("GONE", 4, "TWO\r\n"); }),
            errnum::diskMediaError);
  EXPECT_FALSE(devices.fileExists("GONE"));
}

TYPED_TEST(DevicesContract, ADirectoryIsCreatedOnceAndOnlyBelowAnExistingOne) {
  Devices& devices = this->devices;
  devices.createDirectory("C:\\MUDATA");
  EXPECT_EQ(raisedNumber([&] { devices.createDirectory("C:\\MUDATA"); }),
            errnum::pathFileAccessError);
  devices.createDirectory("C:\\MUDATA\\OLD");
  devices.createDirectory("a:\\DATA");
  this->writeFile("C:\\MUDATA\\OLD\\03079600.", " 2 \r\n");
  EXPECT_EQ(this->contentOf("C:\\MUDATA\\OLD\\03079600."), " 2 \r\n");

  struct Case {
    const char* path;
    int number;
  };
  for (const Case& c :
       {Case{"A:", errnum::pathFileAccessError},  // a drive root exists
        Case{"c:", errnum::pathFileAccessError}, Case{"C:\\NONE\\MUDATA", errnum::pathNotFound},
        Case{"", errnum::pathNotFound}}) {
    EXPECT_EQ(raisedNumber([&] { devices.createDirectory(c.path); }), c.number) << c.path;
  }
}

TYPED_TEST(DevicesContract, APrinterPortIsOpenedByItsNameAndOnceAtATime) {
  Devices& devices = this->devices;
  devices.openPrinter("lpt1:").send("AB");
  EXPECT_EQ(raisedNumber([&] { devices.openPrinter("LPT1:"); }), errnum::fileAlreadyOpen);
  devices.closePrinter();
  devices.closePrinter();  // closed already: nothing to do
  PrinterPort& printer = devices.openPrinter("LPT1:");
  printer.send("C\r\n");
  devices.closePrinter();
  EXPECT_EQ(raisedNumber([&] { printer.send("D"); }), errnum::badFileNumber);
  EXPECT_EQ(this->implementation.printed(), "ABC\r\n");

  for (const char* name : {"lpt4:", "lpt0:", "lpt1", "prn:", "com1:", ""}) {
    EXPECT_EQ(raisedNumber([&] { devices.openPrinter(name); }), errnum::badFileNumber) << name;
  }
}

}  // namespace
}  // namespace musurvey
