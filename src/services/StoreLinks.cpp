/*
 * Builds store links from a base address and ids, and opens links that pass the character checks.
 * The settings are read from the file on first use, checked by settingsFrom and cached; the link
 * builders check the base again at each call, because settings() hands out a reference that
 * callers can change. A refused part is logged and gives an empty string, which open() turns down
 * without a further warning.
 */
#include "services/StoreLinks.h"

#include <optional>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "services/ConfigFile.h"
#include "platform/engine/Runtime.h"

namespace crank {
namespace {

constexpr const char* kFile = "config/store.json";
constexpr std::string_view kHttps = "https://";

struct CachedSettings {
  std::optional<StoreLinks::Settings> settings;
};
std::optional<StoreLinks::Settings>& cached() { return Runtime::current().service<CachedSettings>().settings; }

bool isLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// What a link the game builds can hold: no spaces, quotes, shell or control characters.
bool isLinkCharacter(char c) {
  return isLetterOrDigit(c) || std::string_view("-._~:/?#=&%+").find(c) != std::string_view::npos;
}

// An empty string passes, so isSafeId tests for that itself.
bool isPlainText(std::string_view s, bool (*allowed)(char)) {
  for (char c : s)
    if (!allowed(c)) return false;
  return true;
}

bool usableBase(const std::string& base) {
  if (base.compare(0, kHttps.size(), kHttps) != 0 || base.size() == kHttps.size()) {
    Log::warning("Store address '" + base + "' is not an https address; no store link opens");
    return false;
  }
  if (!isPlainText(base, [](char c) { return isLetterOrDigit(c) || c == '.' || c == '-' || c == ':' || c == '/'; })) {
    Log::warning("Store address '" + base + "' holds characters no address has; no store link opens");
    return false;
  }
  return true;
}

}  // namespace

// Both settings are checked as they are read, so a bad file never reaches a link.
StoreLinks::Settings StoreLinks::settingsFrom(const nlohmann::json& j) {
  StoreLinks::Settings s{ConfigFile::text(j, "storeBase"), ConfigFile::text(j, "developerAccount")};
  while (!s.storeBase.empty() && s.storeBase.back() == '/') s.storeBase.pop_back();
  if (!usableBase(s.storeBase)) s.storeBase.clear();
  if (!StoreLinks::isSafeId(s.developerAccount)) {
    Log::warning(std::string(kFile) + ": developerAccount '" + s.developerAccount +
                 "' may hold only letters, digits, dots and underscores");
    s.developerAccount.clear();
  }
  return s;
}

namespace {

std::string checkedId(const std::string& id, const char* what) {
  if (StoreLinks::isSafeId(id)) return id;
  Log::warning(std::string("Refusing store link with ") + what + " '" + id + "'");
  return {};
}

}  // namespace

StoreLinks::Settings& StoreLinks::settings() {
  if (!cached()) cached() = settingsFrom(ConfigFile::read(kFile));
  return *cached();
}

// The next settings() call reads the file again; references taken before this call must not be
// used after it.
void StoreLinks::reloadSettings() { cached().reset(); }

bool StoreLinks::isSafeId(std::string_view id) {
  return !id.empty() && isPlainText(id, [](char c) { return isLetterOrDigit(c) || c == '.' || c == '_'; });
}

std::string StoreLinks::appDetailsPrefix() {
  const auto& base = settings().storeBase;
  return usableBase(base) ? base + "/store/apps/details?id=" : std::string();
}

std::string StoreLinks::appDetails(const std::string& packageId) {
  const std::string prefix = appDetailsPrefix();
  // Both parts are checked before either result is tested, so one call can warn about the base and
  // the id.
  const std::string id = checkedId(packageId, "package id");
  return prefix.empty() || id.empty() ? std::string() : prefix + id;
}

std::string StoreLinks::developerPage(const std::string& account) {
  const auto& base = settings().storeBase;
  const std::string id = checkedId(account, "developer account");
  if (!usableBase(base) || id.empty()) return {};
  return base + "/store/apps/developer?id=" + id + "&hl=en";
}

bool StoreLinks::open(const std::string& link) {
  if (link.empty()) return false;
  if (link.compare(0, kHttps.size(), kHttps) != 0) {
    Log::warning("Refusing to open a link that is not https: " + link);
    return false;
  }
  if (!isPlainText(link, isLinkCharacter)) {
    Log::warning("Refusing to open a link with spaces, quotes or control characters");
    return false;
  }
  Application::OpenURL(link);
  return true;
}

}  // namespace crank
