/*
 * Ties one seat to the rules game, the room and the cards manager, and passes their events on to
 * what the seat shows. Injection finds the collaborators, enabling subscribes to consumed card
 * changes and to the turn timer, and disabling drops both. Each consumed change settles whether
 * the seat's cards take taps and what its indicators are told.
 */
#include "match/scene/game_player.h"

#include "data/user/tresk_user.h"
#include "match/bots/bot_controller_mono.h"
#include "match/cards/tresk_card_controller_mono.h"
#include "match/cards/tresk_cards_manager_mono.h"
#include "match/choice/move_suggester.h"
#include "platform/base/encoding.h"
#include "platform/base/random.h"
#include "platform/base/text.h"
#include "platform/engine/scene/container.h"
#include "platform/engine/services/settings.h"
#include "platform/sdk/device_services.h"
#include "rules/game.h"
#include "ui/badge/user_info_panel.h"

namespace tresk::match {

void GamePlayer::Inject(Container& container) {
  container.Fill(manager_, game_, room_);
  const std::string seat = ToText(id_);
  // The id as text is the key of the seat's own widgets, so SetPlayerID must come before injection
  // for a seat other than 0. A handle that is already set is kept.
  if (!userInfo) userInfo = container.TryResolve<ui::UserInfoPanel>(seat);
  if (!turnIndicatorUI) turnIndicatorUI = container.TryResolve<TurnIndicatorUI>(seat);
  if (!moveSuggester) moveSuggester = container.TryResolve<MoveSuggester>(seat);
  if (moveSuggester) moveSuggester->Fill(room_, manager_, zone);
}

void GamePlayer::OnEnable() {
  manager_->GameStateChangeConsume.Subscribe(this, &GamePlayer::OnGameStateChangeConsumed);
  room_->TurnTimerChanged.Subscribe(this, &GamePlayer::OnTurnTimerChanged);
}

void GamePlayer::OnDisable() {
  // Either handle may still be empty here, whereas OnEnable uses both unchecked and so needs
  // injection first.
  if (manager_) manager_->GameStateChangeConsume.Unsubscribe(this);
  if (room_) room_->TurnTimerChanged.Unsubscribe(this);
}

void GamePlayer::SetPlayerID(int id) {
  id_ = id;
  if (bot) bot->playerID = id;
  if (zone) zone->id = id;
}

List<Handle<TurnIndicatorUI>> GamePlayer::Indicators() const {
  const List<Handle<TurnIndicatorUI>> both{turnIndicatorUI, moveSuggester};
  return both.Where([](const auto& indicator) { return static_cast<bool>(indicator); });
}

void GamePlayer::OnTurnTimerChanged(const ValueChangedEventArgs<int>& seconds) {
  const rules::GameState& state = game_->GameState;
  for (const auto& indicator : Indicators()) {
    // A value that rises or stays equal is a restart, which resets the indicators of every seat: 3
    // to 20 resets, 20 to 19 is a tick. Ticks reach only the seat whose turn it is.
    if (seconds.NewValue >= seconds.OldValue) {
      indicator->OnTurnTimerReset(seconds.NewValue);
    } else if (!state.FinishedGame && state.CurrentPlayer->Id == id_) {
      indicator->OnTurnTimerChanged(seconds.OldValue, seconds.NewValue);
    }
  }
}

void GamePlayer::OnGameStateChangeConsumed(const rules::GameStateChangedEventArgs& args) {
  const rules::IGameStateChange& change = args.GameStateChange;
  if (const auto* cards = change.As<rules::CardStateChange>()) {
    // The seat's input closes as soon as its card is played, without waiting for the turn change.
    if (cards->fromZone == id_) SetInput(false);
    for (const auto& indicator : Indicators()) indicator->OnCardPlayed();
    return;
  }
  const auto* turn = change.As<rules::TurnStateChange>();
  // A change that is neither a card's nor a turn's leaves `turn` null, which closes the input too.
  const bool myTurn = turn && turn->nextPlayer == id_ && !game_->GameState.FinishedGame;
  SetInput(myTurn);
  for (const auto& indicator : Indicators()) indicator->OnTurnChanged(myTurn);
}

void GamePlayer::SetInput(bool myTurn) {
  // Local index 0 is this device's own player, so the cards of other seats stay closed even on
  // their turn.
  const bool playable = myTurn && room_->GetLocalPlayerIndex(id_) == 0;
  for (const int card : game_->GameState.ZoneById(id_).Cards) {
    for (const auto& view : manager_->ViewsOf(card)) view->SetInputEnabled(playable);
  }
}

void GamePlayer::SetRecovering(bool value, bool isUser) {
  for (const auto& indicator : Indicators()) indicator->SetRecovering(value, isUser);
}

Routine GamePlayer::WaitAndSendMove() {
  co_await Delay(Random::Shared().NextFloat(0.5f, 1));
  // The bot is not tested, so this is only for a seat that has one.
  bot->SendMove();
}

void GamePlayer::ReportPlayer() {
  const Ref<data::TreskUser> player = room_->GetPlayers()[id_];
  const std::string id = Replace(Replace(player->UserId, "server-", ""), "Server-", "");
  const std::string body =
      Format("Report utente id: {0} - nome: {1}\nMotivazione:", id, player->name);
  sdk::Links().Open(Format("mailto:{0}?subject={1}&body={2}", Settings::Get("match.reportAddress"),
                           UrlEscape("Segnalazione Utente Tresk"), UrlEscape(body)));
}

void GamePlayer::ToggleFavorite() {
  if (favIcon) favIcon->color = Color::White();
}

}  // namespace tresk::match
