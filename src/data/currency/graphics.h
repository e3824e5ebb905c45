#pragma once

#include <string>

#include "data/currency/currency_type.h"
#include "foundation/services/located.h"
#include "platform/engine/application/shared_asset.h"
#include "platform/engine/graphics/sprite.h"

namespace tresk::data {

/// The pictures that many screens share: `ServiceLocator::Graphics()`.
class Graphics : public SharedAsset {
 public:
  struct CurrencyGraphic {
    CurrencyType type;
    /// Art is drawn at the size it has on screen, so one picture serves every definition.
    std::string sd;
    /// A pile.
    std::string montagnola;
  };

  /// `hd` wins over the pile. Empty for a kind without a picture.
  Ref<Sprite> GetCurrencyIcon(CurrencyType type, bool hd = false, bool useGroupIcons = false) const;

  List<CurrencyGraphic> currencies = {
      {CurrencyType::Coins, "ui/things/coin", "ui/things/coins"},
      {CurrencyType::Tokens, "ui/things/token", "ui/things/tokens"},
      {CurrencyType::XP, "ui/things/xp", "ui/things/xp"},
      {CurrencyType::Gems, "ui/things/gem", "ui/things/gem"},
      {CurrencyType::Tickets, "ui/things/ticket", "ui/things/ticket"},
      {CurrencyType::Vowel, "ui/things/vowel", "ui/things/vowel"},
      {CurrencyType::Consonant, "ui/things/consonant", "ui/things/consonant"}};
  std::string defaultUserPic = "ui/avatars/0";
  std::string broadcastNotificationUserPic = "app/icon";
};

}  // namespace tresk::data

TRESK_LOCATED(Graphics, data::Graphics)
