#pragma once

namespace musurvey {

// The kinds of host step whose failures are turned into error numbers. Creating a directory has
// its own rule: everything that is not a refused access, a protected or missing disk or an I/O
// error is a path that cannot be used (76).
enum class FileStep { reading, writing, deleting, creatingDirectory };

// What the device layer finds out itself, before or beside the host's errno values.
enum class NameCondition {
  noSuchDrive,       // a drive letter without an entry in the drive table
  noDiskInDrive,     // the drive's folder does not exist
  invalidName,       // empty, a control byte, a ".." component
  missingDirectory,  // a directory on the way does not exist
  readOnlyFile,      // the file exists but is marked read-only
  notAFile,          // a directory or a device where a file is wanted
};

// The one table from host conditions to the error numbers the error trap acts on.
int errorNumberFor(FileStep step, int hostErrno);
int errorNumberFor(FileStep step, NameCondition condition);

// Printer steps: every failure to reach the printer is "not on line" (25), a full device is out
// of paper (27).
int printerErrorNumberFor(int hostErrno);

// The printer's condition from the status byte of Linux's parallel-port driver: 0 when it is
// ready, 27 out of paper, 25 off line or in error.
int printerStatusErrorNumber(int status);

}  // namespace musurvey
