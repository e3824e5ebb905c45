#pragma once

#include "platform/engine/text/text.h"

namespace tresk::rules {
class Game;
}

namespace tresk::match {

class ICurrentRoom;

/// The strip with the match's length, its variants and the score of the hands so far.
class TableUI : public Component {
 public:
  void Inject(Container& container) override;
  void OnEnable() override;

  Node pointsContainer;
  /// The player's side first.
  List<Handle<Text>> teamScores;
  Node assoPigliaTutto;
  Node napola;
  Node reBello;
  Handle<Text> matchLengthText;

 private:
  void ShowScores();

  Handle<ICurrentRoom> room_;
  Handle<rules::Game> game_;
};

}  // namespace tresk::match
