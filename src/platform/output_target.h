#pragma once

#include <string>

namespace musurvey {

// Where the bytes of an output named on the command line go. A name that is a symbolic link
// stands for what it points to: a regular file is replaced whole in its own folder, and the link
// stays. Anything else that exists (a device, a FIFO, a terminal, the open file that /dev/stdout
// or /dev/fd/N stands for) is a stream: written straight into, never replaced, and no temporary
// file is made beside it.
struct OutputTarget {
  enum class Kind { file, stream };
  Kind kind = Kind::file;
  std::string path;       // the file to replace or create, links followed; the stream's name
  std::string directory;  // the folder that holds the file ("." for a bare name)
  // For a stream that is one of the program's own open files (/dev/stdout is /proc/self/fd/1),
  // its descriptor: written through it, the bytes follow what the program wrote there already.
  int ownDescriptor = -1;
};

// Follows the links of the last component of `path`. Raises the error number of writing for a
// link that cannot be read or a chain too long to be followed.
OutputTarget resolveOutputTarget(const std::string& path);

}  // namespace musurvey
