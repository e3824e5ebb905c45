/*
 * Supplies the log layout with the current match and user ids, and turns game changes into debug
 * lines. A change reaches LogGameStateChange from two sides, tagged GAME when the game raises it
 * and UI when the cards manager passes it on. From there it is told apart by type, and card moves
 * go on to LogCardMove, which leaves some of them out. Outside a multiplayer table neither path
 * logs anything.
 */
#include "match/logging/game_remote_logger.h"

#include "cloud/i_user_manager.h"
#include "data/tables/table_config.h"
#include "data/user/tresk_user.h"
#include "foundation/logging/framework/layout_renderers.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/foundation_config.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "match/rooms/i_current_room.h"
#include "platform/base/archive.h"

namespace tresk::match {
namespace {

using rules::GameZone;

constexpr EnumEntry kZoneNames[] = {
    {GameZone::Treske1, "Treske1"}, {GameZone::Captured1, "Captured1"},
    {GameZone::Treske0, "Treske0"}, {GameZone::Captured0, "Captured0"},
    {GameZone::Deck, "Deck"},       {GameZone::Table, "Table"},
    {GameZone::Player0, "Player0"}, {GameZone::Player1, "Player1"},
    {GameZone::Player2, "Player2"}, {GameZone::Player3, "Player3"}};

std::string IntToZone(int zone) { return EnumTable{.entries = kZoneNames}.NameOf(zone); }

std::string CardsToList(const rules::CardList& cards) { return Join(",", cards); }

// Totals within one score are joined by dashes and the scores by commas: totals 3 and 5, then 4
// and 2, give "3-5,4-2".
std::string ScoresToList(const List<rules::GameScore>& scores) {
  return Join(",", scores.Select([](const auto& score) { return Join("-", score.TotalScores); }));
}

// A range test, so it depends on the order of GameZone: whatever lies between Treske1 and
// Captured0, both included, counts as a pile.
bool IsCapturePile(int zone) { return zone >= GameZone::Treske1 && zone <= GameZone::Captured0; }

// Without a registered configuration this is false, and plain moves to a pile stay out of the log.
bool AreCapturesLogged() {
  const auto config = Services::GetIfRegistered<IFoundationConfig>();
  return config && config->RemoteLog().ValueOrDefault().log.capture;
}

void LogCardMove(const rules::CardStateChange& move, const rules::TreskCardStateChange* capture,
                 std::string_view tag) {
  // Cards leaving the deck are not logged, whichever zone they go to.
  if (move.fromZone == GameZone::Deck) return;
  const std::string from = IntToZone(move.fromZone);
  const std::string to = IntToZone(move.toZone);
  const std::string cards = CardsToList(move.affectedCards);
  // A capture is logged whatever the configuration says, with the taken cards in the second
  // brackets. The configuration is asked only for a plain move that ends in a pile.
  if (capture) {
    ServiceLocator::Log()->Debug("[{0}] TreskCardStateChange {1}=>{2} [{3}] [{4}] {5}", tag, from,
                                 to, cards, CardsToList(capture->takenCards),
                                 capture->isTresk ? "Tresk" : "");
  } else if (!IsCapturePile(move.toZone) || AreCapturesLogged()) {
    ServiceLocator::Log()->Debug("[{0}] CardStateChange {1}=>{2} [{3}]", tag, from, to, cards);
  }
}

}  // namespace

void GameActionLog::Fields(Archive& field) {
  LogObject::Fields(field);
  field("MatchOrderID", MatchOrderID);
  // Game and action are recorded as text, built in locals because the archive is handed variables.
  std::string gameText = ToText(Game);
  std::string actionText = ToText(GameAction);
  field("Game", gameText);
  field("GameAction", actionText);
}

void GameRemoteLogger::Awake() {
  // The renderers keep functions, not values, so match and user are looked up whenever a line asks
  // for them, and a missing room or user gives an empty text.
  RoomLayoutRenderer::SetRoom({this, [this] { return room ? room->MatchId() : ""; }});
  UserLayoutRenderer::SetUser([] {
    const auto userManager = ServiceLocator::UserManager();
    return userManager && userManager->CurrentUser() ? userManager->CurrentUser()->UserId : "";
  });
  // This is decided once, here: room, its table and game must be set before Awake, or the GAME
  // lines are missing for the whole match. The other handlers ask IsOnline at each call.
  if (IsOnline()) game->GameStateChange.Subscribe(this, &GameRemoteLogger::Game_GameStateChange);
}

void GameRemoteLogger::OnApplicationPause(bool paused) {
  if (IsOnline()) ServiceLocator::Log()->Debug("[APP] {0}", paused ? "Pause" : "Resume");
}

void GameRemoteLogger::CardsManager_GameStateChangeConsume(
    const rules::GameStateChangedEventArgs& args) {
  if (IsOnline()) LogGameStateChange(args.GameStateChange, "UI");
}

void GameRemoteLogger::LogGameStateChange(const rules::IGameStateChange& change,
                                          std::string_view tag) const try {
  const auto log = ServiceLocator::Log();
  // Checked first, so that no names or card lists are built for a line that would be dropped.
  if (!log->IsLevelEnabled(LogType::Debug)) return;
  if (const auto* turn = change.As<rules::TurnStateChange>()) {
    // The placeholders are out of order: the turn number, passed last, is printed before the
    // seats. Turn 7 passing from seat 0 to seat 1, without user ids, reads "[GAME] TurnStateChange
    // 7 0=>1".
    log->Debug("[{0}] TurnStateChange {3} {1}=>{2}", tag, SeatName(turn->previousPlayer),
               SeatName(turn->nextPlayer), game->MatchState->currentTurn);
  } else if (const auto* move = change.As<rules::CardStateChange>()) {
    // The second cast is null for a plain move, and that is how LogCardMove tells it from a
    // capture.
    LogCardMove(*move, change.As<rules::TreskCardStateChange>(), tag);
  } else if (const auto* end = change.As<rules::TreskEndGame>()) {
    log->Debug("[{0}] TreskEndGame {1} [{2}]", tag, end->Result, ScoresToList(end->PreviousScores));
  }
} catch (const Error&) {
  // A log line is never worth breaking off a move for.
}

bool GameRemoteLogger::IsOnline() const {
  return room && room->Table() && room->Table()->playMode == data::PlayMode::Multiplayer;
}

void GameRemoteLogger::Game_GameStateChange(rules::IGame&,
                                            const rules::GameStateChangedEventArgs& args) {
  LogGameStateChange(args.GameStateChange, "GAME");
}

std::string GameRemoteLogger::SeatName(int seat) const {
  // A negative seat never reaches the callback. It is printed as its number, like a seat without a
  // user.
  const std::string userId = seat >= 0 && userIdOfSeat ? userIdOfSeat(seat) : "";
  return userId.empty() ? ToText(seat) : userId;
}

}  // namespace tresk::match
