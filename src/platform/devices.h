#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/output_channel.h"
#include "text/text_file.h"

namespace musurvey {

// A text file opened for writing. It holds exactly the bytes written: CR LF line ends, a lone
// carriage return as one byte, no end-of-file byte. Writes raise error numbers (61 disk full...).
class OutputFile : public OutputChannel {
 public:
  int lineWidth() const override { return 255; }
  bool fitsItems() const override { return false; }
};

// The file an open step gave, or error 52 when the trap went on past a refused open (75) and so
// no file was opened: the write that follows fails as a write to a file that is not open.
OutputFile& openedFile(OutputFile* file);

// The printer port that a device name like "lpt1:" names, letters in any case: 0 to 2; nothing
// for any other name.
std::optional<int> printerPortOf(const std::string& deviceName);

// What stands under a name, seen without following a symbolic link.
enum class NameHolds {
  nothing,
  regularFile,
  somethingElse,  // a symbolic link (also one that leads nowhere), a directory, a FIFO, a device
};

// What a file named on a command line held: its bytes, or the host's reason (an errno) why it
// could not be read.
struct HostPathRead {
  std::string bytes;  // more than the largest asked for: the file is larger
  int error = 0;
};

// What an entry of a folder named on a command line is, its links followed.
enum class FolderEntryKind {
  regularFile,
  folder,
  fifo,
  device,
  socket,
  otherFile,
  linkToNothing,  // a link that leads to no file
  linkLoop,       // links that lead to one another
};

struct FolderEntry {
  std::string name;  // within the folder
  FolderEntryKind kind = FolderEntryKind::regularFile;
  bool throughLink = false;  // the entry is a link to what its kind says

  bool operator==(const FolderEntry&) const = default;
};

// The entries of a folder named on a command line whose names end with a suffix, in no order; or
// the host's reason (an errno) why the folder cannot be read. A path that names no folder (a
// file, or nothing) is no folder, with no reason: it is read as a file, which tells its own.
struct HostFolderListing {
  bool isFolder = false;
  std::vector<FolderEntry> entries;
  int error = 0;
};

// A parallel printer port: bytes go to the printer as given. Raises 25 (not on line), 27 (out of
// paper) and the like; never hangs.
class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  virtual void send(std::string_view bytes) = 0;
  // What the port's bytes reach, as the operator is told it once the program ends: a device
  // file, a plain file, a CUPS queue or a spooler command.
  virtual std::string destination() const = 0;
};

// The seam to the host's files, drive letters and printer ports. Names are used exactly as the
// system built them ("HEADER", "C:\MUDATA\03079600.", "A:PROTECT.TST"). Every operation
// succeeds or raises an error number; none returns a failure.
class Devices {
 public:
  virtual ~Devices() = default;

  // Reads the whole file, which must be a regular file of at most `largest` bytes: anything else
  // (a directory, a FIFO or device, a file grown past what its reader expects) is refused as a
  // bad file, 75, without waiting on it or reading it whole. 53 no such file, 76 no such
  // directory, 64 invalid name.
  virtual InputFile openForReading(const std::string& name, std::size_t largest) = 0;
  // Reads the file as openForReading does and holds it for this program: another program that
  // reads it for update (on this machine, or on another that shares the folder where the host
  // shares locks) waits until this one has put the file anew in its place with closeFile, or has
  // closed all files. So a number read, advanced and written back (the report counter) is never
  // lost to another program doing the same at once. 71 when another program holds the file for
  // longer than ten seconds (its operator may be at a prompt), so that the disk prompt lets the
  // operator try again; where the host gives no lock, the file is read without one.
  virtual InputFile openForUpdate(const std::string& name, std::size_t largest) = 0;
  // Creates or empties the file. The previous content stays in place until closeFile succeeds,
  // so a failure at any step never leaves a half-written file under the name.
  virtual OutputFile& openForWriting(const std::string& name) = 0;
  // Opens a new file, one that never replaces another (a report, and the files beside it): its
  // close claims the name at once and raises 58 when a file of that name is there by then (put by
  // another program since the name was found free), keeping that file as it is.
  virtual OutputFile& openNewForWriting(const std::string& name) = 0;
  // Opens a file named by a host path for writing, as openForWriting does a system name: the
  // path as a command line gives it (no drive letters; relative to the process's current
  // directory), written beside it and put in place at the close. A link is followed to the file
  // it names, which is replaced in its own folder; a device, a FIFO or an open stream
  // (/dev/stdout) is written straight into at the close and never replaced.
  virtual OutputFile& openHostPathForWriting(const std::string& hostPath) = 0;
  // Reads a file named by a host path as a command line gives it: whatever can be read, a pipe
  // too (a named one waits for its writer, as the command line asked), up to `largest` bytes
  // and one more, which tells that the file is larger. Unlike the other operations it returns
  // its failure, so that a command can name the host's reason. It touches nothing that the other
  // operations use: several threads may read at once.
  virtual HostPathRead readHostPath(const std::string& hostPath, std::size_t largest) = 0;
  // Lists a folder named by a host path as a command line gives it (the folder's own entries,
  // not those of its subfolders), as readHostPath returning its failure.
  virtual HostFolderListing listHostFolder(const std::string& hostPath,
                                           std::string_view suffix) = 0;
  // Completes the file and puts it in place of the old one. 61 on a full disk. One file is open
  // for writing at a time: opening a second gives 55. Closing a file that is not open does
  // nothing, so that a close which the trap repeats after a failure that came once the file was
  // in place (its directory's sync) succeeds; writing to it gives 52.
  virtual void closeFile(OutputFile& file) = 0;
  // Completes the file as closeFile does, but puts it in place under `name` (in the folder it was
  // opened in, or after a path re-entry in another), and only while no file holds that name: the
  // name is claimed at once, never by replacing a file, so that two programs saving into one
  // folder never replace each other's file. Returns false when the name is taken; the file then
  // stays open with its bytes, to be put under another name. True, doing nothing, for a file
  // that is not open.
  virtual bool closeFileAsNew(OutputFile& file, const std::string& name) = 0;
  // Closes the printer and every file; a file not yet completed is discarded. Never fails.
  virtual void closeAllFiles() = 0;
  // 53 no such file, 75 removal refused.
  virtual void deleteFile(const std::string& name) = 0;
  // Whether a file of that name exists (false too when its directory does not). 71 or 57 for a
  // drive that is not ready.
  virtual bool fileExists(const std::string& name) = 0;
  // What holds the name, looked at without following a symbolic link or opening anything, so that
  // a file the program keeps for itself is never taken for another. Nothing when no directory on
  // the way exists either. 71 or 57 for a drive that is not ready, 75 for a refused look.
  virtual NameHolds whatHolds(const std::string& name) = 0;
  // 75 exists already or access refused, 76 any other failure.
  virtual void createDirectory(const std::string& path) = 0;

  // Makes the file its first `size` bytes followed by `bytes`, creating it when it does not exist,
  // and returns only when they are on the disk (a file the data set journal grows a line at a
  // time). Whatever an earlier, failed call left beyond `size` is cut off, so a repeat after any
  // failure gives the same file. Never 53, 64 or 76, whose recoveries (the path re-entry) act on
  // the data path, not on this file: 72 for those, and when the file holds fewer than `size`
  // bytes (it was cut or removed behind the program's back); the others as for a write.
  virtual void extendFile(const std::string& name, std::size_t size, std::string_view bytes) = 0;
  // Removes the temporary files that a save killed half-way leaves in the directory, those older
  // than a day: a fresh one may belong to a save under way on another machine. Never raises; what
  // it cannot remove stays.
  virtual void removeStaleTemporaries(const std::string& directory) = 0;

  // Opens the printer named like "lpt1:" (letters in any case). 52 for a name that is no printer
  // port, 55 while it is open, 25 for a printer that is not there or not on line. Sending to it
  // once it is closed gives 52.
  virtual PrinterPort& openPrinter(const std::string& deviceName) = 0;
  // Closing a printer that is not open does nothing.
  virtual void closePrinter() = 0;

  // The host path of a file the system names, for telling the operator where a file went; the
  // name as it is when it has no place on the host (any more). Never raises.
  virtual std::string hostPathOf(const std::string& name) = 0;
};

}  // namespace musurvey
