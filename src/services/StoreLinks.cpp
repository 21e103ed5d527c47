#include "services/StoreLinks.h"

#include <optional>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "services/ConfigFile.h"

namespace crank {
namespace {

constexpr const char* kFile = "config/store.json";
constexpr std::string_view kHttps = "https://";

std::optional<StoreLinks::Settings>& cached() {
  static std::optional<StoreLinks::Settings> s;
  return s;
}

StoreLinks::Settings readSettings() {
  const auto j = ConfigFile::read(kFile);
  StoreLinks::Settings s{ConfigFile::text(j, "storeBase"), ConfigFile::text(j, "developerAccount")};
  while (!s.storeBase.empty() && s.storeBase.back() == '/') s.storeBase.pop_back();
  return s;
}

bool usableBase(const std::string& base) {
  if (base.compare(0, kHttps.size(), kHttps) == 0 && base.size() > kHttps.size()) return true;
  Log::warning("Store address '" + base + "' is not an https address; no store link opens");
  return false;
}

std::string checkedId(const std::string& id, const char* what) {
  if (StoreLinks::isSafeId(id)) return id;
  Log::warning(std::string("Refusing store link with ") + what + " '" + id + "'");
  return {};
}

}  // namespace

StoreLinks::Settings& StoreLinks::settings() {
  if (!cached()) cached() = readSettings();
  return *cached();
}

void StoreLinks::reloadSettings() { cached().reset(); }

bool StoreLinks::isSafeId(std::string_view id) {
  if (id.empty()) return false;
  for (char c : id) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '.' || c == '_';
    if (!ok) return false;
  }
  return true;
}

std::string StoreLinks::appDetailsPrefix() {
  const auto& base = settings().storeBase;
  return usableBase(base) ? base + "/store/apps/details?id=" : std::string();
}

std::string StoreLinks::appDetails(const std::string& packageId) {
  const std::string prefix = appDetailsPrefix();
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
  Application::OpenURL(link);
  return true;
}

}  // namespace crank
