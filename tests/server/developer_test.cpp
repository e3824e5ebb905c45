/*
 * Checks the developer calls, which change balances and user data, and that they are refused to
 * ordinary players. The fixture signs in two users, names one of them in the developer
 * configuration and restarts the server, so every test starts from the same pair. Refusals are
 * read as HTTP statuses, and the tests then read the stored values again to see that nothing
 * moved. The last test takes the name off the list and follows the flag through the next open.
 */
#include "server/core/call.h"
#include "server/players/player.h"
#include "support/server/server_test.h"

namespace tresk::server {
namespace {

class DeveloperCalls : public ServerTest {
 protected:
  /// Anna, named on the developer list; Bruno, an ordinary player.
  void SignInBoth() {
    // The list names users by id, so both must exist before it can be written. The restart then
    // loads it, and the second sign-in gives sessions on the restarted server.
    anna = SignIn("anna");
    bruno = SignIn("bruno");
    server.Stop();
    server.WriteConfig("developers.json", R"({"type": "developers", "serverOnly": true,
        "content": {"userIds": [")" + anna->Id() +
                                              R"("],
                    "testChanges": [{"type": "Coins", "value": 1000}]}})");
    server.Start();
    anna = SignIn("anna");
    bruno = SignIn("bruno");
    // The flag is brought in line with the list when the app opens, so the tests read it after
    // this call.
    Rpc(anna, "OpenApp", "{}");
    Rpc(bruno, "OpenApp", "{}");
  }
  // Returns the status instead of the answer, so a refusal is a value to compare.
  int Status(const Ref<TestUser>& user, const std::string& id, const std::string& payload) {
    return StatusOf(user->client->RpcAsync(user->session, id, payload));
  }

  Ref<TestUser> anna;
  Ref<TestUser> bruno;
};
TRESK_OVER_BOTH_TRANSPORTS(DeveloperCalls);

TEST_P(DeveloperCalls, ADeveloperChangesBalancesLevelsAndUserData) {
  SignInBoth();
  EXPECT_EQ(Data(anna, "isDeveloper"), "true");
  EXPECT_EQ(Data(bruno, "isDeveloper"), "false");

  // Balances are compared with what was there before, so the tests do not depend on what a new
  // player starts with.
  const int64_t coins = Balance(anna, "coins");
  Rpc(anna, "Developer_AddCurrency", R"({"id": "currency.coins", "amount": 1000000})");
  EXPECT_EQ(Balance(anna, "coins"), coins + 1000000);

  // The three changes cover a boolean, a number and a string, and each is read back as text.
  Rpc(anna, "Developer_ChangeUserData", R"({"id": "adsDisabled", "amount": true})");
  EXPECT_EQ(Data(anna, "adsDisabled"), "true");
  Rpc(anna, "Developer_ChangeUserData", R"({"id": "league", "amount": 3})");
  EXPECT_EQ(Data(anna, "league"), "3");
  Rpc(anna, "Developer_ChangeUserData", R"({"id": "audiencesIds", "amount": "a,b"})");
  EXPECT_EQ(Data(anna, "audiencesIds"), "a,b");

  const int64_t level = Balance(anna, "level");
  Rpc(anna, "Developer_AddCurrency", R"({"id": "currency.level", "amount": 2})");
  EXPECT_EQ(Balance(anna, "level"), level + 2);

  const int64_t before = Balance(anna, "coins");
  // Applies the testChanges of the configuration written at sign-in, which here are 1000 coins.
  Rpc(anna, "TestUserChanges");
  EXPECT_EQ(Balance(anna, "coins"), before + 1000);
  Rpc(anna, "AddTombolaCards");
  for (const char* card : {"tombola.freeCard", "tombola.tokenCard", "tombola.paidCard"})
    EXPECT_EQ(Balance(anna, card), 5) << card;
  // anna has no club here, so the call gets past the developer check, which would answer 403, and
  // ends in a conflict.
  EXPECT_EQ(Status(anna, "Developer_ForceChangeClubRank", R"({"id": "teamDivision", "amount": 2})"),
            409);
}

TEST_P(DeveloperCalls, RefusesEveryCheatToAnOrdinaryPlayerAndBadValuesToADeveloper) {
  SignInBoth();
  const int64_t coins = Balance(bruno, "coins");
  // These payloads are well formed, so the 403 comes from who is calling. The second would make
  // bruno a developer if it went through.
  const struct {
    std::string id;
    std::string payload;
  } cheats[] = {
      {"Developer_AddCurrency", R"({"id": "currency.coins", "amount": 1000000})"},
      {"Developer_ChangeUserData", R"({"id": "isDeveloper", "amount": "true"})"},
      {"Developer_ChangeUserData", R"({"id": "adsDisabled", "amount": true})"},
      {"Developer_ForceChangeClubRank", R"({"id": "teamDivision", "amount": 1})"},
      {"TestUserChanges", "{}"},
      {"AddTombolaCards", "{}"},
  };
  for (const auto& cheat : cheats)
    EXPECT_EQ(Status(bruno, cheat.id, cheat.payload), 403) << cheat.id;
  EXPECT_EQ(Balance(bruno, "coins"), coins);
  EXPECT_EQ(Data(bruno, "isDeveloper"), "false");
  EXPECT_EQ(Data(bruno, "adsDisabled"), "false");

  // Nor may a developer write the flag, spend below zero or pass what is not a key or a value.
  EXPECT_EQ(Status(anna, "Developer_ChangeUserData", R"({"id": "isDeveloper", "amount": false})"),
            403);
  // A negative amount larger than the balance is a conflict, 409; the others are malformed or out
  // of range, 400. 5000000000, for one, does not fit in 32 bits.
  const struct {
    std::string id;
    std::string payload;
    int status;
  } bad[] = {
      {"Developer_AddCurrency", R"({"id": "currency.coins", "amount": -999999999})", 409},
      {"Developer_AddCurrency", R"({"id": "currency.coins", "amount": 5000000000})", 400},
      {"Developer_AddCurrency", R"({"id": "currency.coins", "amount": "5"})", 400},
      {"Developer_AddCurrency", R"({"id": "currency.xp", "amount": 5})", 400},
      {"Developer_AddCurrency", R"({"id": "currency.level", "amount": 100000})", 400},
      {"Developer_ChangeUserData", R"({"id": "bad key'", "amount": 1})", 400},
      {"Developer_ChangeUserData", R"({"id": "x", "amount": [1]})", 400},
  };
  for (const auto& call : bad)
    EXPECT_EQ(Status(anna, call.id, call.payload), call.status) << call.payload;
  // The refused write of false, and the bad calls after it, left the flag as it was.
  EXPECT_EQ(Data(anna, "isDeveloper"), "true");
}

TEST_P(DeveloperCalls, AStruckOffDeveloperLosesTheFlagAtTheNextOpen) {
  SignInBoth();
  server.Stop();
  server.WriteConfig("developers.json",
                     R"({"type": "developers", "serverOnly": true, "content": {"userIds": []}})");
  server.Start();
  // The flag is stored with the player, so it is the open under the emptied list that must clear
  // it.
  anna = SignIn("anna");
  Rpc(anna, "OpenApp", "{}");
  EXPECT_EQ(Data(anna, "isDeveloper"), "false");
  EXPECT_EQ(Status(anna, "TestUserChanges", "{}"), 403);
}

}  // namespace
}  // namespace tresk::server
