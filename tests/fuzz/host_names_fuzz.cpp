// The host placing of the system's file names on any name: it is refused with an error number, or
// it lands inside its drive's folder, never above it, with the directory that holds it.
#include <stdlib.h>

#include <cctype>
#include <filesystem>

#include "errors/raised_error.h"
#include "fuzz/fuzz_check.h"
#include "platform/host_names.h"

using namespace musurvey;

namespace {

// A scratch current directory with the folders of drives A and B, and drive D on an absolute
// folder inside it.
struct Drives {
  Drives() {
    char pattern[] = "/tmp/musurvey-names-XXXXXX";
    here = mkdtemp(pattern);
    for (const char* folder : {"A", "B", "elsewhere"})
      std::filesystem::create_directory(here + "/" + folder);
    DeviceTable table = defaultDeviceTable();
    table.drives['D'] = here + "/elsewhere";
    names = std::make_unique<HostNames>(here, table);
  }
  ~Drives() { std::filesystem::remove_all(here); }
  std::string here;
  std::unique_ptr<HostNames> names;
};

bool inside(const std::string& path, const std::string& top) {
  const std::string normal = std::filesystem::path(path).lexically_normal().string();
  const std::string root = std::filesystem::path(top).lexically_normal().string();
  return normal == root || normal.starts_with(root.ends_with('/') ? root : root + "/");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Drives drives;
  if (size == 0) return 0;
  const auto step = static_cast<FileStep>(data[0] % 4);
  const std::string name = fuzz::bytesOf(data + 1, size - 1);
  HostName placed;
  try {
    placed = drives.names->place(name, step);
  } catch (const RaisedError& error) {
    fuzz::check(error.number() > 0, "a refused name carries an error number");
    return 0;
  }
  std::string top = drives.here;
  if (name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':') {
    const char letter = static_cast<char>(name[0] & ~0x20);
    top = letter == 'D'   ? drives.here + "/elsewhere"
          : letter == 'C' ? drives.here
                          : drives.here + "/" + letter;
  }
  fuzz::check(inside(placed.path, top), "a name lands inside its drive's folder");
  fuzz::check(inside(placed.path, placed.directory), "a name lies in the directory named for it");
  fuzz::check(inside(placed.directory, top), "its directory lies inside the drive's folder");
  return 0;
}
