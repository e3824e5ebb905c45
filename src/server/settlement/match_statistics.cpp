/*
 * Turns one ended match into counters on the player, under names put together from the table's
 * mode, its seats and the figure counted. EndMatch calls it after paying the prizes. The figures
 * are the device's own, even for an online match whose outcome was replayed, so each is read
 * through Figure, which bounds it.
 */
#include "server/settlement/match_statistics.h"

#include "platform/base/format.h"
#include "server/core/refusals.h"
#include "server/players/player.h"
#include "server/settlement/settlement.h"

namespace tresk::server {
namespace {

constexpr int kMaxFigure = 10'000;

/// The figures of a match, and the statistics that they add to after "Single" or "Multi".
constexpr std::pair<const char*, const char*> kCategories[] = {
    {"treske", "Treske"}, {"golds", "Denari"},    {"primiera", "Primiera"},
    {"cards", "Carte"},   {"goldSeven", "Sette"}, {"goldKing", "Re"}};

// A figure that was not sent counts as 0; both 0 and kMaxFigure are accepted.
int64_t Figure(const MatchReport& match, const char* name) {
  const int64_t figure = match.request["matchResult"][name].Int64Or(0);
  if (figure < 0 || figure > kMaxFigure) throw BadRequest(Format("{0} is not valid", name));
  return figure;
}

// The order of the hands is not sent, so the row counts on only through matches without a miss.
void CountRowOfHands(Player& player, int64_t played, int64_t won) {
  // A row of 4 and a match with 2 hands won of 2 give 6, while 1 of 2 puts it back to 0.
  const int64_t row = won == played ? player.Statistic("MaxWinRow") + won : 0;
  player.SetStatistic("MaxWinRow", row);
  for (const int length : {3, 5, 10}) {
    if (row >= length) player.RaiseStatistic(Format("Win{0}Row", length), 1);
  }
}

}  // namespace

void CountInStatistics(Player& player, const MatchReport& match) {
  const Stakes& table = match.stakes;
  const std::string mode = table.isTraining ? "Single" : "Multi";
  const std::string seats = table.players > 2 ? "4p" : "2p";
  const auto countMatch = [&](const char* total, const std::string& what) {
    player.AddStatistic(total);
    // A win at a table for four that is not for training adds to MultiWins4p or, at a Treskone
    // table, to MultiTreskoneWins, without the seats.
    player.AddStatistic(table.isTreskone ? mode + "Treskone" + what : mode + what + seats);
  };
  countMatch("gPlayed", "Played");
  if (match.outcome == MatchOutcome::Won) countMatch("gWon", "Wins");
  if (match.outcome == MatchOutcome::Draw) {
    player.AddStatistic("gDraw");
    player.AddStatistic(mode + "Drawn");
  }

  const int64_t handsPlayed = Figure(match, "handsPlayed");
  const int64_t handsWon = Figure(match, "handsWon");
  player.AddStatistic(mode + "Played" + seats + "H", handsPlayed);
  player.AddStatistic(mode + "Wins" + seats + "H", handsWon);
  CountRowOfHands(player, handsPlayed, handsWon);

  for (const auto& [figure, statistic] : kCategories) {
    player.AddStatistic(mode + statistic, Figure(match, figure));
  }
  player.AddStatistic("pDone", Figure(match, "totalPoints"));
  player.RaiseStatistic("MaxTreskeH", Figure(match, "maxTreskeH"));
  player.RaiseStatistic("MaxNapolaPoints", Figure(match, "maxNapolaH"));
  // The balance already includes the prize that Reward paid.
  player.RaiseStatistic("maxCoins", player.Balance("coins"));
}

}  // namespace tresk::server
