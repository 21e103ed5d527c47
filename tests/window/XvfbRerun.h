#pragma once
// Runs one test of this program again inside a fresh X server (xvfb-run), so that the window
// program meets a real display. The child run is told apart by an environment variable.

#include <functional>
#include <string>

namespace crank::test {

bool inXvfbChild();
bool haveXvfb();
// Exit code of the child run of the named test ("Suite.Name"); its output goes to `output`.
int rerunUnderXvfb(const std::string& testName, std::string& output);

// A window test body with SDL's offscreen video driver and silent audio (skipped in the
// Xvfb child, which runs only its own test).
void withOffscreenDriver(const std::function<void()>& body);
// In the Xvfb child: the body. In the parent: the named test again under xvfb-run, which
// must pass; skipped where xvfb-run is missing.
void underXvfb(const std::string& testName, const std::function<void()>& body);

}  // namespace crank::test
