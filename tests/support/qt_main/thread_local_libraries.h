// LeakSanitizer walks every thread's thread-local blocks when the process
// ends; a library with thread-local storage that was unloaded before leaves a
// freed block in that walk, which crashes it now and then. Mesa's GL libraries
// are loaded and unloaded at run time, so the 3D tests keep them loaded to the
// end: the software driver from the start, and after every test whatever else
// with thread-local storage is loaded by then. Included once, by a test main.
#pragma once

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>

namespace pilotdeck::test {

inline int keepLoadedIfThreadLocal(dl_phdr_info* info, size_t, void*)
{
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        if (info->dlpi_phdr[i].p_type == PT_TLS && info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') {
            // Takes a reference that is never given back: the library stays to the end.
            dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            break;
        }
    }
    return 0;
}

class ThreadLocalLibrariesStayLoaded : public testing::EmptyTestEventListener {
public:
    ThreadLocalLibrariesStayLoaded()
    {
        for (const char* library : {"libGLX_mesa.so.0", PILOTDECK_SOFTWARE_GL_DRIVER})
            dlopen(library, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    }
    void OnTestEnd(const testing::TestInfo&) override { dl_iterate_phdr(&keepLoadedIfThreadLocal, nullptr); }
};

} // namespace pilotdeck::test
