#pragma once
// One promoted game of the cross-promotion list.

#include <string>

namespace crank {

struct Games {
  std::string Name;
  std::string Icon;  // picture resource; empty when the game ships no icon
  std::string BundleID;
  std::string AppID;  // kept from the file; no link uses it

  Games(std::string name, std::string icon, std::string bundleId, std::string appId)
      : Name(std::move(name)), Icon(std::move(icon)), BundleID(std::move(bundleId)), AppID(std::move(appId)) {}
};

}  // namespace crank
