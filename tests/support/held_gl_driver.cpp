#include "support/held_gl_driver.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <dlfcn.h>

namespace pilotdeck::test {

void holdSoftwareGlDriver()
{
    // Mesa's own override of its driver folder comes first, as Mesa reads it.
    const char* folder = std::getenv("LIBGL_DRIVERS_PATH");
    const std::string driver = std::string(folder ? folder : PILOTDECK_DRI_DRIVER_DIR) + "/swrast_dri.so";
    if (!dlopen(driver.c_str(), RTLD_NOW | RTLD_NODELETE))
        std::fprintf(stderr, "could not hold the GL driver %s: %s\n", driver.c_str(), dlerror());
}

} // namespace pilotdeck::test
