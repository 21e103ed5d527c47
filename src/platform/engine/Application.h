#pragma once
// The running program as the game sees it: which platform it runs on, its package identifier,
// opening a link in the platform's browser or store, and quitting. Requests are recorded (tests
// and scripts read them); the window program hands links to the desktop and reads the quit
// flag in its frame loop, headless runs only log them.

#include <functional>
#include <string>
#include <vector>

namespace crank {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

class Application {
 public:
  using UrlOpener = std::function<void(const std::string&)>;

  static RuntimePlatform platform();
  static void setPlatform(RuntimePlatform p);  // ports and tests

  // The package identifier the stores know the game by.
  static const std::string& identifier();
  static void setIdentifier(std::string id);

  static void OpenURL(const std::string& url);
  static void setUrlOpener(UrlOpener opener);  // the window program's desktop hand-off
  static const std::vector<std::string>& openedUrls();

  static void Quit();
  static bool quitRequested();
};

}  // namespace crank
