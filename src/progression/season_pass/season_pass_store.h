#pragma once

#include "platform/engine/scene/component.h"

namespace tresk {
class Text;
}

namespace tresk::progression {

/// The golden tickets' chip: shown while the controller asks for it, with the balance of the
/// season's tickets, or an infinity sign while the golden pass is held.
class UserGoldenPassTableTicketsPanelFiller : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Show(bool hasPass);
  void Hide();
  void Refresh();

  Node chip;
  Handle<Text> value;
  /// Shown from the start, as on the store's page, rather than only when a table asks for it.
  bool alwaysShown = false;

 private:
  void OnUserChanged();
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
/// its own, which shows only with it, for a top bar that has no room left for it.
void BuildGoldenPassTableTicketsChip(Node parent, bool alwaysShown, bool ownLine = false);
void BuildSeasonPassStoreArea(Node list);

}  // namespace tresk::progression
