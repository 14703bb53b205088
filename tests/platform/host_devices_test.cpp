#include "platform/host_devices.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <thread>
#include <utility>

#include "errors/error_numbers.h"
#include "support/host_call_faults.h"
#include "support/host_files.h"
#include "support/program_run.h"
#include "support/raised_number.h"
#include "text/output_channel.h"

namespace musurvey {
namespace {

using testing::HostCall;
using testing::HostCallFaults;
using testing::namesIn;
using testing::raisedNumber;
using testing::readHostFile;
using testing::writeHostFile;
namespace fs = std::filesystem;

class HostDevicesTest : public ::testing::Test {
 protected:
  fs::path at(const std::string& relative) const { return scratch.path() / relative; }

  testing::ScratchDirectory scratch;
  HostDevices devices{scratch.path(), defaultDeviceTable()};
};

TEST_F(HostDevicesTest, ReplacingAFileKeepsItsPermissionsAndLeavesNoTemporaryFile) {
  writeHostFile(at("HEADER"), "0\r\n");
  fs::permissions(at("HEADER"), fs::perms(0640));
  OutputFile& file = devices.openForWriting("HEADER");
  writeText(file, "-1", LineEnd::yes);
  EXPECT_EQ(readHostFile(at("HEADER")), "0\r\n");  // the old file stays until the close
  devices.closeFile(file);
  EXPECT_EQ(readHostFile(at("HEADER")), "-1\r\n");
  EXPECT_EQ(static_cast<unsigned>(fs::status(at("HEADER")).permissions()), 0640u);
  EXPECT_EQ(namesIn(scratch.path()), std::vector<std::string>{"HEADER"});
}

// How a directory of the scratch area is prepared before an operation.
using Setup = std::function<void(const fs::path& root)>;

struct OperationCase {
  const char* what;
  Setup setup;
  std::function<void(Devices&)> operation;
  int number;
};

void nothing(const fs::path&) {}

std::vector<OperationCase> operationCases() {
  const auto file = [](const char* name, const char* bytes) {
    return [=](const fs::path& root) { writeHostFile(root / name, bytes); };
  };
  const auto directory = [](const char* name) {
    return [=](const fs::path& root) { fs::create_directories(root / name); };
  };
  const auto readOnly = [](const char* name) {
    return [=](const fs::path& root) {
      writeHostFile(root / name, "OLD\r\n");
      fs::permissions(root / name, fs::perms(0444));
    };
  };
  const auto fifo = [](const char* name) {
    return [=](const fs::path& root) { ASSERT_EQ(::mkfifo((root / name).c_str(), 0644), 0); };
  };
  const auto link = [](const char* name, const char* target) {
    return [=](const fs::path& root) { fs::create_symlink(target, root / name); };
  };
  // A file of `size` bytes that takes no room on the disk.
  const auto sparse = [](const char* name, std::uintmax_t size) {
    return [=](const fs::path& root) {
      writeHostFile(root / name, "1\r\n");
      fs::resize_file(root / name, size);
    };
  };
  // Read as HEADER is read, with a bound of 4096 bytes.
  const auto read = [](const char* name) {
    return [=](Devices& d) { d.openForReading(name, 4096); };
  };
  const auto write = [](std::string name) { return [=](Devices& d) { d.openForWriting(name); }; };
  const auto remove = [](const char* name) { return [=](Devices& d) { d.deleteFile(name); }; };
  const auto create = [](const char* name) { return [=](Devices& d) { d.createDirectory(name); }; };
  return {
      {"read a missing file", nothing, read("HEADER"), 53},
      {"read in a missing directory", nothing, read("C:\\MUDATA\\03079600."), 76},
      {"read where a file is on the way", file("MUDATA", "x"), read("C:\\MUDATA\\X"), 76},
      {"read a directory", directory("MUDATA"), read("C:\\MUDATA"), 75},
      {"read from a drive without a disk", nothing, read("A:\\03079600."), 71},
      {"read from no drive", nothing, read("Q:\\X"), 76},
      // Only regular files are read, and none larger than its reader allows: a FIFO would hang
      // the program, a link to /dev/zero or a sparse file of 8 GB fill its memory.
      {"read a FIFO", fifo("HEADER"), read("HEADER"), 75},
      {"read a link to /dev/zero", link("HEADER", "/dev/zero"), read("HEADER"), 75},
      {"read a link to /dev/null", link("HEADER", "/dev/null"), read("HEADER"), 75},
      {"read a sparse file of 8 GB", sparse("HEADER", 8ull << 30), read("HEADER"), 75},
      {"read a file one byte too large", sparse("HEADER", 4097), read("HEADER"), 75},
      {"write in a missing directory", nothing, write("C:\\MUDATA\\03079600."), 76},
      {"write over a directory", directory("MUDATA"), write("C:\\MUDATA"), 75},
      {"write over a read-only file", readOnly("HEADER"), write("HEADER"), 75},
      {"write on a drive without a disk", nothing, write("B:PROTECT.TST"), 71},
      {"write a name too long", nothing, write("C:\\" + std::string(300, 'N')), 64},
      {"write a name with a NUL", nothing, write(std::string("HEAD\0ER", 7)), 64},
      {"delete a missing file", nothing, remove("PROTECT.TST"), 53},
      {"delete in a missing directory", nothing, remove("C:\\NONE\\PROTECT.TST"), 76},
      {"delete a read-only file", readOnly("PROTECT.TST"), remove("PROTECT.TST"), 75},
      {"delete a directory", directory("MUDATA"), remove("MUDATA"), 75},
      {"create an existing directory", directory("MUDATA"), create("C:\\MUDATA"), 75},
      {"create where a file stands", file("MUDATA", ""), create("C:\\MUDATA"), 75},
      {"create below a missing directory", nothing, create("C:\\NONE\\MUDATA"), 76},
      {"create an empty path", nothing, create(""), 76},
      {"create a drive that has its folder", directory("A"), create("A:"), 75},
      {"create on a drive without a disk", nothing, create("A:\\DATA"), 71},
      {"create on no drive", nothing, create("Q:\\MUDATA"), 76},
  };
}

TEST(HostDevicesErrorTest, EachHostConditionRaisesItsErrorNumber) {
  for (const OperationCase& c : operationCases()) {
    testing::ScratchDirectory scratch;
    c.setup(scratch.path());
    HostDevices devices(scratch.path(), defaultDeviceTable());
    EXPECT_EQ(raisedNumber([&] { c.operation(devices); }), c.number) << c.what;
  }
}

// A drive whose folder refuses new files with "no such file" (/proc): a path that cannot be used,
// not a missing file, which the trap would answer by writing into the file read last.
TEST(HostDevicesErrorTest, AFolderThatRefusesNewFilesIsAPathThatCannotBeUsed) {
  testing::ScratchDirectory scratch;
  DeviceTable table = defaultDeviceTable();
  ASSERT_FALSE(applyDevicesText(table, "D: /proc\n"));
  HostDevices devices(scratch.path(), table);
  EXPECT_EQ(raisedNumber([&] { devices.openForWriting("D:PROTECT.TST"); }), 76);
  EXPECT_EQ(raisedNumber([&] { devices.createDirectory("D:\\MUDATA"); }), 76);
  EXPECT_EQ(raisedNumber([&] { devices.deleteFile("D:PROTECT.TST"); }), 53);
}

// Two HostDevices on one folder stand for two programs: the counter read for update by one is
// read by the other only once the first has written it anew; held too long, it is 71 (the disk
// prompt lets the operator try again).
TEST(HostDevicesHoldTest, ACounterReadForUpdateWaitsForTheOtherProgram) {
  using namespace std::chrono_literals;
  testing::ScratchDirectory scratch;
  writeHostFile(scratch.path() / "03079600.", " 2 \r\n");
  HostDevices first(scratch.path(), defaultDeviceTable());
  HostDevices second(scratch.path(), defaultDeviceTable());
  second.setHoldWait(50ms);
  EXPECT_EQ(first.openForUpdate("C:\\03079600.", 256).bytes, " 2 \r\n");
  EXPECT_EQ(raisedNumber([&] { second.openForUpdate("C:\\03079600.", 256); }), 71);
  OutputFile& counter = first.openForWriting("C:\\03079600.");
  writeText(counter, " 3 ", LineEnd::yes);
  first.closeFile(counter);
  EXPECT_EQ(second.openForUpdate("C:\\03079600.", 256).bytes, " 3 \r\n");
  second.closeAllFiles();
}

TEST_F(HostDevicesTest, AReadOnlyTargetKeepsItsBytes) {
  writeHostFile(at("12219301.09L"), "OLD\r\n");
  fs::permissions(at("12219301.09L"), fs::perms(0444));
  EXPECT_EQ(raisedNumber([&] { devices.openForWriting("C:\\12219301.09L"); }), 75);
  EXPECT_EQ(readHostFile(at("12219301.09L")), "OLD\r\n");
  EXPECT_EQ(namesIn(scratch.path()), std::vector<std::string>{"12219301.09L"});
}

TEST_F(HostDevicesTest, DirectoriesAreCreatedWhereTheDriveTableSays) {
  devices.createDirectory("C:\\MUDATA");
  EXPECT_TRUE(fs::is_directory(at("MUDATA")));
  fs::create_directory(at("A"));
  devices.createDirectory("a:\\DATA");
  EXPECT_TRUE(fs::is_directory(at("A/DATA")));
}

TEST(HostDevicesTableTest, DevicesLinesMoveTheDrives) {
  testing::ScratchDirectory scratch;
  testing::ScratchDirectory stick;
  DeviceTable table = defaultDeviceTable();
  ASSERT_FALSE(applyDevicesText(table, "A: " + stick.path().string() + "\nC: drive-c\n"));
  HostDevices devices(scratch.path(), table);
  EXPECT_EQ(raisedNumber([&] { devices.createDirectory("C:\\MUDATA"); }), 71);  // no drive-c yet
  fs::create_directory(scratch.path() / "drive-c");
  devices.createDirectory("C:\\MUDATA");
  EXPECT_TRUE(fs::is_directory(scratch.path() / "drive-c" / "MUDATA"));
  devices.closeFile(devices.openForWriting("A:PROTECT.TST"));
  EXPECT_TRUE(fs::exists(stick.path() / "PROTECT.TST"));
  devices.closeFile(devices.openForWriting("HEADER"));  // no drive letter: the current directory
  EXPECT_TRUE(fs::exists(scratch.path() / "HEADER"));
}

// What every Devices does is the contract (devices_contract_test.cpp); here what is left on the
// host: no temporary file stays beside a file discarded or written anew from what it kept.
TEST_F(HostDevicesTest, NoTemporaryFileStaysBehind) {
  writeHostFile(at("HEADER"), "OLD\r\n");
  OutputFile& file = devices.openForWriting("HEADER");
  writeText(file, "NEW", LineEnd::yes);
  devices.closeAllFiles();
  EXPECT_EQ(namesIn(scratch.path()), std::vector<std::string>{"HEADER"});

  OutputFile& report = devices.openForWriting("REPORT");
  writeText(report, "AB", LineEnd::yes);
  writeText(report, "CDEF");
  report.retractTo(5);
  writeText(report, "XY", LineEnd::yes);
  devices.closeFile(report);
  EXPECT_EQ(readHostFile(at("REPORT")), "AB\r\nCXY\r\n");
  EXPECT_EQ(namesIn(scratch.path()), (std::vector<std::string>{"HEADER", "REPORT"}));
}

struct StepFailure {
  HostCall call;
  int hostErrno;
  int number;
};

void PrintTo(const StepFailure& failure, std::ostream* out) {
  static const char* const calls[] = {"createTemporary", "write",  "syncFile",
                                      "closeWritten",    "rename", "syncDirectory"};
  *out << calls[static_cast<int>(failure.call)] << " errno " << failure.hostErrno << " gives "
       << failure.number;
}

class AtomicReplacementTest : public ::testing::TestWithParam<StepFailure> {};

// The old file stays byte for byte, and nothing is left beside it, whichever step fails.
TEST_P(AtomicReplacementTest, AFailedStepLeavesTheOldFileWhole) {
  testing::ScratchDirectory scratch;
  const std::string old = " 7 \r\n\r";
  writeHostFile(scratch.path() / "MUDATA" / "12219300.", old);
  HostDevices devices(scratch.path(), defaultDeviceTable());
  HostCallFaults faults;
  faults.fail(GetParam().call, GetParam().hostErrno);
  const int number = raisedNumber([&] {
    OutputFile& file = devices.openForWriting("C:\\MUDATA\\12219300.");
    writeText(file, " 8 ", LineEnd::yes);
    devices.closeFile(file);
  });
  EXPECT_EQ(faults.made(GetParam().call), 1);
  EXPECT_EQ(number, GetParam().number);
  EXPECT_EQ(readHostFile(scratch.path() / "MUDATA" / "12219300."), old);
  EXPECT_EQ(namesIn(scratch.path() / "MUDATA"), std::vector<std::string>{"12219300."});
}

INSTANTIATE_TEST_SUITE_P(Steps, AtomicReplacementTest,
                         ::testing::Values(StepFailure{HostCall::createTemporary, EROFS, 70},
                                           StepFailure{HostCall::createTemporary, ENOSPC, 61},
                                           StepFailure{HostCall::createTemporary, EACCES, 75},
                                           StepFailure{HostCall::write, ENOSPC, 61},
                                           StepFailure{HostCall::write, EIO, 57},
                                           StepFailure{HostCall::syncFile, EIO, 57},
                                           StepFailure{HostCall::syncFile, ENOSPC, 61},
                                           StepFailure{HostCall::closeWritten, EIO, 57},
                                           StepFailure{HostCall::rename, EROFS, 70},
                                           StepFailure{HostCall::rename, ENOMEDIUM, 71}));

// The trap answers the failed sync with the disk prompt and repeats the close, which then finds
// the file closed and does nothing: the file stays as it was put in place.
TEST_F(HostDevicesTest, AFailedDirectorySyncComesAfterTheNewFileIsInPlace) {
  writeHostFile(at("HEADER"), "OLD\r\n");
  HostCallFaults faults;
  faults.fail(HostCall::syncDirectory, EIO);
  OutputFile& file = devices.openForWriting("HEADER");
  writeText(file, "NEW", LineEnd::yes);
  EXPECT_EQ(raisedNumber([&] { devices.closeFile(file); }), 57);
  EXPECT_EQ(readHostFile(at("HEADER")), "NEW\r\n");
  EXPECT_EQ(raisedNumber([&] { devices.closeFile(file); }), 0);
  EXPECT_EQ(readHostFile(at("HEADER")), "NEW\r\n");
  EXPECT_EQ(namesIn(scratch.path()), std::vector<std::string>{"HEADER"});
}

// After a failed sync the file is written again in full under a new temporary name, so the
// repeated close puts every byte in place.
TEST_F(HostDevicesTest, ARepeatedCloseWritesTheWholeFileAgain) {
  writeHostFile(at("HEADER"), "OLD\r\n");
  HostCallFaults faults;
  faults.fail(HostCall::syncFile, EIO);
  OutputFile& file = devices.openForWriting("HEADER");
  writeText(file, "1", LineEnd::yes);
  writeText(file, "LONDON", LineEnd::yes);
  EXPECT_EQ(raisedNumber([&] { devices.closeFile(file); }), 57);
  EXPECT_EQ(readHostFile(at("HEADER")), "OLD\r\n");
  devices.closeFile(file);
  EXPECT_EQ(readHostFile(at("HEADER")), "1\r\nLONDON\r\n");
  EXPECT_EQ(namesIn(scratch.path()), std::vector<std::string>{"HEADER"});
}

// The bytes reach the host once, at the close, in one write; a close repeated after that write
// failed (a medium taken out) writes them all again.
TEST_F(HostDevicesTest, TheBytesAreWrittenOnceAtTheClose) {
  HostCallFaults faults;
  faults.fail(HostCall::write, ENOMEDIUM);
  OutputFile& file = devices.openForWriting("REPORT");
  writeText(file, "AB");
  writeText(file, "CD", LineEnd::yes);
  EXPECT_EQ(faults.made(HostCall::write), 0);
  EXPECT_EQ(raisedNumber([&] { devices.closeFile(file); }), 71);
  EXPECT_EQ(namesIn(scratch.path()), std::vector<std::string>{});
  devices.closeFile(file);
  EXPECT_EQ(faults.made(HostCall::write), 2);
  EXPECT_EQ(readHostFile(at("REPORT")), "ABCD\r\n");
}

// A journal line cut short by a crash lies beyond the size the program knows: it goes, and
// nothing is left beside the file.
TEST_F(HostDevicesTest, ExtendingAFileCutsOffALineACrashCutShort) {
  writeHostFile(at("DATASET.JNL"), "HEAD\r\nONE\r\nTW");
  devices.extendFile("DATASET.JNL", 11, "TWO\r\n");
  EXPECT_EQ(readHostFile(at("DATASET.JNL")), "HEAD\r\nONE\r\nTWO\r\n");
  EXPECT_EQ(namesIn(scratch.path()), std::vector<std::string>{"DATASET.JNL"});
}

TEST_F(HostDevicesTest, ExtendingRaisesNoNumberWhoseRecoveryActsOnAnotherFile) {
  writeHostFile(at("SHORT"), "AB");
  writeHostFile(at("LOCKED"), "AB");
  fs::permissions(at("LOCKED"), fs::perms(0444));
  fs::create_directory(at("FOLDER"));
  fs::create_symlink("SHORT", at("LINK"));
  const std::pair<const char*, int> cases[] = {
      {"SHORT", errnum::diskMediaError},        // fewer bytes than the program wrote
      {"GONE", errnum::diskMediaError},         // removed behind the program's back
      {"LOCKED", errnum::pathFileAccessError},  // the read-only mark
      {"FOLDER", errnum::pathFileAccessError},
      {"LINK", errnum::pathFileAccessError},      // not followed: no file, as a folder is none
      {"NOWHERE\\FILE", errnum::diskMediaError},  // not a path re-entry, nor a created file
      {"Q:FILE", errnum::diskMediaError},
  };
  for (const auto& [name, number] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(raisedNumber([&] { devices.extendFile(name, 4, "CD"); }), number);
  }
  EXPECT_EQ(readHostFile(at("SHORT")), "AB");
  EXPECT_EQ(readHostFile(at("LOCKED")), "AB");
  EXPECT_FALSE(fs::exists(at("GONE")));
}

// A line of the journal whose write or sync failed (a full disk, a medium taken out) is written
// once by the repeat, over whatever the failed attempt left.
TEST_F(HostDevicesTest, AJournalLineWhoseWriteOrSyncFailedIsWrittenOnceByTheRepeat) {
  const struct {
    testing::HostCall call;
    int hostErrno;
    int number;
  } cases[] = {
      {testing::HostCall::writeAt, ENOSPC, errnum::diskFull},
      {testing::HostCall::writeAt, EROFS, errnum::permissionDenied},
      {testing::HostCall::syncData, EIO, errnum::deviceIoError},
      {testing::HostCall::syncData, ENOSPC, errnum::diskFull},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hostErrno);
    writeHostFile(at("DATASET.JNL"), "HEAD\r\n");
    {
      testing::HostCallFaults faults;
      faults.fail(c.call, c.hostErrno);
      EXPECT_EQ(raisedNumber([&] { devices.extendFile("DATASET.JNL", 6, "ONE\r\n"); }), c.number);
      devices.extendFile("DATASET.JNL", 6, "ONE\r\n");
      EXPECT_EQ(faults.made(testing::HostCall::syncData),
                c.call == testing::HostCall::syncData ? 2 : 1);
    }
    EXPECT_EQ(readHostFile(at("DATASET.JNL")), "HEAD\r\nONE\r\n");
  }
}

// An output named on the command line by a link: the file the link names is replaced whole in
// its own folder, the link stays a link, and no temporary file is left in either folder.
TEST_F(HostDevicesTest, AnOutputNamedByALinkReplacesTheFileItNames) {
  struct LinkCase {
    const char* what;
    std::vector<std::pair<std::string, std::string>> links;  // link, what it holds
    const char* file;                                        // where the bytes land
    bool fileThere;
  };
  const std::vector<LinkCase> cases = {
      {"a link to a file in another folder", {{"out.csv", "ABSOLUTE"}}, "other/real.csv", true},
      {"a relative chain of links",
       {{"out.csv", "hop"}, {"hop", "other/real.csv"}},
       "other/real.csv",
       true},
      {"a dangling link", {{"out.csv", "ABSOLUTE"}}, "other/real.csv", false},
  };
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.what);
    testing::ScratchDirectory area;
    fs::create_directory(area.path() / "other");
    if (c.fileThere) {
      writeHostFile(area.path() / c.file, "OLD");
      fs::permissions(area.path() / c.file, fs::perms(0640));
    }
    for (const auto& [link, target] : c.links) {
      fs::create_symlink(target == "ABSOLUTE" ? (area.path() / c.file).string() : target,
                         area.path() / link);
    }
    HostDevices host{area.path(), defaultDeviceTable()};
    OutputFile& file = host.openHostPathForWriting((area.path() / "out.csv").string());
    writeText(file, "NEW");
    host.closeFile(file);
    EXPECT_EQ(readHostFile(area.path() / c.file), "NEW");
    for (const auto& [link, target] : c.links) {
      EXPECT_TRUE(fs::is_symlink(area.path() / link)) << link;
    }
    if (c.fileThere) {
      EXPECT_EQ(static_cast<unsigned>(fs::status(area.path() / c.file).permissions()), 0640u);
    }
    EXPECT_EQ(namesIn(area.path() / "other"), std::vector<std::string>{"real.csv"});
  }
}

// What is not a regular file is written straight into: a FIFO stays a FIFO, and the open file
// that a /proc link (as /dev/stdout) stands for keeps what it holds and gets the bytes after it,
// never a new file in its place.
TEST_F(HostDevicesTest, AnOutputThatIsAStreamIsWrittenIntoNeverReplaced) {
  const fs::path fifo = at("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string received;
  std::thread reader([&] { received = readHostFile(fifo).value_or("(unreadable)"); });
  OutputFile& piped = devices.openHostPathForWriting(fifo.string());
  writeText(piped, "THROUGH THE PIPE");
  devices.closeFile(piped);
  reader.join();
  EXPECT_EQ(received, "THROUGH THE PIPE");
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));

  // The shell's "> table" for a command that prints its table, then writes --csv /dev/stdout.
  writeHostFile(at("table"), "TABLE\n");
  const int stream = ::open(at("table").c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(stream, 0);
  ASSERT_EQ(::lseek(stream, 0, SEEK_END), 6);
  struct stat before {};
  ASSERT_EQ(::fstat(stream, &before), 0);
  const std::string procLink = "/proc/self/fd/" + std::to_string(stream);
  fs::create_symlink(procLink, at("stdout"));
  for (const std::string& name : {procLink, at("stdout").string()}) {
    SCOPED_TRACE(name);
    OutputFile& file = devices.openHostPathForWriting(name);
    writeText(file, "CSV\n");
    devices.closeFile(file);
  }
  ::close(stream);
  EXPECT_EQ(readHostFile(at("table")), "TABLE\nCSV\nCSV\n");
  struct stat after {};
  ASSERT_EQ(::stat(at("table").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_TRUE(fs::is_symlink(at("stdout")));
  EXPECT_EQ(namesIn(scratch.path()), (std::vector<std::string>{"pipe", "stdout", "table"}));
}

}  // namespace
}  // namespace musurvey
