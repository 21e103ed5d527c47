/*
 * Passes a link to SDL only once its scheme, characters and length have been checked; a refusal
 * and an SDL failure both end as a logged warning.
 */
#include "app/window/LinkOpener.h"

#include <algorithm>
#include <cctype>

#include <SDL.h>

#include "platform/engine/Log.h"

namespace crank::app {

bool LinkOpener::isWebAddress(const std::string& url) {
  std::string lower = url.substr(0, 8);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  const bool web = lower.rfind("https://", 0) == 0 || lower.rfind("http://", 0) == 0;
  const bool clean = std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
  return web && clean && url.size() > 8 && url.size() < 2048;
}

void LinkOpener::open(const std::string& url) {
  if (!isWebAddress(url)) {
    Log::warning("Not opening a link that is not a web address: " + url.substr(0, 200));
    return;
  }
  if (SDL_OpenURL(url.c_str()) != 0) Log::warning("Cannot open " + url + ": " + SDL_GetError());
}

}  // namespace crank::app
