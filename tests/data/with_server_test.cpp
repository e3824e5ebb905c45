/*
 * Runs the client's data services against a test server with two added RPCs: one pushes the whole
 * player and returns the record, the other changes rewards, statistics, experience, items and
 * coins in a single call. SetUp starts the game and signs in, and the player tests then call Open,
 * which makes the returned record the current user. The tests follow pushes and answers, a refused
 * call, forced refreshes, and configuration that is downloaded, cached on disk and replaced after
 * a server restart.
 */
#include <gmock/gmock.h>

#include "data/config/config_service.h"
#include "data/config/records/match_configs.h"
#include "data/config/records/store_configs.h"
#include "data/currency/inventory_delta.h"
#include "data/install.h"
#include "data/services/inventory.h"
#include "data/startup_module.h"
#include "data/tables/tables_service.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "platform/base/text.h"
#include "platform/engine/services/profile.h"
#include "server/core/server_builder.h"
#include "server/players/player.h"
#include "support/game/backend_test.h"

namespace tresk::data {
namespace {

using server::Call;
using server::Player;
using testing::ElementsAre;

class DataWithServer : public BackendTest {
 protected:
  DataWithServer() {
    server.install = [](server::ServerBuilder& builder) {
      builder.Rpc("Test_Open", [](Call& call) {
        // The pushes go out ahead of the answer, so the services are filled by the time Open
        // returns.
        Player(call).PushAll();
        return Player(call).Record();
      });
      builder.Rpc("Test_Play", [](Call& call, const Json& request) {
        Player player(call);
        player.AddReward("played");
        player.AddStatistic("gPlayed");
        player.AddExperience(request["xp"].IntOr(0));
        player.AddItem("items.hat");
        // Coins are added before the cost is taken, so a new player with 1000 can pay up to 1050.
        player.Add("coins", 50);
        player.Add("currency.coins", -request["cost"].IntOr(0));
        return player.Transaction();
      });
    };
    // Without the startup tag the chest is not fetched at the start but when it is asked for.
    server.WriteConfig("chest.json", R"({"type":"dailyChest","content":{"cooldown":4}})");
  }

  void SetUp() override {
    BackendTest::SetUp();
    StartGame({Install});
    SignInGame();
  }

  Ref<TreskUser> Open() {
    const auto user = FromJson<Ref<TreskUser>>(Await(Client()->RpcAsync("Test_Open")).Payload);
    SetCurrentUserSource({kNoOwner, [user] { return user; }});
    return user;
  }
  Task<net::ApiRpc> Play(const std::string& request) {
    return Client()->RpcAsync("Test_Play", request);
  }
  static void FailDownloads(int times = net::Fault::kAlways) {
    net::Network::Get().faults.Add({.target = "readConfigObjects", .times = times, .status = 500});
  }
};
TRESK_OVER_BOTH_TRANSPORTS(DataWithServer);

TEST_P(DataWithServer, ANewPlayerHasEverythingThatTheGameReads) {
  const auto reported = [](const StartupModule& module) {
    return module.initialized().IsCompleted();
  };
  const auto modules = List<StartupModule>(Registry<StartupModule>::All());
  // Checked before Open as well, so that the later check shows the modules completing through it.
  EXPECT_FALSE(modules.Any(reported));
  const auto me = Open();
  EXPECT_TRUE(modules.All(reported));

  EXPECT_EQ(std::tuple(me->Coins(), me->Tokens(), me->Level(), me->Experience()),
            std::tuple(1000, 30, 1, 0));
  EXPECT_EQ(me->ExperienceRange(), (IntRange{0, 100}));
  EXPECT_THAT(TreskUser::FormatUserName(me->name), testing::MatchesRegex("Player [0-9]{4}"));
  EXPECT_EQ(me->JoinDate().ToUniversalTime().Date(), DateTime::UtcNow().Date());
  EXPECT_FALSE(me->IsCurrenciesUser || me->IsDeveloper() || me->AdsDisabled() ||
               me->LastChestReduced());
  EXPECT_EQ(me->MoneySpent() + me->OpenCount() + me->ClusterId() + me->Badges() + me->FlowStep() +
                me->FlowSeasonPassStep() + me->TreskAnimation() + me->StartMatches() +
                me->EndMatches() + me->League().CurrentLeague(),
            0);
  EXPECT_EQ(me->Country() + me->JoinVersion() + me->LastOpenVersion() + me->QFID() + me->Language(),
            "en");
}

TEST_P(DataWithServer, AChangeIsPushedOnceAndInOrderBeforeItsAnswer) {
  const auto me = Open();
  List<int> codes;
  // Subscribed after Open, so the pushes of Open are not in the list.
  Client()->Socket()->ReceivedNotification.Subscribe(
      this, [&](const net::ApiNotification& push) { codes.Add(push.Code); });
  InventoryUpdate update;
  Services::Get<IKorvexInventory>()->InventoryUpdated.Subscribe(
      this, [&](const InventoryUpdate& each) { update = each; });
  me->Statistics().Total.CommentInStore = 1;

  const auto answer = Await(Play(R"({"cost":200,"xp":250})"));
  EXPECT_THAT(codes, ElementsAre(1001, 1002, 1003, 20000));
  // 1000 + 50 - 200 = 850: both coin changes arrive in one update.
  EXPECT_EQ(std::pair(update.oldCurrencies.At("coins"), update.currencies.At("coins")),
            std::pair(1000L, 850L));
  EXPECT_EQ(me->Level(), 3);
  // 250 experience is exactly where level 3 begins, so the lower bound belongs to the level.
  EXPECT_EQ(me->ExperienceRange(), (IntRange{250, 450}));
  EXPECT_EQ(me->GetItemCount("hat") + me->HasReward("played"), 2);
  EXPECT_EQ(me->Statistics().Daily.GamePlayed(), 1);
  // Set by the client before the call, it survives the pushed statistics.
  EXPECT_EQ(me->Statistics().Total.CommentInStore, 1);

  const UserTransactionKorvex transaction(FromJson<InventoryDelta>(answer.Payload));
  EXPECT_EQ(std::tuple(transaction.Coins(), transaction.Xp(), transaction.GetByItemId("hat")),
            std::tuple(-150, 250, 1));
}

TEST_P(DataWithServer, OverspendingUndoesTheWholeCall) {
  // 1051 is one more than 1000 + 50. The reward and experience given earlier in the same call are
  // undone as well.
  EXPECT_EQ(StatusOf(Play(R"({"cost":1051,"xp":500})")), 409);
  // A refusal that the caller reads is a warning.
  EXPECT_TRUE(Logged(LogSeverity::Warning).Any([](const std::string& line) {
    return line.find("was refused: Not enough coins") != std::string::npos;
  }));
  const auto me = Open();
  EXPECT_EQ(std::tuple(me->Coins(), me->Level(), me->HasReward("played")), std::tuple(1000, 1, 0));
}

TEST_P(DataWithServer, ForceInitCatchesUpOnWhatWasMissed) {
  server.Run(Client()->CurrentSession()->UserId,
             [](Call& call) { Player(call).AddExperience(11'000); });
  const auto me = Open();
  EXPECT_EQ(std::pair(me->Level(), me->ExperienceRange()), std::pair(14, IntRange{10'850, 12'850}));

  // Spoils the client's copies on purpose, so the values after the two refreshes have to come from
  // the server.
  Services::Get<IKorvexInventory>().Cast<PushedState>()->Receive(Json::Object());
  me->Statistics().Daily.SetGameWon(3);
  Await(Client()->RpcAsync("Inventory_ForceInit"));
  Await(Client()->RpcAsync("Userdata_ForceInit"));
  EXPECT_EQ(me->Coins(), 1000);
  EXPECT_EQ(me->Statistics().Daily.GameWon(), 0);
}

TEST_P(DataWithServer, StartupObjectsAreReadyAndTheRestComeOnDemand) {
  const auto config = RemoteConfig();
  Await(config->Initialize());
  EXPECT_EQ(config->SyncGameTimeoutsConfig()->ConfigId, "gameTimeouts.default");
  EXPECT_TRUE(Services::Get<ITreskKorvexTablesService>()->GetFromId(0, "Table_0"));
  EXPECT_FALSE(config->Sync<KorvexDailyChestConfig>());
  EXPECT_THROW(Await(config->DailyChestConfig("other")), ConfigNotFoundException);

  // One failure is arranged, so a second download would have succeeded; both callers failing shows
  // that they wait for the same one. The failure is not kept, and the next call fetches the
  // object.
  FailDownloads(1);
  const auto first = config->DailyChestConfig();
  const auto second = config->DailyChestConfig("dailyChest.default");
  EXPECT_EQ(StatusOf(first), 500);
  EXPECT_EQ(StatusOf(second), 500) << "the two share one download";
  EXPECT_TRUE(TakeError("Generic Error") && TakeError("Arranged failure"));
  EXPECT_EQ(Await(config->DailyChestConfig())->cooldown, 4);

  const auto secret =
      Await(Client()->RpcAsync("readConfigObjects", R"({"ids":["newPlayer.default"]})"));
  EXPECT_EQ(Json::Parse(secret.Payload)["objects"].Count(), 0);
}

TEST_P(DataWithServer, ASecondStartDownloadsOnlyWhatTheCacheLacks) {
  Await(RemoteConfig()->Initialize());
  FailDownloads();
  const auto restarted = MakeRef<ConfigService>();
  // Found before Initialize and with downloads failing, so it comes from the cache file.
  EXPECT_TRUE(restarted->SyncGameTimeoutsConfig());
  Await(restarted->Initialize());
  net::Network::Get().faults.Clear();

  const auto path = Profile::Path(ConfigService::kCacheFileName);
  const auto whole = ReadFile(path);
  // Half a file, a changed number in otherwise equal text and no JSON at all are each rejected as
  // a whole. The second case shows that the content is checked and not just parsed. Initialize
  // then downloads again and writes back the same bytes.
  for (const auto& damaged :
       {whole.substr(0, whole.size() / 2), Replace(whole, ":20,", ":21,"), std::string("x")}) {
    WriteFile(path, damaged);
    const auto service = MakeRef<ConfigService>();
    EXPECT_FALSE(service->SyncGameTimeoutsConfig());
    Await(service->Initialize());
    EXPECT_EQ(ReadFile(path), whole);
  }
}

TEST_P(DataWithServer, ARestartedServerBringsItsNewConfiguration) {
  const auto config = RemoteConfig();
  Await(config->DailyChestConfig());
  server.Stop();
  server.WriteConfig("chest.json", R"({"type":"dailyChest","serverOnly":true,"content":{}})");
  server.WriteConfig(
      "timeouts.json",
      R"({"type":"gameTimeouts","tags":["startup"],"content":{"splashTimeout":12}})");
  server.Start();
  // The client picks up the new configuration without being asked, so the test steps until it
  // shows.
  ASSERT_TRUE(StepUntil([&] { return config->SyncGameTimeoutsConfig()->splashTimeout == 12; }, 30));
  // The chest is now for the server only, so the copy downloaded earlier is dropped.
  EXPECT_FALSE(config->Sync<KorvexDailyChestConfig>());

  // The static value keeps 30 until Initialize runs, even though the record already says 12.
  EXPECT_EQ(SerializationGameTimeoutsConfig::SplashTimeout(), 30);
  Await(config->Initialize());
  EXPECT_EQ(SerializationGameTimeoutsConfig::SplashTimeout(), 12);
}

}  // namespace
}  // namespace tresk::data
