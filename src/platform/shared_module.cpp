#include "platform/shared_module.h"

#include <dlfcn.h>

namespace musurvey {

void* sharedModuleEntry(const std::filesystem::path& path, const char* entry,
                        std::string& problem) {
  // Its own symbols stay its own (RTLD_LOCAL), and every one is bound now, so that a module of
  // another build fails here rather than in the middle of a drawing.
  void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    const char* why = ::dlerror();
    problem = why != nullptr ? why : path.string() + ": cannot be loaded";
    return nullptr;
  }
  ::dlerror();
  void* found = ::dlsym(module, entry);
  if (found == nullptr) {
    problem = path.string() + ": has no entry " + entry;
    ::dlclose(module);
  }
  return found;
}

std::filesystem::path programDirectory() {
  std::error_code unknown;
  return std::filesystem::read_symlink("/proc/self/exe", unknown).parent_path();
}

}  // namespace musurvey
