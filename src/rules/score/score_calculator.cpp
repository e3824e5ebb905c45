/*
 * Turns the cards that each team has taken into categories, then into points. CalculateGameScore
 * builds a TeamScore per team from its captured and sweep zones, then CalculateTotalScores adds
 * the points a team earns alone and the primiera point, which needs both teams. The napola and the
 * gold king count only when the mode has them on.
 */
#include "rules/score/score_calculator.h"

namespace tresk::rules {
namespace {

constexpr int kShortestNapola = 3;

/// A team's points in the categories that do not depend on the other team.
int OwnPoints(const TeamScore& team, const GameMode& mode) {
  int points = team.Treske.Count();
  // More than half is needed, so an even split gives this point to neither team.
  if (team.Cards.Count() > Card::NumberOfCards / 2) ++points;
  if (team.GoldSeven) ++points;
  if (team.Golds.Count() > Card::NumberOfRanks / 2) ++points;
  // The run scores its length: ace to five gives 5 points, ace and two give none.
  if (mode.Napola && team.Napola.Count() >= kShortestNapola) points += team.Napola.Count();
  if (mode.GoldKing && team.GoldKing) ++points;
  return points;
}

}  // namespace

const IScoreCalculator& ScoreCalculator::GetScoreCalculator() {
  static constexpr ScoreCalculator kCalculator;
  return kCalculator;
}

GameScore ScoreCalculator::CalculateGameScore(const GameState& state) const {
  const TeamScore team0 = CalculateTeamScore(state.Treske0(), state.Captured0(), state);
  const TeamScore team1 = CalculateTeamScore(state.Treske1(), state.Captured1(), state);
  const auto totals = CalculateTotalScores(team0, team1, state);
  return {{{totals[0], totals[1]}}, {team0, team1}};
}

TeamScore ScoreCalculator::CalculateTeamScore(const Zone& treske, const Zone& captured,
                                              const GameState& state) {
  CardList cards = captured.Cards;
  // Sweep cards lie in a zone of their own, so without this they would be missing from the
  // categories below.
  cards.AddRange(treske.Cards);
  const CardList golds = cards.Only(kGolds);
  return {
      .Cards = cards,
      .Treske = treske.Cards,
      .Primiera = GetPrimieraIds(cards),
      .Golds = golds,
      .GoldSeven = golds.Contains(kGoldSeven),
      .Napola = GetNapolaIds(golds, state),
      .GoldKing = state.GameMode.GoldKing && golds.Contains(kGoldKing),
  };
}

std::array<int, kTeams> ScoreCalculator::CalculateTotalScores(const TeamScore& team0,
                                                              const TeamScore& team1,
                                                              const GameState& state) {
  std::array totals{OwnPoints(team0, state.GameMode), OwnPoints(team1, state.GameMode)};
  const int primieraLead = team0.PrimieraSum() - team1.PrimieraSum();
  // Sums of 84 and 78 give team 0 the point; a tie gives none, and a team without a primiera
  // enters with 0.
  if (primieraLead != 0) ++totals[primieraLead > 0 ? 0 : 1];
  return totals;
}

CardList ScoreCalculator::GetPrimieraIds(const CardList& cards) {
  const CardSet held = cards.ToSet();
  CardList primiera;
  for (const Suits suit : {Suits::Clubs, Suits::Cups, Suits::Golds, Suits::Swords}) {
    const CardSet ofSuit = held & CardSet::OfSuit(suit);
    // One missing suit voids the whole primiera, not just that suit's share.
    if (ofSuit.IsEmpty()) return {};
    primiera.Add(GetPrimieraCardIdBySuit(CardList(ofSuit)));
  }
  return primiera;
}

int ScoreCalculator::GetPrimieraCardIdBySuit(const CardList& cards) {
  // On an empty range max_element returns the end, which must not be read.
  if (cards.IsEmpty()) return -1;
  return *std::ranges::max_element(cards, {}, [](int id) { return Card::Get(id).PrimieraValue(); });
}

CardList ScoreCalculator::GetNapolaIds(const CardList& cards, const GameState& state) {
  if (!state.GameMode.Napola) return {};
  CardList run;
  // Stops at the first gap: ace, 2, 3 and 5 give a run of three.
  for (int id = kGoldAce; id <= kGoldKing && cards.Contains(id); ++id) run.Add(id);
  return run.Count() >= kShortestNapola ? run : CardList();
}

int ScoreCalculator::CalculatePrimiera(const CardList& cards) {
  TeamScore team;
  team.Primiera = GetPrimieraIds(cards);
  // The -1 sets a missing suit apart from a real sum; PrimieraSum alone would give 0.
  return team.Primiera.IsEmpty() ? -1 : team.PrimieraSum();
}

int ScoreCalculator::GetPrimieraValueBySuit(const CardList& cards) {
  return cards.IsEmpty() ? -1 : Card::Get(GetPrimieraCardIdBySuit(cards)).PrimieraValue();
}

int ScoreCalculator::CalculateNapola(const CardList& cards, const GameState& state) {
  return GetNapolaIds(cards, state).Count();
}

}  // namespace tresk::rules
