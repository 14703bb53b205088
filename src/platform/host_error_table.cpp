#include "platform/host_error_table.h"

#include <linux/lp.h>

#include <cerrno>

#include "errors/error_numbers.h"

namespace musurvey {
namespace {

struct ErrnoRow {
  int hostErrno;
  int number;
};

// ENOENT is the missing file itself; a missing directory on the way is found out by the caller
// (NameCondition::missingDirectory), since the host gives ENOENT for both.
constexpr ErrnoRow kErrnoRows[] = {
    {ENOENT, errnum::fileNotFound},
    {ENOTDIR, errnum::pathNotFound},
    {ELOOP, errnum::pathNotFound},
    {ENAMETOOLONG, errnum::badFileName},
    {EINVAL, errnum::badFileName},  // a name the file system refuses (a vfat stick, say)
    {EILSEQ, errnum::badFileName},
    {EEXIST, errnum::pathFileAccessError},
    {EISDIR, errnum::pathFileAccessError},
    {EACCES, errnum::pathFileAccessError},
    {EPERM, errnum::pathFileAccessError},
    {EBUSY, errnum::pathFileAccessError},
    {ETXTBSY, errnum::pathFileAccessError},
    {ENOTEMPTY, errnum::pathFileAccessError},
    {EROFS, errnum::permissionDenied},  // the write-protected disk
    {EIO, errnum::deviceIoError},
    {ENOSPC, errnum::diskFull},
    {EDQUOT, errnum::diskFull},
    {EFBIG, errnum::diskFull},
    {ENOMEDIUM, errnum::diskNotReady},
    {ENXIO, errnum::diskNotReady},
    {ENODEV, errnum::diskNotReady},
    {ESTALE, errnum::diskNotReady},  // a network share that went away
};

// Anything the table does not name: the fatal report shows it, no prompt loops on it.
constexpr int kUnknownHostError = errnum::diskMediaError;

int generalNumber(int hostErrno) {
  for (const ErrnoRow& row : kErrnoRows) {
    if (row.hostErrno == hostErrno) return row.number;
  }
  return kUnknownHostError;
}

int numberOf(NameCondition condition) {
  switch (condition) {
    case NameCondition::noSuchDrive:
    case NameCondition::missingDirectory:
      return errnum::pathNotFound;
    case NameCondition::noDiskInDrive:
      return errnum::diskNotReady;
    case NameCondition::invalidName:
      return errnum::badFileName;
    case NameCondition::readOnlyFile:
    case NameCondition::notAFile:
      return errnum::pathFileAccessError;
  }
  return kUnknownHostError;
}

int forStep(FileStep step, int number) {
  if (step != FileStep::creatingDirectory) return number;
  switch (number) {
    case errnum::pathFileAccessError:
    case errnum::permissionDenied:
    case errnum::diskNotReady:
    case errnum::deviceIoError:
      return number;
    default:
      return errnum::pathNotFound;
  }
}

}  // namespace

int errorNumberFor(FileStep step, int hostErrno) {
  return forStep(step, generalNumber(hostErrno));
}

int errorNumberFor(FileStep step, NameCondition condition) {
  return forStep(step, numberOf(condition));
}

int printerErrorNumberFor(int hostErrno) {
  return hostErrno == ENOSPC ? errnum::outOfPaper : errnum::deviceFault;
}

int printerStatusErrorNumber(int status) {
  // Paper out and "selected" are active high, the error line is active low.
  if (status & LP_POUTPA) return errnum::outOfPaper;
  if (!(status & LP_PSELECD) || !(status & LP_PERRORP)) return errnum::deviceFault;
  return 0;
}

}  // namespace musurvey
