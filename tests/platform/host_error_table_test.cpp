/*
 * Pins the error number that each failed file step, unusable name or printer fault must give. In
 * the two parameterised suites a row pairs a step with an errno or a name condition, and the
 * errorNumberFor overload taking that second argument must return the row's number. The printer
 * tests loop over plain values, as no file step enters into them.
 */
#include "platform/host_error_table.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace musurvey {
namespace {

struct ErrnoCase {
  FileStep step;
  int hostErrno;
  int number;
};

// The file step by its number, the errno by its name.
void PrintTo(const ErrnoCase& c, std::ostream* out) {
  *out << "step " << c.step << " " << strerrorname_np(c.hostErrno);
}

class HostErrnoTest : public ::testing::TestWithParam<ErrnoCase> {};

TEST_P(HostErrnoTest, GivesTheErrorNumberTheTrapActsOn) {
  EXPECT_EQ(errorNumberFor(GetParam().step, GetParam().hostErrno), GetParam().number);
}

constexpr FileStep R = FileStep::reading;
constexpr FileStep W = FileStep::writing;
constexpr FileStep D = FileStep::deleting;
constexpr FileStep M = FileStep::creatingDirectory;

// The step counts as much as the errno: ENOENT is 53 for R and D but 76 for M, and ENOSPC is 61
// for W but 76 for M. Moving a row to another step can therefore change its number.
INSTANTIATE_TEST_SUITE_P(
    Table, HostErrnoTest,
    ::testing::Values(ErrnoCase{R, ENOENT, 53}, ErrnoCase{D, ENOENT, 53}, ErrnoCase{R, ENOTDIR, 76},
                      ErrnoCase{R, ENAMETOOLONG, 64}, ErrnoCase{W, EINVAL, 64},
                      ErrnoCase{R, EISDIR, 75}, ErrnoCase{W, EACCES, 75}, ErrnoCase{D, EPERM, 75},
                      ErrnoCase{W, EROFS, 70}, ErrnoCase{D, EROFS, 70}, ErrnoCase{W, EIO, 57},
                      ErrnoCase{W, ENOSPC, 61}, ErrnoCase{W, EDQUOT, 61},
                      ErrnoCase{R, ENOMEDIUM, 71}, ErrnoCase{W, ENXIO, 71},
                      ErrnoCase{W, ENOMEM, 72},
                      // Creating a directory: only refusals, protection, no disk and I/O errors
                      // keep their number; everything else is a path that cannot be used.
                      ErrnoCase{M, EEXIST, 75}, ErrnoCase{M, EACCES, 75}, ErrnoCase{M, EROFS, 70},
                      ErrnoCase{M, EIO, 57}, ErrnoCase{M, ENOMEDIUM, 71}, ErrnoCase{M, ENOENT, 76},
                      ErrnoCase{M, ENAMETOOLONG, 76}, ErrnoCase{M, ENOSPC, 76}));

struct ConditionCase {
  FileStep step;
  NameCondition condition;
  int number;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ConditionCase; otherwise a failing row is shown as raw bytes.
void PrintTo(const ConditionCase& c, std::ostream* out) {
  *out << "step " << c.step << " condition " << c.condition;
}

class NameConditionTest : public ::testing::TestWithParam<ConditionCase> {};

TEST_P(NameConditionTest, GivesTheErrorNumberTheTrapActsOn) {
  EXPECT_EQ(errorNumberFor(GetParam().step, GetParam().condition), GetParam().number);
}

// noDiskInDrive gives 71 for both W and M, but invalidName is 64 for R and 76 for M.
INSTANTIATE_TEST_SUITE_P(Table, NameConditionTest,
                         ::testing::Values(ConditionCase{R, NameCondition::noSuchDrive, 76},
                                           ConditionCase{W, NameCondition::noDiskInDrive, 71},
                                           ConditionCase{M, NameCondition::noDiskInDrive, 71},
                                           ConditionCase{R, NameCondition::invalidName, 64},
                                           ConditionCase{M, NameCondition::invalidName, 76},
                                           ConditionCase{R, NameCondition::missingDirectory, 76},
                                           ConditionCase{W, NameCondition::readOnlyFile, 75},
                                           ConditionCase{D, NameCondition::notAFile, 75}));

// The same errno reads differently for a file: writing gives 61 for ENOSPC and 71 for ENXIO, where
// the printer gives 27 and 25.
TEST(PrinterErrorTest, AFullDeviceIsOutOfPaperEverythingElseNotOnLine) {
  EXPECT_EQ(printerErrorNumberFor(ENOSPC), 27);
  for (int hostErrno : {ENOENT, EIO, EPIPE, EAGAIN, EBUSY, EACCES, ENXIO}) {
    EXPECT_EQ(printerErrorNumberFor(hostErrno), 25) << hostErrno;
  }
}

TEST(PrinterErrorTest, ParallelPortStatusTellsOffLineFromOutOfPaper) {
  struct Case {
    int status;
    int number;
  };
  // Bit 0x20 is paper out, 0x10 is selected, and 0x08 is set while there is no error. So 0x08 and
  // 0x10 alone each lack one bit of the ready 0x18 and give 25, while in 0x30 the paper bit
  // decides for 27 although 0x08 is clear.
  const Case cases[] = {
      {0x18, 0},   // selected, no error: ready
      {0x98, 0},   // busy as well: still ready, the write waits
      {0x38, 27},  // paper out
      {0x30, 27},  // paper out with the error line: out of paper wins
      {0x08, 25},  // not selected: off line
      {0x10, 25},  // error line active
  };
  for (const Case& c : cases) EXPECT_EQ(printerStatusErrorNumber(c.status), c.number) << c.status;
}

}  // namespace
}  // namespace musurvey
