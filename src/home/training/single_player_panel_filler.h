#pragma once

#include <string>

#include "data/tables/table_config.h"
#include "foundation/async/promise.h"
#include "foundation/device/orientation.h"
#include "navigation/widgets/multi_choice.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/text/text.h"
#include "ui/animation/animator_proxy.h"
#include "ui/controls/radio_group.h"
#include "ui/snap/snap_scroll.h"

namespace tresk::home {

inline constexpr char kTrainingPanel[] = "TrainingPanel";

/// The training screen: a match against bots, by rules of the player's choosing.
class SinglePlayerPanelFiller : public Component {
 public:
  /// Of the element of the carousel that is in the middle.
  static constexpr char kBounce[] = "Bounce";

  void Fill();
  /// "Rebello", "Asso" or "Napola".
  void SelectGameVariant(const std::string& variant);
  void DeSelectGameVariant(const std::string& variant);
  void OnPointsValueChanged(int index);
  /// Upright, the carousel scrolls and the choice in the middle bounces. The game never lies on
  /// its side, so the carousel is never held still with every choice bouncing.
  void OnOrientationChanged(const OrientationChangedEventArgs& e);
  void OnElementCentered(int element, Node rectangle);
  void OnElementUncentered(int element, Node rectangle);

  Promise<> Play2() { return StartJoinRoomOperation(GetConfig(2, false)); }
  Promise<> Play4() { return StartJoinRoomOperation(GetConfig(4, false)); }
  Promise<> PlayTreskone() { return StartJoinRoomOperation(GetConfig(4, true)); }
  static Ref<data::TableConfig> GetConfig(int players, bool treskone);

  Handle<Text> title;
  /// The values of its choices are the points to win.
  Handle<navigation::MultiChoice> pointsChoice;
  Handle<ui::RadioButton> reBelloToggle;
  Handle<ui::RadioButton> assoPigliaTuttoToggle;
  Handle<ui::RadioButton> napolaToggle;
  Node spinner;
  /// Each of its elements has an `AnimatorProxy`.
  Handle<ui::SnapScroll> snapScroll;
  Node twoPlayers;
  Node fourPlayers;
  Node treskone;
  Handle<ui::AnimatorProxy> twoPlayersAnimator;
  Handle<ui::AnimatorProxy> fourPlayersAnimator;
  Handle<ui::AnimatorProxy> treskoneAnimator;
  Node currentCenteredElement;

 private:
  Promise<> StartJoinRoomOperation(Ref<data::TableConfig> table);
};

void BuildTrainingPanel(Node panel);

}  // namespace tresk::home
