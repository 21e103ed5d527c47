/*
 * Rotates promoted games through a panel and opens the shown game's store page on a tap. The first
 * panel to start loads the developer's XML list into storage held by the current Runtime, which
 * later panels share, while each panel keeps its own place in the list. A repeating call copies
 * the next game into the banner or frame widgets and sets the link for the tap.
 */
#include "services/KVT_CrossPromotion.h"

#include <filesystem>

#include <pugixml.hpp>

#include "platform/engine/Assets.h"
#include "platform/engine/SafeFile.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/widgets/Widgets.h"
#include "services/StoreLinks.h"
#include "platform/engine/Runtime.h"

namespace crank {
namespace {

// All the text inside an element, as written (not trimmed). Walked without recursion so that
// a deeply nested file cannot exhaust the stack.
std::string wholeText(const pugi::xml_node& node) {
  // Goes down to a first child where there is one, otherwise on to the next sibling, climbing as
  // far as needed to find one. Text Bike, a child element holding Pro and text 2 are joined in
  // file order.
  std::string out;
  pugi::xml_node cur = node.first_child();
  while (cur && cur != node) {
    if (cur.type() == pugi::node_pcdata || cur.type() == pugi::node_cdata) out += cur.value();
    if (cur.type() == pugi::node_element && cur.first_child()) {
      cur = cur.first_child();
      continue;
    }
    while (cur && cur != node && !cur.next_sibling()) cur = cur.parent();
    // Having climbed back to node, the walk must stop: node's own siblings are not part of its
    // text.
    if (cur && cur != node) cur = cur.next_sibling();
  }
  return out;
}

std::string iconFor(const std::string& developer, const std::string& bundleId) {
  // The bundle id becomes part of a path: only plain ids are looked up.
  if (!StoreLinks::isSafeId(bundleId)) return {};
  const std::string resource = "CrossPromotion/Icons/" + developer + "/" + bundleId + ".png";
  std::error_code ec;
  // The error_code overload reports a file system error as false instead of throwing, so the game
  // is merely listed without an icon.
  return std::filesystem::is_regular_file(Assets::path(resource), ec) ? resource : std::string();
}

}  // namespace

namespace {
struct LoadedPromotions {
  std::vector<Games> games;
  bool loaded = false;
};
}  // namespace

std::vector<Games>& KVT_CrossPromotion::PromoGames() { return Runtime::current().service<LoadedPromotions>().games; }
bool& KVT_CrossPromotion::Initialized() { return Runtime::current().service<LoadedPromotions>().loaded; }

std::vector<Games> KVT_CrossPromotion::parseGames(std::string_view xml, const std::string& developer,
                                                   const std::string& source) {
  std::vector<Games> out;
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
  if (!parsed) {
    Log::warning("Cross-promotion list " + source + " could not be read: " + parsed.description());
    return out;
  }
  // The document's last top-level node is taken as the list, whatever its tag name.
  const pugi::xml_node list = doc.last_child();
  for (pugi::xml_node game : list.children()) {
    if (game.type() != pugi::node_element) continue;
    const pugi::xml_node n = game.child("name"), b = game.child("bundleid"), a = game.child("appid");
    // Tests presence only: an empty name or appid passes, while the bundleid's content is checked
    // below.
    if (!n || !b || !a) {
      Log::warning("Cross-promotion entry without name, bundleid or appid in " + source);
      continue;
    }
    const std::string bundle = wholeText(b);
    if (!StoreLinks::isSafeId(bundle)) {
      Log::warning("Cross-promotion entry with a bundleid that is not letters, digits, dots and underscores in " +
                   source);
      continue;
    }
    out.emplace_back(wholeText(n), iconFor(developer, bundle), bundle, wholeText(a));
  }
  return out;
}

void KVT_CrossPromotion::GetGames() {
  const std::string name = developerName(Developr);
  const auto path = Assets::path("CrossPromotion/Developers/" + name + ".xml");
  Initialized() = true;  // once per game, even when the file is unusable
  const FileRead file = SafeFile::read(path, kMaxFileBytes, SafeFile::Links::Follow);
  if (!file.ok) {
    Log::warning("Cross-promotion list " + path.string() + " could not be read: it " + file.why);
    return;
  }
  // Appends to the shared list, so a second call would double it; the Initialized check in Start
  // prevents that.
  for (Games& g : parseGames(file.text, name, path.string())) PromoGames().push_back(std::move(g));
}

void KVT_CrossPromotion::Start() {
  // Runs before the EnabePromotion test, so even a switched-off panel fills the list for the
  // others.
  if (!Initialized()) GetGames();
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
  if (PromoGames().empty()) return;  // nothing to show: the panel stays as it is
  const std::vector<Games>& games = PromoGames();
  // index is a public field and the list is shared, so it is brought back into range before use.
  if (index < 0 || index >= static_cast<int>(games.size())) index = 0;
  const Games& g = games[static_cast<size_t>(index)];
  promoName = g.Name;
  if (PromoType == Promo::Banner) {
    if (Icon_banner) Icon_banner->sprite = g.Icon;
    if (Name_banner) Name_banner->text = promoName;
  } else if (Icon_frame) {
    Icon_frame->sprite = g.Icon;  // the frame style shows no name
  }
  // Set even when the widgets are null, so the link follows the game picked last.
  promoLink = StoreLinks::appDetails(g.BundleID);
  // From here index names the next game, not the shown one, which is why the link is stored. With
  // three games it runs 0, 1, 2, 0.
  index = index == static_cast<int>(games.size()) - 1 ? 0 : index + 1;
}

void KVT_CrossPromotion::OpenPromoGame() { StoreLinks::open(promoLink); }

}  // namespace crank
