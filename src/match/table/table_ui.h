#pragma once

#include "platform/engine/text/text.h"

namespace tresk {
class CanvasGroup;
}

namespace tresk::rules {
class Game;
}

namespace tresk::match {

class EndGameUI;
class ICurrentRoom;

/// The strip with the match's length, its variants and the score of the hands so far.
class TableUI : public Component {
 public:
  void Inject(Container& container) override;
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;

  Node pointsContainer;
  /// The player's side first.
  List<Handle<Text>> teamScores;
  Node assoPigliaTutto;
  Node napola;
  Node reBello;
  Handle<Text> matchLengthText;
  /// They fade while the balances come in over the strip, for a gain or a stake.
  List<Node> makeWayForBalances;

 private:
  void ShowScores();
  static bool BalancesShown();

  Handle<ICurrentRoom> room_;
  Handle<rules::Game> game_;
  Handle<EndGameUI> endGame_;
  List<Handle<CanvasGroup>> fading_;
};

}  // namespace tresk::match
