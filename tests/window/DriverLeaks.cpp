// The sanitizer build checks this test program for leaks at exit. The GL drivers and the
// desktop bus keep a few allocations for the life of the process and are unloaded by then,
// which hides their names; pinning them keeps the names, and these suppressions name them.

#include <dlfcn.h>

#include <initializer_list>

#include "DriverLeaks.h"

namespace crank::test {

void pinGraphicsDrivers() {
  for (const char* lib : {"swrast_dri.so", "libGLX_mesa.so.0", "libEGL_mesa.so.0", "libLLVM-15.so.1", "libdbus-1.so.3",
                          "libgallium_dri.so", "libglapi.so.0"})
    dlopen(lib, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace crank::test

extern "C" const char* __lsan_default_suppressions() {
  return "leak:swrast_dri.so\nleak:libGLX_mesa.so\nleak:libEGL_mesa.so\nleak:libLLVM\nleak:libdbus-1.so\n"
         "leak:libgallium\nleak:libglapi.so\nleak:libX11.so\n";
}
