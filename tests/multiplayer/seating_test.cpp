/*
 * Checks that a match's seed and seating are worked out alike on every device: from the server's
 * label where it can be used, and otherwise from the match id and the matched users. Matches,
 * labels and users are built by hand, so no server is needed. A matched result first puts its
 * users in order, and the player generator then turns them, the label and an optional given order
 * into seats, with bots in the empty ones.
 */
#include "multiplayer/compat/generators.h"
#include "multiplayer/compat/korvex_records.h"
#include "multiplayer/realtime/korvex_match.h"
#include "support/runtime_test.h"

namespace tresk::multiplayer {
namespace {

using testing::ElementsAre;

// The session id is the prefix plus the user id, so User("me") and User("me", "x") are one user in
// two sessions, "sme" and "xme".
net::MatchmakerUser User(const std::string& id, const std::string& session = "s") {
  return KorvexMatchmakerUser(KorvexMatchmakerPresence(false, session + id, "", id + "-name", id),
                              {{"displayName", id}}, {{"level", 3}});
}

// The default id matters: the fallback seed is the hash of "abc".
KorvexMatch MatchWithLabel(std::string label, std::string id = "abc") {
  return KorvexMatch(net::Match{.Id = std::move(id), .Label = std::move(label)});
}

List<std::string> Seats(const List<Ref<Player>>& players) {
  return players.Select([](const Ref<Player>& player) {
    // Bots are marked by their type, because their id alone would look like a player's.
    return (dynamic_cast<const KorvexBot*>(&*player) ? "bot:" : "") + player->PlayerId;
  });
}

class Seating : public RuntimeTest {
 protected:
  // Counts over the whole test so far, so the expected numbers add up: 0, then 3, then 4.
  int FallBacks() const {
    return Logged(LogSeverity::Warning)
        .Where([](const std::string& line) {
          return line.find("Falling back to local player order generation") != std::string::npos;
        })
        .Count();
  }
};

TEST_F(Seating, EveryDeviceDrawsTheSameSeed) {
  // The values are pinned because devices that fall back have to agree on the seed; another hash
  // would deal them different games.
  EXPECT_EQ(KorvexDefaultSeedGenerator::Hash("abc"), 1099313834);
  EXPECT_EQ(KorvexDefaultSeedGenerator::Hash(""), 371857150);
  KorvexAuthoritativeMatchSeedGenerator seeds;
  // Whole numbers, fractions and numeric text are all taken, and fractions are rounded: 76.6 and
  // 77.4 both give 77.
  for (const char* label : {R"({"seed": 77})", R"({"seed": 77.0})", R"({"seed": "77"})",
                            R"({"seed": 76.6})", R"({"seed": 77.4})"}) {
    EXPECT_EQ(seeds.GetSeed(MatchWithLabel(label)), 77) << label;
  }
  // A seed of 0 counts as none, and 99999999999 does not fit in 32 bits. These, like a missing or
  // unreadable seed, lead to the hash of the match id.
  for (const char* label :
       {R"({"seed": 0})", "{}", "not json", R"({"seed": "x"})", R"({"seed": 99999999999})"}) {
    EXPECT_EQ(seeds.GetSeed(MatchWithLabel(label)), 1099313834) << label;
  }
  EXPECT_EQ(KorvexFakeSeedGenerator().GetSeed(MatchWithLabel(R"({"seed": 77})")), 0);
}

TEST_F(Seating, AMatchedResultListsEachUserOnceAndThePlayerLast) {
  EXPECT_THAT(KorvexMatchmakerMatched("m", "t", "k", User("me")).Users.Select([](auto& user) {
    return user.Presence.UserId;
  }),
              ElementsAre("me"));
  // Sessions, not user ids, decide what is a duplicate: the second "sanna" is dropped, while "xme"
  // stays beside "sme". The player is already in the list and keeps that place.
  const KorvexMatchmakerMatched matched("m", "t", "k", User("me"),
                                        {User("anna"), User("me"), User("anna"), User("me", "x")});
  EXPECT_THAT(matched.Users.Select([](auto& user) { return user.Presence.SessionId; }),
              ElementsAre("sanna", "sme", "xme"));
  EXPECT_NE(KorvexMatchmakerPresence(User("me").Presence).Hash(),
            KorvexMatchmakerPresence(User("me", "x").Presence).Hash());
}

TEST_F(Seating, APlayersPropertiesBecomeItsDataAndTheFirstOfANameStays) {
  // The string properties go in first, so name stays "Anna" and the numeric name 1 is refused with
  // an error. Level follows as 4.0.
  const KorvexPlayer player("id", "Anna", 0, {{"level", 4}, {"name", 1}}, {{"name", "Anna"}});
  EXPECT_EQ(player.CustomData.ToString(), R"({"name":"Anna","level":4.0})");
  EXPECT_TRUE(player.Connected());
  EXPECT_FALSE(player.Paused());
  EXPECT_TRUE(TakeError("Cannot add property name to korvex player. Property alrady exists"));
  EXPECT_EQ(KorvexBot("b", "Bot").ToString(), "[KorvexBot: b, Name=Bot]");
  EXPECT_EQ(KorvexBot("b", "Bot").Status(), PlayerStatus::Bot);
}

TEST_F(Seating, TheLabelsOrderSeatsThePlayersAndTheRestFallBack) {
  const KorvexMatchmakerMatched matched("m", "", "", User("me"), {User("anna")});
  KorvexAuthoritativeMatchPlayerGenerator players(MakeRef<KorvexFakeMatchPlayerGenerator>());
  const auto args = MakeRef<MatchArgs>(4);

  // An empty entry in the order is a seat for a bot, so the bots sit between the players and not
  // at the end.
  EXPECT_THAT(Seats(players.GetPlayers(
                  args, matched, MatchWithLabel(R"({"playerOrder":["anna","","me",""]})"), {})),
              ElementsAre("anna", "bot:FakeId", "me", "bot:FakeId"));
  EXPECT_EQ(FallBacks(), 0);

  // No order, unreadable text and an unmatched user each discard the whole label. The matched
  // users are then seated in their own order, with bots up to the four seats, and each label logs
  // one warning.
  for (const char* label : {"{}", "oops", R"({"playerOrder":["bruno"]})"}) {
    EXPECT_THAT(Seats(players.GetPlayers(args, matched, MatchWithLabel(label), {})),
                ElementsAre("anna", "me", "bot:FakeId", "bot:FakeId"))
        << label;
  }
  EXPECT_EQ(FallBacks(), 3);
  EXPECT_TRUE(TakeError("JSON"));
  EXPECT_TRUE(TakeError("The label seats bruno, whom 0 matched users have"));

  // An order handed in by the caller wins over a label that would have been usable. It names only
  // one user, so Anna gets no seat although she was matched, and it counts as a fallback too.
  const MatchOrder given = {User("me"), {}};
  EXPECT_THAT(Seats(players.GetPlayers(args, matched,
                                       MatchWithLabel(R"({"playerOrder":["anna","me"]})"), given)),
              ElementsAre("me", "bot:FakeId", "bot:FakeId", "bot:FakeId"));
  EXPECT_EQ(FallBacks(), 4);
}

}  // namespace
}  // namespace tresk::multiplayer
