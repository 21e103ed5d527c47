#pragma once

namespace crank::test {

// Keeps the loaded GL drivers and the desktop bus library in memory until the process ends.
void pinGraphicsDrivers();

}  // namespace crank::test
