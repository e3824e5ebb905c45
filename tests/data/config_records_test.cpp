/*
 * Tests the configuration records from two sides: the shipped server files are compared with the
 * records that read them, and single records are filled from inline JSON to check the answers they
 * compute. Inline JSON goes into the offline data first and comes back through Sync, so it takes
 * the same lookup as other callers of Sync.
 */
#include <gmock/gmock.h>

#include "data/config/records/analytics_config.h"
#include "data/config/records/app_configs.h"
#include "data/config/records/bot_configs.h"
#include "data/config/records/league_config.h"
#include "data/config/records/locked_feature_config.h"
#include "data/config/records/match_configs.h"
#include "data/config/records/minigame_configs.h"
#include "data/config/records/social_configs.h"
#include "data/config/records/tombola_config.h"
#include "data/tables/table_record.h"
#include "platform/base/files.h"
#include "server/core/config_store.h"
#include "support/game/offline_data.h"
#include "support/runtime_test.h"

namespace tresk::data {
namespace {

using testing::ElementsAre;

class ConfigRecords : public RuntimeTest {
 protected:
  // Null when the JSON does not fit the record; the error is then logged under the object's id.
  template <class T>
  Ref<T> Read(std::string_view json) {
    data.SetConfig<T>(json);
    return RemoteConfig()->Sync<T>();
  }

  /// Callers use these unchecked, and a misspelt key would be ignored in silence.
  template <class... Records>
  void ExpectShippedForStartup() {
    const server::ConfigStore shipped({JoinPath(ExecutableDirectory(), "../assets/server/config")});
    for (const auto& kind : {ConfigClass::Of<Records>()...}) {
      const auto objects =
          shipped.Published().Where([&](auto* each) { return each->type == kind.configType; });
      // Without this a type with no published object would pass, as the loop below would have
      // nothing to check.
      EXPECT_FALSE(objects.IsEmpty()) << kind.configType;
      // A default record written to JSON lists the keys that it knows, against which the keys of
      // each file are held.
      const auto known = ToJsonValue(*kind.make());
      for (const auto* object : objects) {
        EXPECT_TRUE(object->tags.Contains("startup")) << object->file;
        for (const auto& key : object->content.Members().Keys()) {
          EXPECT_TRUE(known.Contains(key)) << object->file << ": " << key;
        }
        // Nothing is compared here: the read itself is the check that the values fit their fields.
        FromJsonValueInto(object->content, *kind.make(), JsonMode::Fields);
      }
    }
  }

  OfflineData data;
};

TEST_F(ConfigRecords, TheShippedFilesFitTheirRecords) {
  ExpectShippedForStartup<SerializationGameTimeoutsConfig, MatchesConfig,
                          MatchmakingAnimationConfigData, KorvexTreskMatchmakingConfig,
                          SerializationPrizeTimeoutsConfig, SerializationBotMatchmakingConfig,
                          SerializationBotDifficultiesConfig, BotPopupCaptchaConfig,
                          SelectableStoreConfig, RemoteLogConfigData, TreskLayoutConfig,
                          LinksConfig, SerializationLoginSocialConfig, SerializationRatePopupConfig,
                          AnalyticsConfig, KorvexFriendsConfig, SerializationTableConfig>();
}

TEST_F(ConfigRecords, AnObjectThatDoesNotFitIsReportedAndAbsent) {
  EXPECT_FALSE(Read<MatchesConfig>(R"({"multiToOfflineRoomEnabled":[]})"));
  EXPECT_TRUE(TakeError("matches.default"));
}

TEST_F(ConfigRecords, FeaturesLockByLevelOrMatchesButNotForVeterans) {
  // This feature counts games played against its level of 10, the other one compares the player's
  // own level: 9 games keep it locked, 10 open it.
  const auto byMatches =
      Read<KorvexLockedFeatureConfig>(R"({"featureId":"matchNum_x","version":"2.5.0","level":10})");
  const auto byLevel = Read<KorvexLockedFeatureConfig>(R"({"featureId":"x","level":2})");
  data.user->Statistics().Total.SetGamePlayed(9);
  // Joining before version 2.5.0 lifts the lock despite too few games; 2.5 counts as equal to
  // 2.5.0 and so stays locked.
  data.SetUserdata("joinVersion", "2.4.9");
  EXPECT_FALSE(byMatches->IsLocked(*data.user));
  data.SetUserdata("joinVersion", "2.5");
  EXPECT_TRUE(byMatches->IsLocked(*data.user));
  EXPECT_TRUE(byLevel->IsLocked(*data.user));
  data.user->Statistics().Total.SetGamePlayed(10);
  data.SetBalance("level", 2);
  EXPECT_FALSE(byMatches->IsLocked(*data.user) || byLevel->IsLocked(*data.user));
}

TEST_F(ConfigRecords, TombolaPrizesGrowWithTheLeague) {
  const auto tombola = Read<KorvexTombolaConfig>(R"({
    "prizes":[{"cardType":"free","prizes":[{"name":"row","currencies":[
      {"type":"currency.coins","value":100},{"type":"Tokens","value":1}]}]}],
    "prizeMultipliers":[{"type":"Coins","multipliers":[{"league":-1,"data":1},{"league":3,"data":2}]}]})");
  const auto values = [&](std::string_view prize, int league) {
    return tombola->GetPrizesForLeague("free", prize, league).Select(&Currency::value);
  };
  // League 3 has a factor of 2 for coins, 100 * 2 = 200, and there is none for tokens. League 5
  // has no entry and takes the one for -1, so 100 stays. An unknown prize name gives an empty
  // list.
  EXPECT_THAT(values("row", 3), ElementsAre(200, 1));
  EXPECT_THAT(values("row", 5), ElementsAre(100, 1));
  EXPECT_THAT(values("full", 3), ElementsAre());
}

TEST_F(ConfigRecords, SmallLookups) {
  const auto now = DateTime::UtcNow();
  const auto chest = Read<KorvexTeamChestV2Config>(
      R"({"teamChestNotificationTimeSpans":[{"h":24},{"h":1},{"m":10}]})");
  // With three hours left 24h no longer fits, and 1h is taken before 10m; with five minutes left
  // none fits and the result is null.
  EXPECT_EQ(chest->GetNearestNotificationTime(now, now.AddHours(3))->h, 1);
  EXPECT_FALSE(chest->GetNearestNotificationTime(now, now.AddMinutes(5)));

  EXPECT_THAT(Read<KorvexTicketConfig>(R"({"letters":{"game":["currency.letters.A","B"]}})")
                  ->letters.Game(),
              ElementsAre("A", "B"));

  auto blocks = FriendsDeactivatedBlocks{.startingDate = "2001-01-01", .general = true};
  EXPECT_TRUE(blocks.MatchTresk() && !blocks.TreskoneChoice());
  blocks.startingDate = now.AddMinutes(1).ToString("O");
  EXPECT_FALSE(blocks.MatchTresk());

  const auto analytics = Read<AnalyticsConfig>(R"({"transactionCtx_Mode_Default":"userTransaction",
    "eventsConfig":[{"eventId":"a","status":"disabled"},{"eventId":"a","status":"DISABLED"},
                    {"eventId":"b","status":"DISABLED","transactionCtx_Mode":"treskTransactionInfo"}]})");
  // The first entry for an id decides and the status is matched by case, so "disabled" leaves a
  // active despite the second entry; c is not listed and counts as active.
  EXPECT_TRUE(analytics->IsEventActive("a") && analytics->IsEventActive("c"));
  EXPECT_FALSE(analytics->IsEventActive("b") || analytics->IsTransactionMode_UserTransaction("b"));
  EXPECT_TRUE(analytics->IsTransactionMode_UserTransaction("a"));
  EXPECT_EQ(analytics->GetFirstValidAudience({"de54635c", "65d018c8"})->name, "Minnows");
}

TEST_F(ConfigRecords, LeaguesAreWalkedByRank) {
  const List<LeagueConfig> leagues = {
      {.league = 30, .category = "gold", .rank = 3, .visible = true},
      {.league = 10, .category = "wood", .rank = 1, .visible = true},
      {.league = 20, .category = "wood", .rank = 2}};
  const LeagueConfigWrapper ladder(leagues);
  // By rank the order is 10, 20, 30. A negative index counts from the end and what lies outside is
  // clamped: -1 gives 30, 5 gives 30, -9 gives 10.
  EXPECT_THAT(
      List<int>({-1, 5, -9, 1}).Select([&](int at) { return ladder.GetByIndex(at, "", true); }),
      ElementsAre(30, 30, 10, 20));
  EXPECT_EQ(ladder.FindIndex(20, "", false), -1);
  EXPECT_EQ(ladder.GetByOffset(10, 1, true, true), 10);
  // Steps go over the visible leagues here: one step from 10 reaches 30, past the hidden 20. The
  // hidden 20 has index -1, so one step from it lands on 10.
  EXPECT_EQ(ladder.GetByOffset(10, 1, false, false), 30);
  EXPECT_EQ(ladder.GetByOffset(20, 1, false, false), 10);
  EXPECT_EQ(ladder.GetByOffset(99, 1, false, true), 99);
  EXPECT_THROW(ladder.GetByIndex(0, "glass", true), ArgumentOutOfRangeError);
  EXPECT_THROW(LeagueConfigWrapper(leagues.Concat(leagues)), ArgumentError);
}

}  // namespace
}  // namespace tresk::data
