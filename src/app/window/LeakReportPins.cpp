#include "app/window/LeakReportPins.h"

#include <dlfcn.h>

#include <initializer_list>

namespace crank::app {

void keepSystemLibrariesForLeakReport() {
#if defined(__SANITIZE_ADDRESS__)
  // RTLD_NOLOAD: only what is loaded already; RTLD_NODELETE: never unloaded from now on.
  for (const char* lib : {"swrast_dri.so", "libgallium_dri.so", "libGLX_mesa.so.0", "libEGL_mesa.so.0",
                          "libglapi.so.0", "libLLVM-15.so.1", "libdbus-1.so.3"})
    dlopen(lib, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

}  // namespace crank::app
