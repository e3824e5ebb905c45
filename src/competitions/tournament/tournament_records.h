#pragma once

#include <string>

#include "backend/records/server_call.h"
#include "cloud/records/delta_response.h"
#include "data/config/records/tournament_config.h"
#include "data/prizes/extended_prize.h"
#include "events/ticketed/ticket_records.h"
#include "navigation/contexts/panel_context.h"
#include "platform/base/json.h"
#include "platform/base/list.h"

// The records of the tournament: the player's run as the server keeps it, and what the screens
// derive from it and from the "tournament" configuration.
namespace tresk::competitions {

using TournamentPrizes = List<Ref<data::IExtendedPrize>>;

/// An opponent beaten in the run.
struct EncounteredInfo {
  void Fields(Archive& field);

  std::string id;
  std::string name;
};

struct TournamentIntermediatePrize {
  void Fields(Archive& field);

  int MinVictories() const { return minVictories; }
  bool RedeemedIAP() const { return redeemedIAP; }
  bool RedeemedFree() const { return redeemedFree; }
  TournamentPrizes PrizesFree() const { return data::ReadPrizes(prizesFree); }
  TournamentPrizes PrizesIAP() const { return data::ReadPrizes(prizesIAP); }

  int minVictories = 0;
  bool redeemedIAP = false;
  bool redeemedFree = false;
  List<Json> prizesFree;
  List<Json> prizesIAP;
};

/// The data of an intermediate prize's redeem: its half ("FREE" or "IAP") and its threshold.
struct TournamentIntermediatePrizeRedeem {
  TournamentIntermediatePrizeRedeem() = default;
  TournamentIntermediatePrizeRedeem(std::string type, int minVictories)
      : type(std::move(type)), minVictories(minVictories) {}
  void Fields(Archive& field);

  std::string type;
  int minVictories = 0;
};

/// The player's current run. The screens hold one status and see a newer one in place through
/// `UpdateContext`; its phases are built once, on first use.
struct TournamentStatus : RefCounted {
  void Fields(Archive& field);

  int Won() const { return won; }
  bool LostLast() const { return lost_last; }
  bool DrawLast() const { return draw_last; }
  bool CanContinue() const { return canContinue; }
  bool Redeemed() const { return redeemed; }
  void SetRedeemed(bool value) { redeemed = value; }
  const std::string& TableId() const { return tableId; }
  const std::string& FreeTableId() const { return freeTableId; }
  const std::string& CupName() const { return cupName; }
  const std::string& Title() const { return title; }
  TournamentPrizes Prizes() const { return data::ReadPrizes(prizes); }
  bool NextFree() const { return nextMatchFree; }
  const List<TournamentIntermediatePrize>& IntermediatePrizes() const { return intermediatePrizes; }
  bool IntermediatePrizesIAPPurchased() const { return intermediatePrizesIAPPurchased; }
  int IntermediatePrizesMatchWon() const { return intermediatePrizesMatchWon; }

  /// Read anew on every use; none without the configuration.
  static Ref<data::KorvexTournamentConfig> Config();
  int TotalMatches() const;
  List<events::PhaseContext>& PhaseContexts();
  /// `encountered`, padded with empty entries up to `won`.
  List<EncounteredInfo>& Encountered();
  /// Hands the opponents to the phases in order, each up to its matches.
  void UpdateEncounteredInfo();
  int MatchPlayed() const { return won + (lost_last || draw_last ? 1 : 0); }
  int CurrentMatchNumber() const { return MatchPlayed() + 1; }
  std::string CurrentMatchCode() const;
  int NextMatchToPlay() const { return won + 1 > TotalMatches() ? -1 : won + 1; }
  bool Completed() const { return won == TotalMatches(); }
  bool ReadyToRedeem() const { return Completed() && !redeemed; }
  bool ReadyToRestart() const { return Completed() && redeemed; }
  bool WonLast() const { return won >= 1 && !lost_last && !draw_last; }
  /// None when every phase is full, unless the run has played all its matches.
  events::PhaseContext* CurrentPhase();
  events::PhaseContext* PreviousPhase();
  /// Takes over the state of a newer status, keeping its own tables, title and phases.
  void UpdateContext(const TournamentStatus& other);

  int won = 0;
  bool lost_last = false;
  bool draw_last = false;
  bool canContinue = false;
  bool redeemed = false;
  List<EncounteredInfo> encountered;
  List<Json> prizes;
  bool nextMatchFree = false;
  std::string tableId;
  std::string freeTableId;
  std::string cupName;
  std::string title;
  List<TournamentIntermediatePrize> intermediatePrizes;
  bool intermediatePrizesIAPPurchased = false;
  int intermediatePrizesMatchWon = 0;

 private:
  int FirstPhaseWithRoom();

  List<events::PhaseContext> phases_;
  bool phasesBuilt_ = false;
};

/// What the tournament's screens show: the run and its cup.
struct TournamentContext : RefCounted, navigation::IPanelContext {
  Ref<TournamentStatus> status;
  std::string cupIcon;
};

// The records of the older backend, which nothing sends or reads.

struct Tournament_GetStatus : backend::ServerCallData {
  void Fields(Archive& field);
};

struct Tournament_GetStatusResponse : backend::ServerCallResponse {
  void Fields(Archive& field);

  Json status;
};

struct Tournament_ExecuteActionResponse : cloud::KorvexDeltaServerResponse {
  void Fields(Archive& field);

  Json status;
};

struct Tournament_ExecuteAction : backend::ServerCallData,
                                  cloud::IDeltaQuery<Tournament_ExecuteActionResponse> {
  void Fields(Archive& field);

  std::string type;
  std::string subjectId;
};

struct TournamentData {
  void Fields(Archive& field);

  std::string TournamentId;
};

}  // namespace tresk::competitions
