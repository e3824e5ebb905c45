/*
 * Converts the older edition's leaderboard scores between its JSON entries and records, and
 * gathers the boards that have scores under their names. FromEntry and ToJSON share the short keys
 * and write scores as texts, whereas Fields uses the full member names, so data written in one
 * form cannot be read in the other.
 */
#include "cloud/legacy/temporary_score_data.h"

#include <charconv>

#include "platform/base/archive.h"

namespace tresk::cloud {
namespace {

// Leaves the score alone when the key is missing or null, which keeps the default of -1. The whole
// text has to be a number that fits: "120" gives 120, but "12a" stops before the "a" and gives 0.
void ReadScore(const Json& entry, std::string_view key, int64_t& score) {
  const Json* member = entry.Find(key);
  if (!member || member->IsNull()) return;
  const std::string text = member->IsString() ? member->AsString() : member->ToString();
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  score = error == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

DynamoScoreData DynamoScoreData::FromEntry(const Json& entry) {
  DynamoScoreData scores;
  ReadScore(entry, "all", scores.scoreAll);
  ReadScore(entry, "day", scores.scoreDay);
  ReadScore(entry, "wee", scores.scoreWeek);
  // Set before the date is looked at, so that a missing date or one that is not text also ends up
  // a year back.
  scores.lastSent = DateTime::Now().AddYears(-1);
  if (const Json* date = entry.Find("dat"); date && date->IsString()) {
    if (const auto sent = DateTime::TryParseExact(date->AsString(), DATE_FORMAT)) {
      scores.lastSent = *sent;
    }
  }
  return scores;
}

Json DynamoScoreData::ToJSON() const {
  return Json::Object({{"all", std::to_string(scoreAll)},
                       {"day", std::to_string(scoreDay)},
                       {"wee", std::to_string(scoreWeek)},
                       {"dat", lastSent.ToString(DATE_FORMAT)}});
}

void DynamoScoreData::Fields(Archive& field) {
  field("scoreAll", scoreAll);
  field("scoreDay", scoreDay);
  field("scoreWeek", scoreWeek);
  field("lastSent", lastSent);
}

void TemporaryScoreData::Fields(Archive& field) {
  field("singlePlayer", singlePlayer);
  field("multiplayer", multiplayer);
  field("fortunato", fortunato);
  field("abbandoni", abbandoni);
}

OrderedMap<std::string, DynamoScoreData> TemporaryScoreData::Dict() const {
  OrderedMap<std::string, DynamoScoreData> dictionary;
  const std::pair<std::string_view, const Optional<DynamoScoreData>*> boards[] = {
      {LEADERBOARD_SINGLE, &singlePlayer},
      {LEADERBOARD_MULTI, &multiplayer},
      {LEADERBOARD_FORTUNATO, &fortunato},
      {LEADERBOARD_ABBANDONI, &abbandoni}};
  for (const auto& [name, scores] : boards) {
    // Only an absent board is left out; one that is present with all its scores at -1 is still
    // listed.
    if (*scores) dictionary.Set(std::string(name), **scores);
  }
  return dictionary;
}

}  // namespace tresk::cloud
