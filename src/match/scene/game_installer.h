#pragma once

#include "bots/bot.h"
#include "match/join/game_hand_off.h"
#include "platform/engine/application/shared_asset.h"
#include "platform/engine/scene/container.h"
#include "rules/game.h"

namespace tresk::match {

class EndGameUI;
class GameUI;
class ICurrentRoom;

/// Turns what a join has handed off into the services of the match scene: the rules game, the
/// room, the bot, the cards' generator and the table object.
class GameInstaller : public Installer, public GameHandOff {
 public:
  void InstallBindings(Container& container) override;

  /// Each of the forty cards, once.
  static bool checkConsistencyDeck(const List<int>& deck);
  /// Deals that favour seat 0, which starts the easy ones. Empty if no deck could be stacked.
  static Ref<rules::Game> CreateVeryEasyGameDeck();
  static Ref<rules::Game> CreateEasyGameDeck();
  static Ref<rules::Game> CreateHardGameDeck();
  static Ref<rules::Game> CreateVeryHardGameDeck();
  /// The hand the join has handed off. The first matches and the tutorial tables get a stacked
  /// deck, unless the match is online.
  static Ref<rules::Game> CreateGame(bool firstMatches);
  /// Whether the table last built is for the hand that it was built for before, as when it comes
  /// back on screen after a screen that opened over it. Such a table shows that hand as it stood.
  static bool BuiltAgainForItsHand();
  /// Whether that hand had ended, its sheet showing, in a match against bots that goes on.
  static bool BuiltAgainAfterItsEnd();
  /// It may also change who starts a hand of two.
  static Ref<bots::IBot> ChooseBot(rules::Game& game, bool firstMatches);

  Handle<GameUI> gameUI;
  Handle<EndGameUI> endGameUI;
  /// Where the table object goes.
  Node root;

 private:
  static Ref<rules::Game> Deal(bool firstMatches);
};

/// The game and the room of the table that is open, for those outside its scene.
class GameServiceLocator : public SharedAsset {
 public:
  void Init(Handle<rules::Game> game, Handle<ICurrentRoom> room);

  Handle<rules::Game> Game;
  Handle<ICurrentRoom> Room;
};

}  // namespace tresk::match
