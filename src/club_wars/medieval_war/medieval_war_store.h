#pragma once

#include <string>

#include "platform/engine/scene/component.h"

namespace tresk {
class Text;
}
namespace tresk::store {
class SingleItemPriceSetter;
class SingleItemQuantitySetter;
}  // namespace tresk::store

namespace tresk::club_wars {

/// The war's store: the packs of bombs that the configuration names, and the player's balance
/// against the most that may be held.
class MedievalWarStorePanelFiller : public Component {
 public:
  struct PackElement {
    Handle<store::SingleItemPriceSetter> priceSetter;
    Handle<store::SingleItemQuantitySetter> quantitySetter;
    std::string shortcode;
    Node spinner;
  };

  void Fill();
  void PurchasePack01() { PurchaseAt(0); }
  void PurchasePack02() { PurchaseAt(1); }
  void PurchasePack03() { PurchaseAt(2); }
  void PurchasePack(const PackElement& pack);

  Handle<Text> limitReachedMessage;
  Handle<Text> limitInfoMessage;
  Handle<Text> myWarBombs;
  List<PackElement> packs;

 private:
  void PurchaseAt(int index);
  Task<> FillPacks();
  Task<> Buy(std::string shortcode);

  bool buying_ = false;
};

/// The bombs' balance against the most that may be held, "{0}/{1}".
std::string BombCounter();
/// The same for so many bombs.
std::string BombCounter(int64_t bombs);
/// The player's bombs.
/// The war bomb's picture.
inline constexpr char kBombIcon[] = "\U0001F4A3";

int BombBalance();

void BuildMedievalWarStorePanel(Node panel);

}  // namespace tresk::club_wars
