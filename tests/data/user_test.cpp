/*
 * Tests TreskUser in its two roles. The signed-in player answers from the live services, so
 * changes to balances, userdata, inventory or rewards show at once, while other players, snapshots
 * and saved records answer from the values they hold. Later tests cover what is read leniently,
 * such as team grades, muted players and currency names, and the last ones the version rule by
 * which pushed and answered balances are merged.
 */
#include <gmock/gmock.h>

#include "data/currency/inventory_delta.h"
#include "data/user/user_sources.h"
#include "foundation/preferences/selectable_prefs.h"
#include "platform/engine/services/localization.h"
#include "support/game/offline_data.h"
#include "support/runtime_test.h"

namespace tresk::data {
namespace {

using enum CurrencyType;
using testing::ElementsAre;

class Users : public RuntimeTest {
 protected:
  static Ref<TreskUser> Read(std::string_view json) { return FromJson<Ref<TreskUser>>(json); }

  OfflineData data;
  // Members are initialised in order, so data has to be declared before me.
  Ref<TreskUser> me = data.user;
};

TEST_F(Users, OnlyTheSignedInPlayerReadsTheServices) {
  const auto other = Read(R"({"id":"bruno","coins":7,"lvl":9,"joinD":"2020-05-17","bd":"?",
                              "league":{"currentLeague":4},"stats":{"total":{"gWon":-3}}})");
  data.SetBalance("coins", 250);
  data.SetUserdata("league", "2");
  data.SetUserdata("purchasing.moneySpent", "-3.7");

  EXPECT_EQ(me->Coins(), 250);
  EXPECT_EQ(me->GetCurrency("currency.coins"), 250);
  // The lookup goes by id: the plain name "Coins" is no id and gives 0 rather than an error.
  EXPECT_EQ(me->GetCurrency("Coins"), 0);
  EXPECT_EQ(me->League().CurrentLeague(), 2);
  // The fraction is cut towards zero, -3.7 giving -3 and not -4.
  EXPECT_EQ(me->MoneySpent(), -3);
  EXPECT_TRUE(me->CheckCurrency({Coins, 250}));
  EXPECT_FALSE(me->CheckCurrency({Coins, 251}));

  EXPECT_EQ(other->GetUserCurrency(Coins), Currency(Coins, 7));
  EXPECT_EQ(other->Level(), 9);
  EXPECT_EQ(other->League().CurrentLeague(), 4);
  EXPECT_EQ(other->JoinDate(), DateTime(2020, 5, 17));
  // Unreadable values fall back: a birthday of "?" to the minimum date, and below -3 games won to
  // 0.
  EXPECT_EQ(other->Birthday(), DateTime::MinValue());
  EXPECT_EQ(other->Statistics().Total.GameWon(), 0);
}

TEST_F(Users, ASnapshotKeepsEveryLiveValue) {
  data.SetUserdata("unlockActions.steady", "1");
  const auto before = me->Snapshot();
  data.SetBalance("coins", 1);
  data.SetUserdata("league", "3");
  data.SetUserdata("level.rangeMax", "999");
  data.SetUserdata("unlockActions.wins", "2");
  data.rewards->Receive(Json::Parse(R"({"rewards":[{"id":"gift","amount":1}]})"));
  me->Statistics().Total.MaxTreskeH = 5;

  // The second entry is a snapshot of a snapshot, which must copy the frozen values and not read
  // the services again.
  for (const auto& frozen : {before, before->Snapshot()}) {
    EXPECT_EQ(frozen->Coins(), 1000);
    EXPECT_EQ(frozen->League().CurrentLeague(), 0);
    EXPECT_EQ(frozen->ExperienceRange().max, 100);
    EXPECT_EQ(frozen->HasReward("gift"), 0);
    EXPECT_EQ(frozen->Statistics().Total.Treske5H(), 0);
    // Only actions whose value changed are listed: steady is 1 on both sides, while wins went from
    // absent to 2.
    EXPECT_THAT(me->GetUnlockActionDelta(*frozen), ElementsAre(UnlockActionValue{"wins", 2}));
  }
  EXPECT_EQ(me->HasReward("gift"), 1);
}

TEST_F(Users, TheSuperTableRunIsTheLiveOneForTheSignedInPlayerAndASnapshotKeepsItsOwn) {
  const auto other = Read(R"({"id":"bruno","superMission":{"stars":4,"isEnabled":true}})");
  EXPECT_EQ(other->CurrentSuperMission().stars, 4);
  EXPECT_EQ(me->CurrentSuperMission().stars, 0);  // no run yet

  data.SetUserdata("superMission", R"({"stars":3,"isEnabled":true,
      "prizesV2":[{"chestIdx":0,"prizes":[{"type":"Coins","value":100}]}]})");
  const auto before = me->Snapshot();
  data.SetUserdata("superMission", R"({"stars":4,"isEnabled":true})");
  EXPECT_EQ(me->CurrentSuperMission().stars, 4);
  EXPECT_EQ(before->CurrentSuperMission().stars, 3);
  EXPECT_EQ(before->CurrentSuperMission().prizesV2.Count(), 1);
}

TEST_F(Users, TheSavedRecordHoldsTheLiveValues) {
  data.SetBalance("tokens", 12);
  data.SetUserdata("joinVersion", "2.5");
  const auto saved = FromJson<Ref<LocalKorvexUser>>(ToJson(me, JsonMode::Fields), JsonMode::Fields);
  // Takes the live user away, so that the saved record has to answer from its own values.
  SetCurrentUserSource({});
  EXPECT_EQ(saved->Tokens(), 12);
  // Version parts are compared as numbers, so 2.5 comes before 2.10; a missing part counts as
  // zero, so 2.5 equals 2.5.0.
  EXPECT_EQ(saved->CompareJoinVersion("2.10"), -1);
  EXPECT_EQ(saved->CompareJoinVersion("2.5.0"), 0);
}

TEST_F(Users, TypedUserDataFailsLoudly) {
  EXPECT_EQ(data.userdata->GetDataValue("absent"), "");
  EXPECT_THAT([&] { data.userdata->GetDataValue<int>("absent"); },
              testing::ThrowsMessage<KeyNotFoundError>("Cannot find userdata for type: absent"));
  data.SetUserdata("openCount", "many");
  EXPECT_THROW(me->OpenCount(), FormatError);
  EXPECT_TRUE(TakeError("many"));
}

TEST_F(Users, ItemsCountUntilTheyExpire) {
  const auto tomorrow = DateTime::UtcNow().AddDays(1);
  const auto item = [](std::string_view type, DateTime expiration) {
    return Json::Object({{"type", type}, {"expiration", expiration.ToString("O")}});
  };
  data.inventory->Receive(Json::Object(
      {{"items",
        Json::Array({item("purchasedPaidPass", tomorrow), item("boost", tomorrow.AddDays(-2)),
                     Json::Object({{"type", "boost.big"}})})}}));
  EXPECT_TRUE(me->HasGoldenName());
  // boost ran out yesterday and boost.big has no expiry, so the count for boost is 1: a type also
  // counts its dotted subtypes.
  EXPECT_EQ(me->GetItemCount("items.boost"), 1);
  EXPECT_EQ(me->GetItemExpiration("purchasedPaidPass"), tomorrow);
  EXPECT_EQ(me->GetItemExpiration("hat"), DateTime::MaxValue());
}

TEST_F(Users, OnlineStatusPrefersWhatIsKnownNow) {
  const auto other = Read(R"({"id":"bruno"})");
  int changes = 0;
  other->PropertyChanged.Subscribe(this, [&] { ++changes; });
  other->SetOnlineStatus("Playing");
  other->SetOnlineStatus("Playing");
  me->SetOnlineStatus("Playing");
  // Setting the same status again raises no event. The signed-in player's own status ignores the
  // call and stays Ready.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(other->OnlineStatus(), "Playing");
  EXPECT_EQ(me->OnlineStatus(), "Ready");

  // Once a source is installed its answer wins over the status set before, even when it is empty.
  SetOnlineStatusSource([](const std::string&) { return Optional<std::string>(""); });
  EXPECT_EQ(other->OnlineStatus(), "");
}

TEST_F(Users, IgnoredFriendsChangeByDeltasOnce) {
  const auto user = Read(R"({"id":"b","ignoreSF":["A","B"],"ignoreSFD":[
    {"operation":"add","value":"C"}, {"operation":"remove","value":"A"},
    {"operation":"remove","value":"X"}, {"operation":"Add","value":"D"},
    {"operation":"add","value":"B"}]})");
  // A second read must not apply the deltas again. They run in order: A,B becomes A,B,C, then B,C;
  // removing X and the unknown "Add" change nothing; the last one adds a second B.
  FromJsonInto("{}", *user);
  EXPECT_THAT(user->IgnoredSocialFriends, ElementsAre("B", "C", "B"));
}

TEST_F(Users, OtherPlayersAreReadFromFlatData) {
  const TreskUser member("bruno", R"({"user.displayName":"$GUEST$ 12","user.league":"x",
    "user.ban.chat":"True","user.club.id":"c1","user.club.level":3,"user.treskAnimation":"2"})");
  EXPECT_EQ(TreskUser::FormatUserName(member.name), "Player 12");
  // The guest marker is translated when the name is formatted, so the same stored name follows the
  // language. It is set back below, as the language is global.
  Localization::SetLanguage("it");
  EXPECT_EQ(TreskUser::FormatUserName(member.name), "Giocatore 12");
  Localization::SetLanguage("en");
  EXPECT_EQ(member.League().CurrentLeague(), 0);
  EXPECT_TRUE(member.ChatBanned());
  EXPECT_EQ(member.TreskAnimation(), 2);
  EXPECT_EQ(member.Team().Division(), "division3");
  EXPECT_EQ(member.Team().Grade(), TeamGrade::Member);
  EXPECT_FALSE(me->HasTeam());

  data.SetBalance("level", 8);
  data.SetUserdata("scudetti", "2");
  data.SetUserdata("ban.hd", "true");
  // A trip through the match data: what me writes is read back as another player, with scudetti
  // arriving as the badges.
  const auto seen = TreskUser::FromMatchPlayer("seat", "Anna", me->ToMatchCustomData());
  EXPECT_EQ(std::tuple(seen->Level(), seen->Badges(), seen->HelpDeskBanned(), seen->AppBanned()),
            std::tuple(8, 2, true, false));
  // The profile's figures of the signed-in player follow what the server writes at once.
  data.SetUserdata("divisionAWon", "3");
  EXPECT_EQ(std::tuple(me->Badges(), me->DivisionAWon()), std::tuple(2, 3));
}

TEST_F(Users, GradesAreReadLeniently) {
  // Grades combine as bits: 8 is Vice and 9 is Member with Vice, written as "Member, Vice".
  const auto both = static_cast<TeamGrade>(9);
  for (const auto& [text, grade] :
       List<std::pair<std::string, TeamGrade>>{{"Vice", TeamGrade::Vice},
                                               {"8", TeamGrade::Vice},
                                               {"vice", TeamGrade::Member},
                                               {"", TeamGrade::None},
                                               {"Member, Vice", both}}) {
    // Names are matched by case: "vice" is no grade name and makes a Member, while empty text
    // makes None.
    EXPECT_EQ((TeamUserData{.id = "c", .grade = text}.Grade()), grade) << text;
  }
  TeamUserData team;
  team.Init({.id = "c",
             .customData = R"({"scudetti":2,"division2_played":5})",
             .members = {{"bruno", "Founder"}}},
            "anna");
  // anna is not among the members, so her grade is None, though the club's figures are still read.
  EXPECT_EQ(team.Grade(), TeamGrade::None);
  EXPECT_EQ(std::pair(team.scudetti, team.GetRoundPlayer("division2")), std::pair(2, 5));
  team.UpdateGrade(both);
  EXPECT_EQ(team.grade, "Member, Vice");
}

TEST_F(Users, MutedPlayersSurviveADamagedPreference) {
  // This list is cut off in the middle of a string; a-1 and b2 are still recovered, and the next
  // save writes whole JSON.
  SelectablePrefs::SetString("BlockUsersChat", R"(["a-1","b2)");
  TreskUser::BlockUserChat("c");
  TreskUser::UnblockUserChat("a-1");
  EXPECT_EQ(SelectablePrefs::GetString("BlockUsersChat"), R"(["b2","c"])");
}

TEST_F(Users, CurrenciesAreReadByNameOrById) {
  EXPECT_EQ(Currency("xp", 5), Currency(XP, 5));
  EXPECT_EQ(Currency("currency.seasonpass", 5), Currency(GoldenPassTableTicket, 5));
  // An empty id gives an empty currency without an error; an unknown one gives the same but is
  // logged.
  EXPECT_EQ(Currency("", 5), Currency());
  EXPECT_EQ(Currency("items.hat", 5), Currency());
  EXPECT_TRUE(TakeError("Cannot find currency of type items.hat"));
  EXPECT_EQ(Currency(SerializationCurrency{"warbomb", 5}), Currency());
  EXPECT_TRUE(TakeError("warbomb"));
  for (const auto* id : {"Coins", "xp", "items.coins"}) {
    EXPECT_THROW(CurrencyConversion::GetCurrencyType(id), ArgumentError) << id;
  }
}

TEST_F(Users, APurchaseNetsItsCostsAndRewards) {
  const UserTransactionKorvex purchase(FromJson<TransactionResult>(R"({
    "costs":[{"id":"currency.coins","amount":100}],
    "rewards":[{"id":"coins","amount":30},{"id":"currency.ingredients.egg","amount":2}]})"));
  EXPECT_EQ(purchase.Coins(), -70);
  EXPECT_EQ(purchase.GetIngredientValue("egg"), 2);
}

// Answers may land in any order: of two amounts, the one of the server's later step stays, and a
// push, which holds every balance, outranks the answers of the steps before it.
TEST_F(Users, AnAnsweredBalanceOfAnEarlierStepThanTheOneHeldIsNotTaken) {
  const auto push = [&](int64_t coins, int64_t version) {
    data.inventory->Receive(Json::Object(
        {{"currencies", Json::Object({{"coins", coins}, {"tokens", 5}})}, {"version", version}}));
  };
  const auto answer = [&](int64_t coins, int64_t version) {
    data.inventory->TakeBalances({{"currency.coins", coins}}, version);
  };
  push(1000, 10);
  answer(1100, 12);
  answer(1050, 11);
  // Step 11 is below the 12 already held for coins, so 1050 is dropped; 13 is above it and is
  // taken.
  EXPECT_EQ(me->Coins(), 1100) << "an earlier answer landing late";
  answer(1200, 13);
  EXPECT_EQ(me->Coins(), 1200);
  push(1300, 14);
  answer(1250, 13);
  EXPECT_EQ(me->Coins(), 1300) << "an answer older than the push";
  // The push of step 14 covered tokens too, so step 12 is too old for them, though no answer had
  // touched them.
  data.inventory->TakeBalances({{"currency.tokens", 7}}, 12);
  EXPECT_EQ(me->Tokens(), 5);
  // Version 0 names no step and is not held against the 14 of the push.
  answer(900, 0);
  EXPECT_EQ(me->Coins(), 900) << "an answer that names no step";
}

// A push travels another way than an answer, and may land after the answer of a later step: the
// amounts of that answer stay, the push's others are taken, and the answer's step still outranks
// the earlier answers that follow.
TEST_F(Users, APushThatLandsAfterTheAnswerOfALaterStepKeepsThatAnswersAmount) {
  data.inventory->Receive(Json::Object(
      {{"currencies", Json::Object({{"coins", 1000}, {"tokens", 5}})}, {"version", 10}}));
  data.inventory->TakeBalances({{"currency.coins", 1200}}, 12);
  data.inventory->Receive(Json::Object(
      {{"currencies", Json::Object({{"coins", 1100}, {"tokens", 6}})}, {"version", 11}}));
  EXPECT_EQ(me->Coins(), 1200) << "the push of the step before the answer's";
  EXPECT_EQ(me->Tokens(), 6);
  // The step is kept per currency: push 11 took tokens but left coins at step 12, so 11 is refused
  // for coins.
  data.inventory->TakeBalances({{"currency.coins", 1150}}, 11);
  EXPECT_EQ(me->Coins(), 1200);
  // A push of an equal step is taken: 12 is not below 12.
  data.inventory->Receive(Json::Object(
      {{"currencies", Json::Object({{"coins", 1300}, {"tokens", 6}})}, {"version", 12}}));
  EXPECT_EQ(me->Coins(), 1300) << "the push of the answer's own step";
}

}  // namespace
}  // namespace tresk::data
