#include "match/rooms/multiplayer_room.h"

#include <memory>

#include "analytics/analytics_manager.h"
#include "analytics/external/analytics_wrapper.h"
#include "analytics/match/match_log.h"
#include "cloud/records/match_records.h"
#include "cloud/serialization/protobuf_wrapper.h"
#include "data/config/records/match_configs.h"
#include "data/config/tresk_config.h"
#include "foundation/async/promise_timer.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "match/bots/bot_controller_mono.h"
#include "match/bots/idle_bot_handler.h"
#include "match/join/game_hand_off.h"
#include "match/join/game_session_provider.h"
#include "match/join/join_room_controller.h"
#include "match/rooms/chat_moves.h"
#include "match/rooms/leave_table.h"
#include "match/scene/game_installer.h"
#include "match/scene/game_player.h"
#include "match/session/errors.h"
#include "match/session/i_multiplayer.h"
#include "match/session/realtime_match.h"
#include "navigation/navigator.h"
#include "navigation/suppliers.h"
#include "platform/base/delay.h"
#include "platform/base/log.h"
#include "platform/engine/services/localization.h"
#include "platform/net/api_errors.h"
#include "rules/game.h"
#include "ui/kit/labels.h"
#include "ui/time/coroutine_runner.h"
#include "ui/toast/toast.h"

namespace tresk::match {
namespace {

constexpr int kLargestInt = std::numeric_limits<int>::max();
constexpr float kSwitchDelay = 2;
constexpr float kAloneAtTheEnd = 3;
constexpr double kContinueRetrySeconds = 1;
/// Where a player who leaves an online match lands, when the way in is not in the history.
constexpr char kTablesPanel[] = "ChooseTablePanel";

auto Timeouts() { return data::RemoteConfig()->SyncGameTimeoutsConfig(); }

std::uint8_t LowByteOfSeed() {
  const auto& initializer = *GameHandOff::gameInitializer;
  return static_cast<std::uint8_t>(initializer ? initializer->RandomSeed : 0);
}

Promise<> BackToTables() { return LeaveTheTable(kTablesPanel); }

// Whatever the server answered, or however long it kept the player waiting.
Promise<> BackToTablesOnceLeft(Promise<bool> left, Node cover) {
  static_cast<void>(co_await Settled(left));
  *MultiplayerRoom::rematchCounter = 0;
  const auto back = co_await Settled(BackToTables());
  cover.SetActive(false);
  if (!back) back.Error().Throw();
}

}  // namespace

const Static<int> MultiplayerRoom::rematchCounter;

namespace {

/// The moves of the hand that a table was last built for, as the relay handed them over.
struct RelayedHand {
  Ref<rules::MatchState> match;
  int seed = 0;
  std::size_t handsPlayed = 0;
  List<rules::PlayCard> moves;
};
const Static<Optional<RelayedHand>> relayedHand;

}  // namespace

MultiplayerRoom::MultiplayerRoom(Handle<JoinRoomController> jrc, Handle<IPromiseTimer> pt,
                                 Handle<IMultiplayer> multiplayer, Handle<rules::Game> game,
                                 Handle<GameSessionProvider> gsp)
    : jrc_(std::move(jrc)),
      pt_(std::move(pt)),
      multiplayer_(std::move(multiplayer)),
      game_(std::move(game)),
      gsp_(std::move(gsp)) {
  if (const auto join = jrc_->LastJoinOperation()) matchId_ = join->MatchId;
}

Ref<IGameSession> MultiplayerRoom::Session() const {
  const auto session = gsp_->GameSession();
  return session && session->Alive() ? session : nullptr;
}

bool MultiplayerRoom::HasResult() const {
  return game_->MatchState->matchResult != rules::MatchResult::Unfinished;
}

int MultiplayerRoom::TurnCounter() const { return game_->MatchState->currentTurn; }

Ref<data::TableConfig> MultiplayerRoom::Table() const {
  if (!table_) {
    if (const auto join = jrc_->LastJoinOperation()) return join->JoinArgs.table;
  }
  return table_;
}

int MultiplayerRoom::MatchMultiplier() const {
  if (matchMultiplier_) return *matchMultiplier_;
  const auto join = jrc_->LastJoinOperation();
  return join ? join->JoinArgs.matchMultiplier : 1;
}

bool MultiplayerRoom::IsInvitedMatch() const {
  const auto join = jrc_->LastJoinOperation();
  return join && IsInvitation(join->JoinArgs);
}

void MultiplayerRoom::Initialize(List<Handle<GamePlayer>> players, Handle<ui::TimerController>) {
  players_ = std::move(players);
  const auto& initializer = *GameHandOff::gameInitializer;
  newSeed_ = (initializer ? initializer->RandomSeed : 0) % kLargestInt + 1;
  if (const auto join = jrc_->LastJoinOperation()) {
    table_ = join->JoinArgs.table;
    matchMultiplier_ = join->JoinArgs.matchMultiplier;
  }

  game_->GameStateChange.Subscribe(this, &MultiplayerRoom::OnGameStateChanged);
  if ((listened_ = Session())) {
    listened_->ConnectedPlayersHandler()->PlayerStateChanged.Subscribe(
        this, &MultiplayerRoom::OnPlayerStateChanged);
    listened_->ConnectedPlayersHandler()->HiddenTablesChanged.Subscribe(
        this, &MultiplayerRoom::TellComingBack);
    TellComingBack();
    const auto timer = listened_->TurnTimerHandler();
    timer->Countdown.Subscribe(this, &MultiplayerRoom::OnCountdown);
    timer->TurnTimeout.Subscribe(this, &MultiplayerRoom::OnTurnTimeout);
    timer->TurnChanged.Subscribe(this, &MultiplayerRoom::OnTurnChanged);
    // The first turn may have begun before the table opened, and its change gone unheard: without
    // it the seat's time-out would play nothing here.
    lastTurn_ = std::max(lastTurn_, timer->CurrentTurnId());
    listened_->ChatMoveHandler()->MoveReceived.Subscribe(this, &MultiplayerRoom::OnChatMove);
  }
  // A table built again for its hand, as after a screen that opened over it, plays again what the
  // relay has handed over of it before what comes next: the session has moved on past those.
  auto& relayed = *relayedHand;
  rules::MatchState& match = *game_->MatchState;
  // Built again on the sheet of the match's last hand, it plays that hand to its end again: the
  // score that its last move adds is taken back first, so that it counts once.
  const bool ended = GameInstaller::BuiltAgainAfterItsEnd() && relayed &&
                     relayed->handsPlayed + 1 == match.previousScore.size();
  if (relayed && initializer && relayed->match == initializer->MatchState &&
      relayed->seed == initializer->RandomSeed &&
      (ended || relayed->handsPlayed == match.previousScore.size())) {
    if (ended) match.previousScore.pop_back();
    replay_ = relayed->moves;
  } else if (initializer) {
    relayed = RelayedHand{
        initializer->MatchState, initializer->RandomSeed, match.previousScore.size(), {}};
  }
  IncrementTurn(Timeouts()->firstTurn).Forget();
  OnMatchEnded.Subscribe(this, [this] { matchEnded_ = true; });
  firstMoveReceived_ = !game_->MatchState->previousScore.empty() || !replay_.IsEmpty();
}

void MultiplayerRoom::Destroy() {
  destroyed_ = true;
  game_->GameStateChange.Unsubscribe(this);
  StopListening();
  if (mOverHandler_) mOverHandler_->RematchCountdown.Unsubscribe(this);
  OnMatchEnded.Unsubscribe(this);
  StopRoutine(fakeEndMatchTimerCoroutine_);
  StopRoutine(fakeContinueTimerCoroutine_);
  StopRoutine(delayedSwitchCoroutine_);
}

void MultiplayerRoom::StopListening() {
  if (!listened_) return;
  const auto session = std::exchange(listened_, nullptr);
  if (!session->Alive()) return;
  session->ConnectedPlayersHandler()->PlayerStateChanged.Unsubscribe(this);
  session->ConnectedPlayersHandler()->HiddenTablesChanged.Unsubscribe(this);
  const auto timer = session->TurnTimerHandler();
  timer->Countdown.Unsubscribe(this);
  timer->TurnTimeout.Unsubscribe(this);
  timer->TurnChanged.Unsubscribe(this);
  session->ChatMoveHandler()->MoveReceived.Unsubscribe(this);
}

void MultiplayerRoom::StopRoutine(RoutineHandle& routine) { std::exchange(routine, {}).Stop(); }

void MultiplayerRoom::OnGUI() { LogDebug("[ROOM] {0}", DebugText()); }

std::string MultiplayerRoom::DebugText() const {
  const auto session = Session();
  if (!session) return {};
  const auto& order = session->ConnectedPlayersHandler()->MatchOrder();
  return Join("\n", order.Select([](const auto& player) {
    return Format("{0} {1} P:{2} C:{3}", player->Name,
                  player->Status() == PlayerStatus::Bot ? "B" : "H", player->Paused() ? "Y" : "N",
                  player->Connected() ? "Y" : "N");
  }));
}

void MultiplayerRoom::Send(const rules::PlayCard& move) {
  const auto session = Session();
  if (!session) return;
  MoveData data;
  data.Binary = cloud::ProtobufWrapper::SerializeToByteArray(rules::GameAction(move));
  // A move refused while another waits to be taken is lost; the turn's timeout plays instead.
  session->GameActionHandler()->Send(std::move(data)).Catch(kNoOwner, [](const ErrorPtr& error) {
    LogDebug("[ROOM] Move not sent: {0}", error.Message());
  });
}

Optional<rules::PlayCard> MultiplayerRoom::Receive() {
  const auto session = Session();
  if (!session) return {};
  if (!replay_.IsEmpty()) return replay_.RemoveFirst();
  const auto move = session->GameActionHandler()->TryReceive();
  if (!move || !move->IsBinary() || logicGameOver_) return {};
  const std::string sender = move->Sender ? move->Sender->PlayerId : std::string();
  const auto analytics = ServiceLocator::Analytics();

  rules::PlayCard card;
  try {
    card = cloud::ProtobufWrapper::Deserialize<rules::PlayCard>(*move->Binary);
  } catch (const std::exception& error) {
    // A peer's garbage must not stop the table: it is dropped like a move the rules refuse.
    LogError("[GAME] Move Rejected {0}: {1}", move->Id, error.what());
    RunGuarded([&] {
      analytics->analyticsV3Match->ProcessMove({}, move->Id, sender, jrc_, game_);
      analytics->analyticsV3Match->SetLastError(error.what(), move->Id);
    });
    return {};
  }

  if (!firstMoveReceived_ && game_->Validate(card) == rules::ActionValidity::Ok) {
    LogDebug("[ROOM] Received first valid move");
    firstMoveReceived_ = true;
    StopRoutine(delayedSwitchCoroutine_);
  }
  try {
    analytics->analyticsV3Match->ProcessMove(card, move->Id, sender, jrc_, game_);
  } catch (const std::exception& error) {
    LogError("[ROOM] Match log: {0}", error.what());
  }
  if (auto& relayed = *relayedHand) relayed->moves.Add(card);
  return card;
}

Handle<GamePlayer> MultiplayerRoom::SeatOfCurrentPlayer() const {
  const auto& current = game_->GameState.CurrentPlayer;
  if (!current) return {};
  return players_.FirstOrDefault(
      [&](const Handle<GamePlayer>& seat) { return seat && seat->PlayerID() == current->Id; });
}

Promise<Optional<rules::PlayCard>> MultiplayerRoom::BotSuggestedMove() {
  const auto seat = logicGameOver_ ? nullptr : SeatOfCurrentPlayer();
  if (!seat || TurnCounter() + 1 < lastTurn_) {
    return Promise<Optional<rules::PlayCard>>::Fulfilled(std::nullopt);
  }
  return seat->bot->GetCalculatedMove();
}

void MultiplayerRoom::ReadRoomData() const {
  const auto session = Session();
  if (!session) return;
  const auto& order = session->ConnectedPlayersHandler()->MatchOrder();
  playersCount_ = order.Count();
  const Optional<std::string> me = multiplayer_ ? multiplayer_->MyId() : std::nullopt;
  myPosition_ = me ? order.FindIndex([&](const auto& p) { return p->PlayerId == *me; }) : -1;
}

int MultiplayerRoom::GetLocalPlayerIndex(int source) const {
  if (myPosition_ < 0 || playersCount_ == 0) ReadRoomData();
  if (source < 0 || source > 3 || playersCount_ == 0) return source;
  return (source + playersCount_ - std::max(myPosition_, 0)) % playersCount_;
}

int MultiplayerRoom::GetExternalPlayerIndex(int source) const {
  if (myPosition_ < 0 || playersCount_ == 0) ReadRoomData();
  if (source < 0 || source > 3 || playersCount_ == 0) return source;
  return (source + std::max(myPosition_, 0)) % playersCount_;
}

ICurrentRoom::Users MultiplayerRoom::GetPlayers() const {
  const auto session = Session();
  if (!session) return {};
  return session->ConnectedPlayersHandler()->MatchOrder().Select([](const auto& player) {
    return data::TreskUser::FromMatchPlayer(player->PlayerId, player->Name, player->CustomData);
  });
}

bool MultiplayerRoom::IsBot(const Ref<data::TreskUser>& player) const {
  const auto session = Session();
  if (!session || !player) return false;
  const auto seat = session->ConnectedPlayersHandler()->MatchOrder().FirstOrDefault(
      [&](const auto& p) { return p->PlayerId == player->UserId; });
  return seat && seat->Status() == PlayerStatus::Bot;
}

void MultiplayerRoom::OnGameStateChanged(rules::IGame&,
                                         const rules::GameStateChangedEventArgs& args) {
  if (!args.GameStateChange.As<rules::TurnStateChange>()) return;
  const auto& match = *game_->MatchState;
  IncrementTurn(match.currentTurn > match.numberOfPlayers ? Timeouts()->normalTurn
                                                          : Timeouts()->firstTurn)
      .Forget();
}

Promise<> MultiplayerRoom::IncrementTurn(int timeout) {
  const auto session = Session();
  // A table on its way out asks for no turn: its match is being left, and a card that lands under
  // the leave, as a turn that ran out and was played for its seat, would move the turn on in a
  // match that can be sent nothing more.
  if (!session || isLeaving_) co_return;
  const auto set =
      co_await Settled(session->TurnTimerHandler()->SetTurnTimeout(TurnCounter() + 1, timeout));
  if (destroyed_) co_return;
  if (!set) co_return LogWarning("[ROOM] Turn timer not set: {0}", set.Error().Message());
  if (set.Value() || !game_->GameState.FinishedGame || HasResult()) co_return;
  // The hand's last move does not move the turn on, so the turn asked for here is the one of the
  // last card, which the session has counted since that card's turn began, down to 0 when the
  // clock played it: the sheet counts its whole time by itself instead.
  StopRoutine(fakeContinueTimerCoroutine_);
  fakeContinueTimerCoroutine_ = ui::CoroutineRunner::StartCoroutine(FakeContinueTimer());
}

void MultiplayerRoom::OnTurnChanged(const TurnChangedEventArgs& turn) {
  lastTurn_ = turn.TurnId;
  ++turnPassedForFirstMove_;
  if (!isSwitching_ && !firstMoveReceived_ && turnPassedForFirstMove_ >= maxTurnForFirstMove_ &&
      SwitchRoom.HasSubscribers() &&
      data::RemoteConfig()->SynchMatchesConfig()->multiToOfflineRoomEnabled) {
    isSwitching_ = true;
    LogWarning("[ROOM] Start switch to SP process");
    delayedSwitchCoroutine_ = ui::CoroutineRunner::StartCoroutine(DelayedSwitch(kSwitchDelay));
    return;
  }
  OnCountdown(turn.Timeout);
}

Routine MultiplayerRoom::DelayedSwitch(float delay) {
  co_await Delay(delay);
  delayedSwitchCoroutine_ = {};
  if (firstMoveReceived_) co_return;
  if (listened_ && listened_->Alive()) {
    listened_->ConnectedPlayersHandler()->PlayerStateChanged.Unsubscribe(this);
  }
  LogWarning("[ROOM] Switch to SP confirmed");
  SwitchRoom.Raise();
}

void MultiplayerRoom::OnCountdown(int value) {
  if (HasResult()) validRematchTimer_ = true;
  if (*IdleBotHandler::BotActive && game_->GameState.FinishedGame && HasResult()) return;
  if (TurnTimerChanged.HasSubscribers()) TurnTimerChanged.Raise({lastTurnTimer_, value});
  lastTurnTimer_ = value;
}

void MultiplayerRoom::OnTurnTimeout() {
  if (lastTurn_ != TurnCounter() + 1 || logicGameOver_) return;
  const auto seat = SeatOfCurrentPlayer();
  if (!seat) return;
  seat->bot->SendMove();
  if (seat->bot->isPlayerZero) TurnTimeout.Raise();
}

void MultiplayerRoom::OnPlayerStateChanged(const PlayerStateChangedEventArgs& change) {
  LogDebug("[ROOM] OnPlayerStateChanged {0} {1}=>{2}", change.Player->PlayerId, change.OldStatus,
           change.NewStatus);
  if (Session()) PlayersChanged.Raise(GetPlayers());
  // A player who leaves, or whose seat goes to the bot, no longer holds up the next hand.
  if (!continuesReceived_.IsEmpty()) CheckContinues();
}

void MultiplayerRoom::TellComingBack() {
  const auto session = Session();
  const auto hidden =
      session ? session->ConnectedPlayersHandler()->HiddenTables() : List<std::string>();
  if (hidden == comingBack_) return;
  comingBack_ = hidden;
  ComingBack.Raise(GetPlayers().Where(
      [&](const Ref<data::TreskUser>& player) { return hidden.Contains(player->UserId); }));
}

void MultiplayerRoom::OnGameEnded(const rules::TreskEndGame& endGame) {
  endGame_ = endGame;
  logicGameOver_ = true;
  if (const auto session = Session()) {
    connectedPlayersOnEndGame_ = std::max(1, session->ConnectedPlayersHandler()->ConnectedHumans());
  }
  if (endGame.Result == rules::MatchResult::Unfinished) {
    if (TurnCounter() + 1 == lastTurn_) {
      IncrementTurn(Timeouts()->continueMatch).Forget();
    } else {
      LogWarning("Stopped new turn on end game {0} {1}", TurnCounter(), lastTurn_);
    }
    return;
  }
  EndMatch().Forget();
}

Promise<> MultiplayerRoom::EndMatch() {
  validRematchTimer_ = false;
  const auto session = Session();
  if (!session) co_return;
  session->TurnTimerHandler()->Countdown.Unsubscribe(this);
  const auto ended = co_await Settled(session->MatchStateHandler()->EndMatch(Timeouts()->rematch));
  if (destroyed_) co_return;
  if (!ended) co_return LogWarning("[ROOM] End of match: {0}", ended.Error().Message());
  const Ref<IMatchOverHandler> handler = ended.Value();
  if (!handler) co_return;
  mOverHandler_ = handler;
  OnRematchReady(handler).Forget();
  handler->RematchCountdown.Subscribe(this, &MultiplayerRoom::OnCountdown);
  if (connectedPlayersOnEndGame_ == 1 && Table()->canRematch) {
    StopRoutine(fakeEndMatchTimerCoroutine_);
    fakeEndMatchTimerCoroutine_ = ui::CoroutineRunner::StartCoroutine(FakeEndMatchTimer());
  }
}

Routine MultiplayerRoom::FakeContinueTimer() {
  if (listened_ && listened_->Alive()) {
    listened_->TurnTimerHandler()->TurnChanged.Unsubscribe(this);
    listened_->TurnTimerHandler()->Countdown.Unsubscribe(this);
  }
  for (int n = Timeouts()->continueMatch; n >= 0;) {
    --n;
    co_await Delay(1);
    OnCountdown(n);
  }
}

Routine MultiplayerRoom::FakeEndMatchTimer() {
  if (connectedPlayersOnEndGame_ != 1 || !HasResult()) co_return;
  noRematchOnFakeTimer_ = true;
  co_await Delay(kAloneAtTheEnd);
  if (validRematchTimer_) co_return;
  if (mOverHandler_) mOverHandler_->RematchCountdown.Unsubscribe(this);
  int n = Timeouts()->rematch - static_cast<int>(kAloneAtTheEnd);
  while (n >= 0) {
    --n;
    co_await Delay(1);
    OnCountdown(n);
  }
  // Alone at the end there is nobody to play again with, and one who did not ask is not asked for.
  if (!isLeaving_) LeaveGame().Forget();
}

void MultiplayerRoom::AskContinueMatch() {
  if (!std::exchange(askedContinue_, true)) SendContinue().Forget();
}

// The other devices deal the next hand only once every player's request has come: one that the
// network lost would keep them all at the sheet, so it goes again until it comes back.
Promise<> MultiplayerRoom::SendContinue() {
  for (int tries = 0;; ++tries) {
    const auto session = Session();
    if (!session || destroyed_ || hasContinued_ || HasResult()) co_return;
    ChatMove move;
    move.Text = CONTINUE_MOVE_CONTENT;
    move.Binary = std::string(1, static_cast<char>(LowByteOfSeed()));
    const auto sent = co_await Settled(session->ChatMoveHandler()->Send(move));
    if (sent || destroyed_) co_return;
    if (tries == 0) {
      LogError("[ROOM] Continue not sent: {0}", sent.Error().Message());
    } else {
      LogWarning("[ROOM] Continue not sent again: {0}", sent.Error().Message());
    }
    const Optional<std::string> me = multiplayer_ ? multiplayer_->MyId() : std::nullopt;
    // It came back after all, later than its send waited for.
    if (me && continuesReceived_.Contains(*me)) co_return;
    co_await Delay(kContinueRetrySeconds);
    if (destroyed_ || (me && continuesReceived_.Contains(*me))) co_return;
  }
}

void MultiplayerRoom::OnChatMove(const ChatMove& move) {
  const std::string sender = move.Sender ? move.Sender->PlayerId : std::string();
  const bool continues = move.Text.ValueOrDefault() == CONTINUE_MOVE_CONTENT &&
                         (!move.Binary || move.Binary->empty() ||
                          static_cast<std::uint8_t>(move.Binary->front()) == LowByteOfSeed());
  if (continues && !continuesReceived_.Contains(sender)) {
    continuesReceived_.Add(sender);
    return CheckContinues();
  }
  if (!ChatReceived.HasSubscribers()) return;
  // What a blocked player says does not reach the player; the match goes on as usual.
  const auto blocked = navigation::Supplied<navigation::IBlockedUsers>();
  if (blocked && blocked->CachedBlockedUsers().Contains(sender)) return;
  const auto session = Session();
  ChatReceived.Raise(
      {.SenderID = session && move.Sender
                       ? session->ConnectedPlayersHandler()->MatchOrderForPlayer(move.Sender)
                       : -1,
       .Text = move.Text.ValueOrDefault(),
       .Binary = move.Binary,
       .Name = move.Sender ? move.Sender->Name : std::string()});
}

void MultiplayerRoom::CheckContinues() {
  const auto session = Session();
  if (!session) return;
  const auto humans = session->ConnectedPlayersHandler()->MatchOrder().Where(
      [](const auto& player) { return player->Status() == PlayerStatus::Human; });
  const int waited = humans.Count(
      [this](const auto& player) { return !continuesReceived_.Contains(player->PlayerId); });
  ServiceLocator::Log()->Verbose("Received Continue {0}/{1}", humans.Count() - waited,
                                 humans.Count());
  if (!HasResult() && waited == 0) DoContinueMatch();
}

void MultiplayerRoom::DoContinueMatch() {
  // The others' votes deal the next hand on their tables while the player's leave waits for its
  // ad: here it would take the leave down with the sheet.
  if (leaveAsked_) return;
  if (std::exchange(hasContinued_, true)) return;
  *GameHandOff::gameInitializer = rules::GameInitializer(game_->MatchState, newSeed_);
  DealNextHand().Forget();
  ServiceLocator::ExternalAnalytics()->NavigatedTo("GameScene");
}

// The last player's "continue" may come while a screen opens over the sheet, as the player's menu,
// which the navigator would refuse: the next hand waits for it, if the table is still there.
Promise<> MultiplayerRoom::DealNextHand() {
  const auto navigator = ServiceLocator::Navigator();
  while (navigator->IsNavigating()) co_await navigator->WaitUntilUnlocked();
  if (destroyed_ || leaveAsked_) co_return;
  navigation::NavigationArgs args{.reloadScene = true};
  args.navigationTimeout = 5;
  co_await navigator->Open(kGameTablePanel, args);
}

bool MultiplayerRoom::CanAskRematch() const {
  const auto join = jrc_->LastJoinOperation();
  if (!join || join->JoinArgs.inviteData) return true;
  return *rematchCounter < Timeouts()->maxRematches;
}

void MultiplayerRoom::ShowRematchDenied() const { match::ShowRematchDenied(); }

Promise<> MultiplayerRoom::AskRematch() {
  askedRematch_ = true;
  ServiceLocator::Log()->Verbose("[EG] Ask Rematch Start");
  if (!CanAskRematch()) {
    ui::Toast::Show(Localization::Text("RematchTooMany", Timeouts()->maxRematches));
    LeaveGame().Forget();
    return Promise<>::Fulfilled();
  }
  if (noRematchOnFakeTimer_) {
    ShowRematchDenied();
    LeaveGame().Forget();
    return Promise<>::Fulfilled();
  }
  return RequestRematch();
}

Promise<> MultiplayerRoom::RequestRematch() {
  // The end screen waits with a spinner and without Back: a session that never answers must not
  // keep the player there.
  const float limit = static_cast<float>(Timeouts()->rematch) + kRematchGraceSeconds;
  const auto ready = co_await Settled(
      WithTimeout(pt_->WaitUntil(this, [this] { return static_cast<bool>(mOverHandler_); }),
                  TimeSpan::FromSeconds(limit)));
  if (destroyed_) co_return;
  if (!ready || !mOverHandler_) {
    LogError("[EG] Ask Rematch: the match is not over on the server");
    ShowRematchDenied();
    co_return LeaveGame().Forget();
  }
  ServiceLocator::Log()->Verbose("[EG] Ask Rematch matchOverHandler ready");
  for (;;) {
    const auto asked = co_await Settled(mOverHandler_->AskRematch());
    if (destroyed_ || isLeaving_) co_return;
    if (asked) {
      ServiceLocator::Log()->Verbose("[EG] Ask Rematch result {0}", asked.Value());
      co_return;
    }
    // Cut off, the match put away until its rejoin: the ask goes again once the match is rejoined,
    // within the rematch's time.
    const bool cutOff =
        asked.Error().Is<net::ConnectionError>() || asked.Error().Is<InvalidOperationError>();
    if (cutOff && co_await RejoinedWithin(limit)) {
      if (destroyed_ || isLeaving_) co_return;
      continue;
    }
    if (destroyed_ || isLeaving_) co_return;
    // No rejoin brought the match back: a refusal to expect. The end screen, which hears that the
    // match is lost, ends the wait, or the rematch's own time does.
    if (cutOff) {
      LogWarning("[EG] Ask Rematch: the rematch cannot be asked: {0}", asked.Error().Message());
    } else {
      Report(asked.Error(), "[EG] Ask Rematch");
    }
    co_return;
  }
}

Promise<bool> MultiplayerRoom::RejoinedWithin(float seconds) {
  const auto realtime = ExistingRealtimeMatch();
  if (!realtime) co_return false;
  const auto rejoined = std::make_shared<Optional<bool>>();
  const auto heard =
      realtime->Reconnected.Subscribe(this, [rejoined](bool again) { *rejoined = again; });
  co_await Settled(WithTimeout(pt_->WaitUntil(this, [rejoined] { return rejoined->HasValue(); }),
                               TimeSpan::FromSeconds(seconds)));
  heard.Cancel();
  co_return rejoined->ValueOr(false);
}

Promise<> MultiplayerRoom::OnRematchReady(Ref<IMatchOverHandler> handler) {
  const auto ready = co_await Settled(handler->RematchReady());
  if (destroyed_) co_return;
  if (!ready) co_return Report(ready.Error(), "[EG] RematchReady");
  const bool included = ready.Value();
  ServiceLocator::Log()->Verbose("[EG] RematchReady {0}", included);
  if (isLeaving_) {
    ServiceLocator::Log()->Verbose("[EG] Player was leaving anyway, ignore rematch");
    co_return;
  }
  // The countdown's end makes everybody ready, whether they asked or not; one who did not ask pays
  // no new stake, and goes back to the tables.
  if (!askedRematch_) co_return LeaveGame().Forget();
  if (included) {
    ServiceLocator::Log()->Verbose("[EG] Start online rematch");
    ++*rematchCounter;
    const auto rematch = co_await Settled(jrc_->Rematch(game_->MatchState));
    if (rematch || isLeaving_ || destroyed_) co_return;
    // A start that the server refused, as it does when the player can no longer pay the stake, is
    // no fault of the game's: the player is told so as at the tables.
    if (rematch.Error().Is<cloud::MatchDeniedException>()) {
      LogWarning("[EG] The server refused the rematch's start");
      kit::ShowToast("JoinRoomError", "QUALCOSA E' ANDATO STORTO...");
      co_return LeaveGame().Forget();
    }
    // The end screen shows a spinner until the next table opens, which now it never will. That
    // nobody, or not this player, wanted the rematch in time is no fault, nor is another join
    // that got there first.
    if (rematch.Error().Is<MatchmakingException>() || rematch.Error().Is<BusyError>()) {
      LogWarning("[EG] Online rematch: {0}", rematch.Error().Message());
    } else {
      Report(rematch.Error(), "[EG] Online rematch");
    }
    // A failure of the player's own connection, as a match found that the dropped socket kept
    // them from joining, is told as such: nobody declined.
    if (net::CausedByConnection(rematch.Error())) {
      kit::ShowToast("Generic_ConnectionError");
    } else {
      ShowRematchDenied();
    }
    co_return LeaveGame().Forget();
  }
  if (connectedPlayersOnEndGame_ > 1 || IsInvitedMatch()) {
    if (askedRematch_) ShowRematchDenied();
    co_return LeaveGame().Forget();
  }
  if (DateTime::Now() > *GameHandOff::autoRematchEnabledTime) {
    const auto fake = co_await Settled(jrc_->FakeRematch());
    if (fake || destroyed_) co_return;
    // The match against bots that stands in for the rematch is refused as any start is, as when
    // the player can no longer pay the stake: no fault of the game's, told as at the tables.
    if (fake.Error().Is<cloud::MatchDeniedException>()) {
      LogWarning("[EG] The server refused the fake rematch's start");
      kit::ShowToast("JoinRoomError", "QUALCOSA E' ANDATO STORTO...");
      co_return LeaveGame().Forget();
    }
    Report(fake.Error(), "[EG] Fake rematch");
    if (askedRematch_) ShowRematchDenied();
    LeaveGame().Forget();
  }
}

void MultiplayerRoom::Report(const ErrorPtr& error, const char* what) const {
  LogError("{0}: {1}", what, error.Message());
}

Promise<> MultiplayerRoom::LeaveGame() {
  isLeaving_ = true;
  const auto off = co_await Settled(WayOffTheTable());
  if (off) co_return;
  // The player is still at the table, which offers the Leave again: it is on its way out no more,
  // and after a pause catches up, or after a minute away is left, as any other.
  isLeaving_ = leaveAsked_ = false;
  off.Error().Throw();
}

Promise<> MultiplayerRoom::WayOffTheTable() {
  const auto session = Session();
  if (session && (!endGame_ || endGame_->Result == rules::MatchResult::Unfinished)) {
    RunGuarded([&] {
      ServiceLocator::ExternalAnalytics()->GameLeft(
          Table(), session->ConnectedPlayersHandler()->ConnectedHumans());
    });
  }
  if (!session || !multiplayer_) {
    *rematchCounter = 0;
    return BackToTables();
  }
  // The server lets the player go first, which takes a moment: the cover says so from the tap on,
  // whatever the table closes meanwhile, until the tables show. Navigations lift the plain one.
  const Node cover = ServiceLocator::LoadingScreenDark();
  cover.SetActive(true);
  return BackToTablesOnceLeft(multiplayer_->Leave(session), cover);
}

Promise<> MultiplayerRoom::LeaveRoom() {
  isLeaving_ = true;
  const auto session = Session();
  if (!session || !multiplayer_) {
    *rematchCounter = 0;
    co_return;
  }
  const auto left = co_await Settled(multiplayer_->Leave(session));
  *rematchCounter = 0;
  if (!left || !left.Value()) throw InvalidOperationError("Error leaving game session");
}

Promise<> MultiplayerRoom::SendChat(const ChatMove& chat) {
  const auto session = Session();
  if (!session) return Promise<>::Fulfilled();
  return session->ChatMoveHandler()->Send(chat);
}

}  // namespace tresk::match
