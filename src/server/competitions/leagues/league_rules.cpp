/*
 * Names the configuration fields of the ladder and of the round rules, refuses values that break
 * their rules, and answers lookups on them. A league's id and its rank are separate numbers: ids
 * are what players store and groups carry, while ranks only give the order that Ordered builds and
 * that Neighbour and Clamped walk. Those lookups count on a ladder that keeps the rules of
 * Validate: at least one league, and no id twice.
 */
#include "server/competitions/leagues/league_rules.h"

#include <algorithm>
#include <cstdint>

#include "platform/base/errors.h"

namespace tresk::server::leagues {

constexpr int kMaxGroupSize = 100;

void LeagueLadder::Step::Fields(Archive& field) {
  field("league", league);
  field("rank", rank);
}

void LeagueLadder::Fields(Archive& field) {
  field("guaranteeCurrency", guaranteeCurrency);
  field("promotionCurrency", promotionCurrency);
  field("guaranteePurchasing", guaranteePurchasing);
  field("promotionPurchasing", promotionPurchasing);
  field("leagues", leagues);
}

void LeagueLadder::Validate() const {
  if (leagues.IsEmpty()) throw FormatError("The ladder has no leagues");
  if (leagues.Distinct([](const Step& step) { return step.league; }).Count() != leagues.Count()) {
    throw FormatError("Two leagues of the ladder have one id");
  }
  if (guaranteeCurrency.empty() || promotionCurrency.empty() || guaranteePurchasing.empty() ||
      promotionPurchasing.empty() || guaranteeCurrency == promotionCurrency) {
    throw FormatError("The boosters need currencies of their own and their purchasables");
  }
}

List<int> LeagueLadder::Ordered() const {
  return leagues.OrderBy([](const Step& step) { return step.rank; }).Select([](const Step& step) {
    return step.league;
  });
}

bool LeagueLadder::IsLeague(int league) const {
  return leagues.Any([&](const Step& step) { return step.league == league; });
}

// An id that is not on the ladder gives -1 as well. With leagues 10, 20 and 30 in rank order, one
// step from 20 is 30, and one step from 30 is -1.
int LeagueLadder::Neighbour(int league, int steps) const {
  const List<int> ordered = Ordered();
  const int at = ordered.IndexOf(league);
  if (at < 0 || !ordered.HasIndex(at + steps)) return -1;
  return ordered[at + steps];
}

int LeagueLadder::Clamped(int64_t league) const {
  // Saturating before the cast keeps a number too big for an int from wrapping round into the id
  // of a real league.
  const auto id = static_cast<int>(std::clamp<int64_t>(league, INT32_MIN, INT32_MAX));
  if (IsLeague(id)) return id;
  const List<int> ordered = Ordered();
  return id < ordered.First() ? ordered.First() : ordered.Last();
}

void LeagueTier::Fields(Archive& field) {
  field("league", league);
  field("promoted", promoted);
  field("demoted", demoted);
  field("prizes", prizes);
  field("botMaxScore", botMaxScore);
  field("botLevel", botLevel);
}

void LeagueRounds::Fields(Archive& field) {
  field("groupSize", groupSize);
  field("asyncJoinConfig", asyncJoinConfig);
  field("leagues", leagues);
  field("bots", bots);
}

void LeagueRounds::Validate() const {
  if (groupSize < 2 || groupSize > kMaxGroupSize)
    throw FormatError("A group needs 2 to 100 places");
  if (asyncJoinConfig.empty()) throw FormatError("The rounds need the configuration to join");
  for (const LeagueTier& tier : leagues) {
    // In a full group the places that go up and those that go down then cannot overlap: of 30
    // places with 10 up and 5 down, ranks 1 to 10 rise and 26 to 30 fall.
    if (tier.promoted < 0 || tier.demoted < 0 || tier.promoted + tier.demoted > groupSize ||
        tier.prizes.Count() > groupSize) {
      throw FormatError("A league moves or pays more places than a group has");
    }
    for (const auto& prizes : tier.prizes) {
      if (prizes.Any([](const Amount& prize) { return prize.value <= 0 || prize.type.empty(); })) {
        throw FormatError("A prize needs an amount");
      }
    }
    if (tier.botMaxScore < 0 || tier.botLevel < 1) throw FormatError("The bots need a score");
  }
  // With one tier per league, the answer of TierOf does not depend on the order of the list.
  if (leagues.Distinct([](const LeagueTier& tier) { return tier.league; }).Count() !=
      leagues.Count()) {
    throw FormatError("Two tiers of one league");
  }
  const bool between = [](double value) { return value >= 0 && value <= 1; }(bots.leastShare) &&
                       bots.lateStart >= 0 && bots.lateStart < 1;
  if (!between || bots.pace <= 0 || bots.step <= 0) throw FormatError("The bots' curve is not one");
}

// The fallback tier keeps the defaults for its bots too: a most score of 0 and level 1.
LeagueTier LeagueRounds::TierOf(int league) const {
  return leagues.Find([&](const LeagueTier& tier) { return tier.league == league; })
      .ValueOr(LeagueTier{.league = league});
}

}  // namespace tresk::server::leagues
