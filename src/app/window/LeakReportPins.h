#pragma once
// The sanitizer build's leak check at exit names the library of each leak. The GL drivers and
// the desktop bus keep a few allocations for the life of the process and are unloaded by the
// time it looks, which hides their names; kept loaded, they show, and the names in
// cmake/lsan-system-libraries.supp match them. Nothing else is hidden. No-op in other builds.

namespace crank::app {

// Call once the window and its GL context exist (the drivers are loaded then).
void keepSystemLibrariesForLeakReport();

}  // namespace crank::app
