#pragma once

#include "foundation/async/promise.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Image;
class Text;
}  // namespace tresk

namespace tresk::progression {

/// The golden tickets' chip: shown while the controller asks for it, with the balance of the
/// season's tickets, or an infinity sign while the golden pass is held. It wears the season's own
/// ticket, as every screen of the season shows it: the first time, it shows once that has loaded.
class UserGoldenPassTableTicketsPanelFiller : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Show(bool hasPass);
  void Hide();
  /// The number of tickets held, or "∞" with the golden pass.
  void UpdateValue();
  /// The season's ticket on `icon`; settles, loaded or not.
  Promise<> LoadIcon();

  Node chip;
  Handle<Text> value;
  Handle<Image> icon;
  /// Shown from the start, as on the store's page, rather than only when a table asks for it.
  bool alwaysShown = false;
  /// The season's ticket has been asked for once.
  bool initialized = false;

 private:
  void OnUserChanged();
  /// What the controller last asked of the chip, which a load still on its way follows.
  bool wanted_ = false;
  bool loading_ = false;
};

/// The store page's area of the season pass: the season's golden pass, while the season is on and
/// the player holds no pass.
class SeasonPassStoreArea : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Fill();
  void Open();

  Handle<Text> title;
};

/// The player's golden table tickets. With `ownLine` the chip stands at the right end of a line of
/// its own, for a top bar that has no room left for it: the line keeps the chip's room while the
/// chip is hidden, so that what stands under it does not move as the chip comes and goes. The
/// line, or the parent, is returned.
Node BuildGoldenPassTableTicketsChip(Node parent, bool alwaysShown, bool ownLine = false);
/// The same tickets as a ticket and its number alone, always shown while the season is on: for a
/// bar that its title and the balances crowd, where a chip would leave the title no room.
void BuildGoldenPassTableTicketsCount(Node bar);
void BuildSeasonPassStoreArea(Node list);

}  // namespace tresk::progression
