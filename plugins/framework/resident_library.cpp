#include "framework/resident_library.h"

#include <dlfcn.h>

namespace vemo::plugin {

bool keepLibraryLoaded(const void* address)
{
    Dl_info info{};
    if (::dladdr(address, &info) == 0 || info.dli_fname == nullptr) return false;
    // A reference of its own that is never closed, on a library the loader then never unmaps.
    return ::dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE) != nullptr;
}

} // namespace vemo::plugin
