#pragma once

#include <filesystem>
#include <string>

namespace musurvey {

// The entry point `entry` of the shared library at `path`, loaded for the rest of the program's
// life (never unloaded: what it returned stays valid). Null, with `problem` saying why, when the
// file cannot be loaded or has no such entry.
void* sharedModuleEntry(const std::filesystem::path& path, const char* entry, std::string& problem);

// The folder of the running program's executable; empty when the host does not say.
std::filesystem::path programDirectory();

}  // namespace musurvey
