/*
 * Turns what an older edition left in the device preferences into today's user record, and stores
 * and reloads a record of its own. GetLocalUser and SaveToLocal deal with that own record, held as
 * JSON under one key. GetAwsLocalUser rebuilds a user from the older keys: LoadLocalAWSUser takes
 * the name from the social slots, then copies statistics and achievement progress into the user's
 * total counters. AWSScores reads leaderboard scores on a separate path. The stored older user id
 * marks a pending import, so Synchronized, which deletes it, belongs after GetAwsLocalUser.
 */
#include "accounts/legacy/local_user_data_manager.h"

#include <algorithm>
#include <array>

#include "accounts/legacy/legacy_statistics.h"
#include "data/user/tresk_user.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/preferences/better_prefs.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "social/achievements/achievements.h"

namespace tresk::accounts {
namespace {

using social::Achievement;

// Read and written through SelectablePrefs, while the other keys here go through BetterPrefs; keep
// each key with its own class.
constexpr const char* NEW_GSData = "NewGSUser";
constexpr const char* GSUserKey = "GameSparkUser";
constexpr const char* MY_USERID_KEY = "App42Username";
constexpr const char* kScoresKey = "DscoresNew";
// Stands for a missing value in the social keys, so a stored "-" counts as missing too.
constexpr const char* kNone = "-";
constexpr int kSocialSlots = 10;

// The older edition's names, by value; 76 has none.
constexpr std::array<std::string_view, 79> kAchievementNames = {
    "Win10",       "Win50",       "Win100",      "Win300",       "WinH",       "Win10H",
    "Win50H",      "Win100H",     "Win500H",     "Win1000H",     "Win5000H",   "Win3Row",
    "Win5Row",     "Win10Row",    "Play5",       "Play50",       "Play100",    "Play500",
    "Tresk",       "Tresk10",     "Tresk50",     "Tresk100",     "Tresk3H",    "Tresk5H",
    "WinEasy",     "WinEasy3",    "WinEasy10",   "WinEasy50",    "WinEasy100", "WinMedium",
    "WinMedium3",  "WinMedium10", "WinMedium50", "WinMedium100", "WinHard",    "WinHard3",
    "WinHard10",   "WinHard50",   "WinHard100",  "Sette",        "Sette3",     "Sette10",
    "Sette50",     "Sette100",    "Primiera",    "Primiera3",    "Primiera10", "Primiera50",
    "Primiera100", "Denari",      "Denari3",     "Denari10",     "Denari50",   "Denari100",
    "Re",          "Re3",         "Re10",        "Re50",         "Re100",      "Napola3",
    "Napola4",     "Napola5",     "Napoleone",   "Draw",         "Draw10",     "Draw50",
    "Draw100",     "Tournament",  "Play10T",     "Play50T",      "Play100T",   "Play21",
    "Win10Multi",  "Win50Multi",  "Win100Multi", "Socialize",    "",           "Ruffiano",
    "FollowSocial"};

// Skips the empty name, so 78 achievements come back, in rising value order.
List<Achievement> AllAchievements() {
  List<Achievement> all;
  for (int value = 0; value < static_cast<int>(kAchievementNames.size()); ++value) {
    if (!kAchievementNames[value].empty()) all.Add(static_cast<Achievement>(value));
  }
  return all;
}

// The position in the name table is the achievement's value, so value 0 gives "AchievementWin10".
// A value past the table makes at() throw instead of reading beyond it.
std::string StoreKey(Achievement achievement) {
  return "Achievement" + std::string(kAchievementNames.at(static_cast<size_t>(achievement)));
}

// Used below as the count at which progress is 1; a float, so that the ratios in
// LoadAchievementsFromDevice keep their fractions.
float Number(Achievement achievement) {
  return static_cast<float>(social::AchievementData(achievement, {}).number);
}

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

/// Today's network of a social slot of the older edition.
SocialNetwork FromOldNetwork(int slot) {
  // A slot outside the three older numbers, such as 5, drops out of the switch and keeps its
  // number as today's network.
  switch (static_cast<old::SocialNetwork>(slot)) {
    case old::SocialNetwork::Facebook:
      return SocialNetwork::Facebook;
    case old::SocialNetwork::GooglePlus:
      return SocialNetwork::GooglePlus;
    case old::SocialNetwork::Twitter:
      return SocialNetwork::None;
  }
  return static_cast<SocialNetwork>(slot);
}

Optional<SocialProfile> FirstOf(const List<SocialProfile>& profiles, SocialNetwork network) {
  for (const SocialProfile& profile : profiles) {
    if (profile.network == network) return profile;
  }
  return {};
}

using Counter = int data::TreskStatistics::*;

/// The store keys of the compressed indexes are the names of today's counters.
Counter Property(std::string_view name) {
  using S = data::TreskStatistics;
  // Property looks up the names that old::Statistics::StoreKey returns. An index whose name has no
  // row here makes the whole statistics import throw, so a new index needs a new row.
  static const std::pair<std::string_view, int S::*> kProperties[] = {
      {"SinglePlayed2p", &S::SinglePlayed2p},
      {"SinglePlayed4p", &S::SinglePlayed4p},
      {"SingleTreskonePlayed", &S::SingleTreskonePlayed},
      {"MultiPlayed2p", &S::MultiPlayed2p},
      {"MultiPlayed4p", &S::MultiPlayed4p},
      {"MultiTreskonePlayed", &S::MultiTreskonePlayed},
      {"BTPlayed2p", &S::BTPlayed2p},
      {"BTPlayed4p", &S::BTPlayed4p},
      {"SingleWins2p", &S::SingleWins2p},
      {"SingleWins4p", &S::SingleWins4p},
      {"SingleTreskoneWins", &S::SingleTreskoneWins},
      {"MultiWins2p", &S::MultiWins2p},
      {"MultiWins4p", &S::MultiWins4p},
      {"MultiTreskoneWins", &S::MultiTreskoneWins},
      {"BTWins2p", &S::BTWins2p},
      {"BTWins4p", &S::BTWins4p},
      {"SingleTreske", &S::SingleTreske},
      {"MultiTreske", &S::MultiTreske},
      {"BTTreske", &S::BTTreske},
      {"SingleDenari", &S::SingleDenari},
      {"MultiDenari", &S::MultiDenari},
      {"BTDenari", &S::BTDenari},
      {"SinglePrimiera", &S::SinglePrimiera},
      {"MultiPrimiera", &S::MultiPrimiera},
      {"BTPrimiera", &S::BTPrimiera},
      {"SingleCarte", &S::SingleCarte},
      {"MultiCarte", &S::MultiCarte},
      {"BTCarte", &S::BTCarte},
      {"SingleSette", &S::SingleSette},
      {"MultiSette", &S::MultiSette},
      {"BTSette", &S::BTSette},
      {"SingleRe", &S::SingleRe},
      {"MultiRe", &S::MultiRe},
      {"SingleDrawn", &S::SingleDrawn},
      {"MultiDrawn", &S::MultiDrawn},
      {"SingleWonHard", &S::SingleWonHard},
      {"PlayedT", &S::PlayedT},
      {"ChatSent", &S::ChatSent},
      {"SinglePlayed2pH", &S::SinglePlayed2pH},
      {"SinglePlayed4pH", &S::SinglePlayed4pH},
      {"SingleWins2pH", &S::SingleWins2pH},
      {"SingleWins4pH", &S::SingleWins4pH},
      {"MultiPlayed2pH", &S::MultiPlayed2pH},
      {"MultiPlayed4pH", &S::MultiPlayed4pH},
      {"MultiWins2pH", &S::MultiWins2pH},
      {"MultiWins4pH", &S::MultiWins4pH},
      {"BTPlayed2pH", &S::BTPlayed2pH},
      {"BTPlayed4pH", &S::BTPlayed4pH},
      {"BTWins2pH", &S::BTWins2pH},
      {"BTWins4pH", &S::BTWins4pH},
  };
  for (const auto& [key, property] : kProperties) {
    if (key == name) return property;
  }
  throw KeyNotFoundError(std::string(name));
}

}  // namespace

Ref<data::TreskUser> LocalUserDataManager::GetLocalUser() {
  const std::string json = SelectablePrefs::GetString(NEW_GSData);
  if (!json.empty()) {
    ServiceLocator::Log()->Verbose("[LocalUserDataManager] LOAD NEW LOCAL | json: {0}", json);
    auto user = FromJson<Ref<data::TreskUser>>(json, JsonMode::Fields);
    // The older copy goes only after the new one has been parsed: if FromJson throws, this line is
    // not reached and the older record stays on the device.
    BetterPrefs::DeleteKey(GSUserKey);
    return user;
  }
  // The older key is kept here, so the same record loads again until SaveToLocal has written a new
  // one and a later call reads that.
  if (BetterPrefs::HasKey(GSUserKey)) {
    const std::string older = BetterPrefs::GetString(GSUserKey);
    ServiceLocator::Log()->Verbose("[LocalUserDataManager] LOAD LOCAL | json: {0}", older);
    return FromJson<Ref<data::TreskUser>>(older, JsonMode::Graph);
  }
  // With neither key the caller gets a fresh record, not null, and nothing is stored until
  // SaveToLocal.
  return MakeRef<data::TreskUser>();
}

// Uses the key and JSON mode that GetLocalUser tries first, so change both together. The user must
// not be null, since its id is read for the log before anything is stored.
void LocalUserDataManager::SaveToLocal(const Ref<data::TreskUser>& user) {
  ServiceLocator::Log()->Verbose("[LocalUserDataManager] SAVE LOCAL | id: {0}", user->UserId);
  SelectablePrefs::SetString(NEW_GSData, ToJson(user, JsonMode::Fields));
}

// Without this key NeedAWSSynchonize is false and GetAwsLocalUser gives null. The scores, social
// slots and achievements have keys of their own and stay on the device.
void LocalUserDataManager::Synchronized() { BetterPrefs::DeleteKey(MY_USERID_KEY); }

bool LocalUserDataManager::NeedAWSSynchonize() const { return BetterPrefs::HasKey(MY_USERID_KEY); }

cloud::TemporaryScoreData LocalUserDataManager::AWSScores() const {
  return MapScoreData(LoadScoresDataFromDevice());
}

Ref<data::TreskUser> LocalUserDataManager::GetAwsLocalUser() {
  if (!BetterPrefs::HasKey(MY_USERID_KEY)) return nullptr;
  const auto user = LoadLocalAWSUser(BetterPrefs::GetString(MY_USERID_KEY, ""));
  ServiceLocator::Log()->Error("[LocalUserDataManager] AWS LOCAL USER {0}",
                               ToJson(user, JsonMode::Fields));
  return user;
}

// Expects an object whose "s" is an array of entries. Missing text, or JSON of another shape,
// gives an empty map.
OrderedMap<std::string, cloud::DynamoScoreData> LocalUserDataManager::LoadScoresDataFromDevice() {
  OrderedMap<std::string, cloud::DynamoScoreData> scores;
  const std::string text = BetterPrefs::GetString(kScoresKey, "");
  if (text.empty()) return scores;
  const Json json = Json::Parse(text);
  const Json* entries = json.IsObject() ? json.Find("s") : nullptr;
  if (!entries || !entries->IsArray()) return scores;
  for (const Json& entry : entries->Items()) {
    // An entry lacking one of these three is dropped, while the rest of the list still loads.
    if (!entry.IsObject() || !entry.Contains("lea") || !entry.Contains("all") ||
        !entry.Contains("dat")) {
      continue;
    }
    scores.Set(entry["lea"].StringOr(""), cloud::DynamoScoreData::FromEntry(entry));
  }
  return scores;
}

cloud::TemporaryScoreData LocalUserDataManager::MapScoreData(
    const OrderedMap<std::string, cloud::DynamoScoreData>& scores) {
  // An empty Optional marks a leaderboard with no entry in the map; entries under other names are
  // ignored.
  const auto find = [&](std::string_view name) -> Optional<cloud::DynamoScoreData> {
    if (const cloud::DynamoScoreData* found = scores.Find(std::string(name))) return *found;
    return {};
  };
  return {.singlePlayer = find(cloud::TemporaryScoreData::LEADERBOARD_SINGLE),
          .multiplayer = find(cloud::TemporaryScoreData::LEADERBOARD_MULTI),
          .fortunato = find(cloud::TemporaryScoreData::LEADERBOARD_FORTUNATO),
          .abbandoni = find(cloud::TemporaryScoreData::LEADERBOARD_ABBANDONI)};
}

Ref<data::TreskUser> LocalUserDataManager::LoadLocalAWSUser(const std::string& userId) {
  const List<SocialProfile> profiles = LoadSocialNetworksOnDevice();
  const auto facebook = FirstOf(profiles, SocialNetwork::Facebook);
  const auto google = FirstOf(profiles, SocialNetwork::GooglePlus);

  auto user = MakeRef<data::TreskUser>();
  user->AWSUserId = userId;
  user->SetLastOpen(DateTime::Now());
  user->social.FB = facebook ? facebook->ID : "";
  user->social.GP = google ? google->ID : "";
  // Facebook's name wins over Google's. With neither, and no stored display name, the id supplies
  // it: "abcdef123456" gives "Player abcdef12", and an id under eight characters is used whole.
  if (facebook) {
    user->name = facebook->name;
  } else if (google) {
    user->name = google->name;
  } else {
    // Read only when there, since a read would store the default for the next player.
    user->name = BetterPrefs::HasKey("DisplayName") ? BetterPrefs::GetString("DisplayName")
                                                    : "Player " + userId.substr(0, 8);
  }
  // The two mappings write different counters of the same Total, so neither undoes the other.
  MapStatisticsInTreskUserStatistics(*user, old::Statistics::CreateCompressedLocalDictionary());
  MapAchievementsInTreskUserStatistics(*user, LoadAchievementsFromDevice());
  return user;
}

List<SocialProfile> LocalUserDataManager::LoadSocialNetworksOnDevice() {
  List<SocialProfile> profiles;
  for (int slot = 1; slot <= kSocialSlots; ++slot) {
    const std::string id = BetterPrefs::GetString(Format("Social{0}ID", slot), kNone);
    const std::string name = BetterPrefs::GetString(Format("Social{0}Name", slot), kNone);
    const std::string pic = BetterPrefs::GetString(Format("Social{0}Pic", slot), kNone);
    // All three parts are needed: a slot with an id and a name but no picture is skipped.
    if (id == kNone || name == kNone || pic == kNone) continue;
    const SocialNetwork network = FromOldNetwork(slot);
    // The mapping may bring two slots to one network; the lower slot is kept.
    if (FirstOf(profiles, network)) continue;
    profiles.Add({network, id, name, pic});
  }
  return profiles;
}

void LocalUserDataManager::MapStatisticsInTreskUserStatistics(
    data::TreskUser& user, const OrderedMap<std::string, int>& stats) {
  data::TreskStatistics& total = user.Statistics().Total;
  // INDEX_MAX is itself a valid index, hence <=. The incoming map is keyed by the index as text,
  // such as "7", while StoreKey turns the same index into the counter's name. An index absent from
  // the map writes 0 over whatever the counter held.
  for (int index = 0; index <= old::Statistics::INDEX_MAX; ++index) {
    total.*Property(old::Statistics::StoreKey(index)) = stats.GetOr(Format("{0}", index), 0);
  }
}

// Works in two passes: the first records what is stored and puts 0 for the rest, the second
// estimates the rest from a neighbour in the lock chain. The first must finish before the second
// starts, because a neighbour may come later in value order.
LocalUserDataManager::AchievementProgress LocalUserDataManager::LoadAchievementsFromDevice() {
  const List<Achievement> all = AllAchievements();
  AchievementProgress progress;
  List<Achievement> unstored;
  for (const Achievement achievement : all) {
    const std::string key = StoreKey(achievement);
    // Tests for the key and not the value, so a stored 0 stands as real progress and is not
    // estimated.
    const bool stored = BetterPrefs::HasKey(key);
    progress.Set(achievement, stored ? BetterPrefs::GetFloat(key, 0) : 0.0f);
    if (!stored) unstored.Add(achievement);
  }
  for (const Achievement achievement : unstored) {
    // Progress times number gives a count, which is then measured against this achievement's own
    // number. If the numbers are 10 and 50 and the next one is at 0.1, the count is 5 and this one
    // gets 0.5; at 0.4 the count is 20 and the clamp holds the result at 1.
    if (const auto next = CalculateLock(achievement)) {
      const float after = progress.At(*next);
      progress.Set(achievement,
                   after >= 1 ? 1.0f : Clamp01(after / Number(achievement) * Number(*next)));
      // The next one decides even when its progress is 0; the previous one is consulted just at
      // the end of a chain.
      continue;
    }
    // If the numbers are 50 and 100 and the previous one is at 0.5, the count is 25 and this one
    // gets 0.25. The previous value may itself be an estimate from this loop. With no neighbour at
    // all, the 0 of the first pass stays.
    if (const auto previous = social::AchievementData(achievement, {}).lockedBy) {
      progress.Set(achievement,
                   Clamp01(progress.At(*previous) / Number(achievement) * Number(*previous)));
    }
  }
  return progress;
}

void LocalUserDataManager::MapAchievementsInTreskUserStatistics(data::TreskUser& user,
                                                                const AchievementProgress& achi) {
  data::TreskStatistics& stats = user.Statistics().Total;
  const auto done = [&](Achievement achievement) {
    const float* p = achi.Find(achievement);
    return p && *p >= 1;
  };
  // The cast truncates, so 0.255 of 100 counts as 25. An achievement missing from the map gives no
  // value and leaves its counter alone.
  const auto scaled = [&](Achievement achievement, float scale) -> Optional<int> {
    const float* p = achi.Find(achievement);
    if (!p) return {};
    return static_cast<int>(*p * scale);
  };
  // In the calls below atMost is one less than value, so a counter is raised and never lowered: 7
  // stays 7 for Win5Row and becomes 10 for Win10Row.
  const auto raiseTo = [](int& counter, int atMost, int value, bool when) {
    if (when && counter <= atMost) counter = value;
  };
  raiseTo(stats.MaxWinRow, 2, 3, done(Achievement::Win3Row));
  raiseTo(stats.MaxWinRow, 4, 5, done(Achievement::Win5Row));
  raiseTo(stats.MaxWinRow, 9, 10, done(Achievement::Win10Row));
  raiseTo(stats.MaxTreskeH, 2, 3, done(Achievement::Tresk3H));
  raiseTo(stats.MaxTreskeH, 4, 5, done(Achievement::Tresk5H));
  const std::pair<Achievement, int data::TreskStatistics::*> ladders[] = {
      {Achievement::WinEasy100, &data::TreskStatistics::WinEasy},
      {Achievement::WinMedium100, &data::TreskStatistics::WinMedium},
      {Achievement::WinHard100, &data::TreskStatistics::WinHard}};
  // Progress is scaled back to wins, so 0.25 becomes 25, and replaces the counter only when it is
  // higher.
  for (const auto& [achievement, counter] : ladders) {
    if (const auto wins = scaled(achievement, 100); wins && *wins > stats.*counter) {
      stats.*counter = *wins;
    }
  }
  // The scale is 10 here, so progress of 0.5 means 5 points.
  if (const auto points = scaled(Achievement::Napoleone, 10);
      points && *points > stats.MaxNapolaPoints) {
    stats.MaxNapolaPoints = *points;
  }
  raiseTo(stats.SinglePlay21, 0, 1, done(Achievement::Play21));
  raiseTo(stats.ConnectSocial, 0, 1, done(Achievement::Socialize));
  raiseTo(stats.CommentInStore, 0, 1, done(Achievement::Ruffiano));
  raiseTo(stats.FollowFacebook, 0, 1, done(Achievement::FollowSocial));
}

// Searches the lock relation backwards: lockedBy names the earlier achievement, and this finds one
// that names the given one. If several do, the lowest value wins. An empty result marks the end of
// a chain.
Optional<Achievement> LocalUserDataManager::CalculateLock(Achievement achievement) {
  for (const Achievement candidate : AllAchievements()) {
    if (social::AchievementData(candidate, {}).lockedBy == achievement) return candidate;
  }
  return {};
}

}  // namespace tresk::accounts
