#include "platform/base/archive.h"

#include <gtest/gtest.h>

#include "platform/base/date_time.h"
#include "platform/base/decimal.h"

namespace tresk {
namespace {

enum class Tier { Bronze, Gold };
TRESK_ENUM_NAMES(Tier, Bronze, Gold);

struct Club : RefCounted {
  void Fields(Archive& field) { field("name", name); }

  std::string name;
};

struct Entity {
  void Fields(Archive& field) { field("id", id); }

  std::string id = "unset";
};

struct User : Entity {
  void Fields(Archive& field) {
    Entity::Fields(field);
    field("level", level);
    field("bet", bet);
    field("motto", motto);
    field("club", club);
    field("scores", scores);
    field("wins", wins);
  }

  int level = 1;
  Optional<std::int64_t> bet;
  Optional<std::string> motto;
  Ref<Club> club;
  List<int> scores;
  OrderedMap<Tier, int> wins;
};

struct Offer {
  void Fields(Archive& field) {
    field.ByName("tiers", tiers);
    field.AsText("owner", owner);
    field.IfPresent("note", note);
    field("ends", ends);
    field("price", price);
    field("extra", extra);
  }
  void OnBeforeSerialize() { extra.Set("written", true); }
  void OnAfterDeserialize() { tierCount = tiers.Count(); }

  List<Tier> tiers;
  Entity owner;
  Optional<std::string> note;
  DateTime ends;
  Decimal price;
  Json extra;
  int tierCount = 0;
};

struct IPrize {
  static const TypeTable<IPrize>& Types();
  virtual ~IPrize() = default;
  virtual void Fields(Archive& field) = 0;
};

struct Coins : RefCounted, IPrize {
  void Fields(Archive& field) override { field("amount", amount); }

  int amount = 0;
};

const TypeTable<IPrize>& IPrize::Types() {
  static const auto types = TypeTable<IPrize>().Add<Coins>("coins");
  return types;
}

struct Chain : RefCounted {
  void Fields(Archive& field) { field("next", next); }

  Ref<Chain> next;
};

TEST(Archive, WritesAbsentValuesAsTheModeSays) {
  User user;
  user.wins[Tier::Gold] = 2;
  EXPECT_EQ(ToJson(user), R"({"id":"unset","level":1,"bet":null,"motto":null,"club":null,)"
                          R"("scores":[],"wins":{"Gold":2}})");
  EXPECT_EQ(ToJson(user, JsonMode::Graph),
            R"({"id":"unset","level":1,"bet":null,"motto":"","club":{"name":""},)"
            R"("scores":[],"wins":{"Gold":2}})");
  EXPECT_EQ(ToJson(user, JsonMode::Fields),
            R"({"id":"unset","level":1,"motto":"","club":{"name":""},"scores":[]})");
}

TEST(Archive, FillsMissingValuesAsTheModeSays) {
  const auto plain = FromJson<User>(R"({"LEVEL":4})");
  const auto graph = FromJson<User>(R"({"LEVEL":4})", JsonMode::Graph);
  const auto fields = FromJson<User>(R"({"LEVEL":4})", JsonMode::Fields);
  EXPECT_TRUE(plain.id == "unset" && plain.level == 4 && !plain.club);
  EXPECT_TRUE(graph.id.empty() && graph.level == 4 && graph.club && !graph.bet && !graph.motto);
  EXPECT_TRUE(fields.id == "unset" && fields.level == 1 && fields.club);
  EXPECT_FALSE(FromJson<User>(R"({"club":null})", JsonMode::Graph).club);
}

TEST(Archive, ReadsIntoAnExistingRecord) {
  auto user = FromJson<User>(R"({"id":7,"bet":"5","club":{},"scores":[1,2,3],"wins":{"0":1}})");
  const Ref<Club> club = user.club;
  FromJsonInto(R"({"club":{"name":"Assi"},"scores":[8,9],"wins":{"gold":2}})", user,
               JsonMode::Graph);
  EXPECT_EQ(club->name, "Assi");
  EXPECT_EQ(ToJson(user), R"({"id":"7","level":1,"bet":5,"motto":null,"club":{"name":"Assi"},)"
                          R"("scores":[8,9],"wins":{"Bronze":1,"Gold":2}})");
}

TEST(Archive, HandlesNamesNestedTextDatesAndHooks) {
  const std::string text =
      R"({"tiers":["Gold"],"owner":"{\"id\":\"a\"}","ends":"2024-03-05T10:00:00.5Z",)"
      R"("price":4.99,"extra":{"written":true}})";
  auto offer = FromJson<Offer>(text);
  EXPECT_EQ(offer.owner.id, "a");
  EXPECT_EQ(offer.tierCount, 1);
  offer.extra = nullptr;
  EXPECT_EQ(ToJson(offer, JsonMode::Graph), text);
}

TEST(Archive, NamesTheFieldThatIsWrong) {
  const std::pair<const char*, const char*> cases[] = {{R"({"scores":[1,"x"]})", "$.scores[1]"},
                                                       {R"({"level":3000000000})", "$.level"},
                                                       {R"({"club":[]})", "$.club"},
                                                       {R"({"wins":{"Tin":1}})", "$.wins.Tin"},
                                                       {R"({"id":{}})", "$.id"},
                                                       {"[]", "$"}};
  for (const auto& [text, path] : cases) {
    try {
      FromJson<User>(text);
      ADD_FAILURE() << text;
    } catch (const JsonError& error) {
      EXPECT_TRUE(error.Message().ends_with(std::string("'") + path + "'.")) << error.Message();
    }
  }
}

TEST(Archive, ChoosesRecordsByTheirTypeKey) {
  const std::string text = R"([{"amount":5,"type":"coins"},null])";
  const auto prizes = FromJson<List<Ref<IPrize>>>(text);
  EXPECT_EQ(prizes[0].Cast<Coins>()->amount, 5);
  EXPECT_EQ(ToJson(prizes), text);
  EXPECT_THROW(FromJson<Ref<IPrize>>("{}"), InvalidOperationError);
  EXPECT_THROW(FromJson<Ref<IPrize>>(R"({"type":"gems"})"), InvalidOperationError);
}

TEST(Archive, EndsOnRecordsThatHoldThemselves) {
  const auto chain = MakeRef<Chain>();
  EXPECT_NO_THROW(ToJson(chain, JsonMode::Graph));
  chain->next = chain;
  EXPECT_THROW(ToJson(chain), JsonError);
  chain->next = nullptr;
}

}  // namespace
}  // namespace tresk
