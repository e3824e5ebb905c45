/*
 * Turns a seat's turn into a move: a turn change starts a routine that searches during a pause,
 * waits for the result and sends it. On the player's own seat the turn timer starts the search
 * instead, and the move is only kept ready. Each search carries a number, and a result whose
 * number is no longer the latest is dropped. Before sending, the move is checked against the game
 * as it now stands, with a simple capture move as the fallback.
 */
#include "match/bots/bot_controller_mono.h"

#include "bots/legal_moves.h"
#include "data/config/records/match_configs.h"
#include "data/config/tresk_config.h"
#include "data/tables/table_config.h"
#include "data/user/tresk_user.h"
#include "match/bots/bot_searches.h"
#include "match/cards/tresk_cards_manager_mono.h"
#include "match/scene/i_game_ui.h"
#include "platform/base/random.h"
#include "platform/engine/scene/container.h"
#include "rules/game.h"

namespace tresk::match {

namespace {

using data::PlayMode;

// How long a search that was told to hurry may still take to deliver.
constexpr float kGraceSeconds = 1;

constexpr float kShortestPause = 0.25f;
float pauseShare = 1;

}  // namespace

void BotControllerMono::SetPauseShare(float share) { pauseShare = share; }

void BotControllerMono::Inject(Container& container) {
  container.Fill(searches_, room_, game_, cardsManager_);
  gameUI_ = container.TryResolve<IGameUI>();
}

void BotControllerMono::Awake() {
  // One second below a full turn. With a turn of 30 the limit is 29: readings of 29 or more count
  // as a fresh turn, and 28 starts the search.
  preprocessTimerTime_ = data::RemoteConfig()->SyncGameTimeoutsConfig()->normalTurn - 1;
  if (isPlayerZero) room_->TurnTimerChanged.Subscribe(this, &BotControllerMono::OnTurnTimerChanged);
}

void BotControllerMono::OnEnable() {
  // Returns before subscribing, so a seat that is kept off does not react to turn changes.
  if (keepOff) return SetEnabled(false);
  cardsManager_->GameStateChangeConsume.Subscribe(this, &BotControllerMono::OnConsumed);
  // The turn change may have come before the component was enabled, so a turn already running is
  // picked up here.
  if (IsTotalBot() && IsMyTurn()) StartMoveProcess(playerID, GetMaxBotMoveDelay());
}

void BotControllerMono::OnDisable() {
  currentMoveCalculation_.Stop();
  if (cardsManager_) cardsManager_->GameStateChangeConsume.Unsubscribe(this);
}

bool BotControllerMono::IsTotalBot() const {
  const PlayMode mode = room_->Table()->playMode;
  if (mode == PlayMode::SinglePlayer || mode == PlayMode::Training) return true;
  const auto player = room_->GetPlayers().At(playerID);
  return player && (*player)->UserId.starts_with("server-");
}

List<int> BotControllerMono::Hand() const {
  const auto zone = cardsManager_->GetZoneByID(playerID);
  return zone ? zone->HeldCards() : List<int>();
}

bool BotControllerMono::ShouldCalculateMove(int nextPlayer) const {
  return nextPlayer == playerID && !game_->GameState.FinishedGame && !Hand().IsEmpty();
}

bool BotControllerMono::IsMyTurn() const {
  return game_->GameState.Started() && ShouldCalculateMove(game_->GameState.CurrentPlayer->Id);
}

void BotControllerMono::OnConsumed(const rules::GameStateChangedEventArgs& args) {
  // Turns shown all at once are already over. `TakeTurnIfDue` makes up for the one that is still
  // open.
  if (cardsManager_->ShowingAtOnce()) return;
  const auto* turn = args.GameStateChange.As<rules::TurnStateChange>();
  if (turn && !game_->GameState.FinishedGame) StartMoveProcess(turn->nextPlayer, GetDelay());
}

void BotControllerMono::TakeTurnIfDue() {
  if (Enabled()) StartMoveProcess(playerID, GetDelay());
}

void BotControllerMono::OnTurnTimerChanged(const ValueChangedEventArgs<int>& seconds) {
  // A high reading while a search is marked as under way means that a new turn has begun, so the
  // old result is discarded. After that, `processing_` keeps each further tick from starting
  // another search.
  if (processing_ && seconds.NewValue >= preprocessTimerTime_) ResetBot();
  if (processing_ || seconds.NewValue >= preprocessTimerTime_ || !IsMyTurn()) return;
  processing_ = true;
  CalculateMove();
}

void BotControllerMono::StartMoveProcess(int nextPlayer, float delay) {
  currentMoveCalculation_.Stop();
  // While the views catch up, a turn that they show may be long over.
  if (!ShouldCalculateMove(nextPlayer) || !IsMyTurn()) return;
  // The shortest pause stays whole: the table rests between two moves within it.
  const float shortened = kShortestPause + (delay - kShortestPause) * pauseShare;
  // With a delay of 2 and a share of 0.5 the pause is 0.25 + 1.75 * 0.5 = 1.125 seconds. The
  // minimum keeps a delay below the shortest pause from being lengthened.
  currentMoveCalculation_ = StartRoutine(WaitAndSend(std::min(delay, shortened)));
}

Routine BotControllerMono::WaitAndSend(float delay) {
  // The search starts before the pause and runs during it, so the wait afterwards only covers what
  // is left of a slow search.
  CalculateMove();
  co_await Delay(delay);
  co_await WaitForResult(GetMaxBotMoveDelay());
  SendMove();
}

Routine BotControllerMono::WaitForResult(float realSeconds) {
  const double deadline = Clock::RealTime() + realSeconds;
  while (!calculatedMove_ && Clock::RealTime() < deadline) co_await NextFrame();
}

void BotControllerMono::CalculateMove() {
  calculatedMove_ = {};
  // The higher number makes the result of any search still running worthless, even if it arrives
  // later.
  StoreResult(++calculation_).Forget();
}

Task<> BotControllerMono::StoreResult(int calculation) {
  const auto move = co_await searches_->Search(playerID, game_.Lock());
  if (calculation == calculation_) calculatedMove_ = move;
}

void BotControllerMono::SendMove() {
  if (!IsMyTurn()) return;
  // A finished search or a picked card is sent at once. Otherwise the search is hurried and given
  // its grace time.
  if (calculatedMove_ || PickedMove()) return SendBestMove();
  StartRoutine(StopAndSend());
}

Routine BotControllerMono::StopAndSend() {
  searches_->Hurry(playerID);
  co_await WaitForResult(kGraceSeconds);
  // The turn may have passed during the wait.
  if (IsMyTurn()) SendBestMove();
}

void BotControllerMono::SendBestMove() {
  const int turn = game_->MatchState->currentTurn;
  if (turn == sentTurn_) return ResetBot();
  // The game may have moved on since the search copied it. A move that is no longer valid is
  // dropped, so that the fallback takes over.
  if (calculatedMove_ && game_->Validate(*calculatedMove_) != rules::ActionValidity::Ok) {
    calculatedMove_ = {};
  }
  // The card that the player has picked comes before the searched move.
  const Optional<rules::PlayCard> picked = PickedMove();
  if (const auto move = picked ? picked : GenerateFallbackMove()) {
    // Noted before sending, so that a second call in the same turn ends at the check above.
    sentTurn_ = turn;
    room_->Send(*move);
    if (room_->Table()->playMode == PlayMode::Multiplayer) {
      LogDebug("[BOT] Bot SendMove {0}", playerID);
    }
  }
  ResetBot();
}

// May still return nothing, if the search yields no move in time and no shown card is really held.
Promise<Optional<rules::PlayCard>> BotControllerMono::GetCalculatedMove() {
  if (!calculatedMove_) {
    searches_->Hurry(playerID);
    co_await StartRoutine(WaitForResult(kGraceSeconds));
  }
  co_return GenerateFallbackMove();
}

Optional<rules::PlayCard> BotControllerMono::GenerateFallbackMove() const {
  if (calculatedMove_) return calculatedMove_;
  // The views may still show a card that the seat has played.
  const rules::CardList& held = game_->GameState.ZoneById(playerID).Cards;
  const auto card = Hand().Find([&](int shown) { return held.Contains(shown); });
  if (!card) return {};
  // The move is worked out on a fork, which leaves the running match untouched.
  rules::GameState copy = game_->GameState.Fork();
  return bots::FirstCaptureMove(copy, playerID, *card);
}

// Applies only to the player's own seat, and only while the game still holds that card in the
// hand.
Optional<rules::PlayCard> BotControllerMono::PickedMove() const {
  const Optional<int> card = isPlayerZero && gameUI_ ? gameUI_->CardBeingPlayed() : std::nullopt;
  if (!card || !game_->GameState.ZoneById(playerID).Cards.Contains(*card)) return {};
  rules::GameState copy = game_->GameState.Fork();
  return bots::FirstCaptureMove(copy, playerID, *card);
}

void BotControllerMono::ResetBot() {
  searches_->Hurry(playerID);
  // The hurried search still delivers a move; raising the number has it ignored.
  ++calculation_;
  calculatedMove_ = {};
  processing_ = false;
}

float BotControllerMono::GetDelay() const {
  if (game_->GameState.IsLastCardInHand()) return kShortestPause;
  Random& random = Random::Shared();
  // Of 100 draws, about 50 give a pause of 0.25 to 1 second, 30 one of 0.5 to 3, and 20 one of 2
  // to 5.
  const int mood = random.Next(100);
  if (mood < 50) return random.NextFloat(kShortestPause, 1);
  return mood < 80 ? random.NextFloat(0.5f, 3) : random.NextFloat(2, 5);
}

// Serves both as the first pause after enabling and as the longest wait for a search. In
// multiplayer each call draws a new value.
float BotControllerMono::GetMaxBotMoveDelay() const {
  const bool treskone = game_->GameState.GameMode.Treskone;
  switch (room_->Table()->playMode) {
    case PlayMode::Training:
      return treskone ? 3.5f : 2;
    case PlayMode::Multiplayer:
      return treskone ? Random::Shared().NextFloat(4, 7) : Random::Shared().NextFloat(2, 3);
    default:
      return 2;
  }
}

}  // namespace tresk::match
