/*
 * Passes the tournament's records through an archive field by field, and derives from a run's
 * wins, its last result and the configured matches where the player stands. A newer status comes
 * in through UpdateContext, which copies the run's state, pads the opponents up to the wins and
 * deals them out to the phases. CurrentPhase and PreviousPhase judge a phase by how many opponents
 * it holds, so UpdateEncounteredInfo has to run before them.
 */
#include "competitions/tournament/tournament_records.h"

#include "data/config/tresk_config.h"
#include "platform/base/format.h"

namespace tresk::competitions {

void EncounteredInfo::Fields(Archive& field) {
  field("id", id);
  field("name", name);
}

// Both prize lists stay raw JSON in the record; PrizesFree and PrizesIAP read them into prizes on
// each call.
void TournamentIntermediatePrize::Fields(Archive& field) {
  field("minVictories", minVictories);
  field("redeemedIAP", redeemedIAP);
  field("redeemedFree", redeemedFree);
  field("prizesFree", prizesFree);
  field("prizesIAP", prizesIAP);
}

void TournamentIntermediatePrizeRedeem::Fields(Archive& field) {
  field("type", type);
  field("minVictories", minVictories);
}

// The strings are the keys of the data, snake case for two of them, so a member can be renamed but
// its key cannot. The phases are derived and have no field here.
void TournamentStatus::Fields(Archive& field) {
  field("won", won);
  field("lost_last", lost_last);
  field("draw_last", draw_last);
  field("canContinue", canContinue);
  field("redeemed", redeemed);
  field("encountered", encountered);
  field("prizes", prizes);
  field("nextMatchFree", nextMatchFree);
  field("tableId", tableId);
  field("freeTableId", freeTableId);
  field("cupName", cupName);
  field("title", title);
  field("intermediatePrizes", intermediatePrizes);
  field("intermediatePrizesIAPPurchased", intermediatePrizesIAPPurchased);
  field("intermediatePrizesMatchWon", intermediatePrizesMatchWon);
}

Ref<data::KorvexTournamentConfig> TournamentStatus::Config() {
  const auto config = data::RemoteConfig();
  return config ? config->Sync<data::KorvexTournamentConfig>() : nullptr;
}

int TournamentStatus::TotalMatches() const {
  const auto config = Config();
  return config ? config->TotalMatches() : 0;
}

List<events::PhaseContext>& TournamentStatus::PhaseContexts() {
  if (!phasesBuilt_) {
    phasesBuilt_ = true;
    if (const auto config = Config()) {
      for (const auto& phase : config->matches) phases_.Add({phase.name, phase.matches});
    }
  }
  return phases_;
}

// Pads only: a list already longer than the wins keeps its extra entries.
List<EncounteredInfo>& TournamentStatus::Encountered() {
  while (encountered.Count() < won) encountered.Add({});
  return encountered;
}

void TournamentStatus::UpdateEncounteredInfo() {
  const List<EncounteredInfo>& all = Encountered();
  int offset = 0;
  for (auto& phase : PhaseContexts()) {
    phase.encountered.Clear();
    // With phases of 2 and 3 matches and three opponents, the first phase takes entries 0 and 1,
    // the offset becomes 2, and the second takes entry 2 and keeps room for two more.
    for (int i = offset; i < all.Count() && i < offset + phase.matches; ++i) {
      phase.encountered.Add({all[i].id, all[i].name});
    }
    offset += phase.matches;
  }
}

std::string TournamentStatus::CurrentMatchCode() const {
  return Format("match_{0}", CurrentMatchNumber());
}

int TournamentStatus::FirstPhaseWithRoom() {
  const auto& phases = PhaseContexts();
  return phases.FindIndex(
      [](const events::PhaseContext& phase) { return phase.encountered.Count() < phase.matches; });
}

events::PhaseContext* TournamentStatus::CurrentPhase() {
  auto& phases = PhaseContexts();
  if (phases.IsEmpty()) return nullptr;
  if (MatchPlayed() == TotalMatches()) return &phases[phases.Count() - 1];
  if ((lost_last || draw_last) && won % 2 == 1) return PreviousPhase();
  const int index = FirstPhaseWithRoom();
  return index < 0 ? nullptr : &phases[index];
}

// With three full phases the index becomes 2 and the second phase is returned; the first phase has
// none before it and returns itself.
events::PhaseContext* TournamentStatus::PreviousPhase() {
  auto& phases = PhaseContexts();
  if (phases.IsEmpty()) return nullptr;
  int index = FirstPhaseWithRoom();
  // Every phase full: the run stands in its last phase.
  if (index < 0) index = phases.Count() - 1;
  if (index > 0) --index;
  return &phases[index];
}

void TournamentStatus::UpdateContext(const TournamentStatus& other) {
  won = other.won;
  lost_last = other.lost_last;
  draw_last = other.draw_last;
  canContinue = other.canContinue;
  redeemed = other.redeemed;
  intermediatePrizes = other.intermediatePrizes;
  intermediatePrizesMatchWon = other.intermediatePrizesMatchWon;
  intermediatePrizesIAPPurchased = other.intermediatePrizesIAPPurchased;
  prizes = other.prizes;
  nextMatchFree = other.nextMatchFree;
  // This drops the padding and leaves the phases with the old opponents, so both are redone below,
  // once the new wins are in place.
  encountered = other.encountered;
  Encountered();
  UpdateEncounteredInfo();
}

void Tournament_GetStatus::Fields(Archive& field) { backend::ServerCallData::Fields(field); }

void Tournament_GetStatusResponse::Fields(Archive& field) { field("status", status); }

void Tournament_ExecuteActionResponse::Fields(Archive& field) {
  cloud::KorvexDeltaServerResponse::Fields(field);
  field("status", status);
}

void Tournament_ExecuteAction::Fields(Archive& field) {
  backend::ServerCallData::Fields(field);
  field("type", type);
  field("subjectId", subjectId);
}

void TournamentData::Fields(Archive& field) { field("TournamentId", TournamentId); }

}  // namespace tresk::competitions
