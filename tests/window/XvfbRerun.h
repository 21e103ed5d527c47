#pragma once
// Runs one test of this program again inside a fresh X server (xvfb-run), so that the window
// program meets a real display. The child run is told apart by an environment variable.

#include <string>

namespace crank::test {

bool inXvfbChild();
bool haveXvfb();
// Exit code of the child run of the named test ("Suite.Name"); its output goes to `output`.
int rerunUnderXvfb(const std::string& testName, std::string& output);

}  // namespace crank::test
