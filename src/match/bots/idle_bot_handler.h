#pragma once

#include "platform/base/event.h"
#include "platform/base/static.h"
#include "platform/engine/scene/component.h"

namespace tresk::rules {
struct TreskEndGame;
}

namespace tresk::match {

class BotControllerMono;
class ICurrentRoom;
class TreskCardsManagerMono;

/// Hands the player's seat to its bot after several turns in a row have run out, until the player
/// shows a sign of life. The count lasts from hand to hand.
class IdleBotHandler : public Component {
 public:
  static const Static<bool> BotActive;
  /// The player said so on the bot's notice: it holds though the notice was already leaving, as
  /// the hand's end takes it away, and the next hand's table leaves the seat to them.
  static void PlayerIsBack();

  /// Closes the presence check and the bot's notice on every sheet; the bot keeps the seat.
  void OnEndMatchShown(const rules::TreskEndGame& endGame);

  void Inject(Container& container) override;
  void Start() override;

  Handle<BotControllerMono> playerBot;

 private:
  Routine CheckSoon();
  void OnTurnTimeout();
  void Check();
  void Reset();
  void SetBot(bool on);

  Handle<ICurrentRoom> room_;
  Handle<TreskCardsManagerMono> cardsManager_;
  bool continuedMatch_ = false;
};

}  // namespace tresk::match
