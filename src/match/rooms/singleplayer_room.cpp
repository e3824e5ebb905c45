#include "match/rooms/singleplayer_room.h"

#include "cloud/i_user_manager.h"
#include "cloud/records/match_records.h"
#include "data/config/records/match_configs.h"
#include "data/config/tresk_config.h"
#include "match/bots/bot_controller_mono.h"
#include "match/join/game_hand_off.h"
#include "match/join/join_room_controller.h"
#include "match/rooms/chat_moves.h"
#include "match/rooms/leave_table.h"
#include "match/scene/game_player.h"
#include "match/session/moves.h"
#include "navigation/navigator.h"
#include "platform/base/log.h"
#include "platform/engine/services/device.h"
#include "platform/engine/services/localization.h"
#include "rules/game.h"
#include "ui/kit/labels.h"

namespace tresk::match {

void ShowRematchDenied() {
  kit::ShowToast(kit::Literal(
      Localization::TextOr("RematchDenient", "GLI ALTRI GIOCATORI\nHANNO RIFIUTATO LA RIVINCITA")));
}

namespace {

using data::PlayMode;

constexpr int kMostSeconds = std::numeric_limits<int>::max();

struct MatchIdentity {
  std::string matchId;
  int matchMultiplier = 0;
  bool isInvitedMatch = false;
};
const Static<MatchIdentity> identity;

// The next hand may be chosen, by the player or by its countdown, while a screen opens over the
// sheet, as the player's menu or a card, which the navigator would refuse: the next hand waits for
// it, if its table is still there.
Promise<> DealNextHand(Handle<rules::Game> game) {
  const auto navigator = ServiceLocator::Navigator();
  while (navigator->IsNavigating()) co_await navigator->WaitUntilUnlocked();
  if (!game) co_return;
  co_await navigator->Open(kGameTablePanel, {.reloadScene = true});
}

auto GameTimeouts() { return data::RemoteConfig()->SyncGameTimeoutsConfig(); }

int Narrow(std::int64_t seconds) {
  return static_cast<int>(std::clamp<std::int64_t>(seconds, -kMostSeconds, kMostSeconds));
}

}  // namespace

SingleplayerRoom::SingleplayerRoom(Handle<JoinRoomController> jrc, Ref<data::TableConfig> table,
                                   Handle<rules::Game> game)
    : jrc_(std::move(jrc)), table_(std::move(table)), game_(std::move(game)) {
  OnMatchEnded.Subscribe(this, [this] { matchEnded_ = true; });
  if (!game_->MatchState->previousScore.empty()) return;
  const Ref<JoinOperation> join = jrc_->LastJoinOperation();
  *identity = {join->MatchId, join->JoinArgs.matchMultiplier, IsInvitation(join->JoinArgs)};
}

bool SingleplayerRoom::IsInvitedMatch() const { return identity->isInvitedMatch; }
std::string SingleplayerRoom::MatchId() const { return identity->matchId; }
int SingleplayerRoom::MatchMultiplier() const { return identity->matchMultiplier; }

void SingleplayerRoom::Initialize(List<Handle<GamePlayer>> players,
                                  Handle<ui::TimerController> timer) {
  players_ = std::move(players);
  timer_ = std::move(timer);
  RestartTimer(GameTimeouts()->firstTurn);
  Listen();
}

void SingleplayerRoom::SetFromOtherRoom(const std::string& oldMatchId,
                                        List<Handle<GamePlayer>> players,
                                        Handle<ui::TimerController> timer, int oldMatchMultiplier,
                                        bool oldIsInvitedMatch) {
  *identity = {oldMatchId.empty() ? MatchId() : oldMatchId, oldMatchMultiplier, oldIsInvitedMatch};
  if (!players.IsEmpty()) players_ = std::move(players);
  timer_ = std::move(timer);
  if (timer_) RestartTimer(timer_->difference.Seconds(), true);
  Listen();
}

void SingleplayerRoom::Listen() {
  if (timer_) timer_->OnSecondChanged.Subscribe(this, &SingleplayerRoom::OnSecondChanged);
  game_->GameStateChange.Subscribe(this, &SingleplayerRoom::OnGameStateChanged);
}

int SingleplayerRoom::GetTurnTimer(int value) const {
  return table_->playMode == PlayMode::Multiplayer ? value : kMostSeconds;
}

void SingleplayerRoom::RestartTimer(int seconds, bool acceptExpired) {
  turnRanOutUnderTheLeave_ = false;
  timer_->StopTimer();
  timer_->Initialize(timer_->GetNow().AddSeconds(GetTurnTimer(seconds)), {}, acceptExpired);
  timer_->StartTimer();
}

void SingleplayerRoom::OnGameStateChanged(rules::IGame&,
                                          const rules::GameStateChangedEventArgs& args) {
  if (!timer_) return;
  timer_->StopTimer();
  if (args.GameStateChange.As<rules::TurnStateChange>() && !game_->GameState.FinishedGame) {
    RestartTimer(GameTimeouts()->normalTurn);
  }
}

void SingleplayerRoom::OnSecondChanged(const ui::SecondsChanged& seconds) {
  TurnTimerChanged.Raise({Narrow(seconds.OldValue), Narrow(seconds.NewValue)});
  if (!game_ || game_->GameState.FinishedGame) return;
  if (seconds.NewValue > 0 || seconds.OldValue < 1) return;
  // A table on its way out plays no more turns: its match is over for the player. The turn is
  // played only if the leave fails and keeps the player at the table.
  if (leaving_) {
    turnRanOutUnderTheLeave_ = true;
    return;
  }
  PlayTheTurnThatRanOut();
}

void SingleplayerRoom::PlayTheTurnThatRanOut() {
  RunGuarded([this] {
    players_.First()->bot->SendMove();
    TurnTimeout.Raise();
  });
}

Optional<rules::PlayCard> SingleplayerRoom::Receive() {
  if (movesQueue_.IsEmpty()) return {};
  return movesQueue_.RemoveFirst();
}

Promise<Optional<rules::PlayCard>> SingleplayerRoom::BotSuggestedMove() {
  return players_.First()->bot->GetCalculatedMove();
}

ICurrentRoom::Users SingleplayerRoom::GetPlayers() const {
  return jrc_->LastJoinOperation()->Players;
}

bool SingleplayerRoom::IsBot(const Ref<data::TreskUser>& player) const {
  const auto me = ServiceLocator::UserManager()->CurrentUser();
  const std::string& id = player->UserId;
  return id != me->UserId && (id.empty() || id != me->AWSUserId) && id != Device::UniqueId();
}

void SingleplayerRoom::OnGameEnded(const rules::TreskEndGame& endGame) {
  const bool continues = endGame.Result == rules::MatchResult::Unfinished;
  RestartTimer(continues ? GameTimeouts()->continueMatch : GameTimeouts()->rematch);
}

Promise<> SingleplayerRoom::LeaveGame() {
  leaving_ = true;
  const auto off = co_await Settled(LeaveTheTable(navigation::kHomePanel));
  if (off) co_return;
  leaving_ = false;  // still at the table, whose Leave is offered again
  // The clock that ran out meanwhile, and would not run out again for that turn, has its due.
  if (std::exchange(turnRanOutUnderTheLeave_, false) && game_ && !game_->GameState.FinishedGame) {
    PlayTheTurnThatRanOut();
  }
  off.Error().Throw();
}

Promise<> SingleplayerRoom::LeaveRoom() {
  if (timer_) timer_->StopTimer();
  return Promise<>::Fulfilled();
}

void SingleplayerRoom::DoContinueMatch() {
  const int seed = (*GameHandOff::gameInitializer)->RandomSeed % kMostSeconds + 1;
  *GameHandOff::gameInitializer = rules::GameInitializer(game_->MatchState, seed);
  DealNextHand(game_).Forget();
}

Promise<> SingleplayerRoom::AskRematch() {
  if (table_->playMode == PlayMode::SinglePlayer || table_->playMode == PlayMode::Training) {
    Rematch().Forget();
  } else if (table_->canRematch) {
    ShowRematchDenied();
    LeaveGame().Forget();
  }
  return Promise<>::Fulfilled();
}

Promise<> SingleplayerRoom::Rematch() {
  const auto rematch = co_await Settled(jrc_->Rematch());
  if (rematch) co_return;
  // A start that the server refused is no fault of the game's: the player is told so as at the
  // tables, and nothing was charged.
  if (rematch.Error().Is<cloud::MatchDeniedException>()) {
    LogWarning("[ROOM] The server refused the rematch's start");
    kit::ShowToast("JoinRoomError", "QUALCOSA E' ANDATO STORTO...");
    co_return LeaveGame().Forget();
  }
  // The end screen waits with a spinner for a table that will not open now. Another join that
  // got there first is no fault.
  if (rematch.Error().Is<BusyError>()) {
    LogWarning("[ROOM] Rematch refused: {0}", rematch.Error().Message());
  } else {
    LogError("[ROOM] Rematch failed: {0}", rematch.Error().Message());
  }
  kit::ShowToast("Generic_ConnectionError");
  LeaveGame().Forget();
}

Promise<> SingleplayerRoom::SendChat(const ChatMove& chat) {
  ChatReceived.Raise({.SenderID = 0, .Text = chat.Text.ValueOrDefault(), .Binary = chat.Binary});
  return Promise<>::Fulfilled();
}

}  // namespace tresk::match
