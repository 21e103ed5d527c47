// The sanitizer build checks this test program for leaks at exit. The GL drivers and the
// desktop bus keep a few allocations for the life of the process and are unloaded by then,
// which hides their names; pinning them keeps the names, and these suppressions name them.

#include "DriverLeaks.h"

#include "app/window/LeakReportPins.h"

namespace crank::test {

void pinGraphicsDrivers() { app::keepSystemLibrariesForLeakReport(); }

}  // namespace crank::test

extern "C" const char* __lsan_default_suppressions() {
  return "leak:swrast_dri.so\nleak:libGLX_mesa.so\nleak:libEGL_mesa.so\nleak:libLLVM\nleak:libdbus-1.so\n"
         "leak:libgallium\nleak:libglapi.so\nleak:libX11.so\n";
}
