#pragma once

#include <string>

#include "data/currency/currency_type.h"
#include "foundation/services/located.h"
#include "platform/engine/application/shared_asset.h"
#include "platform/engine/graphics/sprite.h"

namespace tresk::store {

/// The pictures that many screens share: `ServiceLocator::Graphics()`.
class Graphics : public SharedAsset {
 public:
  struct CurrencyGraphic {
    data::CurrencyType type;
    /// Art is drawn at the size it has on screen, so one picture serves every definition.
    std::string sd;
    /// A pile.
    std::string montagnola;
  };

  /// `hd` wins over the pile. Empty for a kind without a picture.
  Ref<Sprite> GetCurrencyIcon(data::CurrencyType type, bool hd = false,
                              bool useGroupIcons = false) const;

  List<CurrencyGraphic> currencies = {
      {data::CurrencyType::Coins, "ui/things/coin", "ui/things/coins"},
      {data::CurrencyType::Tokens, "ui/things/token", "ui/things/tokens"},
      {data::CurrencyType::XP, "ui/things/xp", "ui/things/xp"},
      {data::CurrencyType::Gems, "ui/things/gem", "ui/things/gem"},
      {data::CurrencyType::Tickets, "ui/things/ticket", "ui/things/ticket"},
      {data::CurrencyType::Vowel, "ui/things/vowel", "ui/things/vowel"},
      {data::CurrencyType::Consonant, "ui/things/consonant", "ui/things/consonant"}};
  std::string defaultUserPic = "ui/avatars/0";
  std::string broadcastNotificationUserPic = "app/icon";
};

/// The icon that stands for a set of prize kinds.
struct PrizesIcon {
  List<std::string> prizeTypes;
  std::string icon;
};

/// That of the first entry whose kinds are all among the prizes.
Optional<std::string> GetIconForPrizes(const List<PrizesIcon>& priorities,
                                       const List<std::string>& prizes);

}  // namespace tresk::store

TRESK_LOCATED(Graphics, store::Graphics)
