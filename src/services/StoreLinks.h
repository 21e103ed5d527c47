#pragma once
// Links into the platform's app store: this game's page, the maker's page, promoted games.
// The store address and the maker's account are settings from "config/store.json". Only
// https links are opened, and only with ids made of letters, digits, dots and underscores, so
// that nothing read from a file can turn a link into something else.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace crank {

class StoreLinks {
 public:
  struct Settings {
    std::string storeBase;         // "https://host", without a final slash
    std::string developerAccount;  // the maker's account name in the store
  };
  static Settings& settings();      // read from the assets on first use
  static void reloadSettings();     // read them again (tests)
  // The settings in a store file's content, each refused (empty, with a warning) unless plain.
  static Settings settingsFrom(const nlohmann::json& j);

  static bool isSafeId(std::string_view id);
  // Prefix of an app-details link; the package id follows it. Empty without a usable store.
  static std::string appDetailsPrefix();
  // Empty (and a warning) when the id or the store address is not acceptable.
  static std::string appDetails(const std::string& packageId);
  static std::string developerPage(const std::string& account);
  // Opens a link through the platform; refuses anything but https. False when nothing opened.
  static bool open(const std::string& link);
};

}  // namespace crank
