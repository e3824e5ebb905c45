/*
 * Maps the ladder, mission and query records to named archive fields, and answers the rules that
 * hang on a mission's state. A mission's counters live in MissionUserData while its limits live in
 * Mission, so each rule takes the mission as an argument and changes nothing. The same state can
 * also travel as one line of text, which PrefsIdentifier writes and SetPrefsIdentifier reads back.
 */
#include "progression/missions/milestones_records.h"

#include <algorithm>
#include <charconv>

#include "platform/base/format.h"
#include "platform/base/text.h"

namespace tresk::progression {
namespace {

// The result of from_chars is not looked at: text with no leading digits, or a number too large
// for an int, leaves the initial 0, while "12x" gives 12.
int IntOf(std::string_view text) {
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

void Mission::ConsolationPrize::Fields(Archive& field) {
  field("period", period);
  field("requiredAttempts", requiredAttempts);
  field("prizes", prizes);
}

void Mission::Objective::Fields(Archive& field) {
  field("subject", subject);
  field("threshold", threshold);
}

void Mission::Fields(Archive& field) {
  field("_id", _id);
  field("attempts", attempts);
  field("minAttemptsToRetry", minAttemptsToRetry);
  field("extraAttemptVGood", extraAttemptVGood);
  field("descriptionKey", descriptionKey);
  field("shortDescriptionKey", shortDescriptionKey);
  field("consolationPrize", consolationPrize);
  field("objective", objective);
}

void Milestone::Fields(Archive& field) {
  field("target", target);
  field("mission", mission);
  field("prizes", prizes);
}

void MilestonesData::Fields(Archive& field) {
  field("milestonesId", milestonesId);
  field("active", active);
  field("tableId", tableId);
  field("assetUrl", assetUrl);
}

bool MilestonesData::IsActive(DateTime now) const {
  // An invalid range is ruled out before its ends are read, so a ladder without a usable schedule
  // is never active.
  if (!active.IsValid()) return false;
  // All three times are brought to UTC, so that a local time and a UTC one compare as the same
  // instant.
  const DateTime utc = now.ToUniversalTime();
  return utc >= active.Start().ToUniversalTime() && utc <= active.End().ToUniversalTime();
}

Optional<std::string> MilestonesData::GetCurrentMilestonesID(DateTime now) const {
  if (!IsActive(now)) return {};
  return milestonesId;
}

void MilestoneUserData::Fields(Archive& field) {
  field("_id", _id);
  field("globalProgress", globalProgress);
  field("nextMilestone", nextMilestone);
  field("lastRedeemed", lastRedeemed);
  field("reset", reset);
}

void MissionUserData::Fields(Archive& field) {
  field("_id", _id);
  field("attempts", attempts);
  field("retries", retries);
  field("objective", objective);
  field("lastConsolationPrizeIndex", lastConsolationPrizeIndex);
  field("extraAttempt", extraAttempt);
  field("randomCard", randomCard);
  field("withRandomCard", withRandomCard);
  field("cardSeed", cardSeed);
  field("cardNumber", cardNumber);
}

std::string MissionUserData::PrefsIdentifier() const {
  // The order of the parts is a contract with SetPrefsIdentifier, which reads them by position.
  // "m1#2#1#7#0#False" is mission m1 with 2 attempts, 1 retry and an objective of 7. An _id must
  // not hold '#', or the later parts would shift. The card fields are left out of the text.
  return Format("{0}#{1}#{2}#{3}#{4}#{5}", _id, attempts, retries, objective,
                lastConsolationPrizeIndex, extraAttempt ? "True" : "False");
}

void MissionUserData::SetPrefsIdentifier(std::string_view text) {
  const auto parts = Split(text, '#');
  // Checked before the first assignment, so a text that is too short leaves the state as it was.
  // Parts after the sixth are ignored.
  if (parts.Count() < 6) throw FormatError("A mission's state has six parts");
  _id = std::string(parts[0]);
  attempts = IntOf(parts[1]);
  retries = IntOf(parts[2]);
  objective = IntOf(parts[3]);
  lastConsolationPrizeIndex = IntOf(parts[4]);
  extraAttempt = ToLower(parts[5]) == "true";
}

int MissionUserData::GetAvailableAttempts(const Mission& mission) const {
  // With 5 attempts allowed, 3 used leave 2; 7 used are capped to 5 and leave 0.
  return mission.attempts - std::min(attempts, mission.attempts);
}

int MissionUserData::GetRemainingToCompleteObjective(const Mission& mission) const {
  // Not clamped: a threshold of 10 with 12 reached gives -2.
  return mission.objective.threshold - objective;
}

bool MissionUserData::HasConsolationPrize(const Mission& mission) const {
  const int period = mission.consolationPrize.period;
  // Retries count from zero, so retries + 1 is the number of the current try: with a period of 3,
  // retries of 2 is the third try and a prize falls due. A period of 0 means no prizes, and
  // testing it first avoids dividing by zero.
  return period != 0 && (retries + 1) % period == 0;
}

bool MissionUserData::IsConsolationPrizeRedeemed(const Mission& mission) const {
  const int period = mission.consolationPrize.period;
  // The quotient is how many prizes have fallen due so far. With a period of 3 and 5 retries it is
  // 6 / 3 = 2, so a last index of 1 leaves one to take and 2 leaves none.
  return period == 0 || lastConsolationPrizeIndex >= (retries + 1) / period;
}

bool MissionUserData::CanRedeemConsolationPrize(const Mission& mission) const {
  return HasConsolationPrize(mission) && !IsConsolationPrizeRedeemed(mission) &&
         attempts >= mission.consolationPrize.requiredAttempts;
}

void Milestones_QueryResponse::Fields(Archive& field) { field("milestones", milestones); }
void Milestones_Query::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("milestonesId", milestonesId);
}
void Milestones_GetConfigResponse::Fields(Archive& field) { field("milestones", milestones); }
void MilestoneStatus_QueryResponse::Fields(Archive& field) { field("milestone", milestone); }
void MilestoneStatus_Query::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("milestonesId", milestonesId);
}
void MissionStatus_QueryResponse::Fields(Archive& field) { field("mission", mission); }
void MissionStatus_Query::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("mission", mission);
}
void Mission_RetryResponse::Fields(Archive& field) { field("mission", mission); }
void Mission_Retry::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("mission", mission);
}
void Milestones_CompleteResponse::Fields(Archive& field) {
  KorvexDeltaServerResponse::Fields(field);
  field("UserDelta", UserDelta);
}
void Milestones_Complete::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("milestoneId", milestoneId);
}

void RedeemMilestoneData::Fields(Archive& field) {
  field("milestonesId", milestonesId);
  field("index", index);
}

}  // namespace tresk::progression
