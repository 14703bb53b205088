/*
 * Turns a name into a host path by checking its bytes, choosing a top folder, splitting the rest
 * into components and joining them back with "/". Only a drive's folder is tested on the host
 * while placing; the other directories are looked at afterwards, when a caller asks missingNumber
 * what an ENOENT meant.
 */
#include "platform/host_names.h"

#include <sys/stat.h>

#include <cerrno>
#include <utility>
#include <vector>

#include "errors/raised_error.h"
#include "text/cp437.h"

namespace musurvey {
namespace {

bool isDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Takes letters only, so isLetter must come first: anything from 'a' up is shifted.
char upper(char c) {
  return c >= 'a' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool hasHighBytes(const std::string& text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 128) return true;
  }
  return false;
}

[[noreturn]] void refuse(FileStep step, NameCondition condition) {
  raiseError(errorNumberFor(step, condition));
}

std::string joined(const std::string& directory, const std::string& component) {
  if (directory.empty()) return component;
  return directory.back() == '/' ? directory + component : directory + "/" + component;
}

}  // namespace

HostNames::HostNames(std::string currentDirectory, DeviceTable table)
    : currentDirectory_(std::move(currentDirectory)), table_(std::move(table)) {
  // With an empty top, a plain name would get an empty directory, which stat refuses, and
  // missingNumber would blame the path.
  if (currentDirectory_.empty()) currentDirectory_ = ".";
}

std::string HostNames::hostPath(const std::string& tablePath) const {
  if (tablePath.empty()) return currentDirectory_;
  if (tablePath.front() == '/') return tablePath;
  return joined(currentDirectory_, tablePath);
}

HostName HostNames::place(const std::string& name, FileStep step) const {
  if (name.empty()) refuse(step, NameCondition::invalidName);
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127) refuse(step, NameCondition::invalidName);
  }

  std::string rest = name;
  std::string top = currentDirectory_;
  if (name.size() >= 2 && isLetter(name[0]) && name[1] == ':') {
    const auto drive = table_.drives.find(upper(name[0]));
    if (drive == table_.drives.end()) refuse(step, NameCondition::noSuchDrive);
    top = hostPath(drive->second);
    if (!isDirectory(top)) refuse(step, NameCondition::noDiskInDrive);
    // What follows the colon always starts at the drive's top, so "C:X" and "C:\X" give the same
    // path.
    rest = name.substr(2);
  }

  std::vector<std::string> components;
  std::string current;
  auto endComponent = [&] {
    if (current == "..") refuse(step, NameCondition::invalidName);
    // Doubled, leading and trailing separators leave empty components; dropping them turns
    // "\A\\.\B\" into A, B.
    if (!current.empty() && current != ".") {
      components.push_back(hasHighBytes(current) ? cp437::toUtf8(current) : current);
    }
    current.clear();
  };
  for (char c : rest) {
    if (c == '\\' || c == '/') {
      endComponent();
    } else {
      current += c;
    }
  }
  endComponent();

  // With top "/d", "C:\MU\X" ends as path "/d/MU/X" and directory "/d/MU"; without components both
  // stay "/d".
  HostName placed{top, top};
  for (std::size_t i = 0; i < components.size(); ++i) {
    if (i + 1 == components.size()) placed.directory = placed.path;
    placed.path = joined(placed.path, components[i]);
  }
  return placed;
}

int HostNames::missingNumber(const HostName& name, FileStep step) const {
  if (!isDirectory(name.directory)) return errorNumberFor(step, NameCondition::missingDirectory);
  return errorNumberFor(step, ENOENT);
}

}  // namespace musurvey
