#include "platform/base/shared_library.h"

#include <dlfcn.h>

namespace tresk {

// Never unloaded: a library may have started threads, or registered what runs at exit.
SharedLibrary::SharedLibrary(const char* file)
    : handle_(dlopen(file, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE)) {}

void* SharedLibrary::Find(const char* name) const {
  return handle_ ? dlsym(handle_, name) : nullptr;
}

}  // namespace tresk
