/*
 * Keeps the connected and paused flags of a match's seats up to date and raises an event when a
 * seat's status changes. Presences, players' messages and the server's clock all end in
 * ChangeState, which compares the status before and after. In the other direction, the
 * application's focus and pause events become messages to the match. The match service is attached
 * in the constructor or at the first send, and Dispose must undo both kinds of subscription, as
 * the callbacks hold a bare pointer to this object.
 */
#include "multiplayer/handlers/korvex_connected_players_handler.h"

#include <utility>

#include "app/lifecycle/app_lifecycle_manager.h"
#include "foundation/services/services.h"
#include "multiplayer/compat/korvex_records.h"
#include "multiplayer/realtime/invoke_notify_if_lost.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/engine/application/application.h"

namespace tresk::multiplayer {

KorvexConnectedPlayersHandler::KorvexConnectedPlayersHandler(
    const Ref<KorvexMatch>& match, const net::MatchmakerMatched& matched, List<Ref<Player>> players,
    Handle<app::IAppLifecycleManager> appLifecycleManager,
    Handle<IKorvexMultiplayerService> service)
    : MyUserId(matched.Self.Presence.UserId),
      appLifecycleManager_(std::move(appLifecycleManager)),
      players_(std::move(players)) {
  // Reads the member, as the parameter has been moved from. If an id came twice, TryAdd would keep
  // its first seat, the same one that MyPeerId finds.
  for (int seat = 0; seat < players_.Count(); ++seat) {
    matchOrderIndices_.TryAdd(players_[seat]->PlayerId, seat);
  }
  if (appLifecycleManager_) {
    appLifecycleManager_->OnApplicationFocus(
        {this, [this](bool hasFocus) { OnBackground(!hasFocus, "focus"); }});
    appLifecycleManager_->OnApplicationPause({this, [this](bool paused) {
                                                if (!paused) TellTheTableInSight();
                                                OnBackground(paused, "pause");
                                              }});
  }
  // Only joins are passed, so a person who is not among the presences keeps the state that their
  // seat came with.
  if (match) OnPresences(match->Presences(), {});
  if (service) Attach(service);
  // A rematch asked for shows its ad while the new match is dealt: this player's turns must not
  // run out under it. The seat stays the player's, not a paused one's, whom the bots would play.
  if (appLifecycleManager_ && Application::IsPaused() && Application::Cover()) {
    // Remembered so that the next resume sends the matching 1. No pause was sent for this
    // background, so OnBackground(false) then finds background_ already false and stays silent;
    // the flag is what gets the table shown again.
    hiddenByAd_ = true;
    Unreported(Multiplayer()->SendMatchStateAsync(OpCodeServerReady.Value,
                                                  KorvexData().SetInt(1, 0), {}, false))
        .Forget();
  }
}

void KorvexConnectedPlayersHandler::Dispose() {
  if (multiplayer_) {
    multiplayer_->ReceivedMatchPresence.Unsubscribe(this);
    multiplayer_->ReceivedMatchState.Unsubscribe(this);
  }
  if (appLifecycleManager_) appLifecycleManager_->Remove(this);
}

// Seats.

int KorvexConnectedPlayersHandler::Humans() const {
  // Counts persons by the type of their seat, so those who are away still count; ConnectedHumans
  // goes by status and leaves them out.
  return players_.Count([](const Ref<Player>& player) { return player.Is<KorvexPlayer>(); });
}

int KorvexConnectedPlayersHandler::ConnectedHumans() const {
  return players_.Count(
      [](const Ref<Player>& player) { return player->Status() == PlayerStatus::Human; });
}

int KorvexConnectedPlayersHandler::MyPeerId() const {
  return players_.FindIndex(
      [this](const Ref<Player>& player) { return player->PlayerId == MyUserId; });
}

int KorvexConnectedPlayersHandler::MatchOrderForPlayer(const Ref<Player>& player) const {
  const auto* seat = matchOrderIndices_.Find(Required(player, "player")->PlayerId);
  if (!seat) throw KeyNotFoundError(Format("{0} has no seat in this match", player->PlayerId));
  return *seat;
}

// Tells a dropped connection from a goodbye: both leave the seat disconnected, but only a leave
// message puts the id in leavers_. Bots are never connected either, hence the test of the type.
bool KorvexConnectedPlayersHandler::CutOff(const Ref<Player>& player) const {
  return player.Is<KorvexPlayer>() && !player->Connected() && !leavers_.Contains(player->PlayerId);
}

Ref<Player> KorvexConnectedPlayersHandler::HumanWithId(const std::string& userId) const {
  // Gives null when no person has the id, which the callers take as nothing to do. A bot's seat is
  // passed over even if its id matches, so the cast in ChangeState holds.
  return players_.FirstOrDefault([&](const Ref<Player>& player) {
    return player->PlayerId == userId && player.Is<KorvexPlayer>();
  });
}

// Changes.

template <class Change>
void KorvexConnectedPlayersHandler::ChangeState(const Ref<Player>& player, Change change) {
  // The status is derived from the seat's flags, so it is read on both sides of the change. A flag
  // may change without changing the status, and then no event is raised.
  const auto oldStatus = player->Status();
  change(player.As<KorvexPlayer>());
  const auto newStatus = player->Status();
  // A seat played by the bots waits for nobody.
  if (newStatus != PlayerStatus::Human) SetTableHidden(player->PlayerId, false);
  if (newStatus == oldStatus) return;
  InvokeNotifyIfLost(PlayerStateChanged, "ConnectedPlayersHandler.PlayerStateChanged",
                     PlayerStateChangedEventArgs{player, oldStatus, newStatus});
}

void KorvexConnectedPlayersHandler::Connect(const std::string& userId, bool connected) {
  const auto player = HumanWithId(userId);
  LogInfo(connected ? "OnPlayerConnect {0}" : "OnPlayerDisconnect {0}", player);
  if (!player) return;
  // Joining takes back an earlier goodbye, so a later drop counts as cut off again.
  if (connected) leavers_.Remove(userId);
  ChangeState(player, [connected](const Ref<KorvexPlayer>& human) {
    human->SetConnected(connected);
    // OnLeft pauses the seat as well as disconnecting it; without this, a player who left and came
    // back would be connected but still paused.
    if (connected) human->SetPaused(false);
  });
}

void KorvexConnectedPlayersHandler::OnPresences(const multiplayer::Presences& joins,
                                                const multiplayer::Presences& leaves) {
  // Leaves go first, so that a player named in both lists ends up connected.
  for (const auto& leave : leaves) {
    // The same player may still be here on another connection.
    if (multiplayer_ && multiplayer_->IsPresent(leave.UserId)) continue;
    Connect(leave.UserId, false);
  }
  for (const auto& join : joins) Connect(join.UserId, true);
}

// Sorts messages by code, one handler for each; codes not named here are ignored. A ping is
// answered at once with an empty pong.
void KorvexConnectedPlayersHandler::OnMatchState(const KorvexMatchState& message) {
  const auto opCode = message.OpCode;
  if (opCode == OpCodePause.Value) return OnPause(message);
  if (opCode == OpCodeLeave.Value) return OnLeft(message);
  if (opCode == timerOpCode.Value) return OnTimerPresences(message);
  if (opCode == OpCodeServerReady.Value) return OnTableHidden(message);
  if (opCode == OpCodePing.Value) Unreported(SendEmpty(OpCodePong)).Forget();
}

void KorvexConnectedPlayersHandler::OnPause(const KorvexMatchState& message) {
  const auto senderId = message.UserPresence ? message.UserPresence->UserId : std::string();
  const auto player = HumanWithId(senderId);
  LogInfo("OnPlayerPauseReceived {0} {1}", message.State, player);
  if (!player) return;

  const auto& state = message.State;
  // The flag is read as an integer, or else as a double. With neither there it counts as 0, which
  // means not paused.
  const double value = state.GetInt(1) ? *state.GetInt(1) : state.GetDouble(1).ValueOr(0);
  const bool paused = value != 0;
  ChangeState(player, [paused](const Ref<KorvexPlayer>& human) { human->SetPaused(paused); });
  // This device is evidently running, whatever an old message says. A minimized window runs too,
  // and its own pause comes back while it is still minimized: that one is true.
  if (paused && senderId == MyUserId && !background_) SendPause(false);
}

void KorvexConnectedPlayersHandler::OnLeft(const KorvexMatchState& message) {
  const auto senderId = message.UserPresence ? message.UserPresence->UserId : std::string();
  const auto player = HumanWithId(senderId);
  LogInfo("OnPlayerLeft {0} {1}", message.State, player);
  if (!player) return;
  // Held at most once, so the single Remove in Connect clears it. It is added before the state
  // changes, so a listener that asks CutOff during the event already gets false.
  if (!leavers_.Contains(senderId)) leavers_.Add(senderId);
  ChangeState(player, [](const Ref<KorvexPlayer>& human) {
    human->SetPaused(true);
    human->SetConnected(false);
  });
}

void KorvexConnectedPlayersHandler::OnTimerPresences(const KorvexMatchState& message) {
  const auto text = message.State.GetString(Presences).ValueOrDefault();
  if (IsBlank(text)) return;
  LogInfo("[Multiplayer] Received presences from timer");

  const auto parsed = Json::TryParse(text);
  // One entry that is not a string rejects the whole list. Taking just the readable ids would mark
  // the others' seats as disconnected.
  if (!parsed || !parsed->IsArray() || !parsed->Items().All(&Json::IsString)) {
    LogWarning("[Multiplayer] Presences from timer are no list of ids: {0}", text);
    return;
  }
  const auto present = parsed->Items().Select(&Json::AsString);
  LogInfo("[Multiplayer] Received presences {0}", Join(", ", present));
  // The list is complete, so it corrects both ways: with A and B connected, a list of A alone
  // disconnects B and leaves A as it is.
  for (const auto& player : players_) {
    if (!player.Is<KorvexPlayer>()) continue;
    const bool isPresent = present.Contains(player->PlayerId);
    // More than a shortcut: Connect with true also clears the pause, so without this each message
    // from the clock would wake a player who is present but paused.
    if (isPresent == player->Connected()) continue;
    LogInfo("[Multiplayer] Fixing presence for player {0} to {1}", player->PlayerId, isPresent);
    Connect(player->PlayerId, isPresent);
  }
}

// Another player's table hidden by the game's own ad, or in sight again, as the server tells.
void KorvexConnectedPlayersHandler::OnTableHidden(const KorvexMatchState& message) {
  const auto senderId = message.UserPresence ? message.UserPresence->UserId : std::string();
  const auto player = HumanWithId(senderId);
  LogInfo("OnPlayerTableHiddenReceived {0} {1}", message.State, player);
  if (!player || senderId == MyUserId) return;
  // 0 means hidden; a missing value is read as 1, in sight, so a message without one never hides a
  // table.
  const bool hidden = message.State.GetInt(1).ValueOr(1) == 0;
  // A seat that is not played by its person is never listed as hidden, in keeping with
  // ChangeState, which clears the mark when the status stops being Human.
  SetTableHidden(senderId, hidden && player->Status() == PlayerStatus::Human);
}

void KorvexConnectedPlayersHandler::SetTableHidden(const std::string& userId, bool hidden) {
  // Asking for the state that already holds ends here, so no id is listed twice and the event
  // means a real change.
  if (hiddenTables_.Contains(userId) == hidden) return;
  if (hidden) {
    hiddenTables_.Add(userId);
  } else {
    hiddenTables_.Remove(userId);
  }
  // The table reads them as it opens, so nobody may be listening yet.
  if (HiddenTablesChanged.HasSubscribers()) HiddenTablesChanged.Raise();
}

// The local player.

void KorvexConnectedPlayersHandler::OnBackground(bool background, std::string_view debugTrigger) {
  LogInfo("OnBackground ({0}), was {1}, trigger = {2}", background, background_, debugTrigger);
  // Focus and pause can both report one trip to the background. The exchange stores the new state
  // and returns the old: losing focus sends a pause, the pause event that follows finds true
  // already and sends nothing.
  if (std::exchange(background_, background) == background) return;
  SendPause(background);
}

void KorvexConnectedPlayersHandler::TellTheTableInSight() {
  // Reads and clears the flag in one step, so the 0 sent by the constructor is answered by one 1,
  // however many resumes follow.
  if (!std::exchange(hiddenByAd_, false)) return;
  Unreported(Multiplayer()->SendMatchStateAsync(OpCodeServerReady.Value, KorvexData().SetInt(1, 1),
                                                {}, false))
      .Forget();
}

void KorvexConnectedPlayersHandler::SendPause(bool paused) {
  const auto pause = KorvexData().SetInt(1, paused ? 1 : 0);
  Unreported(Multiplayer()->SendMatchStateAsync(OpCodePause.Value, pause, {}, false)).Forget();
}

// Static, with the task taken by value, so the coroutine keeps what it needs in its own frame and
// does not touch the handler, which may be gone before the send ends.
Task<> KorvexConnectedPlayersHandler::Unreported(Task<> send) { co_await Settled(send); }

// Unlike a pause, the task goes back to the caller, who can wait for the message to leave before
// closing the match.
Task<> KorvexConnectedPlayersHandler::Leave() { return SendEmpty(OpCodeLeave); }

Task<> KorvexConnectedPlayersHandler::SendEmpty(OpCode opCode) {
  return Multiplayer()->SendMatchStateAsync(opCode.Value, KorvexData(), {}, false);
}

// The match service.

Handle<IKorvexMultiplayerService> KorvexConnectedPlayersHandler::Multiplayer() {
  // Attach subscribes, so it must run once only. The empty handle guards that here, and a service
  // given to the constructor has already filled it.
  if (!multiplayer_) Attach(Services::Get<IKorvexMultiplayerService>());
  return multiplayer_;
}

void KorvexConnectedPlayersHandler::Attach(const Handle<IKorvexMultiplayerService>& service) {
  multiplayer_ = service;
  service->ReceivedMatchPresence.Subscribe(this, &KorvexConnectedPlayersHandler::OnPresences);
  service->ReceivedMatchState.Subscribe(this, &KorvexConnectedPlayersHandler::OnMatchState);
}

}  // namespace tresk::multiplayer
