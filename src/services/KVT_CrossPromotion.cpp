#include "services/KVT_CrossPromotion.h"

#include <filesystem>

#include <pugixml.hpp>

#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/widgets/Widgets.h"
#include "services/StoreLinks.h"

namespace crank {
namespace {

// All the text inside an element, as written (not trimmed).
std::string wholeText(const pugi::xml_node& node) {
  std::string out;
  for (pugi::xml_node child : node.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
      out += child.value();
    else if (child.type() == pugi::node_element)
      out += wholeText(child);
  }
  return out;
}

std::string iconFor(const std::string& developer, const std::string& bundleId) {
  // The bundle id becomes part of a path: only plain ids are looked up.
  if (!StoreLinks::isSafeId(bundleId)) return {};
  const std::string resource = "CrossPromotion/Icons/" + developer + "/" + bundleId + ".png";
  std::error_code ec;
  return std::filesystem::is_regular_file(Assets::path(resource), ec) ? resource : std::string();
}

}  // namespace

void KVT_CrossPromotion::resetForTests() {
  PromoGames.clear();
  Initialized = false;
}

void KVT_CrossPromotion::GetGames() {
  const std::string name = developerName(Developr);
  const auto path = Assets::path("CrossPromotion/Developers/" + name + ".xml");
  Initialized = true;  // once per process, even when the file is unusable
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_file(path.c_str());
  if (!parsed) {
    Log::warning("Cross-promotion list " + path.string() + " could not be read: " + parsed.description());
    return;
  }
  const pugi::xml_node list = doc.last_child();
  for (pugi::xml_node game : list.children()) {
    if (game.type() != pugi::node_element) continue;
    const pugi::xml_node n = game.child("name"), b = game.child("bundleid"), a = game.child("appid");
    if (!n || !b || !a) {
      Log::warning("Cross-promotion entry without name, bundleid or appid in " + path.string());
      continue;
    }
    const std::string bundle = wholeText(b);
    PromoGames.emplace_back(wholeText(n), iconFor(name, bundle), bundle, wholeText(a));
  }
}

void KVT_CrossPromotion::Start() {
  if (!Initialized) GetGames();
  if (!EnabePromotion) {
    if (PromotionPanel) PromotionPanel->SetActive(false);
    return;
  }
  InvokeRepeating("RepeatPromo", 1.0f, RepeatRate, [this] { RepeatPromo(); });
  if (PromotionPanel) PromotionPanel->SetActive(true);
  const bool frame = PromoType == Promo::Frame;
  if (FramePanel) FramePanel->SetActive(frame);
  if (BannerPanel) BannerPanel->SetActive(!frame);
}

void KVT_CrossPromotion::RepeatPromo() {
  if (PromoGames.empty()) return;  // nothing to show: the panel stays as it is
  if (index < 0 || index >= static_cast<int>(PromoGames.size())) index = 0;
  const Games& g = PromoGames[static_cast<size_t>(index)];
  promoName = g.Name;
  if (PromoType == Promo::Banner) {
    if (Icon_banner) Icon_banner->sprite = g.Icon;
    if (Name_banner) Name_banner->text = promoName;
  } else if (Icon_frame) {
    Icon_frame->sprite = g.Icon;  // the frame style shows no name
  }
  promoLink = StoreLinks::appDetails(g.BundleID);
  index = index == static_cast<int>(PromoGames.size()) - 1 ? 0 : index + 1;
}

void KVT_CrossPromotion::OpenPromoGame() { StoreLinks::open(promoLink); }

}  // namespace crank
