#include <gmock/gmock.h>
#include <sqlite3.h>

#include <set>

#include "platform/base/clock.h"
#include "platform/base/encoding.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/net/network.h"
#include "platform/net/session.h"
#include "rules/game.h"
#include "rules/wire/tresk_serializer.h"
#include "server/online_peers.h"
#include "server/players/player.h"
#include "support/journey/server_process.h"
#include "support/server/sqlite_faults.h"

// Clients that do what the game never does, each refused.
namespace tresk {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class HostileClient : public Multiplayer {
 public:
  HostileClient() {
    server.WriteConfig("legal.json", R"({"type": "legalDocuments", "serverOnly": true,
        "content": {"maxConsents": 10, "privacyPolicy": {"version": "1"},
                    "termsConditions": {"version": "1"}}})");
    server.WriteConfig("legacy.json", R"({"type": "legacyBackend", "serverOnly": true,
        "content": {"apiKey": "local-legacy",
                    "transfer": {"allUnits": [{"name": "profile", "priority": 1}]},
                    "players": [{"id": "gs-dana",
                                 "authentications": [{"authType": "Device", "socialId": "dana"}]}]}})");
    server.WriteConfig("duel.json", R"({"type": "table", "name": "Duel", "content": {
        "_id": "Duel", "material": "Baize", "playMode": "Multiplayer", "players": 2, "points": 0,
        "bet": {"type": "Coins", "value": 100}, "betWinMulti": 2}})");
    server.WriteConfig("doubled.json", R"({"type": "table", "name": "Doubled", "content": {
        "_id": "Doubled", "material": "Baize", "playMode": "Multiplayer",
        "bet": {"type": "Coins", "value": 125}, "betWinMulti": 2,
        "videoMultipliers": [{"type": "Coins", "value": 2}]}})");
    // A piggy that no purchasable breaks, so that it opens for free.
    server.WriteConfig("free_piggy.json", R"({"type": "piggy", "name": "free", "content": {
        "id": "free", "periodDays": 14, "segmentedData": [
          {"id": "currency.coins", "initialAmount": [2000], "maxAmount": [30000],
           "maxPerMatch": [1000], "multipliers": [0.05]},
          {"id": "currency.tokens", "initialAmount": [5], "maxAmount": [60],
           "maxPerMatch": [5], "multipliers": [0.05]}]}})");
  }

  std::string Data(const Ref<Peer>& peer, std::string_view key) {
    std::string value;
    server.Run(peer->user->Id(),
               [&](server::Call& call) { value = server::Player(call).Data(key); });
    return value;
  }

  int64_t Coins(const Ref<Peer>& peer) {
    int64_t balance = 0;
    server.Run(peer->user->Id(),
               [&](server::Call& call) { balance = server::Player(call).Balance("coins"); });
    return balance;
  }
  void SetCoins(const Ref<Peer>& peer, int64_t coins) {
    server.Run(peer->user->Id(), [&](server::Call& call) {
      server::Player player(call);
      player.Add("coins", coins - player.Balance("coins"));
    });
  }

  /// Starts `peer`'s purchase of one `purchasable`: its transaction, empty where it is refused.
  std::string StartPurchase(const Ref<Peer>& peer, const std::string& purchasable) {
    return Call(peer, "Purchasing_StartPurchase",
                Json::Object({{"purchasableId", purchasable},
                              {"platform", "android"},
                              {"amount", 1},
                              {"containerId", ""}}))["transactionId"]
        .StringOr("");
  }
  /// Asks for the completion of `peer`'s purchase, as the game does once it is paid.
  Json CompletePurchase(const Ref<Peer>& peer, const std::string& transaction) {
    return Call(peer, "Purchasing_CompletePurchase",
                Json::Object({{"transactionId", transaction}, {"platform", "android"}}));
  }

  struct Duel {
    std::string request;  ///< Starts the match, and ends it.
    Json label;           ///< The match's, with its seed and its order of players.
  };
  /// Seats anna and bruno at the Duel, each with 1,000 coins, and starts it for both.
  Duel StartADuel(const Json& claim = Json::Object({{"result", 1}, {"teamId", 0}})) {
    SeatAnnaAndBruno();
    const auto request =
        Json::Object(
            {{"matchConfigKey", "Duel"}, {"matchId", anna->match.Id}, {"matchResult", claim}})
            .ToString();
    for (const auto& peer : {anna, bruno}) {
      SetCoins(peer, 1000);
      EXPECT_EQ(Rpc(peer->user, "StartMatch", request)["Confirm"], true);
    }
    return {request, Json::Parse(anna->match.Label)};
  }

  /// A duel whose ends both claim the win 11 to 0, played through its hand; the result as the
  /// rules have it.
  std::pair<Duel, rules::MatchResult> PlayADuelBothClaimToHaveWon() {
    auto duel = StartADuel(
        Json::Object({{"result", 1}, {"teamId", 0}, {"matchScore", Json::Array({11, 0})}}));
    const auto result = PlayTheHand(duel);
    return {std::move(duel), result};
  }

  /// Plays the duel's hand through the relay, each seat's moves sent by its own player, and gives
  /// the result as the rules have it.
  rules::MatchResult PlayTheHand(const Duel& duel) {
    const Json& label = duel.label;
    const auto match = MakeRef<rules::MatchState>(rules::GameMode{}, 2, 0);
    const auto game = rules::Game::CreateGame(rules::GameInitializer(match, label["seed"].AsInt()));
    game->Process(rules::StartGame());
    int id = 0;
    while (!game->GameState.FinishedGame) {
      const int seat = game->GameState.CurrentPlayer->Id;
      const int card = game->GameState.CurrentHand().First();
      const auto takes = game->GetPossibilities(card);
      const rules::PlayCard move{seat, card, takes.empty() ? rules::CardList() : takes.front()};
      game->Process(move);
      ++id;
      const auto bytes = ToBase64(rules::TreskSerializer::Serialize(rules::GameAction(move)));
      const auto& player = label["playerOrder"][seat].AsString() == anna->user->Id() ? anna : bruno;
      player->Send(8, Json::Array({"", id, nullptr, bytes, Format("guid-{0}", id)}).ToString());
      Pass(0);
    }
    return match->matchResult;
  }

  /// Each ends the duel (once more), and holds what its hand gave: the winner takes 100 coins of
  /// the loser's, and a draw moves none.
  void ExpectPaid(const Duel& duel, rules::MatchResult result) {
    for (const auto& peer : {anna, bruno}) {
      SCOPED_TRACE(peer->user->Id());
      Rpc(peer->user, "EndMatch", duel.request);
      const int team = duel.label["playerOrder"].Items().IndexOf(Json(peer->user->Id())) % 2;
      const bool won = result == (team == 0 ? rules::MatchResult::Won0 : rules::MatchResult::Won1);
      EXPECT_EQ(Coins(peer), result == rules::MatchResult::Draw ? 1000 : won ? 1100 : 900);
    }
  }

  /// The first move of Anna's online match, from the deal that both devices draw from its label,
  /// and the player whose it is.
  struct FirstMove {
    Ref<Peer> starter;
    rules::PlayCard card;
  };
  FirstMove FirstMoveOfAnnasMatch() {
    const Json label = Json::Parse(anna->match.Label);
    const auto deal = MakeRef<rules::MatchState>(rules::GameMode{}, 2, 11);
    const auto game = rules::Game::CreateGame(rules::GameInitializer(deal, label["seed"].AsInt()));
    game->Process(rules::StartGame());
    const int seat = game->GameState.CurrentPlayer->Id;
    return {.starter = label["playerOrder"][seat].AsString() == anna->user->Id() ? anna : bruno,
            .card = {seat, game->GameState.CurrentHand().First(), {}}};
  }
  /// Its starter plays it over the relay.
  void Play(const FirstMove& first) {
    first.starter->Send(
        8, Json::Array({"", 1, nullptr,
                        ToBase64(rules::TreskSerializer::Serialize(rules::GameAction(first.card))),
                        "guid-1"})
               .ToString());
    Pass(0);
  }
  /// "StartMatch" or "EndMatch" of Anna's match at "Table_0", won with that score.
  std::string WonAtTable0(const Json& score) const {
    return Json::Object({{"matchConfigKey", "Table_0"},
                         {"matchId", anna->match.Id},
                         {"matchResult",
                          Json::Object({{"result", 1}, {"teamId", 0}, {"matchScore", score}})}})
        .ToString();
  }

  /// How many notifications the server keeps for the player to read later.
  int64_t NotificationsKept(const Ref<Peer>& peer) {
    int64_t kept = 0;
    server.Run({}, [&](server::Call& call) {
      kept =
          call.Db()
              .QueryValue("SELECT COUNT(*) FROM notifications WHERE user_id = ?", peer->user->Id())
              .Int();
    });
    return kept;
  }

  void GiveTokens(const Ref<Peer>& peer, int64_t tokens) {
    server.Run(peer->user->Id(),
               [&](server::Call& call) { server::Player(call).Add("tokens", tokens); });
  }
  using Multiplayer::Call;

  int Post(const std::string& url, const std::string& body, HttpHeaders headers = {}) {
    const auto response =
        Await(net::SendHttp({.method = "POST", .url = url, .headers = headers, .body = body}));
    return response.status;
  }
  int Put(const std::string& url, const std::string& body, HttpHeaders headers) {
    return Await(net::SendHttp({.method = "PUT", .url = url, .headers = headers, .body = body}))
        .status;
  }
};
TRESK_OVER_BOTH_TRANSPORTS(HostileClient);

TEST_P(HostileClient, ASafeCountsOnlyVideosThatCouldHaveBeenWatched) {
  const auto watch = [&](const std::string& payload) {
    return StatusOf(anna->user->client->RpcAsync(anna->user->session, "SafeWatched", payload));
  };
  const int64_t coins = Coins(anna);
  EXPECT_EQ(watch("{}"), 200);
  // Four more at once, as a client would send them that shows no video.
  for (int forged = 0; forged < 4; ++forged) EXPECT_EQ(watch(R"({"watched": 5})"), 409);
  EXPECT_EQ(Data(anna, "safeVideosWatched"), "1");
  EXPECT_EQ(StatusOf(anna->user->client->RpcAsync(anna->user->session, "SafeOpen", "{}")), 409);
  EXPECT_EQ(Coins(anna), coins);
}

TEST_P(HostileClient, TheDailyBonusPaysEachDayOnceAndItsVideoOnceAfterAWatchedClaim) {
  const auto send = [&](const Ref<Peer>& peer, const char* id, const std::string& payload = "{}") {
    return StatusOf(peer->user->client->RpcAsync(peer->user->session, id, payload));
  };
  const auto later = [](TimeSpan span) { Clock::SetUtcTicks((DateTime::UtcNow() + span).Ticks()); };
  for (const char* forged : {R"({"cycleVersion": "1"})", R"({"cycleVersion": -1})",
                             R"({"cycleVersion": 1e12})", R"({"cycleVersion": 1.5})"}) {
    EXPECT_EQ(send(anna, "DailyBonus_Load", forged), 400) << forged;
  }
  EXPECT_EQ(send(anna, "DailyBonus_Video"), 409) << "nothing claimed";
  const int64_t coins = Coins(anna);
  const int64_t hers = Coins(bruno);
  // The day and the player are the server's, whatever the request says.
  const std::string other = Json::Object({{"userId", bruno->user->Id()}, {"day", 6}}).ToString();
  EXPECT_EQ(send(anna, "DailyBonus_Claim", other), 200);
  EXPECT_EQ(Coins(anna), coins + 500);
  for (int again = 0; again < 3; ++again) EXPECT_EQ(send(anna, "DailyBonus_Claim"), 409);
  EXPECT_EQ(send(anna, "DailyBonus_Video"), 409) << "sooner than any video ends";
  EXPECT_EQ(send(bruno, "DailyBonus_Video", other), 409) << "bruno claimed nothing";
  later(TimeSpan::FromSeconds(6));
  EXPECT_EQ(send(anna, "DailyBonus_Video"), 200);
  for (int again = 0; again < 3; ++again) EXPECT_EQ(send(anna, "DailyBonus_Video"), 409);
  EXPECT_EQ(Coins(anna), coins + 1000);
  EXPECT_EQ(Coins(bruno), hers);
  // The next day pays the next prize; after a missed day the cycle starts again.
  later(TimeSpan::FromDays(1));
  EXPECT_EQ(send(anna, "DailyBonus_Claim"), 200);
  EXPECT_EQ(Coins(anna), coins + 2000);
  later(TimeSpan::FromDays(2));
  const Json cycle = Rpc(anna->user, "DailyBonus_Load", R"({"cycleVersion": 1})")["dailyBonus"];
  EXPECT_EQ(cycle["currentDay"].AsInt(), 0);
  EXPECT_EQ(cycle["openedDays"].Count(), 0);
  EXPECT_EQ(send(anna, "DailyBonus_Claim"), 200);
  EXPECT_EQ(Coins(anna), coins + 2500);
}

TEST_P(HostileClient, AVideoMultiplierPaysOnlyTheMatchItWasGrantedAtItsStart) {
  const auto request = [](const std::string& table, const std::string& matchId, bool video) {
    return Json::Object(
        {{"matchConfigKey", table}, {"matchId", matchId}, {"enableVideoMultiplier", video}});
  };
  const auto start = [&](const Json& call) {
    return Rpc(anna->user, "StartMatch", call.ToString())["Resp"]["VideoMultiplierEnabled"].BoolOr(
        false);
  };
  const auto end = [&](Json call) {
    call.Set("enableVideoMultiplier", true)
        .Set("matchResult", Json::Object({{"result", 1},
                                          {"teamId", 0},
                                          {"handsPlayed", 1},
                                          {"matchScore", Json::Array({11, 4})}}));
    const int64_t before = Coins(anna);
    StatusOf(anna->user->client->RpcAsync(anna->user->session, "EndMatch", call.ToString()));
    return Coins(anna) - before;
  };
  // A table with no multipliers grants none, whatever the start says.
  EXPECT_FALSE(start(request("Duel", "plain", true)));
  EXPECT_EQ(end(request("Duel", "plain", true)), 200);
  // Started without the video, a match is multiplied neither by a start sent again for it with
  // the video, nor by a flag at its end; and it is paid once.
  EXPECT_FALSE(start(request("Doubled", "unwatched", false)));
  for (int again = 0; again < 3; ++again) {
    EXPECT_FALSE(start(request("Doubled", "unwatched", true))) << "replayed " << again + 1;
  }
  EXPECT_EQ(end(request("Doubled", "unwatched", false)), 200);
  EXPECT_EQ(end(request("Doubled", "unwatched", true)), 0);
}

TEST_P(HostileClient, NobodyIsSeatedInAMatchTheyHaveNotAgreedTo) {
  const auto create = [&](const Ref<Peer>& host, const Ref<Peer>& guest) {
    const auto request =
        Json::Object({{"invitedPlayers", Json::Array({guest->user->Id()})}}).ToString();
    return StatusOf(host->socket->RpcAsync("multiplayer_creatematch", request));
  };
  const auto search = [&](const Ref<Peer>& host, const Ref<Peer>& guest) {
    const auto parameters = Json::Object({{"maxPlayers", 2}, {"query", "*"}});
    const auto request =
        Json::Object({{"userIds", Json::Array({host->user->Id(), guest->user->Id()})},
                      {"parameters", parameters}});
    return StatusOf(host->socket->RpcAsync("SearchMatchToJoin", request.ToString()));
  };
  EXPECT_EQ(create(anna, bruno), 403);
  EXPECT_EQ(search(anna, bruno), 403);

  // A challenge not yet answered holds a seat in a search, and only an answer makes a match.
  const Json invite = Invite(bruno);
  EXPECT_EQ(search(anna, bruno), 200);
  EXPECT_EQ(create(anna, bruno), 403);
  Call(bruno, "Multiplayer_AcceptChallenge", invite);
  EXPECT_EQ(create(anna, bruno), 200);
  EXPECT_EQ(create(anna, carla), 403);

  // Being in a match together is not enough; asking for the rematch is.
  SeatAnnaAndBruno();
  EXPECT_EQ(create(bruno, anna), 403);
  anna->Send(32, R"(["","anna-party"])");
  Pass(0);
  EXPECT_EQ(create(bruno, anna), 200);
}

TEST_P(HostileClient, ATurnNoDeviceWouldAnnounceIsNotPassedOn) {
  SeatAnnaAndBruno();
  for (const auto* turn :
       {R"(["",1,1000000000])", R"(["",1,-5])", R"(["",1,"20"])", R"(["",1,121])"}) {
    anna->Send(20, turn);
  }
  Pass(1);
  EXPECT_THAT(bruno->Take(20), IsEmpty());
  EXPECT_THAT(bruno->Take(27), IsEmpty());

  anna->Send(20, R"(["",1,120])");
  Pass(0);
  EXPECT_THAT(bruno->Take(20), ElementsAre(R"(["",1,120])"));
}

TEST_P(HostileClient, ASocketRequestWhoseCidIsNotANumberIsNotRun) {
  auto& core = server.Core();
  List<std::string> answers;
  const auto id = core.Accept(
      [&](std::string message) {
        if (!Json::Parse(message).Contains("push")) answers.Add(std::move(message));
      },
      [] {});
  const auto hello =
      Json::Object({{"cid", 1},
                    {"type", "Hello"},
                    {"body", Json::Object({{"token", anna->user->session->AuthToken}})}});
  core.Receive(id, hello.ToString());
  core.Receive(id, R"({"cid": "7", "type": "CreateParty", "body": {"open": true, "maxSize": 2}})");
  core.Receive(id, R"({"cid": 7.5, "type": "CreateParty", "body": {"open": true, "maxSize": 2}})");
  ASSERT_EQ(answers.Count(), 3);
  for (const int i : {1, 2}) {
    const Json answer = Json::Parse(answers[i]);
    EXPECT_EQ(answer["cid"], Json(0));
    EXPECT_EQ(answer["error"]["status"], Json(400)) << answers[i];
  }
}

TEST_P(HostileClient, SetMigratedNeedsAMoveUnderWayOrNothingToMove) {
  const auto dana = SignIn("dana");
  const auto emma = SignIn("emma");
  EXPECT_EQ(StatusOf(dana->client->RpcAsync(dana->session, "setMigrated", "{}")), 403);
  EXPECT_EQ(StatusOf(emma->client->RpcAsync(emma->session, "setMigrated", "{}")), 200);
  EXPECT_FALSE(Rpc(dana, "getMigrationStatus", "{}")["migrated"].AsBool());
  EXPECT_TRUE(Rpc(emma, "getMigrationStatus", "{}")["migrated"].AsBool());
}

TEST_P(HostileClient, ConsentsAreBoundedAndOnlyUnderTheirStages) {
  net::Network::Get().MapHost("legal.tresk.example", "/legal");
  const std::string url = "https://legal.tresk.example/";
  EXPECT_EQ(Post(url + "v1/consents", "id=phone&game=tresk&lang=Italian"), 200);
  EXPECT_EQ(Post(url + "other/consents", "id=phone&game=tresk&lang=Italian"), 404);
  EXPECT_EQ(Post(url + "dev/consents", "id=" + std::string(129, 'x') + "&lang=English"), 400);
  for (int device = 0; device < 30; ++device) {
    Post(url + "dev/consents", Format("id=device-{0}&lang=English", device));
  }
  int64_t rows = 0;
  server.Run({}, [&](server::Call& call) {
    rows = call.Db().QueryValue("SELECT COUNT(*) FROM legal_consents").Int();
  });
  EXPECT_LE(rows, 2 * 10);
}

TEST_P(HostileClient, APushTargetIsWrittenOnlyByItsOwnPlayer) {
  net::Network::Get().MapHost("messages.tresk.example", "/messages");
  const auto target = [](const Ref<TestUser>& user) {
    return "https://messages.tresk.example/api/v1/tresk/dev/targets/" + user->Id();
  };
  const auto as = [](const Ref<TestUser>& user) {
    return HttpHeaders{{"Authorization", "Bearer local-messages"},
                       {"X-Tresk-Session", user->session->AuthToken}};
  };
  const std::string data = R"({"userName": "Anna", "lang": "it", "timezone": "Europe/Rome"})";
  const HttpHeaders keyOnly{{"Authorization", "Bearer local-messages"}};
  EXPECT_EQ(Put(target(anna->user), data, keyOnly), 401);
  EXPECT_EQ(Put(target(anna->user), data, as(bruno->user)), 403);
  EXPECT_EQ(Post(target(anna->user) + "/tokens", R"({"token": "t"})", as(bruno->user)), 403);
  EXPECT_EQ(Put(target(anna->user), data, as(anna->user)), 200);
  EXPECT_EQ(Post(target(anna->user) + "/tokens", R"({"token": "t"})", as(anna->user)), 200);
  EXPECT_EQ(Put(target(anna->user), R"({"userName": ")" + std::string(300, 'a') + R"("})",
                as(anna->user)),
            400);
}

TEST_P(HostileClient, AMatchIsPaidOnlyForAResultTheServerCanBear) {
  const auto request = [](const std::string& matchId, const Json& matchResult) {
    return Json::Object(
               {{"matchConfigKey", "Table_0"}, {"matchId", matchId}, {"matchResult", matchResult}})
        .ToString();
  };
  const auto won =
      Json::Object({{"result", 1}, {"teamId", 0}, {"matchScore", Json::Array({11, 3})}});
  const auto coins = [&](const Ref<Peer>& peer) {
    int64_t balance = 0;
    server.Run(peer->user->Id(),
               [&](server::Call& call) { balance = server::Player(call).Balance("coins"); });
    return balance;
  };
  const int64_t before = coins(anna);

  // Against bots, a win must at least follow from the scores reported.
  Rpc(anna->user, "StartMatch", request("alone", Json::Object()));
  EXPECT_EQ(StatusOf(anna->user->client->RpcAsync(
                anna->user->session, "EndMatch",
                request("alone", Json::Object({{"result", 1}, {"handsPlayed", 2}})))),
            400);
  EXPECT_EQ(
      StatusOf(anna->user->client->RpcAsync(
          anna->user->session, "EndMatch",
          request(
              "alone",
              Json::Object({{"result", 1}, {"teamId", 0}, {"matchScore", Json::Array({3, 11})}})))),
      400);
  EXPECT_EQ(Coins(anna), before);

  // Online, what the server relayed decides: once Bruno has played, nobody has won until the
  // rules say so.
  SeatAnnaAndBruno();
  for (const auto& peer : {anna, bruno}) {
    EXPECT_EQ(Rpc(peer->user, "StartMatch", request(anna->match.Id, Json::Object()))["Confirm"],
              true);
  }
  const FirstMove first = FirstMoveOfAnnasMatch();
  Play(first);
  const auto other = first.starter == anna ? bruno : anna;
  EXPECT_EQ(StatusOf(other->user->client->RpcAsync(other->user->session, "EndMatch",
                                                   request(anna->match.Id, won))),
            409);
  EXPECT_EQ(Coins(other), before);
}

TEST_P(HostileClient, AnOnlineMatchThatNobodyElsePlayedIsPaidAsAMatchAgainstBots) {
  // Neither device saw a move of the other's, so each went on against bots.
  SeatAnnaAndBruno();
  const auto request = [&](const Json& score) { return WonAtTable0(score); };
  const int64_t before = Coins(anna);
  Rpc(anna->user, "StartMatch", request(Json::Array()));
  EXPECT_EQ(StatusOf(anna->user->client->RpcAsync(anna->user->session, "EndMatch",
                                                  request(Json::Array({3, 11})))),
            400);
  Rpc(anna->user, "EndMatch", request(Json::Array({11, 3})));
  EXPECT_GT(Coins(anna), before);
}

// Bruno's device waited in vain for Anna's first move and went on against bots; it had left the
// match when her move reached the server. His match is settled as one against bots, and so is
// hers, which had no move of his either.
TEST_P(HostileClient, AMoveThatCameAfterAPlayerLeftLeavesHisMatchOneAgainstBots) {
  SeatAnnaAndBruno();
  const auto request = [&](const Json& score) { return WonAtTable0(score); };
  for (const auto& peer : {anna, bruno}) Rpc(peer->user, "StartMatch", request(Json::Array()));
  const FirstMove first = FirstMoveOfAnnasMatch();
  const auto starter = first.starter;
  const auto other = starter == anna ? bruno : anna;
  Await(other->socket->LeaveMatchAsync(other->match));
  Pass(0);
  Play(first);
  EXPECT_EQ(starter->Take(8).Count(), 1);

  const int64_t before = Coins(other);
  Rpc(other->user, "EndMatch", request(Json::Array({11, 3})));
  EXPECT_GT(Coins(other), before);
  // The starter had only the echo of her own move.
  const int64_t starterBefore = Coins(starter);
  Rpc(starter->user, "EndMatch", request(Json::Array({11, 3})));
  EXPECT_GT(Coins(starter), starterBefore);
}

TEST_P(HostileClient, APlayerPaysAndIsPaidByTheTableThatTheMatchWasFoundFor) {
  for (const auto& peer : {anna, bruno}) {
    Await(peer->socket->AddMatchmakerAsync("+properties.matchCode:Table_0_2", 2, 2,
                                           {{"matchCode", "Table_0_2"}}, {}));
  }
  Pass(0);
  Join(anna);
  Join(bruno);
  const auto start = [&](const std::string& table) {
    return Rpc(anna->user, "StartMatch",
               Json::Object({{"matchConfigKey", table}, {"matchId", anna->match.Id}}).ToString());
  };
  const int64_t before = Coins(anna);
  EXPECT_EQ(start("Table_7")["Confirm"], false);
  EXPECT_EQ(start("TableT_2")["Confirm"], false);
  EXPECT_EQ(Coins(anna), before);
  EXPECT_EQ(start("Table_0")["Confirm"], true);
}

TEST_P(HostileClient, AnOnlineMatchPaysWhatItsMovesGiveWhateverBothPlayersSay) {
  const auto [duel, result] = PlayADuelBothClaimToHaveWon();
  ASSERT_NE(result, rules::MatchResult::Unfinished);

  for (const auto& peer : {anna, bruno}) {
    Rpc(peer->user, "EndMatch", duel.request);
    EXPECT_EQ(Rpc(peer->user, "RefundTable_consume", duel.request)["prizes"].Count(), 0);
  }
  ExpectPaid(duel, result);
}

// A device whose end has not landed is refunded first: a match that the relay saw to its end gives
// nothing back, and its end, sent again later, still pays it, once however often it comes.
TEST_P(HostileClient, AnOnlineMatchRefundedBeforeItsEndIsPaidByThatEndOnce) {
  const auto [duel, result] = PlayADuelBothClaimToHaveWon();
  ASSERT_NE(result, rules::MatchResult::Unfinished);
  for (const auto& peer : {anna, bruno}) {
    EXPECT_EQ(Rpc(peer->user, "RefundTable_consume", duel.request)["prizes"].Count(), 0);
  }
  ExpectPaid(duel, result);
  ExpectPaid(duel, result);
}

// A start called off before it comes is kept as refunded for its caller alone: the other player's
// start of that match is taken and charged, the caller's refused and charged nothing, and an id
// beyond bounds is refused.
TEST_P(HostileClient, AStartCalledOffBeforeItComesIsRefusedForItsCallerAlone) {
  SeatAnnaAndBruno();
  const auto request =
      Json::Object({{"matchConfigKey", "Duel"}, {"matchId", anna->match.Id}}).ToString();
  for (const auto& peer : {anna, bruno}) SetCoins(peer, 1000);
  EXPECT_EQ(Rpc(anna->user, "RefundTable_consume", request)["prizes"].Count(), 0);
  EXPECT_EQ(Rpc(bruno->user, "StartMatch", request)["Confirm"], true);
  EXPECT_EQ(Rpc(anna->user, "StartMatch", request)["Confirm"], false);
  EXPECT_EQ(Coins(anna), 1000);
  EXPECT_LT(Coins(bruno), 1000);
  const auto overlong = Json::Object({{"matchId", std::string(200, 'm')}}).ToString();
  EXPECT_EQ(StatusOf(anna->socket->RpcAsync("RefundTable_consume", overlong)), 400);
}

// A call-off, which leaves the last refund where it was, pays back what the caller's own start
// took, once: a call-off of another player's match takes nothing of theirs, one asked again pays no
// more, and one that says "calledOff" otherwise than true is a refund like any other.
TEST_P(HostileClient, ACallOffPaysBackOnlyTheCallersOwnStartOnce) {
  SeatAnnaAndBruno();
  const auto start = Json::Object({{"matchConfigKey", "Duel"}, {"matchId", anna->match.Id}});
  auto callOff = start;
  callOff.Set("calledOff", true);
  for (const auto& peer : {anna, bruno}) SetCoins(peer, 1000);
  const std::string lastRefund = Data(bruno, "lastRefundTable");
  EXPECT_EQ(Rpc(bruno->user, "StartMatch", start.ToString())["Confirm"], true);
  const int64_t staked = 1000 - Coins(bruno);
  ASSERT_GT(staked, 0);
  EXPECT_EQ(Rpc(anna->user, "RefundTable_consume", callOff.ToString())["prizes"].Count(), 0);
  EXPECT_EQ(Coins(anna), 1000);
  EXPECT_EQ(Coins(bruno), 1000 - staked) << "nothing of bruno's paid to anna or to him";
  for (int times = 0; times < 2; ++times) {
    EXPECT_EQ(Rpc(bruno->user, "RefundTable_consume", callOff.ToString())["prizes"].Count(), 1);
    EXPECT_EQ(Coins(bruno), 1000);
  }
  EXPECT_EQ(Data(bruno, "lastRefundTable"), lastRefund);

  auto notSaid = Json::Object({{"matchConfigKey", "Duel"}, {"matchId", "another"}});
  notSaid.Set("calledOff", "yes");
  EXPECT_EQ(Rpc(bruno->user, "StartMatch", notSaid.ToString())["Confirm"], true);
  EXPECT_EQ(Rpc(bruno->user, "RefundTable_consume", notSaid.ToString())["prizes"].Count(), 1);
  EXPECT_EQ(Coins(bruno), 1000);
  EXPECT_NE(Data(bruno, "lastRefundTable"), lastRefund);
}

// A match that a player has had refunded lately is not refunded again for the asking, nor called
// off once its table was dealt and played, as if its start had never come: each gives nothing back
// and changes nothing.
TEST_P(HostileClient, NoStakeComesBackSoonAfterARefundNorForAPlayedMatchCalledOff) {
  const auto duel = StartADuel();
  Play(FirstMoveOfAnnasMatch());
  const std::string lastRefund = DateTime::UtcNow().AddHours(-1).ToString("O");
  for (const auto& peer : {anna, bruno}) {
    server.Run(peer->user->Id(), [&](server::Call& call) {
      server::Player(call).SetData("lastRefundTable", lastRefund);
    });
  }
  auto callOff = Json::Parse(duel.request);
  callOff.Set("calledOff", true);
  for (const auto& [peer, request] : {std::pair{anna, duel.request}, {bruno, callOff.ToString()}}) {
    SCOPED_TRACE(peer->user->Id());
    for (int times = 0; times < 2; ++times) {
      EXPECT_EQ(Rpc(peer->user, "RefundTable_consume", request)["prizes"].Count(), 0);
    }
    EXPECT_EQ(Coins(peer), 900);
    EXPECT_EQ(Data(peer, "lastRefundTable"), lastRefund);
  }
  // Once the hours have passed, the call-off of the played match is a refund like any other.
  Clock::SetUtcTicks(Clock::UtcTicks() + TimeSpan::FromHours(23).Ticks());
  EXPECT_EQ(Rpc(bruno->user, "RefundTable_consume", callOff.ToString())["prizes"].Count(), 1);
  EXPECT_EQ(Coins(bruno), 1000);
  EXPECT_NE(Data(bruno, "lastRefundTable"), lastRefund);
}

// A paid match against bots is played on the device alone, the server seeing none of it: killed as
// it goes badly and called off, as if its start's answer had been lost, it is a refund like any
// other once a call-off has given a stake back in the hours between refunds, and refused, with
// nothing changed, within those of the last refund, its match left open for its end.
TEST_P(HostileClient, ABotMatchPlayedAndCalledOffIsNoFreeRefundAfterAnother) {
  SetCoins(bruno, 1000);
  const std::string lastRefund = DateTime::UtcNow().AddHours(-1).ToString("O");
  server.Run(bruno->user->Id(), [&](server::Call& call) {
    server::Player(call).SetData("lastRefundTable", lastRefund);
  });
  const auto callOff = [&](const std::string& matchId) {
    return Json::Object({{"matchConfigKey", "Duel"}, {"matchId", matchId}, {"calledOff", true}})
        .ToString();
  };
  // A start whose answer was lost, called off for nothing.
  EXPECT_EQ(Rpc(bruno->user, "StartMatch", callOff("lost answer"))["Confirm"], true);
  const int64_t staked = 1000 - Coins(bruno);
  ASSERT_GT(staked, 0);
  EXPECT_EQ(Rpc(bruno->user, "RefundTable_consume", callOff("lost answer"))["prizes"].Count(), 1);
  EXPECT_EQ(Coins(bruno), 1000);

  EXPECT_EQ(Rpc(bruno->user, "StartMatch", callOff("going badly"))["Confirm"], true);
  for (int times = 0; times < 2; ++times) {
    EXPECT_EQ(Rpc(bruno->user, "RefundTable_consume", callOff("going badly"))["prizes"].Count(), 0);
  }
  EXPECT_EQ(Coins(bruno), 1000 - staked);
  EXPECT_EQ(Data(bruno, "lastRefundTable"), lastRefund);
  const auto lost = Json::Object(
      {{"matchConfigKey", "Duel"},
       {"matchId", "going badly"},
       {"matchResult",
        Json::Object({{"result", 2}, {"teamId", 0}, {"matchScore", Json::Array({4, 11})}})}});
  EXPECT_EQ(
      StatusOf(bruno->user->client->RpcAsync(bruno->user->session, "EndMatch", lost.ToString())),
      200);
  EXPECT_EQ(Coins(bruno), 1000 - staked);
}

TEST_P(HostileClient, AnOnlineMatchIsSettledAfterTheServerRestarts) {
  const auto duel = StartADuel();
  const auto result = PlayTheHand(duel);
  Pass(1);
  server.Stop();
  server.Start();
  ExpectPaid(duel, result);
}

/// A club of anna (its founder), bruno and carla, as the club screens make it.
std::string FoundClub(HostileClient& test, const List<Ref<Peer>>& members) {
  test.GiveTokens(members[0], 100);
  const Json created =
      test.Call(members[0], "Club_Create",
                Json::Object({{"data", Json::Object({{"name", "I Lupi"}, {"open", true}})}}));
  const auto clubId = created["club"]["id"].AsString();
  for (int index = 1; index < members.Count(); ++index) {
    test.Call(members[index], "Club_JoinRequest", Json::Object({{"clubId", clubId}}));
  }
  return clubId;
}

TEST_P(HostileClient, AClubMatchSeatsOnlyCurrentMembersAndEachInOneMatch) {
  const auto clubId = FoundClub(*this, {anna, bruno, carla});
  const auto create = [&](const Ref<Peer>& peer, const Json& seats) {
    return Call(peer, "ClubMatch_CreateMatch", Json::Object({{"playersRequest", seats}}));
  };
  const auto onMatch = [&](const Ref<Peer>& peer, const std::string& id, const Json& date) {
    return Call(peer, id, Json::Object({{"creationDate", date}}));
  };
  for (const Json& seats : {Json(3), Json(0), Json(-2), Json("2"), Json(1e12), Json()}) {
    EXPECT_EQ(create(anna, seats)["operationCompleted"], false) << seats.ToString();
  }
  for (const Json& date :
       {Json(""), Json(42), Json(std::string(100, '2')), Json("0001-01-01T00:00:00.0000000Z")}) {
    EXPECT_EQ(onMatch(bruno, "ClubMatch_JoinMatch", date)["operationCompleted"], false)
        << date.ToString();
  }

  // A member sits in one open match at a time.
  const auto first = create(anna, 4)["creationDate"].AsString();
  const auto second = create(carla, 4)["creationDate"].AsString();
  EXPECT_EQ(onMatch(bruno, "ClubMatch_JoinMatch", first)["operationCompleted"], true);
  EXPECT_EQ(onMatch(bruno, "ClubMatch_JoinMatch", second)["operationCompleted"], true);
  EXPECT_EQ(onMatch(anna, "ClubMatch_GetMatchInfo", first)["playersId"],
            Json::Array({anna->user->Id()}));

  // One who is no longer a member keeps no seat, nor can come back to it.
  Call(anna, "Club_Kick", Json::Object({{"clubId", clubId}, {"userId", bruno->user->Id()}}));
  EXPECT_EQ(onMatch(carla, "ClubMatch_GetMatchInfo", second)["playersId"],
            Json::Array({carla->user->Id()}));
  EXPECT_EQ(onMatch(bruno, "ClubMatch_JoinMatch", second)["operationCompleted"], false);
  EXPECT_EQ(onMatch(bruno, "ClubMatch_GetMatchInfo", second)["playersId"], Json::Array());
}

TEST_P(HostileClient, TheBulletinBoardTakesAnyCursorAndShowsNoEndedClub) {
  FoundClub(*this, {anna, bruno});
  GiveTokens(anna, 50);
  ASSERT_EQ(Call(anna, "BulletinBoard_SetBulletin",
                 Json::Object({{"message", "Cerchiamo giocatori"}}))["result"],
            true);
  const auto board = [&](const Json& cursor, const Json& limit) {
    return Call(carla, "BulletinBoard_GetBoard",
                Json::Object({{"cursor", cursor}, {"limit", limit}, {"sortOrder", true}}));
  };
  const auto start = board("", 10)["board"][0]["publishStartTime"];
  // A cursor that is not one of the board's starts the board over; past the last start, nothing.
  for (const Json& cursor : {Json(), Json(7), Json("yesterday"), Json(std::string(4000, '9')),
                             Json("9999-12-31T23:59:59.9999999Z")}) {
    EXPECT_EQ(board(cursor, 10)["board"].Count(), 1) << cursor.ToString();
  }
  EXPECT_EQ(board(start, 10)["board"].Count(), 0);
  for (const Json& limit : {Json(0), Json(-1), Json(1e12), Json("all")}) {
    EXPECT_EQ(board("", limit)["board"].Count(), 1) << limit.ToString();
  }

  // A club that has ended takes its post with it.
  for (const auto& member : {bruno, anna}) {
    Call(member, "Club_Leave", Json::Object({{"clubId", ""}}));
  }
  EXPECT_EQ(board("", 10)["board"].Count(), 0);
}

TEST_P(HostileClient, ALimitedOfferIsGrantedNoMoreOftenThanItsLimitHowEverManyAreStarted) {
  // Three a day; five begun before the first is finished.
  SetCoins(anna, 100000);
  List<std::string> started;
  for (int i = 0; i < 5; ++i) {
    started.Add(StartPurchase(anna, "tokens_for_coins"));
  }
  int granted = 0;
  for (const auto& transaction : started) {
    const Json answer = CompletePurchase(anna, transaction);
    granted += answer["transactionResult"]["success"].BoolOr(false) ? 1 : 0;
  }
  EXPECT_EQ(granted, 3);
  EXPECT_EQ(Coins(anna), 100000 - 3 * 12000);
}

TEST_P(HostileClient, PurchasesStartedAndNeverFinishedKeepNoMoreThanAFewRows) {
  const auto start = [&] { return StartPurchase(anna, "coins_1"); };
  for (int i = 0; i < 300; ++i) start();
  int64_t rows = 0;
  server.Run({}, [&](server::Call& call) {
    rows = call.Db().QueryValue("SELECT COUNT(*) FROM purchasing_transactions").Int();
  });
  EXPECT_LE(rows, 50);
  EXPECT_FALSE(start().empty());
}

TEST_P(HostileClient, TokensOnTheirWayAreNotLostWhenTheirSenderDeletesTheAccount) {
  FoundClub(*this, {anna, bruno});
  const Json sent = Call(
      anna, "Donations_Create",
      Json::Object(
          {{"donationType", "tokenDonation"},
           {"data", Json::Object({{"receiverUserId", bruno->user->Id()}, {"multiplier", 5}})}}));
  ASSERT_EQ(sent["operationCompleted"], true) << sent.ToString();
  const int64_t tokens = [&] {
    int64_t value = 0;
    server.Run(bruno->user->Id(),
               [&](server::Call& call) { value = server::Player(call).Balance("tokens"); });
    return value;
  }();
  Call(anna, "AccountDeletion_RequestDeletion", Json::Object({{"reason", "other"}}));
  Clock::SetUtcTicks(DateTime::UtcNow().AddDays(31).Ticks());
  StepSeconds(2);
  const Json redeemed = Call(bruno, "Donations_Redeem",
                             Json::Object({{"donationType", "tokenDonation"},
                                           {"donationId", sent["donationData"]["id"]}}));
  int64_t after = 0;
  server.Run(bruno->user->Id(),
             [&](server::Call& call) { after = server::Player(call).Balance("tokens"); });
  EXPECT_EQ(after, tokens + 5) << redeemed.ToString();
  // Nor is the entry that offered them left to fail.
  EXPECT_EQ(NotificationsKept(bruno), 0);
}

TEST_P(HostileClient, NeitherSideOfAReferralLosesItsRewardWhenTheOtherDeletesTheAccount) {
  // Anna was invited by Bruno, and invited Carla; both go.
  for (const auto& [referee, referrer] : {std::pair(anna, bruno), std::pair(carla, anna)}) {
    ASSERT_EQ(Call(referee, "Referral_Accept",
                   Json::Object({{"referrerId", referrer->user->Id()}}))["ReferralAccepted"],
              true);
  }
  const int64_t coins = Coins(anna);
  for (const auto& leaving : {bruno, carla}) {
    Call(leaving, "AccountDeletion_RequestDeletion", Json::Object({{"reason", "other"}}));
  }
  Clock::SetUtcTicks(DateTime::UtcNow().AddDays(31).Ticks());
  StepSeconds(2);
  EXPECT_EQ(Coins(anna), coins + 1000 + 2000);
  EXPECT_EQ(NotificationsKept(anna), 0);
}

TEST_P(HostileClient, AGiftApprovedOnceIsPaidForOnceHowEverManyPurchasesAreStarted) {
  for (const auto& [user, other] : {std::pair(anna, bruno), std::pair(bruno, anna)}) {
    Await(user->user->client->Request(user->user->session, "AddFriends",
                                      Json::Object({{"ids", Json::Array({other->user->Id()})}})));
  }
  SetCoins(anna, 100000);
  ASSERT_EQ(Call(anna, "GiftShop_ApproveGift",
                 Json::Object({{"receiverId", bruno->user->Id()},
                               {"shortcode", "gift_friend_tokens"},
                               {"message", ""}}))["result"],
            true);
  List<std::string> started;
  for (int i = 0; i < 2; ++i) {
    started.Add(StartPurchase(anna, "gift_friend_tokens"));
  }
  for (const auto& transaction : started) {
    CompletePurchase(anna, transaction);
  }
  // The second would have been paid for a gift that nobody receives.
  EXPECT_EQ(Coins(anna), 100000 - 5000);
  EXPECT_TRUE(StepUntil([&] { return bruno->user->Notified(13000).Count() == 1; }));
}

std::string Everything(HostileClient& test);

TEST_P(HostileClient, AGiftForAFriendIsNotChargedOnceTheFriendHoldsWhatItGives) {
  // The season pass gift is on sale here; the shipped one waits for the season pass.
  const std::string shipped = ReadFile(
      JoinPath(ExecutableDirectory(), "../assets/server/config/purchasing/purchasables.json"));
  server.WriteConfig("purchasables.json",
                     Replace(shipped, R"("locked": true)", R"("locked": false)"));
  server.Stop();
  server.Start();
  ConnectAll();
  for (const auto& [user, other] : {std::pair(anna, bruno), std::pair(bruno, anna)}) {
    Await(user->user->client->Request(user->user->session, "AddFriends",
                                      Json::Object({{"ids", Json::Array({other->user->Id()})}})));
  }
  GiveTokens(anna, 1000);
  const int64_t tokens = Balance(anna->user, "tokens");
  ASSERT_EQ(Call(anna, "GiftShop_ApproveGift",
                 Json::Object({{"receiverId", bruno->user->Id()},
                               {"shortcode", "gift_seasonpass"},
                               {"message", ""}}))["result"],
            true);
  const auto start = [&] { return StartPurchase(anna, "gift_seasonpass"); };
  const std::string started = start();
  ASSERT_FALSE(started.empty());
  // Meanwhile Bruno buys the pass himself.
  server.Run(bruno->user->Id(),
             [&](server::Call& call) { server::Player(call).AddItem("purchasedPaidPass"); });
  const Json completed = CompletePurchase(anna, started);
  EXPECT_FALSE(completed["transactionResult"]["success"].BoolOr(false)) << completed.ToString();
  EXPECT_TRUE(start().empty());
  EXPECT_EQ(Balance(anna->user, "tokens"), tokens);
  server.Run({}, [&](server::Call& call) {
    EXPECT_EQ(call.Db().QueryValue("SELECT COUNT(*) FROM gift_shop_gifts").Int(), 0);
  });
}

TEST_P(HostileClient, AFreePiggyPaysWhatTheHouseGivesOnceAPeriodHowEverOftenItIsOpened) {
  SetCoins(anna, 0);
  const int64_t tokens = Balance(anna->user, "tokens");
  for (int open = 0; open < 5; ++open) {
    Call(anna, "RedeemReward", Json::Object({{"reward", "PiggyBankReward"}, {"data", "free"}}));
  }
  EXPECT_EQ(Coins(anna), 2000);
  EXPECT_EQ(Balance(anna->user, "tokens"), tokens + 5);
  // A new period brings the house's amount again.
  Clock::SetUtcTicks(DateTime::UtcNow().AddDays(15).Ticks());
  Call(anna, "RedeemReward", Json::Object({{"reward", "PiggyBankReward"}, {"data", "free"}}));
  EXPECT_EQ(Coins(anna), 4000);
}

TEST_P(HostileClient, AChatKeepsABoundedHistoryHowEverMuchAndWhereverOnePlayerWrites) {
  const auto send = [&](const std::string& room, int line) {
    return anna->socket->RpcAsync("Chat_SendMessage",
                                  Json::Object({{"channelType", 1},
                                                {"channelId", room},
                                                {"messageType", "text"},
                                                {"messageContent", Format("line {0}", line)}})
                                      .ToString());
  };
  const auto rows = [&](const server::Sql& count) {
    int64_t value = 0;
    server.Run({}, [&](server::Call& call) { value = call.Db().QueryValue(count).Int(); });
    return value;
  };
  List<Task<net::ApiRpc>> sent;
  for (int line = 0; line < 1100; ++line) sent.Add(send("lobby", line));
  for (const auto& task : sent) Await(task);
  EXPECT_EQ(rows("SELECT COUNT(*) FROM chat_messages WHERE channel_id = '1.lobby'"), 1000);
  // The newest are what is kept, and what a reader sees first.
  const Json page =
      Await(anna->user->client->Request(anna->user->session, "ListChannelMessages",
                                        Json::Object({{"channelId", "1.lobby"}, {"limit", 1}})));
  EXPECT_THAT(page.ToString(), testing::HasSubstr("line 1099"));

  sent.Clear();
  for (int line = 0; line < 1100; ++line) sent.Add(send(Format("room-{0}", line), line));
  for (const auto& task : sent) Await(task);
  EXPECT_LE(rows("SELECT COUNT(*) FROM chat_messages WHERE channel_id LIKE '1.%'"), 1000);
}

TEST_P(HostileClient, TheHelpDeskOpensConversationsOnlyForTheAppsItServes) {
  net::Network::Get().MapHost("helpdesk.tresk.test", "/helpdesk");
  const HttpHeaders headers{{"Authorization", "Token tresk-helpdesk"},
                            {"X-Tresk-Session", anna->user->session->AuthToken}};
  const auto post = [&](const std::string& app) {
    return Post(Format("https://helpdesk.tresk.test/v1/{0}/{1}/messages", app, anna->user->Id()),
                R"({"message": "aiuto"})", headers);
  };
  const auto before = Everything(*this);
  for (const std::string& app :
       List<std::string>{"another-app", "tresk2", "TRESK", std::string(100, 'a')}) {
    EXPECT_EQ(post(app), 404) << app;
  }
  EXPECT_EQ(Everything(*this), before);
  EXPECT_EQ(post("tresk"), 200);
}

#define TRESK_ROWS(table) "SELECT * FROM " #table

/// Every row of the tables that hold what a player owns, has been sent or has asked for.
std::string Everything(HostileClient& test) {
  static const server::Sql kTables[] = {
      TRESK_ROWS(accounts),
      TRESK_ROWS(async_matchmaking_joins),
      TRESK_ROWS(aycw_climbs),
      TRESK_ROWS(balances),
      TRESK_ROWS(broadcast_marks),
      TRESK_ROWS(bulletins),
      TRESK_ROWS(calendar_instances),
      TRESK_ROWS(chat_messages),
      TRESK_ROWS(club_bans),
      TRESK_ROWS(club_chest_boosters),
      TRESK_ROWS(club_chest_points),
      TRESK_ROWS(club_chest_redeems),
      TRESK_ROWS(club_members),
      TRESK_ROWS(club_requests),
      TRESK_ROWS(club_shares),
      TRESK_ROWS(clubs),
      TRESK_ROWS(credentials),
      TRESK_ROWS(deletion_requests),
      TRESK_ROWS(division_groups),
      TRESK_ROWS(division_members),
      TRESK_ROWS(division_penalties),
      TRESK_ROWS(division_results),
      TRESK_ROWS(division_teams),
      TRESK_ROWS(division_totals),
      TRESK_ROWS(donation_cooldowns),
      TRESK_ROWS(donations),
      TRESK_ROWS(emoji_decks),
      TRESK_ROWS(food_truck_assistant),
      TRESK_ROWS(food_truck_market),
      TRESK_ROWS(food_truck_request_donations),
      TRESK_ROWS(food_truck_requests),
      TRESK_ROWS(food_truck_trucks),
      TRESK_ROWS(fr_clubs),
      TRESK_ROWS(fr_players),
      TRESK_ROWS(fr_rounds),
      TRESK_ROWS(friend_chat_status),
      TRESK_ROWS(friends),
      TRESK_ROWS(ftue_steps),
      TRESK_ROWS(gift_shop_approvals),
      TRESK_ROWS(gift_shop_gifts),
      TRESK_ROWS(guess_the_word),
      TRESK_ROWS(guess_the_word_history),
      TRESK_ROWS(helpdesk_conversations),
      TRESK_ROWS(helpdesk_messages),
      TRESK_ROWS(items),
      TRESK_ROWS(league_groups),
      TRESK_ROWS(league_members),
      TRESK_ROWS(mw_log),
      TRESK_ROWS(mw_matches),
      TRESK_ROWS(mw_players),
      TRESK_ROWS(mw_round_clubs),
      TRESK_ROWS(mw_rounds),
      TRESK_ROWS(notification_status),
      TRESK_ROWS(notifications),
      TRESK_ROWS(pickaxe_digs),
      TRESK_ROWS(piggy_banks),
      TRESK_ROWS(player_rewards),
      TRESK_ROWS(purchasing_counts),
      TRESK_ROWS(purchasing_receipts),
      TRESK_ROWS(purchasing_transactions),
      TRESK_ROWS(referrals),
      TRESK_ROWS(season_pass),
      TRESK_ROWS(special_event_entries),
      TRESK_ROWS(statistics),
      TRESK_ROWS(ticket_deals),
      TRESK_ROWS(tombola_draws),
      TRESK_ROWS(tombola_seats),
      TRESK_ROWS(tombola_status),
      TRESK_ROWS(tournament_runs),
      TRESK_ROWS(tw_clubs),
      TRESK_ROWS(tw_matches),
      TRESK_ROWS(tw_players),
      TRESK_ROWS(tw_wars),
      TRESK_ROWS(userdata),
  };
  std::string all;
  test.server.Run({}, [&](server::Call& call) {
    for (const auto& table : kTables) {
      all += "\n";
      all += table.text;
      for (const auto& row : call.Db().Query(table)) {
        for (const auto& value : row) {
          all += value.IsNull()                                     ? "null"
                 : std::holds_alternative<std::string>(value.Get()) ? value.Text()
                                                                    : ToText(value.Real());
          all += "|";
        }
        all += ";";
      }
    }
  });
  return all;
}

TEST_P(HostileClient, ACallForgedOutOfRangeOrForAnotherPlayerChangesNothing) {
  const auto clubId = FoundClub(*this, {anna, bruno, carla});
  GiveTokens(bruno, 100);
  const auto donation = Call(
      bruno, "Donations_Create",
      Json::Object(
          {{"donationType", "tokenDonation"},
           {"data", Json::Object({{"receiverUserId", carla->user->Id()}, {"multiplier", 5}})}}));
  const auto donationId = donation["donationData"]["id"].StringOr("");
  ASSERT_FALSE(donationId.empty()) << donation.ToString();
  const auto transaction = StartPurchase(bruno, "coins_1");
  // One paid in tokens, which a game that gave up on it drops by its transaction alone.
  const auto tokensTransaction = StartPurchase(bruno, "coins_for_tokens");
  ASSERT_FALSE(tokensTransaction.empty());
  std::string carlasNote;
  server.Run({}, [&](server::Call& call) {
    carlasNote =
        call.Db()
            .QueryValue("SELECT id FROM notifications WHERE user_id = ?", carla->user->Id())
            .Text();
  });
  const auto token = [](const Json& data) {
    return Json::Object({{"donationType", "tokenDonation"}, {"data", data}});
  };
  const auto redeem = [](const Json& reward, const Json& data) {
    return Json::Object({{"reward", reward}, {"data", data}});
  };
  const std::pair<const char*, Json> cases[] = {
      // Another player's donation, or no such one, or of another kind, or not an id at all.
      {"Donations_Redeem",
       Json::Object({{"donationType", "tokenDonation"}, {"donationId", donationId}})},
      {"Donations_Reject",
       Json::Object({{"donationType", "tokenDonation"}, {"donationId", donationId}})},
      {"Donations_Redeem",
       Json::Object({{"donationType", "ingredient"}, {"donationId", donationId}})},
      {"Donations_Redeem", Json::Object({{"donationType", "tokenDonation"}, {"donationId", 7}})},
      {"Donations_Redeem", Json::Object({{"donationType", "tokenDonation"},
                                         {"donationId", Json::Array({donationId})}})},
      // To oneself, out of the club, nobody, and amounts that are not offered.
      {"Donations_Create",
       token(Json::Object({{"receiverUserId", anna->user->Id()}, {"multiplier", 5}}))},
      {"Donations_Create", token(Json::Object({{"receiverUserId", "nobody"}, {"multiplier", 5}}))},
      {"Donations_Create",
       token(Json::Object({{"receiverUserId", bruno->user->Id()}, {"multiplier", -5}}))},
      {"Donations_Create",
       token(Json::Object({{"receiverUserId", bruno->user->Id()}, {"multiplier", 1e12}}))},
      {"Donations_Create",
       token(Json::Object({{"receiverUserId", bruno->user->Id()}, {"multiplier", "5"}}))},
      {"Donations_Create",
       token(Json::Object({{"receiverUserId", bruno->user->Id()}, {"multiplier", 5.5}}))},
      {"Donations_Create",
       token(Json::Object({{"receiverUserId", Json::Array()}, {"multiplier", 5}}))},
      {"Donations_ResetCooldown",
       Json::Object({{"donationType", "tokenDonation"}, {"isSendCooldown", true}})},
      {"Donations_Donate", token(Json::Object())},
      // Another player's purchase, made up ones, and receipts that no store signed.
      {"Purchasing_CompletePurchase",
       Json::Object({{"transactionId", transaction}, {"platform", "android"}})},
      {"Purchasing_CompletePurchase", Json::Object({{"transactionId", "made-up"}})},
      {"Purchasing_CompletePurchase", Json::Object({{"transactionId", 1}})},
      {"Purchasing_RecoverPendingPurchase",
       Json::Object({{"productId", "coins_1"}, {"receipt", "{}"}})},
      {"Purchasing_RecoverPendingPurchase",
       Json::Object(
           {{"productId", "coins_1"},
            {"receipt",
             R"({"Payload": "{\"transactionId\": \"s\", \"productId\": \"coins_1\"}", "Signature": ""})"}})},
      {"Purchasing_StartPurchase",
       Json::Object({{"purchasableId", "tokens_for_coins"}, {"amount", 2}})},
      {"Purchasing_StartPurchase",
       Json::Object({{"purchasableId", "tokens_for_coins"}, {"amount", -1}})},
      {"Purchasing_StartPurchase",
       Json::Object({{"purchasableId", "nothing"}, {"platform", "android"}})},
      {"Purchasing_StartPurchase", Json::Object({{"purchasableId", std::string(4000, 'x')}})},
      {"Purchasing_DeletePendingPurchase", Json::Object({{"productId", "coins_1"}})},
      {"Purchasing_DeletePendingPurchase",
       Json::Object({{"productId", "coins_1"}, {"transactionId", transaction}})},
      {"Purchasing_DeletePendingPurchase",
       Json::Object({{"productId", "coins_1"}, {"transactionId", std::string(4000, 't')}})},
      {"Purchasing_DeletePendingPurchase", Json::Object({{"transactionId", tokensTransaction}})},
      // Rewards that were never given to this player.
      {"RedeemReward", redeem("GiftShopReward", Json::Object({{"purchaseId", transaction}}))},
      {"RedeemReward", redeem("ReferralReward", Json())},
      {"RedeemReward",
       redeem("ReferrerReward",
              Json::Object({{"referrees", Json::Array({bruno->user->Id(), carla->user->Id()})}}))},
      {"RedeemReward", redeem("AchievementRedeem", "nothing")},
      {"RedeemReward", redeem("BroadcastReward", Json::Object({{"notificationId", "nothing"}}))},
      {"RedeemReward", redeem("BroadcastReward", "nothing")},
      // A broadcast whose gift is not taken, which would go with it.
      {"Broadcast_DeleteNotification", Json::Object({{"notificationId", "welcome"}})},
      {"RedeemReward", redeem("PiggyBankReward", "default")},
      {"RedeemReward", redeem("PiggyBankReward", Json::Object({{"piggyId", 3}}))},
      {"RedeemReward", redeem("MigrationReward", Json::Object())},
      {"RedeemReward", redeem(3, Json())},
      {"RedeemReward", redeem(std::string(1000, 'r'), Json())},
      // Another player's notification, and chests and chats that are not there.
      {"Notifications_ClaimNotification",
       Json::Object({{"notificationId", carlasNote}, {"expiry", "2030-01-01T00:00:00.000Z"}})},
      {"DailyChest_ConsumeChest", Json::Object({{"type", "freeCoins"}})},
      {"DailyChest_ConsumeChest", Json::Object({{"type", "freeTokens"}})},
      {"DailyChest_ReduceCoolDown", Json::Object()},
      {"Friends_UpdateChatStatus",
       Json::Object({{"ChatId", bruno->user->Id()}, {"MessageId", "m"}, {"Read", true}})},
      {"Referral_Accept", Json::Object({{"referrerId", anna->user->Id()}})},
      {"Referral_Accept", Json::Object({{"referrerId", "nobody"}})},
      {"Referral_Accept", Json::Object({{"referrerId", 5}})},
      {"GiftShop_ApproveGift",
       Json::Object({{"shortcode", "nothing"}, {"receiverId", bruno->user->Id()}})},
      {"Developer_AddCurrency", Json::Object({{"currency", "coins"}, {"amount", 1000000}})},
      {"Developer_ChangeUserData", Json::Object({{"key", "league"}, {"value", "9"}})},
      {"Developer_ForceChangeClubRank", Json::Object({{"clubId", clubId}, {"rank", 1}})},
      {"Club_Kick", Json::Object({{"clubId", clubId}, {"userId", anna->user->Id()}})},
      {"TestUserChanges", Json::Object()},
      {"AddTombolaCards", Json::Object()},
      // Tombola cards that the player does not hold, and draws that were never played.
      {"Tombola_Play", Json::Object({{"cardType", "tombola_tokenCard"}, {"quantity", 2}})},
      {"Tombola_Play", Json::Object({{"cardType", "tombola_goldCard"}, {"quantity", 1}})},
      {"Tombola_Play", Json::Object({{"cardType", "tombola_freeCard"}, {"quantity", 1000}})},
      {"Tombola_Redeem", Json::Object({{"startTimeAt", "2030-01-01T00:00:00.000Z"}})},
      {"RedeemReward", redeem("TombolaGoldenNumbersReward", Json())},
      // Chats and looks that are not the player's.
      {"Chat_SendMessage", Json::Object({{"channelType", 2},
                                         {"channelId", bruno->user->Id()},
                                         {"messageType", "text"},
                                         {"messageContent", "ciao"}})},
      {"Chat_SendMessage", Json::Object({{"channelType", 3},
                                         {"channelId", "another-club"},
                                         {"messageType", "text"},
                                         {"messageContent", "ciao"}})},
      {"Emoji_SetDeck", Json::Object({{"slotId", 0}, {"emojiId", 999999}})},
      {"Emoji_SetDeck", Json::Object({{"slotId", 1000}, {"emojiId", 0}})},
      {"TreskAnimation_SetTreskAnimation", Json::Object({{"treskId", 999}})},
      {"AsyncMatchmaking_JoinEvent", "nothing"},
      {"AsyncMatchmaking_JoinEvents", Json::Object({{"eventConfigs", Json::Array({"nothing"})}})},
      {"AsyncMatchmaking_JoinEvents", Json::Object({{"eventConfigs", Json::Array({3})}})},
      {"AsyncMatchmaking_JoinEvents", Json::Object({{"eventConfigs", "nothing"}})},
      {"AccountDeletion_CancelDeletion", Json::Object()},
  };
  // Anna's chest is opened and its wait shortened, so that neither can be done again; her piggy
  // is made by the first look at it.
  Call(anna, "DailyChest_ConsumeChest", Json::Object({{"type", "freeCoins"}}));
  Call(anna, "DailyChest_ReduceCoolDown", Json::Object());
  Call(anna, "Piggy_GetData", Json::Object({{"piggyIds", Json::Array({""})}}));
  for (const auto& [id, request] : cases) {
    const auto before = Everything(*this);
    const auto task = anna->socket->RpcAsync(id, request.ToString());
    const int status = StatusOf(task);
    const auto answer = status == 200 ? task.Result().Payload : ToText(status);
    EXPECT_EQ(Everything(*this), before) << id << " " << request.ToString() << " -> " << answer;
  }
}

/// The rows of `Everything` that one of the two has and the other lacks, each after its sign.
std::string RowsChanged(const std::string& before, const std::string& after) {
  const auto rows = [](const std::string& all) {
    std::multiset<std::string> split;
    for (const auto& table : Split(all, '\n')) {
      for (const auto& row : Split(table, ';')) split.insert(std::string(row));
    }
    return split;
  };
  const auto was = rows(before), is = rows(after);
  std::string changed;
  for (const auto& row : was) {
    if (!is.contains(row)) changed += "\n- " + row;
  }
  for (const auto& row : is) {
    if (!was.contains(row)) changed += "\n+ " + row;
  }
  return changed;
}

TEST_P(HostileClient, ALiveFeatureCallForgedOutOfRangeOrForAnotherPlayerChangesNothing) {
  const auto clubId = FoundClub(*this, {anna, bruno, carla});
  // Bruno asks the club for a tomato, which Anna does not hold.
  const auto request = Call(bruno, "Donations_Create",
                            Json::Object({{"donationType", "ingredientsDonation"},
                                          {"data", Json::Object({{"rewardId", "tomato"}})}}));
  const auto requestId = request["donationData"]["id"].StringOr("");
  ASSERT_FALSE(requestId.empty()) << request.ToString();
  // Anna gives him the two tomatoes that one player may, asks for flour herself, and plays a
  // letter of a word: each is made again below.
  server.Run(anna->user->Id(),
             [](server::Call& call) { server::Player(call).Add("ingredients.tomato", 3); });
  const auto give =
      Json::Object({{"donationType", "ingredientsDonation"}, {"donationId", requestId}});
  for (int given = 0; given < 2; ++given) Call(anna, "Donations_Donate", give);
  const auto flour = Json::Object(
      {{"donationType", "ingredientsDonation"}, {"data", Json::Object({{"rewardId", "flour"}})}});
  const auto ownId = Call(anna, "Donations_Create", flour)["donationData"]["id"].StringOr("");
  ASSERT_FALSE(ownId.empty());
  Call(anna, "GuessTheWord_NewWord", Json::Object());
  const auto letter = Json::Object({{"selectedChar", "e"}});
  Call(anna, "GuessTheWord_SendChar", letter);
  // Every page is looked at first, as the game does, so that what a first look sets up is there.
  for (const char* look :
       {"OpenApp", "SE_GetEvents", "Aycw_GetStatus", "Tournament_GetStatus", "League_GetStatusLast",
        "ClubChest_GetStatus", "SeasonPass_GetData", "MedievalWar_GetStatus", "TeamWar_GetStatus",
        "FatRace_GetStatus", "FoodTruck_GetStatus", "FoodTruck_GetMarket",
        "MarketAssistant_GetStatus", "GuessTheWord_GetStatus", "Pickaxe_GetStatus",
        "Minigames_GetStatus", "Ticket_Query", "Tombola_GetStatus"}) {
    StatusOf(anna->socket->RpcAsync(look, "{}"));
  }
  const auto redeem = [](const char* reward, const Json& data) {
    return Json::Object({{"reward", reward}, {"data", data}});
  };
  const auto event = [](const Json& id) { return Json::Object({{"eventId", id}}); };
  const auto quantity = [](const Json& value) { return Json::Object({{"quantity", value}}); };
  const auto truck = [](const char* field, const Json& id) { return Json::Object({{field, id}}); };
  const auto cell = [](const Json& x, const Json& y) { return Json::Object({{"x", x}, {"y", y}}); };
  const std::string tooLong(4000, 'x');
  const std::pair<const char*, Json> cases[] = {
      // Events that are not shown, ids of another kind, and prizes not won.
      {"SE_JoinEvent", event("nothing")},
      {"SE_JoinEvent", event(3)},
      {"SE_JoinEvent", event(tooLong)},
      {"SE_JoinEvent", Json::Object()},
      {"SE_RedeemPrize", event("nothing")},
      {"SE_RedeemPrize", event(Json::Array({"nothing"}))},
      {"Aycw_Continue", Json::Object()},
      {"RedeemReward", redeem("AYCWReward", Json())},
      {"Tournament_Continue", Json::Object()},
      {"Tournament_IntermediatePrizeReset", Json::Object()},
      {"RedeemReward", redeem("TournamentReward", Json())},
      {"RedeemReward",
       redeem("TournamentReward", Json::Object({{"type", "IAP"}, {"minVictories", 1}}))},
      {"RedeemReward",
       redeem("TournamentReward", Json::Object({{"type", 3}, {"minVictories", -1}}))},
      // Leagues, divisions and the club's chest with nothing to pay.
      {"RedeemReward", redeem("LeagueReward", Json())},
      {"RedeemReward", redeem("ClubDivisionReward", "nothing")},
      {"RedeemReward", redeem("ClubDivisionReward", Json::Object({{"roundId", 3}}))},
      {"RedeemReward", redeem("ClubDivisionReward", Json::Object({{"roundId", tooLong}}))},
      {"RedeemReward", redeem("ClubChestReward", Json())},
      {"Developer_ForceChangeClubRank", Json::Object({{"amount", 1}})},
      // Tiers of the pass that are not reached, not there, or golden without the pass.
      {"SeasonPass_RedeemPrize", Json::Object({{"prizeIndex", 0}, {"isFreePass", false}})},
      {"SeasonPass_RedeemPrize", Json::Object({{"prizeIndex", 5}})},
      {"SeasonPass_RedeemPrize", Json::Object({{"prizeIndex", -1}})},
      {"SeasonPass_RedeemPrize", Json::Object({{"prizeIndex", 1e12}})},
      {"SeasonPass_RedeemPrize", Json::Object({{"prizeIndex", "0"}})},
      {"SeasonPass_RedeemPrize", Json::Object({{"prizeIndex", 0.5}})},
      {"SeasonPass_SetTutorialStep", Json::Object({{"step", -1}})},
      {"SeasonPass_SetTutorialStep", Json::Object({{"step", 1e12}})},
      {"SeasonPass_SetTutorialStep", Json::Object({{"step", "3"}})},
      {"SeasonPass_SetTutorialStep", Json::Object({{"step", 2.5}})},
      {"SeasonPass_SetTutorialStep", Json::Object()},
      // The super table's chest before its stars.
      {"RedeemReward", redeem("SuperTableMissionReward", Json())},
      // Wars: one's own club or none as a target, choices that are not there, rungs not won,
      // tracks and restarts not bought, ingredients not held.
      {"MedievalWar_SetTarget", Json::Object({{"clubTargetId", clubId}})},
      {"MedievalWar_SetTarget", Json::Object({{"clubTargetId", "nothing"}})},
      {"MedievalWar_SetTarget", Json::Object({{"clubTargetId", 5}})},
      {"MedievalWar_RepairDonation", Json::Object()},
      {"MedievalWar_DragonChoice", Json::Object({{"choice", "eat"}})},
      {"MedievalWar_DragonSetTarget", Json::Object({{"targetClubId", clubId}})},
      {"MedievalWar_DragonFeed", Json::Object()},
      {"MedievalWar_IntermediatePrizesReset", Json::Object()},
      {"MedievalWar_IntermediatePrizesIAPPurchase", Json::Object()},
      {"RedeemReward", redeem("MedievalWarReward", Json())},
      {"RedeemReward", redeem("MedievalWarReward", Json::Object({{"minVictories", 0}}))},
      {"RedeemReward",
       redeem("MedievalWarReward", Json::Object({{"minVictories", 1}, {"type", "IAP"}}))},
      {"RedeemReward", redeem("MedievalWarBroadcast.", Json())},
      {"RedeemReward", redeem("MedievalWarBroadcast.made-up", Json())},
      {"TeamWar_IntermediatePrizesReset", Json::Object()},
      {"TeamWar_IntermediatePrizesIAPPurchase", Json::Object()},
      {"RedeemReward", redeem("TeamWarReward", Json())},
      {"RedeemReward", redeem("TeamWarReward", Json::Object({{"minVictories", 0}}))},
      {"RedeemReward", redeem("TeamWarNotificationReward", Json())},
      {"FatRace_AddResources", quantity(-1)},
      {"FatRace_AddResources", quantity(1e12)},
      {"FatRace_AddResources", quantity("5")},
      {"FatRace_AddResources", quantity(1.5)},
      {"FatRace_AddResources", Json::Object()},
      {"FatRace_AddResources", quantity(5)},
      {"FatRace_CompleteBoostMission", Json::Object()},
      {"RedeemReward", redeem("FatRaceReward", Json())},
      // Trucks that are locked, not there or of another kind; recipes not started; ingredients
      // not held or not there; slots and offers not there.
      {"FoodTruck_OpenTruck", truck("truckId", "gelateria")},
      {"FoodTruck_OpenTruck", truck("truckId", "nothing")},
      {"FoodTruck_OpenTruck", truck("truckId", 5)},
      {"FoodTruck_OpenTruck", truck("truckId", tooLong)},
      {"FoodTruck_BuildTruck", truck("subjectId", "pizzeria")},
      {"FoodTruck_BuildTruck", truck("subjectId", "nothing")},
      {"FoodTruck_StartRecipe", truck("truckId", "pizzeria")},
      {"FoodTruck_ChangeRecipe", truck("truckId", "pizzeria")},
      {"FoodTruck_SpeedUpRecipe", truck("truckId", "pizzeria")},
      {"FoodTruck_RedeemRecipe", truck("truckId", "pizzeria")},
      {"FoodTruck_RedeemRecipe", truck("truckId", Json::Array({"pizzeria"}))},
      {"FoodTruck_DropIngredient", Json::Object({{"ingredientId", "tomato"}, {"quantity", -1}})},
      {"FoodTruck_DropIngredient", Json::Object({{"ingredientId", "tomato"}, {"quantity", 1e12}})},
      {"FoodTruck_DropIngredient", Json::Object({{"ingredientId", "tomato"}, {"quantity", 2}})},
      {"FoodTruck_DropIngredient", Json::Object({{"ingredientId", "tomato"}, {"quantity", 0.5}})},
      {"FoodTruck_DropIngredient", Json::Object({{"ingredientId", "tomato"}})},
      {"FoodTruck_DropIngredient", Json::Object({{"quantity", 1}})},
      {"FoodTruck_DropIngredient", Json::Object({{"ingredientId", "coins"}, {"quantity", 1}})},
      {"FoodTruck_BuySlotContent", Json::Object({{"slotId", "nothing"}})},
      {"FoodTruck_BuySlotContent", Json::Object({{"slotId", 3}})},
      {"MarketAssistant_CreateOffer", Json::Object({{"ingredientId", "tomato"}})},
      {"MarketAssistant_PurchaseOffer", Json::Object({{"offerId", "nothing"}})},
      {"MarketAssistant_PurchaseOffer", Json::Object({{"offerId", Json::Object()}})},
      // Ingredients given once more than one player may, to one's own request, or to none; a
      // request made again within its wait.
      {"Donations_Donate", give},
      {"Donations_Donate",
       Json::Object({{"donationType", "ingredientsDonation"}, {"donationId", ownId}})},
      {"Donations_Create", flour},
      {"Donations_Donate",
       Json::Object({{"donationType", "ingredientsDonation"}, {"donationId", "nothing"}})},
      {"Donations_Create", Json::Object({{"donationType", "ingredientsDonation"},
                                         {"data", Json::Object({{"rewardId", "coins"}})}})},
      {"Donations_Create", Json::Object({{"donationType", "ingredientsDonation"},
                                         {"data", Json::Object({{"rewardId", tooLong}})}})},
      {"Donations_Redeem",
       Json::Object({{"donationType", "ingredientsDonation"}, {"donationId", requestId}})},
      // Letters and words that are not or were played, cells outside the grid, videos not watched.
      {"GuessTheWord_NewWord", Json::Object({{"force", "yes"}})},
      {"GuessTheWord_NewWord", Json::Object()},
      {"GuessTheWord_SendChar", letter},
      {"GuessTheWord_SendChar", Json::Object({{"selectedChar", "ab"}})},
      {"GuessTheWord_SendChar", Json::Object({{"selectedChar", "1"}})},
      {"GuessTheWord_SendChar", Json::Object({{"selectedChar", 5}})},
      {"GuessTheWord_SendSolution", Json::Object({{"solution", tooLong}})},
      {"Pickaxe_BreakBlock", cell(-1, 0)},
      {"Pickaxe_BreakBlock", cell(0, 1e9)},
      {"Pickaxe_BreakBlock", cell("0", "0")},
      {"Pickaxe_BreakBlock", cell(0.5, 0)},
      {"Pickaxe_BreakBlock", Json::Object()},
      {"Pickaxe_VideoRedeem", Json::Object()},
      {"RedeemReward", redeem("Pickaxe", Json())},
      // Tickets not held or not there.
      {"Ticket_RedeemPrize", Json::Object({{"ticketType", "nothing"}, {"prizeType", "scratch"}})},
      {"Ticket_RedeemPrize", Json::Object({{"ticketType", "game"}, {"prizeType", "chest"}})},
      {"Ticket_RedeemPrize", Json::Object({{"ticketType", "game"}, {"prizeType", "all"}})},
      {"Ticket_RedeemPrize", Json::Object({{"ticketType", 1}, {"prizeType", 2}})},
      {"Ticket_RedeemPrize", Json::Object({{"ticketType", "game"}})},
      // Tombola seats of no number of cards, or of no card.
      {"Tombola_Play", Json::Object({{"cardType", "tombola_tokenCard"}, {"quantity", -1}})},
      {"Tombola_Play", Json::Object({{"cardType", "tombola_tokenCard"}, {"quantity", 1.5}})},
      {"Tombola_Play", Json::Object({{"cardType", "tombola_tokenCard"}, {"quantity", "1"}})},
      {"Tombola_Play", Json::Object({{"cardType", "tombola_tokenCard"}})},
      {"Tombola_Play", Json::Object({{"quantity", 1}})},
      {"Tombola_Redeem", Json::Object()},
      {"Tombola_Redeem", Json::Object({{"startTimeAt", 5}})},
      {"Tombola_Play", Json::Object({{"cardType", "tombola_tokenCard"}, {"quantity", 1e12}})},
      {"Tombola_Play", Json::Object({{"cardType", "tombola_tokenCard"}, {"quantity", 0}})},
      {"Tombola_Play", Json::Object({{"cardType", "coins"}, {"quantity", 1}})},
      {"RedeemReward", redeem("TombolaGoldenNumbersReward", Json())},
      // Prizes of kinds that this server has none of, rungs of no number, and choices, solutions
      // and flags of another type.
      {"RedeemReward",
       redeem("MilestonesReward", Json::Object({{"milestonesId", "m"}, {"index", 0}}))},
      {"RedeemReward", redeem("MissionConsolationPrizeReward", "mission")},
      {"RedeemReward",
       redeem("TeamWarReward", Json::Object({{"type", "IAP"}, {"minVictories", 1e12}}))},
      {"RedeemReward",
       redeem("TeamWarReward", Json::Object({{"type", "FREE"}, {"minVictories", "1"}}))},
      {"RedeemReward",
       redeem("MedievalWarReward", Json::Object({{"type", "FREE"}, {"minVictories", 0.5}}))},
      {"FatRace_AddResources", quantity(0)},
      {"MedievalWar_DragonChoice", Json::Object({{"choice", 5}})},
      {"GuessTheWord_SendSolution", Json::Object({{"solution", 5}})},
      {"SeasonPass_RedeemPrize", Json::Object({{"prizeIndex", 0}, {"isFreePass", "yes"}})},
      // A club-mate's ingredient request is neither rejected nor its wait bought off by another.
      {"Donations_Reject",
       Json::Object({{"donationType", "ingredientsDonation"}, {"donationId", requestId}})},
      {"Donations_ResetCooldown",
       Json::Object({{"donationType", "ingredientsDonation"}, {"isSendCooldown", false}})},
  };
  for (const auto& [id, body] : cases) {
    const auto before = Everything(*this);
    const auto task = anna->socket->RpcAsync(id, body.ToString());
    const int status = StatusOf(task);
    const auto answer = status == 200 ? task.Result().Payload : ToText(status);
    const auto after = Everything(*this);
    EXPECT_EQ(RowsChanged(before, after), "") << id << " " << body.ToString() << " -> " << answer;
  }
}

// The live features' calls that pay for what the player cannot afford, or read boards and
// histories that are not there: each is refused or answered, and none changes a row.
TEST_P(HostileClient, ALiveFeatureCallThatCannotBePaidOrReadsWhatIsNotThereChangesNothing) {
  const auto clubId = FoundClub(*this, {anna, bruno});
  // Every page looked at first, as the game does, and then nothing left to pay with.
  for (const char* look : {"SE_GetEvents", "Aycw_GetStatus", "Tournament_GetStatus",
                           "League_GetStatusLast", "FoodTruck_GetStatus", "FoodTruck_GetMarket",
                           "Ticket_Query", "MedievalWar_GetStatus", "TeamWar_GetStatus"}) {
    StatusOf(anna->socket->RpcAsync(look, "{}"));
  }
  server.Run(anna->user->Id(), [](server::Call& call) {
    server::Player player(call);
    for (const char* currency : {"coins", "tokens"})
      player.Add(currency, -player.Balance(currency));
  });
  const std::string tooLong(4000, 'x');
  const auto club = [](const Json& id) { return Json::Object({{"clubId", id}}); };
  const std::pair<const char*, Json> cases[] = {
      // Paid for with what is not held, or not there to buy.
      {"FoodTruck_RefreshMarket", Json::Object()},
      {"FoodTruck_BuySlot", Json::Object()},
      {"Aycw_Reset", Json::Object()},
      {"Ticket_GetPrizes", Json::Object({{"ticketType", "game"}})},
      {"Ticket_GetPrizes", Json::Object({{"ticketType", "nothing"}})},
      {"Ticket_GetPrizes", Json::Object({{"ticketType", 5}})},
      // Boards and histories of events, rounds and clubs that are not there.
      {"SE_GetEvent", Json::Object({{"eventId", "nothing"}, {"getLeaderboard", "True"}})},
      {"SE_GetEvent", Json::Object({{"eventId", Json::Array({1})}})},
      {"League_GetLeaderboard", Json::Object({{"previous", "yes"}})},
      {"League_GetChampions", Json::Object({{"league", 1e12}})},
      {"League_GetChampions", Json::Object({{"league", "7"}})},
      {"League_GetChampions", Json::Object({{"league", -1}})},
      {"League_GetChampions", Json::Object({{"league", 0.5}})},
      {"Leaderboard_GetGlobalChampionsLeaderboard", Json::Object({{"page", -1}})},
      {"Leaderboard_GetGlobalChampionsLeaderboardPosition", Json::Object({{"userId", 5}})},
      {"ClubDivision_GetRoundLeaderboard", Json::Object({{"roundId", tooLong}})},
      {"ClubDivision_GetRoundLeaderboard", Json::Object({{"roundId", "nothing"}})},
      {"ClubDivision_GetClubPlayersLeaderboard", Json::Object({{"roundId", "nothing"}})},
      {"ClubDivision_GetClubPlayersLeaderboard", Json::Object({{"roundId", 5}})},
      {"ClubDivision_GetHistory", club(5)},
      {"ClubDivision_GetChampionsLeaderboard", Json::Object({{"division", -1}})},
      {"ClubDivision_GetChampionsLeaderboard", Json::Object({{"division", "nothing"}})},
      {"MedievalWar_GetLog", Json::Object({{"lastMessageId", tooLong}})},
      {"MedievalWar_GetLog", Json::Object({{"lastMessageId", 5}})},
      {"MedievalWar_GetHistoryStats", club("nothing")},
      {"TeamWar_GetHistoryStats", club(Json::Array({clubId}))},
  };
  for (const auto& [id, body] : cases) {
    const auto before = Everything(*this);
    const auto task = anna->socket->RpcAsync(id, body.ToString());
    const int status = StatusOf(task);
    const auto answer = status == 200 ? task.Result().Payload : ToText(status);
    EXPECT_TRUE(status == 200 || (status >= 400 && status < 500))
        << id << " " << body.ToString() << " -> " << answer;
    EXPECT_EQ(RowsChanged(before, Everything(*this)), "")
        << id << " " << body.ToString() << " -> " << answer;
  }
}

// Every call of the live features, as the server registers them, made without a session or with
// a forged one: refused before it is run.
TEST_P(HostileClient, ALiveFeatureCallWithoutASessionIsRefusedAndChangesNothing) {
  FoundClub(*this, {anna, bruno});
  static constexpr const char* kCalls[] = {
      // The events, the leagues, the tournament and the club's competitions.
      "SE_GetEvents", "SE_GetEvent", "SE_JoinEvent", "SE_RedeemPrize", "Aycw_GetStatus",
      "Aycw_Continue", "Aycw_Reset", "League_GetStatusLast", "League_GetLeaderboard",
      "League_GetChampions", "Tournament_GetStatus", "Tournament_Continue", "Tournament_Restart",
      "Tournament_IntermediatePrizeReset", "Leaderboard_GetGlobalChampionsLeaderboard",
      "Leaderboard_GetGlobalChampionsLeaderboardPosition", "ClubDivision_GetRoundLeaderboard",
      "ClubDivision_GetChampionsLeaderboard", "ClubDivision_GetClubPlayersLeaderboard",
      "ClubDivision_GetHistory", "Developer_ForceChangeClubRank", "ClubChest_GetStatus",
      // The season pass.
      "SeasonPass_GetData", "SeasonPass_RedeemPrize", "SeasonPass_SetTutorialStep",
      // The wars and the race.
      "MedievalWar_GetStatus", "MedievalWar_SetTarget", "MedievalWar_RepairDonation",
      "MedievalWar_DragonChoice", "MedievalWar_DragonSetTarget", "MedievalWar_DragonFeed",
      "MedievalWar_GetLog", "MedievalWar_IntermediatePrizesReset",
      "MedievalWar_IntermediatePrizesIAPPurchase", "MedievalWar_GetHistoryStats",
      "TeamWar_GetStatus", "TeamWar_IntermediatePrizesReset",
      "TeamWar_IntermediatePrizesIAPPurchase", "TeamWar_GetHistoryStats", "FatRace_GetStatus",
      "FatRace_AddResources", "FatRace_CompleteBoostMission",
      // The food truck, its market and the club's ingredients.
      "FoodTruck_GetStatus", "FoodTruck_OpenTruck", "FoodTruck_BuildTruck", "FoodTruck_StartRecipe",
      "FoodTruck_ChangeRecipe", "FoodTruck_SpeedUpRecipe", "FoodTruck_RedeemRecipe",
      "FoodTruck_DropIngredient", "FoodTruck_GetMarket", "FoodTruck_RefreshMarket",
      "FoodTruck_BuySlot", "FoodTruck_BuySlotContent", "MarketAssistant_GetStatus",
      "MarketAssistant_CreateOffer", "MarketAssistant_PurchaseOffer", "Donations_Create",
      "Donations_Donate", "Donations_Redeem", "Donations_Reject", "Donations_ResetCooldown",
      "Donations_GetCooldowns", "Donations_GetRequestPending", "Donations_GetStatus",
      "Donations_GetDonationInfo", "Donations_GetDonationsInfo",
      "Donations_GetClubUserCooldownData",
      // The minigames, the tombola and the tickets; every prize's redeem.
      "GuessTheWord_GetStatus", "GuessTheWord_NewWord", "GuessTheWord_SendChar",
      "GuessTheWord_SendSolution", "Minigames_GetStatus", "Pickaxe_GetStatus", "Pickaxe_BreakBlock",
      "Pickaxe_VideoRedeem", "Tombola_Play", "Tombola_Redeem", "Tombola_GetStatus", "Ticket_Query",
      "Ticket_GetPrizes", "Ticket_RedeemPrize", "RedeemReward",
      // What a game left open reads again: the ladder served now and the live events' list.
      "Milestones_GetConfig", "UnifiedSpecialEvents_Get"};
  const std::string forged = anna->user->session->AuthToken + "x";
  const std::string rpc = NewClient()->Address({}).Origin() + "/v1/rpc/";
  const std::string before = Everything(*this);
  for (const char* id : kCalls) {
    for (const auto& headers :
         {HttpHeaders{}, HttpHeaders{{"Authorization", "Bearer " + forged}}}) {
      EXPECT_EQ(Post(rpc + id, R"({"reward": "AYCWReward", "quantity": 1})", headers), 401) << id;
    }
  }
  EXPECT_EQ(RowsChanged(before, Everything(*this)), "");
}

TEST_P(HostileClient, AnAccountTakesNoNameThatIsAnothersTooLongOrNotText) {
  const auto update = [&](const Json& fields) {
    return StatusOf(anna->user->client->Request(anna->user->session, "UpdateAccount", fields));
  };
  const auto brunos =
      Await(bruno->user->client->Request(bruno->user->session, "GetAccount", Json::Object()));
  const std::string before = Everything(*this);
  for (const Json& fields :
       {Json::Object({{"username", brunos["user"]["username"]}}),
        Json::Object({{"displayName", std::string(100000, 'a')}}),
        Json::Object({{"avatarUrl", std::string(100000, 'a')}}), Json::Object({{"displayName", 5}}),
        Json::Object({{"timezone", Json::Array()}})}) {
    EXPECT_GE(update(fields), 400) << fields.ToString().substr(0, 80);
    EXPECT_LT(update(fields), 500) << fields.ToString().substr(0, 80);
  }
  EXPECT_EQ(Everything(*this), before);
}

class FullDisk : public HostileClient {
 protected:
  ~FullDisk() override { server.Stop(); }

  /// Made before the server's database is opened, and gone after it is closed.
  SqliteFaults faults;
};
TRESK_OVER_BOTH_TRANSPORTS(FullDisk);

TEST_P(FullDisk, StopsNeitherTheRelayNorTheRecordThatSettlesTheMatchOnceItHeals) {
  const auto duel = StartADuel();
  faults.FailAfter(0, SQLITE_FULL);
  const auto result = PlayTheHand(duel);
  Pass(1);
  EXPECT_GT(faults.Failed(), 0) << "the records were not written meanwhile";
  EXPECT_FALSE(anna->Take(8).IsEmpty() && bruno->Take(8).IsEmpty()) << "no move was relayed";
  while (TakeError("full")) {
  }
  faults.Heal();
  Pass(1);
  server.Stop();
  server.Start();
  ExpectPaid(duel, result);
}

TEST(HostileClientOfTheProgram, HeadersTooLargeAreAnswered431) {
  Runtime runtime({.stepped = true, .seed = 1});
  ServerProcess process;
  const HttpHeaders huge{{"Authorization", "Bearer " + std::string(1000000, 'a')}};
  const auto task = net::SendHttp({.url = process.Address() + "/v1/health", .headers = huge});
  while (!task.IsCompleted()) Clock::Tick(1.0 / 60);
  EXPECT_EQ(task.Result().status, 431) << task.Result().Error();
}

}  // namespace
}  // namespace tresk
