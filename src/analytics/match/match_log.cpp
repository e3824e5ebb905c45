/*
 * Records each move of a match together with the state of the game around it, and posts the
 * records as JSON. ProcessMove adds a record, SetLastError may later mark it as rejected, and
 * SendAnalytics starts one post for each record and empties the list. A rejection must therefore
 * arrive before the records are sent, or it finds nothing to mark. The configuration governs
 * sending and the card check, but not recording.
 */
#include "analytics/match/match_log.h"

#include "analytics/analytics_manager.h"
#include "analytics/suppliers.h"
#include "data/config/records/analytics_config.h"
#include "data/user/user_sources.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "platform/engine/application/application.h"
#include "platform/engine/services/settings.h"
#include "platform/net/network.h"
#include "rules/game.h"

namespace tresk::analytics {
namespace {

// SendRemoteAnalytics fills this by position. The first three fields are all strings, so a change
// of their order would still compile and send values under the wrong names.
TRESK_ANALYTICS_VALUE(DataToSend, (std::string, app), (std::string, deviceId),
                      (std::string, userId), (MatchMoveInfo, move));

MatchMoveInfo::Cards ToList(const rules::CardList& cards) { return {cards.begin(), cards.end()}; }

MatchMoveInfo Snapshot(const rules::Game& game) {
  const rules::GameState& state = game.GameState;
  MatchMoveInfo info;
  info.startingPlayerId = game.MatchState->startingPlayerId;
  info.turnId = game.MatchState->currentTurn;
  info.cardsPlayer0 = ToList(state.Player0().Cards);
  info.cardsPlayer1 = ToList(state.Player1().Cards);
  // Seats 2 and 3 are read only at a full table; otherwise their lists stay empty.
  if (state.SeatCount() == rules::kMaxSeats) {
    info.cardsPlayer2 = ToList(state.Player2().Cards);
    info.cardsPlayer3 = ToList(state.Player3().Cards);
  }
  info.cardsCaptured0 = ToList(state.Captured0().Cards);
  info.cardsCaptured1 = ToList(state.Captured1().Cards);
  info.cardsOnField = ToList(state.Table().Cards);
  info.cardsOnDeck = ToList(state.Deck().Cards);
  info.treske0 = state.Treske0().Cards.Count();
  info.treske1 = state.Treske1().Cards.Count();
  return info;
}

// Any id other than 1, 2 or 3 falls to the hand of seat 0.
const MatchMoveInfo::Cards& MoversHand(const MatchMoveInfo& info) {
  switch (info.playerId) {
    case 1:
      return info.cardsPlayer1;
    case 2:
      return info.cardsPlayer2;
    case 3:
      return info.cardsPlayer3;
    default:
      return info.cardsPlayer0;
  }
}

}  // namespace

void AnalyticsV3_Match::ProcessMove(const rules::PlayCard& move, int moveId,
                                    const std::string& senderId,
                                    const Handle<match::JoinRoomController>& jrc,
                                    const Handle<rules::Game>& game) {
  const auto facts = Supplied<IMatchFacts>();
  const auto join = jrc && facts ? facts->LastJoin(*jrc) : Optional<IMatchFacts::Join>();
  // Must be taken before the move is applied: afterwards the played card would have left the hand,
  // and the check at the end would report every move.
  MatchMoveInfo info = Snapshot(*game);
  info.analyticsPlayerId = data::CurrentUserId();
  // Without join facts the move is still recorded, with an empty match id and seed 0.
  if (join) {
    info.matchId = join->matchId;
    info.seed = join->seed;
  }
  info.playerId = move.PlayerId;
  info.senderId = senderId;
  info.moveId = moveId;
  info.moveCard = move.PlayedCard;
  info.cardsTaken = ToList(move.TakenCards);
  movesToSend.Add(info);

  const bool isTreskone = game->GameState.SeatCount() == rules::kMaxSeats;
  if (!AnalyticsEnabled(isTreskone) || MoversHand(info).Contains(info.moveCard)) return;
  ServiceLocator::Analytics()->SendEvent_LogIssue(
      "Gameplay error",
      "Card not in hand in match : " + info.matchId + " move id : " + ToText(moveId));
}

void AnalyticsV3_Match::SetLastError(const std::string& errorMessage, int moveId) {
  // Searches from the end, so if an id occurs twice the newest record is marked. An id that is no
  // longer in the list is ignored.
  const int index =
      movesToSend.FindLastIndex([&](const auto& info) { return info.moveId == moveId; });
  if (index < 0) return;
  movesToSend[index].processStatus = "Rejected";
  movesToSend[index].rejectReason = errorMessage;
}

void AnalyticsV3_Match::SetLastError(const std::string& errorMessage, const rules::PlayCard& move) {
  // The taken cards are compared in order. This works because the waiting records keep the order
  // of play: only the copy that is being posted gets sorted.
  const auto recorded = movesToSend.FindLast([&](const MatchMoveInfo& info) {
    return info.playerId == move.PlayerId && info.moveCard == move.PlayedCard &&
           info.cardsTaken == ToList(move.TakenCards);
  });
  if (recorded) SetLastError(errorMessage, recorded->moveId);
}

bool AnalyticsV3_Match::AnalyticsEnabled(bool isTreskone) const {
  const auto config = CurrentConfig();
  return config && config->matchEnabled &&
         (isTreskone ? config->matchTreskoneEnabled : config->matchTreskEnabled);
}

// The end of a match overrides the threshold. With matchSendAfterMovesNum at 10, nine waiting
// moves are held back and ten are sent, but at the end even one goes out. AnalyticsEnabled has to
// be tested first, as it establishes that there is a config to read the threshold from.
bool AnalyticsV3_Match::CanSendAnalytics(bool isTreskone, bool isEndMatch) const {
  return AnalyticsEnabled(isTreskone) &&
         (isEndMatch || movesToSend.Count() >= CurrentConfig()->matchSendAfterMovesNum);
}

void AnalyticsV3_Match::SendAnalytics(bool isTreskone, bool isEndMatch) {
  // Moves that may not be sent stay in the list.
  if (!CanSendAnalytics(isTreskone, isEndMatch)) return;
  // Each routine takes its move by value, so the Reset that follows does not disturb posts still
  // under way.
  for (const auto& move : movesToSend) StartRoutine(SendRemoteAnalytics(move));
  Reset();
}

Routine AnalyticsV3_Match::SendRemoteAnalytics(MatchMoveInfo move) {
  move.SortAll();
  const DataToSend body{std::string(Application::kIdentifier), ReportedDeviceId(),
                        data::CurrentUserId(), std::move(move)};
  const HttpResponse response =
      co_await net::SendHttp({.method = "POST",
                              .url = Settings::Get("analytics.matchLogUrl"),
                              .headers = {{"Content-Type", "application/json"}},
                              .body = ToJson(body)});
  if (const auto error = response.Error(); !error.empty()) {
    ServiceLocator::Log()->Error("Error sending log: {0}", error);
  }
}

}  // namespace tresk::analytics
