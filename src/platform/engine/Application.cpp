/*
 * Keeps the platform, identifier, link requests and quit flag in one AppState held by the current
 * Runtime, which the static methods read and write. Nothing is opened or ended here: OpenURL
 * records and logs the link, then hands it to the opener if one is set, and Quit only raises a
 * flag for others to poll.
 */
#include "platform/engine/Application.h"

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace crank {
namespace {

struct AppState {
  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  std::string identifier = "com.crankset.bikestunts";
  Application::UrlOpener opener;
  std::vector<std::string> opened;
  bool quit = false;
};

AppState& state() { return Runtime::current().service<AppState>(); }

}  // namespace

RuntimePlatform Application::platform() { return state().platform; }
void Application::setPlatform(RuntimePlatform p) { state().platform = p; }

const std::string& Application::identifier() { return state().identifier; }
void Application::setIdentifier(std::string id) { state().identifier = std::move(id); }

void Application::OpenURL(const std::string& url) {
  auto& s = state();
  s.opened.push_back(url);
  Log::message("Open URL: " + url);
  if (s.opener) s.opener(url);
}

void Application::setUrlOpener(UrlOpener opener) { state().opener = std::move(opener); }
const std::vector<std::string>& Application::openedUrls() { return state().opened; }

void Application::Quit() {
  // Repeated requests log once, as the flag stays up after the first.
  if (!state().quit) Log::message("Application quit requested");
  state().quit = true;
}

bool Application::quitRequested() { return state().quit; }

}  // namespace crank
