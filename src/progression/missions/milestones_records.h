#pragma once

#include <string>

#include "backend/records/server_call.h"
#include "cloud/records/delta_response.h"
#include "data/currency/currency.h"
#include "data/prizes/extended_prize.h"
#include "foundation/values/base_config.h"
#include "platform/base/date_time.h"
#include "platform/base/json.h"
#include "platform/base/optional.h"
#include "ui/time/date_range.h"

// The ladders of milestones and their missions: what the server sends of them, the player's
// progress on them, and the rules that a mission's state answers.
namespace tresk::progression {

using PrizeList = List<Ref<data::IExtendedPrize>>;

struct Mission {
  struct ConsolationPrize {
    void Fields(Archive& field);

    /// Every how many tries one falls due.
    int period = 0;
    /// The attempts a try must have used before its prize can be taken.
    int requiredAttempts = 0;
    List<data::SerializationCurrency> prizes;
  };
  struct Objective {
    void Fields(Archive& field);

    std::string subject;
    int threshold = 0;
  };

  void Fields(Archive& field);

  std::string _id;
  int attempts = 0;
  int minAttemptsToRetry = 0;
  std::string extraAttemptVGood;
  std::string descriptionKey;
  std::string shortDescriptionKey;
  ConsolationPrize consolationPrize;
  Objective objective;
};

struct Milestone {
  void Fields(Archive& field);
  PrizeList Prizes() const { return data::ReadPrizes(prizes); }

  /// The global progress at which it is reached.
  int target = 0;
  Optional<Mission> mission;
  List<Json> prizes;
};

/// The ladder as loaded, its targets strictly increasing.
struct Milestones {
  List<Milestone> milestones;
  /// All of the ladder's prizes, summed.
  PrizeList totalPrizes;
};

/// The schedule of the current ladder, the `milestones` section of the local configuration.
struct MilestonesData {
  void Fields(Archive& field);

  /// Both ends count.
  bool IsActive(DateTime now) const;
  /// `milestonesId` while active.
  Optional<std::string> GetCurrentMilestonesID(DateTime now) const;

  std::string milestonesId;
  ui::DateRange active;
  /// The table whose matches count for the ladder.
  std::string tableId;
  /// The bundle of the ladder's screens.
  std::string assetUrl;
};

using MilestonesConfig = BaseConfig<MilestonesData>;

/// The player's progress on one ladder.
struct MilestoneUserData {
  void Fields(Archive& field);
  bool CanRedeemLatestMilestone() const { return lastRedeemed < nextMilestone; }

  std::string _id;
  int globalProgress = 0;
  /// The index of the next milestone to reach.
  int nextMilestone = 0;
  /// How many milestones' prizes were taken.
  int lastRedeemed = 0;
  /// The server restarted the ladder.
  bool reset = false;
};

/// The player's state on one mission, and the rules that it answers for that mission.
struct MissionUserData {
  void Fields(Archive& field);

  /// "{_id}#{attempts}#{retries}#{objective}#{lastConsolationPrizeIndex}#{extraAttempt}".
  std::string PrefsIdentifier() const;
  /// Reads the six values back from that text.
  void SetPrefsIdentifier(std::string_view text);

  /// The attempts left in the current try, never below zero.
  int GetAvailableAttempts(const Mission& mission) const;
  int GetRemainingToCompleteObjective(const Mission& mission) const;
  /// Whether the current try is one whose consolation prize falls due.
  bool HasConsolationPrize(const Mission& mission) const;
  bool IsConsolationPrizeRedeemed(const Mission& mission) const;
  bool CanRedeemConsolationPrize(const Mission& mission) const;

  std::string _id;
  /// Used in the current try.
  int attempts = 0;
  /// Tries restarted so far.
  int retries = 0;
  /// The count reached on the objective.
  int objective = 0;
  /// How many consolation prizes were taken.
  int lastConsolationPrizeIndex = 0;
  bool extraAttempt = false;
  int randomCard = 0;
  bool withRandomCard = false;
  std::string cardSeed;
  std::string cardNumber;
};

// The queries' records.

struct Milestones_QueryResponse : backend::ServerCallResponse {
  void Fields(Archive& field);

  List<Milestone> milestones;
};

struct Milestones_Query : backend::ServerCallData {
  void Fields(Archive& field);

  std::string milestonesId;
};

/// The game's section of the ladder served now (`MilestonesConfig`), as the open-app carries it.
struct Milestones_GetConfigResponse : backend::ServerCallResponse {
  void Fields(Archive& field);

  Json milestones;
};

struct MilestoneStatus_QueryResponse : backend::ServerCallResponse {
  void Fields(Archive& field);

  MilestoneUserData milestone;
};

struct MilestoneStatus_Query : backend::ServerCallData {
  void Fields(Archive& field);

  std::string milestonesId;
};

struct MissionStatus_QueryResponse : backend::ServerCallResponse {
  void Fields(Archive& field);

  MissionUserData mission;
};

struct MissionStatus_Query : backend::ServerCallData {
  void Fields(Archive& field);

  std::string mission;
};

struct Mission_RetryResponse : backend::ServerCallResponse {
  void Fields(Archive& field);

  MissionUserData mission;
};

struct Mission_Retry : backend::ServerCallData {
  void Fields(Archive& field);

  std::string mission;
};

struct Milestones_CompleteResponse : cloud::KorvexDeltaServerResponse {
  void Fields(Archive& field);

  /// The player's record as it is after the change.
  Json UserDelta;
};

struct Milestones_Complete : backend::ServerCallData,
                             cloud::IDeltaQuery<Milestones_CompleteResponse> {
  void Fields(Archive& field);

  std::string milestoneId;
};

/// The data of a milestone prize's redemption.
struct RedeemMilestoneData {
  void Fields(Archive& field);

  std::string milestonesId;
  int index = 0;
};

}  // namespace tresk::progression
