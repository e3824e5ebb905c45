/*
 * Stands between the table and an inner room, and can exchange an online room for an offline one
 * in the middle of a match. Calls go to whichever room is current, and its events are raised again
 * as this object's own, so the table's subscriptions survive the exchange. What the offline room
 * needs to take over, such as seats, timer and match id, is kept here from the constructor and
 * Initialize. Seat numbers are translated here too once the room is offline, until the players are
 * rotated for the next hand.
 */
#include "match/rooms/multi_to_single_room.h"

#include "analytics/analytics_manager.h"
#include "cloud/i_user_manager.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "match/bots/bot_controller_mono.h"
#include "match/join/choose_table_context.h"
#include "match/join/game_session_provider.h"
#include "match/join/join_room_controller.h"
#include "match/join/offline_join_random_operation.h"
#include "match/rooms/chat_moves.h"
#include "match/rooms/multiplayer_room.h"
#include "match/rooms/singleplayer_room.h"
#include "match/scene/game_player.h"
#include "navigation/navigator.h"
#include "platform/base/log.h"
#include "rules/game.h"

namespace tresk::match {
namespace {

template <class T>
void Reraise(Event<T>& from, Event<T>& to, const Owner& owner) {
  // The handler holds `to` by reference, so that event has to outlive the subscription. Make ends
  // it when the room is replaced.
  from.Subscribe(owner, [&to](T value) {
    if (to.HasSubscribers()) to.Raise(value);
  });
}

/// The same hands, seen from a seat `by` places further on.
void RotateScores(rules::MatchState& match, int by) {
  const int seats = match.numberOfPlayers;
  if (seats <= 0 || by % seats == 0) return;
  if (match.startingPlayerId >= 0) {
    // With 4 seats and `by` 1, starting seat 0 becomes (0 - 1 + 4) % 4 = 3. A negative id means no
    // seat to move and is left alone.
    match.startingPlayerId = (match.startingPlayerId - by % seats + seats) % seats;
  }
  // Teams alternate around the table, so an even shift leaves each team's scores in place and an
  // odd one swaps them.
  if (by % 2 == 0) return;
  for (rules::GameScore& hand : match.previousScore) {
    std::swap(hand.TotalScores[0], hand.TotalScores[1]);
    if (hand.teamScores.size() >= 2) std::swap(hand.teamScores[0], hand.teamScores[1]);
  }
}

}  // namespace

MultiToSingleRoom::MultiToSingleRoom(Handle<JoinRoomController> jrc, Handle<IPromiseTimer> pt,
                                     Handle<ITreskBotFactory> botFactory,
                                     Handle<IMultiplayer> multiplayer, Handle<rules::Game> game,
                                     Handle<GameSessionProvider> gsp, Ref<data::TableConfig> table)
    : jrc_(std::move(jrc)),
      pt_(std::move(pt)),
      botFactory_(std::move(botFactory)),
      multiplayer_(std::move(multiplayer)),
      game_(std::move(game)),
      gsp_(std::move(gsp)),
      table_(std::move(table)) {
  try {
    const auto join = jrc_->LastJoinOperation();
    // Without a join the mode is Tutorial, which makes no room and so ends in the exception below.
    const auto mode = join ? join->OpMode() : data::PlayMode::Tutorial;
    if (mode == data::PlayMode::SinglePlayer) Make(RoomType::Single);
    if (mode == data::PlayMode::Multiplayer) Make(RoomType::Multi);
    if (!room_) throw InvalidOperationError("No room for this join");
    // Copied once, so the table gets the same answers after the room has been exchanged.
    defaultTable_ = room_->Table();
    defaultMatchId_ = room_->MatchId();
    defaultMatchMultiplier_ = room_->MatchMultiplier();
    defaultIsInvitedMatch_ = room_->IsInvitedMatch();
  } catch (const std::exception&) {
    // The error is not passed on: the constructor completes, possibly without a room, and the
    // player is sent back to choosing a table.
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
    if (room_) room_->LeaveRoom().Forget();
    ServiceLocator::Navigator()
        ->OpenCheckpoint(kEnterGameCheckpoint, match::kChooseTablePanel, {}, {}, {},
                         {.dontTrackHistory = true})
        .Forget();
  }
}

void MultiToSingleRoom::Make(RoomType type) {
  // Unsubscribing comes before Destroy, so nothing the old room raises while it goes down reaches
  // the table.
  if (const auto old = std::exchange(room_, nullptr)) {
    old->PlayersChanged.Unsubscribe(this);
    old->TurnTimerChanged.Unsubscribe(this);
    old->ComingBack.Unsubscribe(this);
    old->OnMatchEnded.Unsubscribe(this);
    old->ChatReceived.Unsubscribe(this);
    old->TurnTimeout.Unsubscribe(this);
    old->SwitchRoom.Unsubscribe(this);
    old->Destroy();
    // The room that takes over waits for nobody.
    ComingBack.Raise({});
  }
  currentType_ = type;
  // An online room needs a game session. Without one, a request for Multi falls through to the
  // offline room, and the type is corrected to match.
  if (type == RoomType::Multi && gsp_->GameSession()) {
    const auto online = MakeRef<MultiplayerRoom>(jrc_, pt_, multiplayer_, game_, gsp_);
    online->SwitchRoom.Subscribe(this, &MultiToSingleRoom::OnSwitchRoom);
    room_ = online;
    return Forward(*room_);
  }
  currentType_ = RoomType::Single;
  const auto offline = MakeRef<SingleplayerRoom>(jrc_, table_, game_);
  // Taking over a match that has seats already; a room made before them is initialized instead.
  if (!defaultGamePlayers_.IsEmpty()) {
    offline->SetFromOtherRoom(defaultMatchId_, defaultGamePlayers_, defaultTimer_,
                              defaultMatchMultiplier_, defaultIsInvitedMatch_);
  }
  room_ = offline;
  Forward(*room_);
}

void MultiToSingleRoom::Forward(ICurrentRoom& inner) {
  Reraise(inner.PlayersChanged, PlayersChanged, this);
  Reraise(inner.TurnTimerChanged, TurnTimerChanged, this);
  Reraise(inner.ComingBack, ComingBack, this);
  Reraise(inner.OnMatchEnded, OnMatchEnded, this);
  Reraise(inner.ChatReceived, ChatReceived, this);
  // This event carries no value, so it does not fit Reraise. SwitchRoom is not passed on at all,
  // as Make handles it here.
  inner.TurnTimeout.Subscribe(this, [this] {
    if (TurnTimeout.HasSubscribers()) TurnTimeout.Raise();
  });
}

void MultiToSingleRoom::Initialize(List<Handle<GamePlayer>> players,
                                   Handle<ui::TimerController> timer) {
  // Kept before the arguments are moved on, for an offline room that may take over later.
  defaultGamePlayers_ = players;
  defaultTimer_ = timer;
  room_->Initialize(std::move(players), std::move(timer));
}

void MultiToSingleRoom::Destroy() {
  if (room_) room_->Destroy();
}

void MultiToSingleRoom::OnGUI() {
  if (room_) room_->OnGUI();
}

const std::type_info& MultiToSingleRoom::GetRoomType() const {
  return room_ ? room_->GetRoomType() : typeid(MultiToSingleRoom);
}

int MultiToSingleRoom::LocalPosition() const {
  const auto join = jrc_->LastJoinOperation();
  const auto me = ServiceLocator::UserManager()->CurrentUser();
  if (!join || !me) return 0;
  // FindIndex gives -1 for a player who is not in the list, which becomes 0.
  return std::max(
      0, join->Players.FindIndex([&](const auto& player) { return player->UserId == me->UserId; }));
}

int MultiToSingleRoom::JoinedPlayers() const {
  const auto join = jrc_->LastJoinOperation();
  return join ? join->Players.Count() : 0;
}

int MultiToSingleRoom::GetLocalPlayerIndex(int source) const {
  if (currentType_ == RoomType::Multi) return room_->GetLocalPlayerIndex(source);
  const int n = JoinedPlayers();
  if (source < 0 || source > 3 || n == 0) return source;
  // With 4 players and the local one at place 2, source 1 becomes (1 + 4 - 2) % 4 = 3, and the
  // inverse below gives (3 + 2) % 4 = 1. Once the players are rotated the place is 0, and both
  // leave the index as it is.
  return (source + n - LocalPosition()) % n;
}

int MultiToSingleRoom::GetExternalPlayerIndex(int source) const {
  if (currentType_ == RoomType::Multi) return room_->GetExternalPlayerIndex(source);
  const int n = JoinedPlayers();
  if (source < 0 || source > 3 || n == 0) return source;
  return (source + LocalPosition()) % n;
}

void MultiToSingleRoom::RotateToLocalPlayer() {
  // Happens once at most. The type is tested first, so a call made while still online does not use
  // up the one rotation.
  if (currentType_ != RoomType::Single || std::exchange(rotated_, true)) return;
  const auto join = jrc_->LastJoinOperation();
  const int n = JoinedPlayers();
  const int p = LocalPosition();
  if (n == 0 || p == 0) return;
  SeatedPlayers rotated;
  // From place 2, the players A, B, C, D become C, D, A, B. The place was read beforehand, since
  // it changes as soon as the new order is stored.
  for (int k = 0; k < n; ++k) rotated.Add(join->Players[(p + k) % n]);
  join->Players = rotated;
  // The next hand counts seats and teams from the player: its scores must stay the player's own.
  RotateScores(*game_->MatchState, p);
}

void MultiToSingleRoom::AskContinueMatch() {
  // The order has to be right before the room goes on to the next hand.
  RotateToLocalPlayer();
  room_->AskContinueMatch();
}

void MultiToSingleRoom::DoContinueMatch() {
  RotateToLocalPlayer();
  room_->DoContinueMatch();
}

void MultiToSingleRoom::OnSwitchRoom() { SwitchToBots().Forget(); }

Promise<> MultiToSingleRoom::SwitchToBots() {
  ServiceLocator::Analytics()->SendEvent_LogIssue("Offline Mode", "KickedOut");
  const auto left = co_await Settled(room_->LeaveRoom());
  // If leaving fails, the online room stays in place and no bot takes over.
  if (!left) {
    LogError("[ROOM] Switch to bots: {0}", left.Error().Message());
    co_return;
  }
  const auto last = jrc_->LastJoinOperation();
  // The new join takes over the players, seed, arguments and match id of the last one, so the
  // match goes on as the same match.
  const auto offline =
      MakeRef<OfflineJoinRandomOperation>(botFactory_, pt_, last->Players, last->MatchSeed);
  offline->Start(last->JoinArgs).Forget();
  offline->UpdateMatchId(last->MatchId);
  if (last->StartMatchResult) offline->UpdateStartMatchResult(*last->StartMatchResult);
  // Has to come before Make, because the seat lookups, and the room through its controller, go by
  // the last join.
  jrc_->AddLastOperation(offline);
  Make(RoomType::Single);
  HandSeatsToBots();
}

void MultiToSingleRoom::HandSeatsToBots() {
  const auto me = ServiceLocator::UserManager()->CurrentUser();
  const auto& current = game_->GameState.CurrentPlayer;
  for (const auto& seat : defaultGamePlayers_) {
    if (!seat) continue;
    // The local player's seat gets no running bot, and neither does a seat that is not active.
    if (seat->userId != me->UserId && seat->IsActiveAndEnabled()) {
      seat->bot->SetEnabled(true);
    }
    // Whoever's turn it is, the local player included, has the bot send the move now, so the
    // interrupted turn does not stall. Without a current player no one is asked.
    if (current && seat->PlayerID() == current->Id) seat->bot->SendMove();
  }
}

}  // namespace tresk::match
