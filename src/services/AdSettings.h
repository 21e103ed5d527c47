#pragma once
// The ad service's start-up settings, shipped in "config/ads.json": the application signature
// (32 lowercase hexadecimal digits that identify the game to the service) and the
// development-mode flag.

#include <string>

#include <nlohmann/json.hpp>

namespace crank {

struct AdSettings {
  std::string appSignature;
  bool devmode = false;

  static AdSettings load(const std::string& relativePath = "config/ads.json");
  // From the file's content; `relativePath` names it in warnings. Fuzzed.
  static AdSettings fromJson(const nlohmann::json& j, const std::string& relativePath);
  static bool isValidSignature(const std::string& signature);
};

}  // namespace crank
