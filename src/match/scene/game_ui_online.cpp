/*
 * Keeps the table in step with the server and the other players: lost connections, migrated
 * matches, time in the background and seats that pass to a bot. Awake starts the connection watch
 * and Setup the socket watch, while OnDestroy ends both through one call. The socket watch rests
 * on one timer, which Update raises, a received match state zeroes and the ping routine compares
 * with a limit. The player-left notice is static state: a change of players writes it, a routine
 * shows it between turns, and the next scene of the same match can take it up again.
 */
#include "analytics/analytics_manager.h"
#include "backend/adapters/i_korvex_client.h"
#include "backend/adapters/i_korvex_socket.h"
#include "cloud/i_user_manager.h"
#include "data/config/records/analytics_config.h"
#include "data/config/records/match_configs.h"
#include "data/config/tresk_config.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "match/bots/bot_controller_mono.h"
#include "match/cards/tresk_cards_manager_mono.h"
#include "match/join/game_session_provider.h"
#include "match/join/join_room_controller.h"
#include "match/join/offline_join_random_operation.h"
#include "match/popups/player_left_match_popup.h"
#include "match/rooms/multiplayer_room.h"
#include "match/scene/game_player.h"
#include "match/scene/game_ui.h"
#include "match/session/connection_status.h"
#include "match/session/realtime_match.h"
#include "match/session/socket_status_reporter.h"
#include "navigation/legacy/page.h"
#include "navigation/navigator.h"
#include "platform/base/log.h"
#include "platform/engine/services/localization.h"
#include "rules/game.h"
#include "ui/kit/labels.h"
#include "ui/toast/toast.h"

namespace tresk::match {
namespace {

using data::PlayMode;

constexpr char kNetworkIssue[] = "Multiplayer network";
constexpr float kCatchUpDelay = 0.1f;
/// The player-left notice stays this long at least, even when the player's turn comes sooner.
/// The notice stays at least this long, and then gives way to the player's turn at once.
constexpr float kLeftNoticeLeastSeconds = 1;

// At these tables a lost link changes nothing: no status reporter is registered for them and the
// lost-connection popup stays hidden.
bool IsOfflineTable(const data::TableConfig& table) {
  return table.playMode == PlayMode::Tutorial || table.playMode == PlayMode::SinglePlayer ||
         table.playMode == PlayMode::Training;
}

void LogIssue(std::string_view text) {
  ServiceLocator::Analytics()->SendEvent_LogIssue(kNetworkIssue, std::string(text));
}

}  // namespace

const Static<std::string> GameUI::lastLeftMatchShown;
const Static<Optional<GameUI::LeftNotice>> GameUI::pendingLeftNotice;

// The timer measures the silence since the last match state in game seconds. ProcessMove applies
// at most one move, so moves that arrive together are spread over as many frames.
void GameUI::Update() {
  mmReceiveStateTimer_ += Clock::DeltaTime();
  ProcessMove();
}

// Runs from Awake and reads the table, so the room must have been injected by then. The connection
// manager, the client, its socket and the realtime match may each be absent, and then that part is
// left out.
void GameUI::FollowTheConnection() {
  if (connection_) {
    connection_->ConnectionStatusChanged.Subscribe(this, &GameUI::OnConnectionStatusChanged);
    const auto client = Services::GetIfExists<backend::IKorvexClient>();
    const auto socket = client ? client->Socket() : nullptr;
    if (socket && !IsOfflineTable(*room_->Table())) {
      // Kept in a field because StopFollowingTheConnection has to unregister this same reporter.
      socketStatus_ = MakeRef<SocketStatusReporter>(socket);
      connection_->Register(socketStatus_);
    }
  }
  if ((realtime_ = ExistingRealtimeMatch())) {
    realtime_->Migrated.Subscribe(this, &GameUI::OnMatchMigrated);
    realtime_->Reconnected.Subscribe(this, &GameUI::OnRejoined);
  }
  if (lostConnectionPopup) lostConnectionPopup.SetActive(false);
}

// Undoes both FollowTheConnection and ActivatePing, since those subscriptions point to this
// object. The reporter, match, routine and socket are taken out of their fields before use, so a
// second call finds them empty.
void GameUI::StopFollowingTheConnection() {
  if (connection_) connection_->ConnectionStatusChanged.Unsubscribe(this);
  if (const auto reporter = std::exchange(socketStatus_, nullptr); reporter && connection_) {
    connection_->Unregister(reporter);
  }
  if (const auto realtime = std::exchange(realtime_, nullptr)) {
    realtime->Migrated.Unsubscribe(this);
    realtime->Reconnected.Unsubscribe(this);
  }
  std::exchange(pingServerCoroutineObj_, {}).Stop();
  if (const auto socket = std::exchange(pingedSocket_, nullptr)) {
    socket->ReceivedMatchState.Unsubscribe(this);
  }
}

void GameUI::OnConnectionStatusChanged(const ConnectionStatusChangedEventArgs& e) {
  if (!lostConnectionPopup) return;
  // At an offline table or after the end of the hand the popup is hidden even when the event
  // reports a loss, and the cards' prediction is left as it was.
  const bool quiet = IsOfflineTable(*room_->Table()) || game_->GameState.FinishedGame;
  lostConnectionPopup.SetActive(!quiet && !e.Connected);
  if (quiet) return;
  // What the server has not taken does not show: a move made meanwhile is sent once it is back,
  // and shown as it comes back from it.
  cardsManager->predicts = e.Connected;
  // Switching prediction off concerns the moves to come; one that is already shown has to be
  // withdrawn separately.
  if (!e.Connected) cardsManager->TakeBackPrediction();
}

// The server came back without the match: it cannot go on, so the table closes with a word, and
// the stake is for the refund.
void GameUI::OnRejoined(bool rejoined) {
  // A match that was rejoined simply goes on, and a finished hand needs nothing more from the
  // server.
  if (rejoined || game_->GameState.FinishedGame) return;
  // Other kinds of room do not depend on the server's match, so losing it must not close their
  // table.
  if (room_->GetRoomType() != typeid(MultiplayerRoom)) return;
  LogWarning("[GameUI] The match is gone from the server");
  if (lostConnectionPopup) lostConnectionPopup.SetActive(false);
  kit::ShowToast("Match_Lost");
  room_->LeaveGame().Forget();
}

// Their seats are still theirs and the turns' clock stands: without a word the table would look
// stuck on their turn.
void GameUI::Room_ComingBack(const ICurrentRoom::Users& awaited) {
  // Called with everybody who is still awaited, so each call replaces the whole text and an empty
  // list takes the notice away. One name uses the singular text; two are joined, as in "Ann, Bob",
  // and use the plural one.
  if (!comingBackNotice) return;
  comingBackNotice.SetActive(!awaited.IsEmpty());
  if (awaited.IsEmpty()) return;
  const auto names = Join(", ", awaited.Select([](const auto& player) {
    return data::TreskUser::FormatUserName(player->DisplayName());
  }));
  comingBackText->SetText(Format(
      Localization::Text(awaited.Count() == 1 ? "Match_ComingBack_Singular" : "Match_ComingBack"),
      names));
}

// Finds out who left or came back by comparing each seat's bot before and after the seats are
// filled again. Human to bot starts the notice, bot to human cancels it, and an unchanged seat
// does nothing.
void GameUI::Room_PlayersChanged(const ICurrentRoom::Users& roomPlayers) {
  const auto seatOf = [&](int index) { return players.At(room_->GetLocalPlayerIndex(index)); };
  List<bool> wasBot;
  for (int i = 0; i < roomPlayers.Count(); ++i) {
    const auto seat = seatOf(i);
    // A player without a seat still adds an entry, false, so that wasBot keeps the same indexes as
    // roomPlayers.
    wasBot.Add(seat && (*seat)->bot->Enabled());
  }
  // Has to stand between the two loops: it switches the bots on and off, so the earlier state must
  // have been read and the later one is read after it.
  SetGamePlayers(roomPlayers);

  // Whoever leaves is told of, in a random match as among friends: else the table plays on against
  // a bot under their name, and says nothing.
  const auto join = ServiceLocator::JoinRoomController()->LastJoinOperation();
  const Ref<InviteData> invite = join ? join->JoinArgs.inviteData : nullptr;
  const std::string me = ServiceLocator::UserManager()->CurrentUser()->UserId;
  for (int i = 0; i < roomPlayers.Count(); ++i) {
    const auto& player = roomPlayers[i];
    // Without an invite everybody but the player is watched. With an invite that names a user,
    // only that user is; otherwise the invited users are, again without the player. Strangers at a
    // table among friends thus raise no notice.
    const bool watched =
        !invite        ? player->UserId != me
        : invite->user ? player->UserId == invite->user->UserId
                       : player->UserId != me && invite->invitedUsers.Contains(player->UserId);
    const auto seat = seatOf(i);
    if (!watched || !seat) continue;
    const bool isBot = (*seat)->bot->Enabled();
    if (!wasBot[i] && isBot) {
      *pendingLeftNotice =
          LeftNotice{room_->MatchId(), player, Clock::Time() + delayWaitPopupLeftMatch};
      waitPopupLeftMatch_ = StartRoutine(WaitForPopupLeftMatch(player));
    } else if (wasBot[i] && !isBot) {
      // The seat has its human back, so both the stored notice and the routine waiting for it go;
      // clearing only the routine would let the next hand's scene show it.
      pendingLeftNotice->Reset();
      std::exchange(waitPopupLeftMatch_, {}).Stop();
    }
  }
}

// Setup calls this once the seats are filled. A notice from another match is dropped; one from
// this match keeps its original due time, so a new hand does not restart the wait.
void GameUI::FollowTheLeftNotice() {
  auto& pending = *pendingLeftNotice;
  if (pending && pending->matchId != room_->MatchId()) pending.Reset();
  if (pending) waitPopupLeftMatch_ = StartRoutine(WaitForPopupLeftMatch(pending->player));
}

// The session counts the player's turn down behind any popup, and has it played for them when it
// runs out. So the notice comes up between the player's turns, and gives way to the next one.
Routine GameUI::WaitForPopupLeftMatch(Ref<data::TreskUser> p) {
  const auto navigator = ServiceLocator::Navigator();
  const auto& pending = *pendingLeftNotice;
  // The reference is to the static notice, so the wait sees a reset or a replacement made
  // elsewhere. With two leavers both routines share one notice: whichever comes through first
  // marks the match, and the other ends at the check below.
  co_await WaitUntil([&pending] { return !pending || Clock::Time() >= pending->due; });
  if (*lastLeftMatchShown != room_->MatchId()) {
    co_await WaitUntil(
        [this, navigator] { return !IsPlayersTurn() && !navigator->IsNavigating(); });
  }
  // From here on a returning player no longer stops this routine, so it lives to close the popup
  // that it is about to open.
  waitPopupLeftMatch_ = {};
  pendingLeftNotice->Reset();
  // Asked again because another routine may have shown the notice during the wait. The match is
  // marked before the popup opens, so a popup that fails to open is not tried again for this
  // match.
  if (*lastLeftMatchShown == room_->MatchId()) co_return;
  *lastLeftMatchShown = room_->MatchId();
  const auto opened = co_await Settled(
      navigator->Open(playerLeftPopup, MakeRef<navigation::NavigationParametersWrapper>(
                                           MakeRef<TreskPlayerNavigationParameter>(std::move(p)))));
  if (!opened)
    co_return LogWarning("[GameUI] No player-left notice: {0}", opened.Error().Message());
  co_await Delay(kLeftNoticeLeastSeconds);
  // Ends when the popup has been closed, or when the player's turn comes and no other navigation
  // is under way.
  co_await WaitUntil([this, navigator] {
    return !navigator->IsOpen(playerLeftPopup) || (IsPlayersTurn() && !navigator->IsNavigating());
  });
  navigator->BackFrom(playerLeftPopup).Forget();
}

// The rules number players in the room's order, while seat 0 is the player's own on screen. If
// local seat 0 maps to 2, this is true while the current player's Id is 2. The current player is
// read only once the hand has started and is not over.
bool GameUI::IsPlayersTurn() const {
  const rules::GameState& state = game_->GameState;
  return state.Started() && !state.FinishedGame &&
         state.CurrentPlayer->Id == room_->GetExternalPlayerIndex(0);
}

// Starts the watch for a silent socket when the configuration asks for it.
void GameUI::ActivatePing() {
  if (room_->Table()->playMode != PlayMode::Multiplayer) return;
  const auto join = ServiceLocator::JoinRoomController()->LastJoinOperation();
  // Only an offline join leaves an online table without a socket to watch.
  if (!join || join.As<OfflineJoinRandomOperation>()) return;
  ServiceLocator::Log()->Verbose("[GameUI] Try to activate ping procedure");
  const auto timeouts = data::RemoteConfig()->SyncGameTimeoutsConfig();
  // With the restriction off every Multiplayer table is watched; with it on, only those whose id
  // is listed.
  const bool active = timeouts->socketInGamePingEnabled &&
                      (!timeouts->socketInGamePingTableRestrictionActive ||
                       timeouts->socketInGamePingActiveOnTables.Contains(room_->Table()->id));
  std::exchange(pingServerCoroutineObj_, {}).Stop();
  if (!active) return;
  ServiceLocator::Log()->Verbose("[GameUI] Activate ping procedure");
  // The socket is remembered so that the listener is later removed from the one it was added to,
  // even if the client has another by then.
  pingedSocket_ = Services::Get<backend::IKorvexClient>()->Socket();
  pingedSocket_->ReceivedMatchState.Subscribe(this, &GameUI::MultiplayerReceiveStateListener);
  pingServerCoroutineObj_ = StartRoutine(PingServerCoroutine());
}

// The content does not matter: any match state shows that the socket still delivers.
void GameUI::MultiplayerReceiveStateListener(const net::MatchState&) { mmReceiveStateTimer_ = 0; }

// Sends nothing itself; it checks at intervals how long the server has been silent. With a limit
// of 10 seconds and a check every 3, silence from the first check on is noticed at 12. The limits
// are read once, so a later change of configuration does not reach a running watch.
Routine GameUI::PingServerCoroutine() {
  const auto timeouts = data::RemoteConfig()->SyncGameTimeoutsConfig();
  while (!game_->GameState.FinishedGame && room_->GetRoomType() == typeid(MultiplayerRoom)) {
    // The loop keeps running during a reconnection, so the flag prevents a second attempt beside
    // the first.
    if (!reconnecting_ && mmReceiveStateTimer_ > timeouts->socketInGamePingMaxTimeout) {
      ServiceLocator::Log()->Verbose("[GameUI] Socket timeout : lost connection");
      LogIssue("Socket lost connection");
      Reconnect().Forget();
    }
    co_await Delay(timeouts->socketInGamePingInterval);
  }
  pingServerCoroutineObj_ = {};
}

// Refreshes the session under a time limit and then asks the socket whether it is connected, since
// a refreshed session alone does not prove that. Settled turns an error or timeout into a value,
// so the flag and the timer are reset at the end in those cases too.
Promise<> GameUI::Reconnect() {
  reconnecting_ = true;
  const auto client = Services::Get<backend::IKorvexClient>();
  const float limit = data::RemoteConfig()->SyncGameTimeoutsConfig()->socketInGamePingMaxTimeout;
  const auto refreshed = co_await Settled(
      WithTimeout(client->UpdateSession(client->CurrentSession()), TimeSpan::FromSeconds(limit)));
  // Read after the attempt, so its duration counts: 12 seconds of silence and 2 of reconnecting
  // are reported as 14, unless a state arrived meanwhile and zeroed the timer.
  const auto seconds = static_cast<int64_t>(mmReceiveStateTimer_);
  if (!refreshed) {
    LogWarning("[GameUI] Socket reconnection: {0}", refreshed.Error().Message());
    LogIssue("Socket reconnect failed");
  } else if (const auto socket = client->Socket(); socket && socket->IsConnected()) {
    ServiceLocator::Log()->Verbose("[GameUI] Socket Reconnection success after : {0}", seconds);
    ServiceLocator::Analytics()->SendEvent_LogReconnect(seconds);
  } else {
    ServiceLocator::Log()->Verbose("[GameUI] Socket Reconnection failed : {0}", seconds);
    LogIssue("Socket reconnect failed");
  }
  reconnecting_ = false;
  // Zeroed after a failure as well, so the next attempt comes after another full timeout and not
  // at the next check.
  mmReceiveStateTimer_ = 0;
}

void GameUI::OnMatchMigrated(const MatchMigratedArgs& args) {
  ServiceLocator::Analytics()->SendEvent_GameplayMigratematch(
      args.MigratedTo, ServiceLocator::JoinRoomController(), game_, room_, sessions_);
}

void GameUI::OnApplicationPause(bool paused) {
  if (paused) {
    pauseTime_ = DateTime::UtcNow();
    return;
  }
  // MinValue stands for no pause, so a resume without a pause before it is ignored.
  if (pauseTime_ == DateTime::MinValue()) return;
  const bool anrLogs = data::RemoteConfig()->SyncAnalyticsConfig()->logsForAnrCheckEnabled;
  if (anrLogs) LogError("GameUI OnApplicationPause(false) started");
  // Whole seconds, cut off: 60.9 becomes 60 and the player stays, while 61 is over the limit and a
  // Multiplayer table is left.
  const auto elapsed = static_cast<int64_t>((DateTime::UtcNow() - pauseTime_).TotalSeconds());
  pauseTime_ = DateTime::MinValue();
  if (!ServiceLocator::UserManager()->CurrentUser()->UserId.empty()) {
    ServiceLocator::Analytics()->SendEvent_LogReconnect(elapsed);
  }
  // A table on its way out plays nothing more out and tells nothing: the player is leaving it.
  if (room_ && !room_->Leaving() && elapsed > kLongestAbsenceSeconds &&
      room_->Table()->playMode == PlayMode::Multiplayer) {
    room_->LeaveGame().Forget();
    kit::ShowToast("LeftAppTooLong");
  } else {
    StartRoutine(CatchUpSoon());
  }
  if (anrLogs) LogError("GameUI OnApplicationPause(false) ended");
}

Routine GameUI::CatchUpSoon() {
  // The room is asked after the delay because the player may begin to leave during it.
  co_await Delay(kCatchUpDelay);
  if (room_ && room_->Leaving()) co_return;  // nothing to catch up with on the way out
  QuickProcessQueue(false, -1);
}

}  // namespace tresk::match
