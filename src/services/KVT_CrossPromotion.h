#pragma once
// A small panel that promotes the developer's other games: the list and icons ship with the
// game under "CrossPromotion/"; the panel shows one game at a time, a new one every
// RepeatRate seconds, and a tap opens the shown game's store page. The list is loaded once
// per game, by the first panel that starts.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "services/Developers.h"
#include "services/Games.h"
#include "services/Promo.h"

namespace crank {

class Image;
class Text;

class KVT_CrossPromotion : public Component {
 public:
  bool EnabePromotion = false;
  Developers Developr = Developers::CranksetStudio;
  Promo PromoType = Promo::Banner;
  float RepeatRate = 5.0f;
  ObjectRef PromotionPanel;
  ObjectRef BannerPanel, FramePanel;
  Image* Icon_banner = nullptr;
  Image* Icon_frame = nullptr;
  Text* Name_banner = nullptr;

  // The games loaded for this game's panels; loaded once, by the first panel that starts.
  static std::vector<Games>& PromoGames();
  static bool& Initialized();

  int index = 0;
  std::string promoName, promoLink;

  void Start() override;
  void GetGames();
  void RepeatPromo();
  void OpenPromoGame();

  // The games of one developer's list; a bad file or entry is logged and left out.
  static std::vector<Games> parseGames(std::string_view xml, const std::string& developer,
                                       const std::string& source);
  static constexpr size_t kMaxFileBytes = 1u << 20;
};

}  // namespace crank
