/*
 * Checks what is carried over from an older edition's preferences: linked social ids, game
 * counters, achievements, leaderboard scores and the player built from them. Most tests write raw
 * preference keys or counters, call the static readers or `LocalUserDataManager`, and compare the
 * result, including what happens to missing, broken or competing data. Expected errors are
 * collected with `TakeError`. The key names and the compressed number keys are a stored format, so
 * changing one in the code would lose the data already on devices.
 */
#include <gtest/gtest.h>

#include "accounts/legacy/external_ids_extensions.h"
#include "accounts/legacy/legacy_statistics.h"
#include "accounts/legacy/local_user_data_manager.h"
#include "accounts_test.h"
#include "data/user/tresk_user.h"
#include "foundation/preferences/better_prefs.h"
#include "foundation/preferences/selectable_prefs.h"
#include "social/achievements/achievements.h"

namespace tresk::accounts {
namespace {

// Each row leaves out the id that won in the row before. With Apple's alone, both the network and
// the id come back empty.
TEST(ExternalIdsExtensions, FacebookComesFirstAndAppleIsNotLookedAt) {
  const struct {
    data::ExternalIds ids;
    Optional<SocialNetwork> network;
    Optional<std::string> id;
  } cases[] = {
      {{.FB = "f", .GP = "g", .AP = "a"}, SocialNetwork::Facebook, std::string("f")},
      {{.GP = "g", .AP = "a"}, SocialNetwork::GooglePlus, std::string("g")},
      {{.AP = "a"}, {}, {}},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(ExternalIdsExtensions::GetSocialNetwork(test.ids), test.network);
    EXPECT_EQ(ExternalIdsExtensions::GetSocialNetworkId(test.ids), test.id);
  }
  EXPECT_EQ(ExternalIdsExtensions::CreateFromData(SocialNetwork::GooglePlus, "g").GP, "g");
  const auto apple = ExternalIdsExtensions::CreateFromData(SocialNetwork::SignInWithApple, "a");
  // Building ids from an Apple sign-in gives an empty set and not an error.
  EXPECT_TRUE(apple.FB.empty() && apple.GP.empty() && apple.AP.empty());
}

using old::Statistics;
using Counter = Statistics::Counter;
using social::Achievement;

/// Only the device's preferences matter here.
class OlderEdition : public AccountsTest {};
INSTANTIATE_TEST_SUITE_P(, OlderEdition, testing::Values(TransportKind::Direct),
                         testing::PrintToStringParamName());

TEST_P(OlderEdition, StatisticsCountGamesWithoutTheTeamVariantOrTheOlderMode) {
  // Without an argument the compressed form has all 50 counters; made from the local dictionary it
  // has only those that are not zero, and here that is none.
  EXPECT_EQ(Statistics::CreateCompressedJSON().Count(), 50);
  EXPECT_EQ(Statistics::CreateCompressedJSON(Statistics::CreateCompressedLocalDictionary()).Count(),
            0);
  EXPECT_TRUE(Statistics::IsLocalBetterThanDynamo({}));

  Statistics::Set(Counter::SinglePlayed2p, 3);
  Statistics::Set(Counter::SinglePlayed4p, 4);
  Statistics::Set(Counter::SingleTreskonePlayed, 50);
  Statistics::Set(Counter::BTPlayed2p, 50);
  Statistics::Set(Counter::BTHandsWon4p, 9);
  // 3 games for two and 4 for four make 7. The 50 of `SingleTreskonePlayed` are left out, and so
  // are the 50 of `BTPlayed2p`.
  EXPECT_EQ(Statistics::SinglePlayed(), 7);
  EXPECT_EQ(BetterPrefs::GetInt("BTWins4pH"), 9);
  // Local has to have more games, not as many: 7 against 7 is no better, 7 against 6 is. The 99
  // under key "2" change nothing, because that key is `SingleTreskonePlayed`.
  EXPECT_FALSE(Statistics::IsLocalBetterThanDynamo(Statistics::Dictionary{{"0", 7}}));
  EXPECT_TRUE(Statistics::IsLocalBetterThanDynamo(Statistics::Dictionary{{"0", 6}, {"2", 99}}));
  // Single and multiplayer games go into one total, so 7 local single games are compared with 6
  // multiplayer ones.
  EXPECT_TRUE(Statistics::IsLocalBetterThanJSON(Json::Object({{"MultiPlayed4p", 6}})));
  EXPECT_FALSE(Statistics::IsLocalBetterThanJSON(Json::Object({{"MultiPlayed4p", 7}})));

  const Json compressed =
      Statistics::CreateCompressedJSON(Statistics::CreateCompressedLocalDictionary());
  // Keys are the counters' numbers, "0" for `SinglePlayed2p` and "49" for `BTHandsWon4p`, and
  // counters at zero are left out.
  EXPECT_EQ(compressed.ToString(), R"({"0":3,"1":4,"2":50,"6":50,"49":9})");
  EXPECT_EQ(Statistics::CreateStatsJSON().Count(), 38);

  // The full form has no hand counters; the compressed one leaves what it lacks.
  Statistics::OverWriteStatsFromJSON(Json::Object());
  // The full form sets a counter that it should hold but lacks to 0, so the 3 games are gone,
  // while the 9 hands stay because that form does not know them.
  EXPECT_EQ(Statistics::Get(Counter::SinglePlayed2p), 0);
  EXPECT_EQ(Statistics::Get(Counter::BTHandsWon4p), 9);
  Statistics::OverWriteStatsFromCompressedDictionary({});
  EXPECT_EQ(Statistics::Get(Counter::BTHandsWon4p), 9);
  // Only the counter under "3" is written; the others keep their values.
  Statistics::OverWriteStatsFromCompressedDictionary({{"3", 5}});
  EXPECT_EQ(Statistics::Get(Counter::MultiPlayed2p), 5);
  EXPECT_EQ(Statistics::Get(Counter::BTHandsWon4p), 9);
}

TEST_P(OlderEdition, CompressedCopiesAndTheBestOfSeveral) {
  const auto parsed = Statistics::ParseCompressedJSON(Json::Parse(R"({"3": 7, "4": "x"})"));
  // A parsed copy is filled up to all 50 counters: "4" has a text for a number and "0" is missing,
  // and both read as 0. Only the unreadable one reports an error.
  EXPECT_EQ(parsed.Count(), 50);
  EXPECT_EQ(parsed.At("3"), 7);
  EXPECT_EQ(parsed.At("4"), 0);
  EXPECT_EQ(parsed.At("0"), 0);
  EXPECT_TRUE(TakeError("Expected an integer"));
  // No copy at all counts as -1 games, which ranks it below a copy with 0.
  EXPECT_EQ(Statistics::GamesPlayed(Optional<Statistics::Dictionary>()), -1);

  const auto copy = [](int games) { return Json::Object({{"SinglePlayed2p", games}}); };
  const List<Json> copies{copy(5), copy(9), Json::Object({{"MultiPlayed2p", 9}})};
  // The second and third copies both have 9 games, and the earlier of the two wins.
  EXPECT_EQ(*Statistics::GetBestStats(copies), copy(9));
  EXPECT_FALSE(Statistics::GetBestStats({}));
}

TEST_P(OlderEdition, TheNewerCopyOfThePlayerWinsAndForgetsTheOlderOne) {
  LocalUserDataManager local;
  // With nothing stored there is still a user object, with an empty id, and not null.
  EXPECT_TRUE(local.GetLocalUser()->UserId.empty());

  BetterPrefs::SetString("GameSparkUser", R"({"id": "older"})");
  // The older key is read while no newer copy exists. Saving writes the new copy and removes the
  // old key, so the older player cannot come back.
  EXPECT_EQ(local.GetLocalUser()->UserId, "older");
  auto saved = MakeRef<data::TreskUser>();
  saved->UserId = "newer";
  local.SaveToLocal(saved);
  EXPECT_EQ(local.GetLocalUser()->UserId, "newer");
  EXPECT_FALSE(BetterPrefs::HasKey("GameSparkUser"));

  EXPECT_FALSE(local.NeedAWSSynchonize());
  EXPECT_EQ(local.GetAwsLocalUser(), nullptr);
  BetterPrefs::SetString("App42Username", "abc");
  // The stored username alone makes a synchronization necessary, and `Synchronized` ends that
  // need.
  EXPECT_TRUE(local.NeedAWSSynchonize());
  local.Synchronized();
  EXPECT_FALSE(local.NeedAWSSynchonize());
}

TEST_P(OlderEdition, ThePlayerIsBuiltFromWhatTheOlderEditionLeft) {
  LocalUserDataManager local;
  BetterPrefs::SetString("App42Username", "abcdefghij");
  // The name takes the first 8 of the 10 characters of the username; a shorter one, such as "abc",
  // is used whole.
  EXPECT_EQ(local.GetAwsLocalUser()->name, "Player abcdefgh");
  EXPECT_TRUE(TakeError("AWS LOCAL USER"));
  EXPECT_EQ(LocalUserDataManager::LoadLocalAWSUser("abc")->name, "Player abc");

  // Slot 3 was the older edition's Google; a slot with a "-" counts as empty.
  for (const auto& [slot, id, name] : {std::tuple{3, "g1", "Gianni"}, {1, "f1", "-"}}) {
    BetterPrefs::SetString(Format("Social{0}ID", slot), id);
    BetterPrefs::SetString(Format("Social{0}Name", slot), name);
    BetterPrefs::SetString(Format("Social{0}Pic", slot), "pic");
  }
  auto user = LocalUserDataManager::LoadLocalAWSUser("abc");
  // Slot 1 has an id, but its name is "-", so both its name and its Facebook id are passed over
  // and slot 3 gives the name.
  EXPECT_EQ(user->name, "Gianni");
  EXPECT_EQ(user->social.GP, "g1");
  EXPECT_EQ(user->social.FB, "");
  BetterPrefs::SetString("Social1Name", "Franca");
  user = LocalUserDataManager::LoadLocalAWSUser("abc");
  // With a real name slot 1 counts again, and Facebook's name goes before Google's. Both networks
  // are now found on the device.
  EXPECT_EQ(user->name, "Franca");
  EXPECT_EQ(user->AWSUserId, "abc");
  EXPECT_EQ(LocalUserDataManager::LoadSocialNetworksOnDevice().Count(), 2);

  Statistics::Set(Counter::SingleHandsPlayed2p, 12);
  Statistics::Set(Counter::MultiWins2p, 4);
  user = LocalUserDataManager::LoadLocalAWSUser("abc");
  // Counters kept in the preferences end up in the totals of the player that is built.
  EXPECT_EQ(user->Statistics().Total.SinglePlayed2pH, 12);
  EXPECT_EQ(user->Statistics().Total.MultiWins2p, 4);
}

TEST_P(OlderEdition, AchievementsWithoutAKeyFollowTheirLadder) {
  // The preferences hold each achievement as a share of its goal. One without a key takes its
  // share from the next harder one in its ladder, as far as that is already known.
  BetterPrefs::SetFloat("AchievementWin50", 0.5f);    // 25 of 50: Win10 is done
  BetterPrefs::SetFloat("AchievementTresk50", 0.6f);  // 30 of 50: 0.3 of Tresk100
  BetterPrefs::SetFloat("AchievementPlay100", 1.0f);  // so Play50 is done
  BetterPrefs::SetFloat("AchievementWinEasy100", 0.5f);
  BetterPrefs::SetFloat("AchievementNapoleone", 0.35f);
  const auto progress = LocalUserDataManager::LoadAchievementsFromDevice();
  EXPECT_EQ(progress.Count(), 78);
  EXPECT_FLOAT_EQ(progress.At(Achievement::Win10), 1);
  EXPECT_FLOAT_EQ(progress.At(Achievement::Tresk100), 0.3f);
  EXPECT_FLOAT_EQ(progress.At(Achievement::Play50), 1);
  // Win100 looks up to Win300, which the pass has not reached yet.
  EXPECT_FLOAT_EQ(progress.At(Achievement::Win100), 0);
  // The lock is the next harder achievement, from which progress can be derived; the last of a
  // ladder has none.
  EXPECT_EQ(LocalUserDataManager::CalculateLock(Achievement::Win10), Achievement::Win50);
  EXPECT_FALSE(LocalUserDataManager::CalculateLock(Achievement::Tresk100));

  data::TreskUser user;
  user.Statistics().Total.WinEasy = 60;
  LocalUserDataManager::MapAchievementsInTreskUserStatistics(user, progress);
  // Half of `WinEasy100` means 50 wins. The mapping only raises a total: 60 stays as it is, while
  // the 10 set below becomes 50.
  EXPECT_EQ(user.Statistics().Total.WinEasy, 60);
  // The share of 0.35 comes out as a whole number of points, with the rest cut off.
  EXPECT_EQ(user.Statistics().Total.MaxNapolaPoints, 3);
  user.Statistics().Total.WinEasy = 10;
  LocalUserDataManager::MapAchievementsInTreskUserStatistics(user, progress);
  EXPECT_EQ(user.Statistics().Total.WinEasy, 50);
  EXPECT_EQ(user.Statistics().Total.ConnectSocial, 0);
}

TEST_P(OlderEdition, LeaderboardScoresReadWhatTheyCan) {
  LocalUserDataManager local;
  // With no scores stored, the result has no single player entry, and reading it does not fail.
  EXPECT_FALSE(local.AWSScores().singlePlayer);
  BetterPrefs::SetString("DscoresNew", R"({"s": [
      {"lea": "Single Player Production", "all": "x", "wee": "7", "dat": "31/02/2020"},
      {"lea": "Multiplayer Production", "all": "12", "day": "3", "wee": "4", "dat": "05/06/2021"},
      {"lea": "Fortunato Production", "all": "1"},
      null,
      {"lea": "Other", "all": "1", "dat": "05/06/2021"}]})");
  const cloud::TemporaryScoreData scores = local.AWSScores();
  ASSERT_TRUE(scores.singlePlayer && scores.multiplayer);
  // Each broken field has its own fallback: "all" is not a number and gives 0, "day" is missing
  // and gives -1, and the good "wee" is kept.
  EXPECT_EQ(scores.singlePlayer->scoreAll, 0);
  EXPECT_EQ(scores.singlePlayer->scoreDay, -1);
  EXPECT_EQ(scores.singlePlayer->scoreWeek, 7);
  // 31 February does not exist, so the date falls back to last year and the row is still kept.
  EXPECT_EQ(scores.singlePlayer->lastSent.Year(), DateTime::Now().Year() - 1);
  // A row in good order comes back out with the same fields and the same texts.
  EXPECT_EQ(scores.multiplayer->ToJSON().ToString(),
            R"({"all":"12","day":"3","wee":"4","dat":"05/06/2021"})");
  // This row has no date at all, and so it is dropped. The null row and the unknown leaderboard
  // are passed over without an error.
  EXPECT_FALSE(scores.fortunato);
  EXPECT_EQ(scores.Dict().Keys(),
            (List<std::string>{"Single Player Production", "Multiplayer Production"}));

  BetterPrefs::SetString("DscoresNew", "{not json");
  // A bad field is tolerated, but text that is not JSON throws, so a caller has to be ready for an
  // `Error`.
  EXPECT_THROW(local.AWSScores(), Error);
}

}  // namespace
}  // namespace tresk::accounts
