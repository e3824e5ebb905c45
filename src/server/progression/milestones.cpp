#include "server/progression/milestones.h"

#include <algorithm>

#include "platform/base/archive.h"
#include "platform/base/format.h"
#include "server/core/call.h"
#include "server/core/config_store.h"
#include "server/core/refusals.h"
#include "server/core/request_numbers.h"
#include "server/core/server_builder.h"
#include "server/open_app/open_app.h"
#include "server/players/player.h"
#include "server/purchasing/catalogue.h"
#include "server/purchasing/purchasing.h"
#include "server/rewards/rewards.h"
#include "server/settlement/settlement.h"
#include "server/settlement/stakes.h"

namespace tresk::server {
namespace {

constexpr std::string_view kLadderType = "milestoneLadder";
constexpr std::string_view kSpecialEventType = "specialEvent";
constexpr std::string_view kProgressKey = "milestone";
constexpr std::string_view kMilestonesReward = "MilestonesReward";
constexpr std::string_view kConsolationReward = "MissionConsolationPrizeReward";
constexpr size_t kMaxIdLength = 64;
constexpr int kMaxMilestones = 100;
constexpr int kMaxAttempts = 100;
constexpr int kMaxThreshold = 10'000;
constexpr int kMaxTarget = 1'000'000;
constexpr int64_t kMaxPrize = 1'000'000;
constexpr int kMaxFigure = 10'000;
constexpr int kSectionVersion = 1;
/// What the purchase of a ladder's completion gives, and its completion takes.
constexpr std::string_view kCompletionItem = "milestonesCompletion";

/// What a match at a ladder's table adds to a mission's objective, as the settlement sees it: a
/// win, a match, or one of the figures that the end of a match reports ("treske", "goldSeven").
constexpr std::string_view kSubjects[] = {"wins",  "matches",   "handsWon", "treske", "golds",
                                          "cards", "goldSeven", "goldKing", "points"};

bool IsSubject(std::string_view subject) {
  return std::ranges::find(kSubjects, subject) != std::end(kSubjects);
}

void ValidateAmounts(const List<Amount>& amounts) {
  for (const Amount& amount : amounts) {
    if (amount.type.empty() || amount.value <= 0 || amount.value > kMaxPrize) {
      throw FormatError("A ladder's prize needs an amount");
    }
  }
}

struct ConsolationPrize {
  void Fields(Archive& field) {
    field("period", period);
    field("requiredAttempts", requiredAttempts);
    field("prizes", prizes);
  }

  int period = 0;
  int requiredAttempts = 0;
  List<Amount> prizes;
};

struct Objective {
  void Fields(Archive& field) {
    field("subject", subject);
    field("threshold", threshold);
  }

  std::string subject;
  int threshold = 0;
};

struct MissionRules {
  void Fields(Archive& field) {
    field("_id", _id);
    field("attempts", attempts);
    field("minAttemptsToRetry", minAttemptsToRetry);
    field("extraAttemptVGood", extraAttemptVGood);
    field("descriptionKey", descriptionKey);
    field("shortDescriptionKey", shortDescriptionKey);
    field("consolationPrize", consolationPrize);
    field("objective", objective);
  }
  void Validate() const {
    if (_id.empty() || _id.size() > kMaxIdLength) throw FormatError("A mission needs its id");
    if (attempts < 1 || attempts > kMaxAttempts) throw FormatError("A mission counts attempts");
    if (minAttemptsToRetry < 0 || minAttemptsToRetry > attempts) {
      throw FormatError("A mission is retried within its attempts");
    }
    if (!IsSubject(objective.subject)) {
      throw FormatError(Format("No mission counts \"{0}\"", objective.subject));
    }
    if (objective.threshold < 1 || objective.threshold > kMaxThreshold) {
      throw FormatError("A mission's objective is counted");
    }
    if (consolationPrize.period < 0 || consolationPrize.period > kMaxAttempts ||
        consolationPrize.requiredAttempts < 0 || consolationPrize.requiredAttempts > attempts) {
      throw FormatError("A consolation prize falls due within a mission's tries");
    }
    ValidateAmounts(consolationPrize.prizes);
  }

  Json ToJson() const {
    Json prizes = Json::Array();
    for (const Amount& prize : consolationPrize.prizes) {
      prizes.Add(Json::Object({{"type", prize.type}, {"value", prize.value}}));
    }
    return Json::Object(
        {{"_id", _id},
         {"attempts", attempts},
         {"minAttemptsToRetry", minAttemptsToRetry},
         {"extraAttemptVGood", extraAttemptVGood},
         {"descriptionKey", descriptionKey},
         {"shortDescriptionKey", shortDescriptionKey},
         {"consolationPrize", Json::Object({{"period", consolationPrize.period},
                                            {"requiredAttempts", consolationPrize.requiredAttempts},
                                            {"prizes", prizes}})},
         {"objective",
          Json::Object({{"subject", objective.subject}, {"threshold", objective.threshold}})}});
  }

  std::string _id;
  int attempts = 1;
  int minAttemptsToRetry = 0;
  std::string extraAttemptVGood;
  std::string descriptionKey;
  std::string shortDescriptionKey;
  ConsolationPrize consolationPrize;
  Objective objective;
};

struct MilestoneRules {
  void Fields(Archive& field) {
    field("target", target);
    field("mission", mission);
    field("prizes", prizes);
  }

  int target = 0;
  Optional<MissionRules> mission;
  List<Amount> prizes;
};

/// The server-only "milestoneLadder": one ladder, named as its definition; the milestones by
/// strictly increasing target, the table whose matches count, and whether each milestone pays as
/// it is reached (a ladder that no screen redeems, as the special event's) or by
/// "MilestonesReward".
struct LadderRules {
  void Fields(Archive& field) {
    field("tableId", tableId);
    field("assetUrl", assetUrl);
    field("payOnReach", payOnReach);
    field("completable", completable);
    field("milestones", milestones);
  }
  void Validate() const {
    if (tableId.empty()) throw FormatError("A ladder needs its table");
    if (milestones.IsEmpty() || milestones.Count() > kMaxMilestones) {
      throw FormatError("A ladder needs milestones");
    }
    List<std::string> missions;
    for (int i = 0; i < milestones.Count(); ++i) {
      const MilestoneRules& milestone = milestones[i];
      const int before = i > 0 ? milestones[i - 1].target : 0;
      if (milestone.target <= before || milestone.target > kMaxTarget) {
        throw FormatError("A ladder's targets ascend from 1");
      }
      ValidateAmounts(milestone.prizes);
      if (!milestone.mission) continue;
      milestone.mission->Validate();
      if (missions.Contains(milestone.mission->_id)) throw FormatError("A mission is named twice");
      missions.Add(milestone.mission->_id);
    }
  }

  int Count() const { return milestones.Count(); }
  int LastTarget() const { return milestones.Last().target; }
  /// The index of the first milestone above the progress; the count when all are reached.
  int NextMilestone(int64_t progress) const {
    const int at = milestones.FindIndex(
        [&](const MilestoneRules& milestone) { return milestone.target > progress; });
    return at < 0 ? Count() : at;
  }
  int MissionIndex(std::string_view missionId) const {
    return milestones.FindIndex([&](const MilestoneRules& milestone) {
      return milestone.mission && milestone.mission->_id == missionId;
    });
  }
  /// `Milestones_QueryResponse.milestones`: the client's `Milestone` records.
  Json MilestonesJson() const {
    Json list = Json::Array();
    for (const MilestoneRules& milestone : milestones) {
      Json prizes = Json::Array();
      for (const Amount& prize : milestone.prizes) {
        prizes.Add(Json::Object({{"type", prize.type}, {"value", prize.value}}));
      }
      Json element = Json::Object({{"target", milestone.target}, {"prizes", prizes}});
      if (milestone.mission) element.Set("mission", milestone.mission->ToJson());
      list.Add(element);
    }
    return list;
  }

  std::string tableId;
  std::string assetUrl;
  bool payOnReach = false;
  /// Whether the purchase of `kCompletionItem` completes it.
  bool completable = false;
  List<MilestoneRules> milestones;
};

LadderRules ReadLadder(Call& call, std::string_view name) {
  const ConfigObject* object = call.Configs().Find(kLadderType, name);
  if (!object) throw NotFound(Format("No ladder \"{0}\"", name));
  try {
    auto rules = FromJsonValue<LadderRules>(object->content);
    rules.Validate();
    return rules;
  } catch (const FormatError& error) {
    throw ConfigError(Format("{0}: {1}", object->file, error.what()));
  }
}

/// The ticketed special event's ladder: while a round is shown whose kind has a ladder of its
/// name, that ladder, keyed by the round, so each round climbs it from the start.
Optional<ServedLadder> SpecialEventLadder(Call& call) {
  const auto round = calendar::ShownNow(call, kSpecialEventType);
  if (!round || round->customData.empty()) return {};
  if (!call.Configs().Find(kLadderType, round->customData)) return {};
  return ServedLadder{.milestonesId = round->id,
                      .ladder = round->customData,
                      .active = round->active,
                      .assetUrl = ReadLadder(call, round->customData).assetUrl,
                      .played = false};
}

/// The served ladder with its definition.
struct Climb {
  ServedLadder served;
  LadderRules rules;
};

Optional<Climb> ClimbNow(Call& call) {
  const auto served = ServedLadderNow(call);
  if (!served) return {};
  return Climb{*served, ReadLadder(call, served->ladder)};
}

std::string IdOf(const Json& value, std::string_view name) {
  if (!value.IsString() || value.StringOr("").empty() || value.StringOr("").size() > kMaxIdLength) {
    throw BadRequest(Format("{0} is not valid", name));
  }
  return value.StringOr("");
}

/// The ladder that the request names, which must be the one served now.
Climb NamedClimb(Call& call, const Json& id, std::string_view name) {
  const std::string milestonesId = IdOf(id, name);
  auto climb = ClimbNow(call);
  if (!climb || climb->served.milestonesId != milestonesId) {
    throw NotFound(Format("No ladder \"{0}\" now", milestonesId));
  }
  return std::move(*climb);
}

/// One player's place on one ladder: the global progress and how many prizes were taken, in
/// order.
struct Progress {
  int64_t progress = 0;
  int lastRedeemed = 0;
};

Progress LoadProgress(Call& call, std::string_view userId, std::string_view milestonesId) {
  const auto row = call.Db().QueryRow(
      "SELECT progress, last_redeemed FROM milestone_progress"
      " WHERE user_id = ? AND milestones_id = ?",
      userId, milestonesId);
  if (!row) return {};
  return {(*row)[0].Int(), static_cast<int>((*row)[1].Int())};
}

void SaveProgress(Call& call, std::string_view userId, std::string_view milestonesId,
                  const Progress& progress) {
  call.Db().Execute(
      "INSERT INTO milestone_progress(user_id, milestones_id, progress, last_redeemed)"
      " VALUES(?, ?, ?, ?) ON CONFLICT(user_id, milestones_id) DO UPDATE SET"
      " progress = excluded.progress, last_redeemed = excluded.last_redeemed",
      userId, milestonesId, progress.progress, progress.lastRedeemed);
}

/// The player's record says the progress on the ladder served now: the game reads its
/// `milestone`.
void ShowProgress(Player& player, int64_t progress) {
  if (player.DataInt(kProgressKey) != progress) {
    player.SetData(kProgressKey, std::to_string(progress));
  }
}

/// `MilestoneUserData`.
Json ProgressJson(const Climb& climb, const Progress& progress) {
  return Json::Object({{"_id", climb.served.milestonesId},
                       {"globalProgress", progress.progress},
                       {"nextMilestone", climb.rules.NextMilestone(progress.progress)},
                       {"lastRedeemed", progress.lastRedeemed},
                       {"reset", false}});
}

/// One player's state on one mission of one ladder.
struct MissionState {
  int attempts = 0;
  int retries = 0;
  int objective = 0;
  int lastConsolationPrizeIndex = 0;

  int AvailableAttempts(const MissionRules& mission) const {
    return mission.attempts - std::min(attempts, mission.attempts);
  }
  bool Met(const MissionRules& mission) const { return objective >= mission.objective.threshold; }
  bool HasConsolationPrize(const MissionRules& mission) const {
    const int period = mission.consolationPrize.period;
    return period != 0 && (retries + 1) % period == 0;
  }
  bool IsConsolationPrizeRedeemed(const MissionRules& mission) const {
    const int period = mission.consolationPrize.period;
    return period == 0 || lastConsolationPrizeIndex >= (retries + 1) / period;
  }
  bool CanRedeemConsolationPrize(const MissionRules& mission) const {
    return HasConsolationPrize(mission) && !IsConsolationPrizeRedeemed(mission) &&
           attempts >= mission.consolationPrize.requiredAttempts;
  }
};

MissionState LoadMission(Call& call, std::string_view milestonesId, std::string_view missionId) {
  const auto row = call.Db().QueryRow(
      "SELECT attempts, retries, objective, last_consolation FROM mission_progress"
      " WHERE user_id = ? AND milestones_id = ? AND mission_id = ?",
      call.UserId(), milestonesId, missionId);
  if (!row) return {};
  return {static_cast<int>((*row)[0].Int()), static_cast<int>((*row)[1].Int()),
          static_cast<int>((*row)[2].Int()), static_cast<int>((*row)[3].Int())};
}

void SaveMission(Call& call, std::string_view milestonesId, std::string_view missionId,
                 const MissionState& state) {
  call.Db().Execute(
      "INSERT INTO mission_progress(user_id, milestones_id, mission_id, attempts, retries,"
      " objective, last_consolation) VALUES(?, ?, ?, ?, ?, ?, ?)"
      " ON CONFLICT(user_id, milestones_id, mission_id) DO UPDATE SET attempts = excluded.attempts,"
      " retries = excluded.retries, objective = excluded.objective,"
      " last_consolation = excluded.last_consolation",
      call.UserId(), milestonesId, missionId, state.attempts, state.retries, state.objective,
      state.lastConsolationPrizeIndex);
}

/// `MissionUserData`; the extra attempt is owned while the player holds the mission's item.
Json MissionJson(Call& call, const MissionRules& mission, const MissionState& state) {
  const bool extra =
      !mission.extraAttemptVGood.empty() && Player(call).ItemCount(mission.extraAttemptVGood) > 0;
  return Json::Object({{"_id", mission._id},
                       {"attempts", state.attempts},
                       {"retries", state.retries},
                       {"objective", state.objective},
                       {"lastConsolationPrizeIndex", state.lastConsolationPrizeIndex},
                       {"extraAttempt", extra},
                       {"randomCard", 0},
                       {"withRandomCard", false},
                       {"cardSeed", ""},
                       {"cardNumber", ""}});
}

/// The mission that the request names: one of the served ladder's.
const MissionRules& NamedMission(const Climb& climb, const Json& id) {
  const std::string missionId = IdOf(id, "mission");
  const int at = climb.rules.MissionIndex(missionId);
  if (at < 0) throw NotFound(Format("No mission \"{0}\" now", missionId));
  return *climb.rules.milestones[at].mission;
}

/// Moves the progress on and pays, on a ladder that pays as it is reached, each milestone passed.
void Advance(Call& call, const Climb& climb, Progress& progress, int64_t to) {
  progress.progress = std::min<int64_t>(std::max(progress.progress, to), climb.rules.LastTarget());
  Player player(call);
  if (climb.rules.payOnReach) {
    const int next = climb.rules.NextMilestone(progress.progress);
    for (; progress.lastRedeemed < next; ++progress.lastRedeemed) {
      PayAmounts(player, climb.rules.milestones[progress.lastRedeemed].prizes);
    }
  }
  SaveProgress(call, call.UserId(), climb.served.milestonesId, progress);
  ShowProgress(player, progress.progress);
}

int64_t Figure(const MatchReport& match, std::string_view name) {
  return std::clamp<int64_t>(match.request["matchResult"][name].Int64Or(0), 0, kMaxFigure);
}

/// What the match adds to an objective of that subject.
int64_t Counted(const MatchReport& match, std::string_view subject) {
  if (subject == "wins") return match.outcome == MatchOutcome::Won ? 1 : 0;
  if (subject == "matches") return 1;
  if (subject == "points") return Figure(match, "totalPoints");
  return Figure(match, subject);
}

/// The ladder whose table the match is at, while it is played.
Optional<Climb> ClimbAt(Call& call, const MatchReport& match) {
  if (match.stakes.isTraining) return {};
  auto climb = ClimbNow(call);
  if (!climb || climb->rules.tableId != match.stakes.tableId ||
      !climb->served.active.Contains(call.Now())) {
    return {};
  }
  return climb;
}

/// The ladder's table takes a match of a mission only while one of its attempts, or an extra one,
/// is left.
bool Admits(Call& call, const MatchReport& match) {
  const auto climb = ClimbAt(call, match);
  if (!climb) return true;
  const Progress progress = LoadProgress(call, call.UserId(), climb->served.milestonesId);
  const int next = climb->rules.NextMilestone(progress.progress);
  if (next >= climb->rules.Count() || !climb->rules.milestones[next].mission) return true;
  const MissionRules& mission = *climb->rules.milestones[next].mission;
  const MissionState state = LoadMission(call, climb->served.milestonesId, mission._id);
  if (state.AvailableAttempts(mission) > 0) return true;
  return !mission.extraAttemptVGood.empty() &&
         Player(call).ItemCount(mission.extraAttemptVGood) > 0;
}

/// A match at the ladder's table counts an attempt of the current milestone's mission, and what
/// it adds to its objective; the mission met reaches the milestone. A milestone without a mission
/// is climbed by a point a win. The settlement runs this once for each match.
void CountMatch(Call& call, const MatchReport& match, Json&) {
  const auto climb = ClimbAt(call, match);
  if (!climb) return;
  Progress progress = LoadProgress(call, call.UserId(), climb->served.milestonesId);
  const int next = climb->rules.NextMilestone(progress.progress);
  if (next >= climb->rules.Count()) return;
  const MilestoneRules& milestone = climb->rules.milestones[next];
  if (!milestone.mission) {
    if (match.outcome == MatchOutcome::Won) Advance(call, *climb, progress, progress.progress + 1);
    return;
  }
  const MissionRules& mission = *milestone.mission;
  MissionState state = LoadMission(call, climb->served.milestonesId, mission._id);
  if (state.AvailableAttempts(mission) == 0) {
    // The extra attempt is spent on this match; without one the match counts for nothing.
    if (mission.extraAttemptVGood.empty() || !Player(call).TakeItem(mission.extraAttemptVGood)) {
      return;
    }
  }
  state.attempts = std::min(state.attempts + 1, kMaxAttempts * 2);
  state.objective = static_cast<int>(std::min<int64_t>(
      mission.objective.threshold, state.objective + Counted(match, mission.objective.subject)));
  SaveMission(call, climb->served.milestonesId, mission._id, state);
  if (state.Met(mission)) Advance(call, *climb, progress, milestone.target);
}

Json MilestonesQuery(Call& call, const Json& request) {
  const Climb climb = NamedClimb(call, request["milestonesId"], "milestonesId");
  return Json::Object({{"milestones", climb.rules.MilestonesJson()}});
}

Json MilestoneStatusQuery(Call& call, const Json& request) {
  const Climb climb = NamedClimb(call, request["milestonesId"], "milestonesId");
  const Progress progress = LoadProgress(call, call.UserId(), climb.served.milestonesId);
  Player player(call);
  ShowProgress(player, progress.progress);
  return Json::Object({{"milestone", ProgressJson(climb, progress)}});
}

Json MissionStatusQuery(Call& call, const Json& request) {
  const auto climb = ClimbNow(call);
  if (!climb) throw NotFound("No ladder now");
  const MissionRules& mission = NamedMission(*climb, request["mission"]);
  const MissionState state = LoadMission(call, climb->served.milestonesId, mission._id);
  return Json::Object({{"mission", MissionJson(call, mission, state)}});
}

/// A try whose objective can no longer be met starts again, free, once it has used the attempts
/// that the mission asks before a retry; the attempts and the objective go back to 0.
Json MissionRetry(Call& call, const Json& request) {
  const auto climb = ClimbNow(call);
  if (!climb) throw NotFound("No ladder now");
  const MissionRules& mission = NamedMission(*climb, request["mission"]);
  MissionState state = LoadMission(call, climb->served.milestonesId, mission._id);
  const Progress progress = LoadProgress(call, call.UserId(), climb->served.milestonesId);
  const int next = climb->rules.NextMilestone(progress.progress);
  if (climb->rules.MissionIndex(mission._id) != next || state.Met(mission)) {
    throw Conflict("Not the mission played now");
  }
  if (state.attempts < std::max(1, mission.minAttemptsToRetry)) {
    throw Conflict("The mission's try goes on");
  }
  state.retries = std::min(state.retries + 1, kMaxTarget);
  state.attempts = 0;
  state.objective = 0;
  SaveMission(call, climb->served.milestonesId, mission._id, state);
  return Json::Object({{"mission", MissionJson(call, mission, state)}});
}

/// The served ladder that can be completed now: a ladder that a purchase completes, not yet
/// completed, and played now or, one that a screen only shows, shown: the event's screen offers its
/// completion for as long as it shows the ladder, after its matches as well.
Optional<Climb> CompletableNow(Call& call) {
  auto climb = ClimbNow(call);
  if (!climb || !climb->rules.completable) return {};
  if (climb->served.played && !climb->served.active.Contains(call.Now())) return {};
  const Progress progress = LoadProgress(call, call.UserId(), climb->served.milestonesId);
  if (progress.progress >= climb->rules.LastTarget()) return {};
  return climb;
}

/// Completes the ladder for one who holds its completion, which is taken: the progress goes to
/// the last target. A ladder no longer served pays at once what is left to take of it, since no
/// screen redeems it any more. False when there is nothing to complete or nothing to complete it
/// with.
bool Complete(Call& call, const Climb& climb) {
  Progress progress = LoadProgress(call, call.UserId(), climb.served.milestonesId);
  if (progress.progress >= climb.rules.LastTarget()) return false;
  Player player(call);
  if (!player.TakeItem(kCompletionItem)) return false;
  const int64_t shown = player.DataInt(kProgressKey);
  Advance(call, climb, progress, climb.rules.LastTarget());
  const auto served = ServedLadderNow(call);
  if (served && served->milestonesId == climb.served.milestonesId) return true;
  for (; progress.lastRedeemed < climb.rules.Count(); ++progress.lastRedeemed) {
    PayAmounts(player, climb.rules.milestones[progress.lastRedeemed].prizes);
  }
  SaveProgress(call, call.UserId(), climb.served.milestonesId, progress);
  ShowProgress(player, shown);  // the record goes on showing the ladder served now
  return true;
}

bool GivesCompletion(const PurchasableConfig& purchasable) {
  return purchasable.rewards.Any(
      [](const ConfigAmount& reward) { return reward.id == Format("items.{0}", kCompletionItem); });
}

/// The completion is sold only while a ladder can be completed.
bool AdmitsPurchase(Call& call, const PurchasableConfig& purchasable) {
  return !GivesCompletion(purchasable) || CompletableNow(call).HasValue();
}

/// A completion's purchase is for the ladder that could be completed as it started: that one is
/// kept with the transaction, for the grant.
void KeepLadderOfPurchase(Call& call, const PurchasableConfig& purchasable,
                          const std::string& transactionId) {
  if (!GivesCompletion(purchasable)) return;
  const auto climb = CompletableNow(call);
  if (!climb) return;
  KeepRoundOfPurchase(call, "milestones", transactionId,
                      Json::Object({{"milestonesId", climb->served.milestonesId},
                                    {"ladder", climb->served.ladder},
                                    {"played", climb->served.played}}));
}

/// The completion bought completes the ladder that it was bought for, also when that ladder's
/// round has turned before the grant: never the ladder that the new round serves. A purchase whose
/// ladder the store did not keep (one started before it kept any) completes the ladder that can be
/// completed now.
void CompleteOnPurchase(Call& call, PurchaseGrant& grant) {
  if (!GivesCompletion(grant.purchasable)) return;
  const auto round = TakeRoundOfPurchase(call, "milestones", grant);
  if (!round) {
    if (const auto climb = CompletableNow(call)) Complete(call, *climb);
    return;
  }
  const ServedLadder bought{.milestonesId = (*round)["milestonesId"].StringOr(""),
                            .ladder = (*round)["ladder"].StringOr(""),
                            .played = (*round)["played"].BoolOr(true)};
  if (!call.Configs().Find(kLadderType, bought.ladder)) return;
  Complete(call, Climb{bought, ReadLadder(call, bought.ladder)});
}

/// Completes the served ladder for one who holds a completion that no ladder took as it was
/// bought.
Json MilestonesComplete(Call& call, const Json& request) {
  NamedClimb(call, request["milestoneId"], "milestoneId");
  const auto climb = CompletableNow(call);
  if (!climb || !Complete(call, *climb)) throw Conflict("Nothing completes the ladder");
  Player player(call);
  return Json::Object({{"userTransaction", player.Transaction()}, {"UserDelta", player.Record()}});
}

/// "MilestonesReward": the prizes of the next milestone to take, once it is reached, in order.
Redemption RedeemMilestone(Call& call, const Json& data) {
  const Climb climb = NamedClimb(call, data["milestonesId"], "milestonesId");
  const int index = static_cast<int>(WholeNumberIn(data["index"], "index", 0, kMaxMilestones, -1));
  Progress progress = LoadProgress(call, call.UserId(), climb.served.milestonesId);
  const int next = climb.rules.NextMilestone(progress.progress);
  if (index != progress.lastRedeemed || index >= next) {
    return {.redeemed = false, .data = ProgressJson(climb, progress)};
  }
  Player player(call);
  PayAmounts(player, climb.rules.milestones[index].prizes);
  ++progress.lastRedeemed;
  SaveProgress(call, call.UserId(), climb.served.milestonesId, progress);
  return {.redeemed = true, .data = ProgressJson(climb, progress)};
}

/// "MissionConsolationPrizeReward": the consolation prize of the try, once it is due.
Redemption RedeemConsolationPrize(Call& call, const Json& data) {
  const auto climb = ClimbNow(call);
  if (!climb) throw NotFound("No ladder now");
  const MissionRules& mission = NamedMission(*climb, data);
  MissionState state = LoadMission(call, climb->served.milestonesId, mission._id);
  if (!state.CanRedeemConsolationPrize(mission)) {
    return {.redeemed = false, .data = MissionJson(call, mission, state)};
  }
  Player player(call);
  PayAmounts(player, mission.consolationPrize.prizes);
  state.lastConsolationPrizeIndex = (state.retries + 1) / mission.consolationPrize.period;
  SaveMission(call, climb->served.milestonesId, mission._id, state);
  return {.redeemed = true, .data = MissionJson(call, mission, state)};
}

/// `MilestonesData`, the game's section; empty while no ladder is served.
Json SectionJson(const Optional<Climb>& climb) {
  if (!climb) return Json::Object({});
  const bool played = climb->served.played;
  const calendar::Window none{DateTime::UnixEpoch(), DateTime::UnixEpoch()};
  return Json::Object({{"milestonesId", climb->served.milestonesId},
                       {"active", calendar::WindowJson(played ? climb->served.active : none)},
                       {"tableId", played ? climb->rules.tableId : std::string()},
                       {"assetUrl", climb->served.assetUrl}});
}

/// The game's section (`MilestonesConfig`) of the ladder served now; the player's record is made
/// to show the progress on it.
Json ServeSection(Call& call) {
  const auto climb = ClimbNow(call);
  if (climb) {
    Player player(call);
    ShowProgress(player, LoadProgress(call, call.UserId(), climb->served.milestonesId).progress);
  }
  return Json::Object({{"version", kSectionVersion}, {"elements", SectionJson(climb)}});
}

/// Every open-app carries the section of the ladder served now, and the record its progress.
void AddSection(Call& call, Json& answer) {
  const Json section = ServeSection(call);
  if (section["elements"].Contains("milestonesId") && answer["user"].IsObject()) {
    Json user = answer["user"];
    user.Set("milestone", Player(call).DataInt(kProgressKey));
    answer.Set("user", user);
  }
  answer.Set("milestones", section);
}

/// The section again, for a game left open while the ladder served changed, as at the turn of the
/// week's event or of a season.
Json GetSection(Call& call, const Json&) {
  return Json::Object({{"milestones", ServeSection(call)}});
}

}  // namespace

Optional<ServedLadder> ServedLadderNow(Call& call) {
  for (const auto& maker : call.Use<LadderSchedules>().makers) {
    if (auto served = maker(call)) return served;
  }
  return SpecialEventLadder(call);
}

void InstallMilestones(ServerBuilder& server) {
  server.Schema("milestones", {R"(
    CREATE TABLE milestone_progress(
      user_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      milestones_id TEXT NOT NULL,
      progress INTEGER NOT NULL,
      last_redeemed INTEGER NOT NULL,
      PRIMARY KEY(user_id, milestones_id)) WITHOUT ROWID;
    CREATE TABLE mission_progress(
      user_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      milestones_id TEXT NOT NULL,
      mission_id TEXT NOT NULL,
      attempts INTEGER NOT NULL,
      retries INTEGER NOT NULL,
      objective INTEGER NOT NULL,
      last_consolation INTEGER NOT NULL,
      PRIMARY KEY(user_id, milestones_id, mission_id)) WITHOUT ROWID)",
                               // The store keeps each purchase's round.
                               "DROP TABLE IF EXISTS milestone_purchases"});
  server.Rpc("Milestones_Query", MilestonesQuery);
  server.Rpc("MilestoneStatus_Query", MilestoneStatusQuery);
  server.Rpc("MissionStatus_Query", MissionStatusQuery);
  server.Rpc("Mission_Retry", MissionRetry);
  server.Rpc("Milestones_Complete", MilestonesComplete);
  server.Rpc("Milestones_GetConfig", GetSection);
  server.Use<RewardKinds>().handlers.Add(std::string(kMilestonesReward), RedeemMilestone);
  server.Use<RewardKinds>().handlers.Add(std::string(kConsolationReward), RedeemConsolationPrize);
  server.Use<MatchHooks>().admitting.push_back(Admits);
  server.Use<MatchHooks>().ended.push_back(CountMatch);
  server.Use<OpenAppHooks>().opened.push_back(AddSection);
  server.Use<PurchaseHooks>().starting.push_back(AdmitsPurchase);
  server.Use<PurchaseHooks>().opened.push_back(KeepLadderOfPurchase);
  server.Use<PurchaseHooks>().granted.push_back(CompleteOnPurchase);
}

}  // namespace tresk::server
