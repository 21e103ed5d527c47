#pragma once
// Frame pacing and screen settings a scene asks for: the frame rate to aim at, how many
// display refreshes to wait per frame (0: do not wait) and how long the idle screen stays on.
// The window program reads them; headless runs keep them only as requests.

namespace crank {

class DisplaySettings {
 public:
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSleep = -2;

  static int targetFrameRate();  // -1: the platform's default
  static void setTargetFrameRate(int fps);
  static int vSyncCount();
  static void setVSyncCount(int count);
  static int sleepTimeout();
  static void setSleepTimeout(int timeout);
};

}  // namespace crank
