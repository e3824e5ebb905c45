/*
 * Counts the turns in a row that the player let run out and, at a limit, enables the seat's bot
 * and opens a notice or a captcha. A tapped card or the closing of either panel sets the count
 * back to zero and takes the bot off. At the end of a match or hand the open panels are closed as
 * well.
 */
#include "match/bots/idle_bot_handler.h"

#include "cloud/i_user_manager.h"
#include "data/config/records/bot_configs.h"
#include "data/config/tresk_config.h"
#include "match/bots/bot_controller_mono.h"
#include "match/cards/tresk_cards_manager_mono.h"
#include "match/end_game/end_game_ui.h"
#include "match/join/game_session_provider.h"
#include "match/join/join_room_controller.h"
#include "match/popups/bot_popups.h"
#include "navigation/navigator.h"
#include "platform/engine/scene/container.h"
#include "platform/engine/scene/scenes.h"
#include "rules/game.h"

namespace tresk::match {

namespace {

constexpr const char* kCaptchaPopup = kBotCaptchaPopup;
constexpr int kTimeoutsBeforeBot = 3;

// Static, because each hand's table has a new handler while the count must carry on.
const Static<int> consecutiveTimeouts;

}  // namespace

const Static<bool> IdleBotHandler::BotActive;

void IdleBotHandler::Inject(Container& container) {
  container.Fill(room_, cardsManager_);
  container.Resolve<EndGameUI>()->onEndMatchShown.Subscribe(this, &IdleBotHandler::OnEndMatchShown);
  const auto game = container.Resolve<rules::Game>();
  // An earlier score means that this table continues a match, so the count is kept in `Start`.
  continuedMatch_ = !game->MatchState->previousScore.empty();
  Shared<BotPopupAnalyticsWrapper>().SetGameContextData(
      ServiceLocator::JoinRoomController(), game, room_,
      container.TryResolve<GameSessionProvider>());
}

void IdleBotHandler::Start() {
  // A new match does not inherit the timeouts of the one before.
  if (!continuedMatch_) Reset();
  room_->TurnTimeout.Subscribe(this, &IdleBotHandler::OnTurnTimeout);
  cardsManager_->CardTapped.Subscribe(this, &IdleBotHandler::Reset);
  for (const char* panel : {kBotPanel, kCaptchaPopup}) {
    ServiceLocator::Navigator()->AddPanelTransitionEvent(
        panel, navigation::TransitionType::START_TRANSITION_FROM, {this, &IdleBotHandler::Reset});
  }
  // A bot that played the last hand plays this one too, and says so as the table opens.
  if (continuedMatch_) Check();
  // Looks again after a second: a panel that had no descriptor at the first check can still be
  // opened, and one that is already open is left alone.
  StartRoutine(CheckSoon());
}

Routine IdleBotHandler::CheckSoon() {
  co_await Delay(1);
  Check();
}

void IdleBotHandler::OnTurnTimeout() {
  ++*consecutiveTimeouts;
  Check();
}

void IdleBotHandler::Check() {
  // Without a missed turn nothing happens, even if the configured limit were 0.
  if (*consecutiveTimeouts == 0) return;
  const auto captcha = data::RemoteConfig()->Sync<data::BotPopupCaptchaConfig>();
  const int played = ServiceLocator::UserManager()->CurrentUser()->Statistics().Total.GamePlayed();
  const bool challenge = captcha->enabled && played >= captcha->minimumMatchesPlayedToShow;
  // Without the captcha, the third timeout in a row hands the seat over. With it, which takes
  // enough matches played, the configured number applies.
  if (*consecutiveTimeouts <
      (challenge ? captcha->consecutiveAfkTurnsToShow : kTimeoutsBeforeBot)) {
    return;
  }
  // The bot takes the seat even if the panel cannot be opened.
  SetBot(true);
  const auto navigator = ServiceLocator::Navigator();
  const char* panel = challenge ? kCaptchaPopup : kBotPanel;
  if (navigator->GetPanelDescriptor(panel) && !navigator->IsOpen(panel)) {
    navigator->Open(panel, {.chainNavigation = true}).Forget();
  }
}

void IdleBotHandler::OnEndMatchShown(const rules::TreskEndGame& endGame) {
  const auto navigator = ServiceLocator::Navigator();
  if (navigator->IsOpen(kBotPanel)) {
    auto& analytics = Shared<BotPopupAnalyticsWrapper>();
    // An unfinished match goes on with another hand, so the notice's analytics are carried over
    // rather than closed.
    if (endGame.Result == rules::MatchResult::Unfinished) {
      analytics.CarrySimpleOver();
    } else {
      analytics.SendEventCloseSimpleEndMatch();
    }
    // The sheet covers the table. Its closing is no sign of the player: the bot keeps the seat, and
    // the next hand's table, built anew, shows the notice again.
    navigator->RemovePanelTransitionEvent(kBotPanel,
                                          navigation::TransitionType::START_TRANSITION_FROM, *this);
    // Must come after the handler is removed, or the closing would run `Reset` and take the bot
    // off the seat.
    navigator->BackFrom(kBotPanel).Forget();
  }
  if (!navigator->IsOpen(kCaptchaPopup)) return;
  Shared<BotPopupAnalyticsWrapper>().SendEventCloseCaptchaEndMatch();
  navigator->BackFrom(kCaptchaPopup).Forget();
}

void IdleBotHandler::Reset() {
  *consecutiveTimeouts = 0;
  SetBot(false);
}

void IdleBotHandler::PlayerIsBack() {
  // A live handler also has to switch its bot off. Without one, clearing the shared values is
  // enough for the next table.
  if (const auto handler = Scenes::FindComponent<IdleBotHandler>()) return handler->Reset();
  *consecutiveTimeouts = 0;
  *BotActive = false;
}

void IdleBotHandler::SetBot(bool on) {
  *BotActive = on;
  // Must be set before the switch: while `keepOff` holds, the bot's `OnEnable` turns it straight
  // off again.
  playerBot->keepOff = !on;
  playerBot->SetEnabled(on);
}

}  // namespace tresk::match
