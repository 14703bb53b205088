#pragma once

#include <string>

#include "platform/device_table.h"
#include "platform/host_error_table.h"

namespace musurvey {

// A name of the system placed on the host.
struct HostName {
  std::string path;       // the host path of the file or directory
  std::string directory;  // the host directory that holds it (for a drive alone, that drive's)
};

// Places the system's names ("HEADER", "C:\MUDATA\03079600.", "A:PROTECT.TST") on the host. A
// name that starts with a letter and a colon lies in that drive's folder, any other name in the
// current directory; "\" and "/" both separate, a leading one means the top of the drive. Case is
// kept; bytes above 127 (code page 437) become their UTF-8 glyphs. No name reaches outside its
// drive's folder: a ".." component is refused as an invalid name.
class HostNames {
 public:
  HostNames(std::string currentDirectory, DeviceTable table);

  // Raises the error number of `step` for an invalid name (64), a letter that is no drive (76)
  // and a drive whose folder does not exist (71, no disk in it).
  HostName place(const std::string& name, FileStep step) const;

  // The number for ENOENT on `name`: a missing directory on the way (76) or the file itself (53).
  int missingNumber(const HostName& name, FileStep step) const;

  const DeviceTable& table() const { return table_; }
  // A host path given in the table, relative to the current directory unless absolute.
  std::string hostPath(const std::string& tablePath) const;

 private:
  std::string currentDirectory_;
  DeviceTable table_;
};

}  // namespace musurvey
