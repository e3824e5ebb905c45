#pragma once

#include "match/rooms/i_current_room.h"
#include "platform/engine/scene/component.h"

namespace tresk::ui {
class UserInfoPanel;
}
namespace tresk {
class Image;
}
namespace tresk::rules {
class Game;
}

namespace tresk::match {

class BotControllerMono;
class MoveSuggester;
class TreskCardsManagerMono;
class TurnIndicatorUI;
class ZoneController;

/// One seat of the table: it ties a player of the rules to a hand, a bot, a badge and an indicator,
/// and lets the player's own cards take taps on the player's turn.
class GamePlayer : public Component {
 public:
  /// The id of a seat that the match does not use.
  static constexpr int kUnused = -100;

  int PlayerID() const { return id_; }
  /// Also that of its bot and its hand.
  void SetPlayerID(int id);
  void SetInput(bool myTurn);
  void SetRecovering(bool value, bool isUser);
  Routine WaitAndSendMove();
  /// Starts a mail about this seat's player to the support address.
  void ReportPlayer();
  void ToggleFavorite();

  void Inject(Container& container) override;
  void OnEnable() override;
  void OnDisable() override;

  std::string userId;
  /// Whose name and picture the seat shows: the bot's own while a player who left is away.
  std::string shownAs;
  Handle<ZoneController> zone;
  Handle<BotControllerMono> bot;
  Handle<ui::UserInfoPanel> userInfo;
  /// Marks the partner at a table of four; absent on the player's own seat.
  Node partnerMark;
  /// These three may be absent.
  Handle<Image> favIcon;
  Handle<TurnIndicatorUI> turnIndicatorUI;
  Handle<MoveSuggester> moveSuggester;

 private:
  List<Handle<TurnIndicatorUI>> Indicators() const;
  void OnTurnTimerChanged(const ValueChangedEventArgs<int>& seconds);
  void OnGameStateChangeConsumed(const rules::GameStateChangedEventArgs& args);

  int id_ = 0;
  Handle<TreskCardsManagerMono> manager_;
  Handle<rules::Game> game_;
  Handle<ICurrentRoom> room_;
};

}  // namespace tresk::match
