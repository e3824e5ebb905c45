/*
 * Names the archive fields of the requests and answers at a match's start and end. A record with a
 * base calls the base's `Fields` first, so `TreskEndMatchNonDurable` also carries the match's
 * result from `EndMatch` and the ids from `StartMatch`.
 */
#include "cloud/records/match_records.h"

#include "platform/base/archive.h"

namespace tresk::cloud {

void TreskStartMatchOptions::Fields(Archive& field) {
  field("useGems", useGems);
  field("tableMultiplier", tableMultiplier);
  field("enableVideoMultiplier", enableVideoMultiplier);
}

void StartMatch::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("matchConfigKey", matchConfigKey);
  field("matchId", matchId);
  field("tournamentId", tournamentId);
  field("eventId", eventId);
}

void TreskStartMatchNonDurable::Fields(Archive& field) {
  StartMatch::Fields(field);
  field("inviteUserId", inviteUserId);
  field("enableVideoMultiplier", enableVideoMultiplier);
  field("players", players);
  // The two multiplier fields are written here and again inside `options`. Nothing here copies one
  // to the other, and the defaults differ, 0 here and 1 there, so a caller must fill both.
  field("tableMultiplier", tableMultiplier);
  field("options", options);
}

void StartMatchResponse::Fields(Archive& field) {
  // The capitals belong to the field's name in the archive, unlike the lower-case names of the
  // other records.
  field("ChosenBetMulti", ChosenBetMulti);
  field("VideoMultiplierEnabled", VideoMultiplierEnabled);
}

void TreskStartMatchResult::Fields(Archive& field) {
  KorvexDeltaServerResponse::Fields(field);
  field("Confirm", Confirm);
  field("EventData", EventData);
  field("foodTruckIngredients", foodTruckIngredients);
  field("Resp", Resp);
  field("piggys", piggys);
}

void EndMatch::Fields(Archive& field) {
  StartMatch::Fields(field);
  field("matchResult", matchResult);
}

void TreskEndMatchNonDurable::Fields(Archive& field) {
  EndMatch::Fields(field);
  field("inviteUserId", inviteUserId);
  // One `GameCaptures` for each hand, in which every `CaptureList` writes itself as a compact
  // object.
  field("captures", captures);
}

void TeamChestV2Points::Fields(Archive& field) {
  field("booster", booster);
  field("points", points);
}

void RoundTournamentInfo::Fields(Archive& field) {
  field("challengeId", challengeId);
  field("visible", visible);
  field("active", active);
  field("objective", objective);
  field("league", league);
}

void EndMatchResult::Fields(Archive& field) {
  KorvexDeltaServerResponse::Fields(field);
  field("EventData", EventData);
  field("roundTournamentInfo", roundTournamentInfo);
  field("foodTruckIngredients", foodTruckIngredients);
  field("teamEventV2Points", teamEventV2Points);
}

void KorvexEndMatchResult::Fields(Archive& field) {
  // Reaches `userTransaction` too, through `EndMatchResult`.
  EndMatchResult::Fields(field);
  field("divisionPoints", divisionPoints);
}

}  // namespace tresk::cloud
