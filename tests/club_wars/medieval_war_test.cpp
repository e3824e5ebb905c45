#include "app/bundles/asset_bundle_manager.h"
#include "app/lifecycle/suspension_manager.h"
#include "chat/service/chat_service.h"
#include "club_wars/gems/gems.h"
#include "club_wars/gems/gems_screens.h"
#include "club_wars/install.h"
#include "club_wars/intermediate_prizes/intermediate_prizes.h"
#include "club_wars/medieval_war/medieval_war_authority.h"
#include "club_wars/medieval_war/medieval_war_controller.h"
#include "club_wars/medieval_war/medieval_war_end.h"
#include "club_wars/medieval_war/medieval_war_ladder.h"
#include "club_wars/medieval_war/medieval_war_leaderboard.h"
#include "club_wars/medieval_war/medieval_war_panel.h"
#include "club_wars/medieval_war/medieval_war_records.h"
#include "club_wars/medieval_war/screens/medieval_war_chat.h"
#include "club_wars/medieval_war/screens/medieval_war_dragon.h"
#include "club_wars/medieval_war/screens/medieval_war_log.h"
#include "club_wars/medieval_war/screens/medieval_war_overlays.h"
#include "club_wars/medieval_war/screens/medieval_war_repair_popup.h"
#include "club_wars/medieval_war/screens/medieval_war_skin.h"
#include "clubs/chat/team_chat_message.h"
#include "data/config/records/locked_feature_config.h"
#include "data/services/notification_hooks.h"
#include "events/framework/unified_special_event.h"
#include "food_truck/strips/ingredient_prizes.h"
#include "foundation/preferences/selectable_prefs.h"
#include "navigation/authorities/authority_runner.h"
#include "navigation/install.h"
#include "navigation/screens.h"
#include "platform/base/archive.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/engine/application/application.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/controls/toggle.h"
#include "platform/engine/input/pointer_events.h"
#include "platform/engine/services/asset_bundle.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "store/install.h"
#include "support/engine/engine_test.h"
#include "support/game/navigation_test.h"
#include "support/game/notification_hooks.h"
#include "support/game/offline_data.h"
#include "support/game/signed_in_test.h"
#include "support/game/special_events.h"
#include "ui/animation/state_handler.h"
#include "ui/install.h"
#include "ui/kit/kit.h"
#include "ui/time/timer_controller.h"
#include "ui/toast/toast.h"

namespace tresk::club_wars {
namespace {

MedievalWarStatus Status(std::string_view json) { return FromJson<MedievalWarStatus>(json); }

TEST(MedievalWarRecords, ReadTheServersTextsExactly) {
  for (const auto& [text, status] :
       {std::pair{R"({"warStatus": "Active"})", events::EventStatus::Active},
        {R"({"warStatus": "NotStarted"})", events::EventStatus::NotStarted},
        {R"({"warStatus": "Ended"})", events::EventStatus::Ended},
        {R"({"warStatus": "active"})", events::EventStatus::NoEvent},
        {R"({"warStatus": ""})", events::EventStatus::NoEvent},
        {R"({})", events::EventStatus::NoEvent}}) {
    EXPECT_EQ(Status(text).WarStatus(), status) << text;
  }
  for (const auto& [text, castle] : {std::pair{"toRepair", MedievalWarCastleStatus::toRepair},
                                     {"repairing", MedievalWarCastleStatus::repairing},
                                     {"Repairing", MedievalWarCastleStatus::idle},
                                     {"", MedievalWarCastleStatus::idle}}) {
    EXPECT_EQ(MedievalWarTeamData{.castleStatus = text}.CastleStatus(), castle) << text;
  }
  auto log = MedievalWarLogMessageData{.type = "dragonEnd"};
  EXPECT_EQ(log.LogType(), MedievalWarLogMessageType::dragonEnd);
  log.type = "12";
  EXPECT_EQ(log.LogType(), MedievalWarLogMessageType::gemsAttack);
  log.type = "Attack";
  EXPECT_EQ(log.LogType(), MedievalWarLogMessageType::none);
  EXPECT_EQ(ParseStringToDate("2024-03-07"), DateTime(2024, 3, 7));
  EXPECT_EQ(ParseStringToDate("no date"), DateTime::MinValue());
  const DateTime moment = DateTime::UtcNow();
  EXPECT_EQ(ParseStringToDate(moment.ToString("O")), moment) << "a stored moment reads back";
}

TEST(MedievalWarRecords, AStatusWithoutGemWindowsOrRepairHoldsNoMoment) {
  const auto status = Status(R"({"warAvailable": true})");
  EXPECT_FALSE(status.GemsMineTime().IsActive(DateTime::UtcNow()));
  EXPECT_FALSE(status.GemsUseTime().InRange(DateTime::MinValue()));
  EXPECT_FALSE(status.HasRepairData());
  EXPECT_FALSE(status.HasPlayerData());
  const auto dragon = FromJson<MedievalWarDragonData>(R"({"status": 1})");
  EXPECT_TRUE(dragon.IsAboutDragonTime()) << "a dragon in its cooldown is about to come";
  EXPECT_FALSE(dragon.LastHistory());
  EXPECT_FALSE(dragon.LastHistoryTeamId());
}

TEST(IntermediatePrizeRecords, CountWhatIsReachedAndNotRedeemed) {
  EXPECT_TRUE(IntermediatePrizes().AllIntermediatePrizesRedeemed());
  const auto ladder = FromJson<IntermediatePrizes>(
      R"({"intermediatePrizes": [{"minVictories": 1, "redeemedFree": true, "redeemedIAP": true},
                                 {"minVictories": 3, "redeemedFree": true},
                                 {"minVictories": 5}],
          "intermediatePrizesIAPPurchased": false, "intermediatePrizesMatchWon": 4})");
  EXPECT_FALSE(ladder.AllIntermediatePrizesRedeemed());
  EXPECT_EQ(ladder.TotalFreeRedeemable(), 0);
  EXPECT_EQ(ladder.TotalIapRedeemable(), 1) << "the paid track need not be bought";
}

TEST(MedievalWarLeaderboard, TheBarStandsBeforeTheFirstMemberBelowTheMinimum) {
  const auto rows = [](std::initializer_list<int64_t> scores) {
    List<MedievalWarLeaderboardEntry> list;
    int rank = 0;
    for (const int64_t score : scores) {
      MedievalWarLeaderboardEntry row;
      row.userId = ToText(++rank);
      row.score = score;
      row.rank = rank;
      list.Add(row);
    }
    return list;
  };
  const auto barAt = [](const List<MedievalWarLeaderboardEntry>& list) {
    return list.FindIndex([](const MedievalWarLeaderboardEntry& row) { return row.rank < -10; });
  };
  using Scroller = MedievalWarPlayerLeaderboardScroller;
  EXPECT_EQ(barAt(Scroller::WithBar(rows({5, 3, 3}), 3)), 3)
      << "a score at the minimum stays above";
  EXPECT_EQ(barAt(Scroller::WithBar(rows({2, 1}), 3)), 0);
  EXPECT_EQ(barAt(Scroller::WithBar(rows({4, 2, 1}), 3)), 1);
  EXPECT_EQ(Scroller::WithBar({}, 3).Count(), 1) << "an empty list still holds the bar";
}

TEST(MedievalWarDragonInfo, DurationsDropAZeroLowerUnit) {
  for (const auto& [span, text] : {std::pair{TimeSpan::FromMinutes(90), "01 h 30 m"},
                                   {TimeSpan::FromHours(2), "02 h"},
                                   {TimeSpan::FromHours(26), "01 d 02 h"},
                                   {TimeSpan::FromSeconds(45), "00 m 45 s"},
                                   {TimeSpan::FromHours(24), "01 d"},
                                   {TimeSpan::FromMinutes(60), "01 h"}}) {
    EXPECT_EQ(MedievalWarDragonInfoFiller::ParseTimespan(span), text) << text;
  }
}

class MedievalWarControllerTest : public EngineTest {
 public:
  MedievalWarControllerTest() {
    data.user->UserId = "anna";
    data.user->myTeam.id = "a";
  }

  Ref<MedievalWarContext> Context(std::string_view status) {
    auto context = MakeRef<MedievalWarContext>();
    context->status = Status(status);
    context->messageData = MedievalWarMessagesData{};
    controller.cachedContext = context;
    return context;
  }
  static chat::ChatMessage Message(std::string id, std::string room) {
    chat::ChatMessage message;
    message.messageId = std::move(id);
    message.roomName = room;
    message.channelId = "1." + room;
    message.messageType = "MEDIEVALWAR_CHAT";
    message.senderId = "bruno";
    message.content = R"({"message": "Avanti!"})";
    return message;
  }

  OfflineData data;
  MedievalWarController& controller = Shared<MedievalWarController>();
};

TEST_F(MedievalWarControllerTest, TheOwnClubAndTheRivalsComeFromThePlayersClub) {
  const auto context = Context(R"({"round": {"teams": [{"clubId": "b"}, {"clubId": "a"}]}})");
  const auto& round = context->status->round;
  EXPECT_EQ(round.OwnTeam()->clubId, "a");
  EXPECT_EQ(round.OtherTeams().Count(), 1);
  data.user->myTeam.id.clear();
  EXPECT_FALSE(round.OwnTeam());
  EXPECT_EQ(round.OtherTeams().Count(), 2);
}

// The war's end lists every club of the round, those that share a rank one below the other with
// the same number, where the second of a tie left its row empty and the ranking a club short.
TEST_F(MedievalWarControllerTest, TheEndListsClubsThatShareARankEachInARow) {
  Node card;
  {
    const BuildScope scope;
    card = BuildMedievalWarEventEnd(Scenes::World().AddChild("End"));
  }
  auto& end = *card.Get<MedievalWarEventEndPanelFiller>();
  const auto rows = [&] {
    std::string shown;
    for (const auto& row : end.elements) {
      if (!row->container.ActiveSelf()) continue;
      shown += row->rankNumber->PlainText() + " " + row->teamName->PlainText() + ";";
    }
    return shown;
  };
  const auto fill = [&](std::string_view teams) {
    end.Fill(Context(Format(R"({{"round": {{"teams": [{0}]}}}})", teams)));
  };
  fill(R"({"clubId": "d", "clubName": "D", "rank": 3}, {"clubId": "b", "clubName": "B", "rank": 1},
          {"clubId": "c", "clubName": "C", "rank": 3}, {"clubId": "a", "clubName": "A", "rank": 1})");
  EXPECT_EQ(rows(), "1 B;1 A;3 D;3 C;");
  EXPECT_TRUE(end.victoryTitle.ActiveSelf()) << "a first place shared is a victory";
  fill(R"({"clubId": "d", "clubName": "D", "rank": 1}, {"clubId": "b", "clubName": "B", "rank": 1},
          {"clubId": "c", "clubName": "C", "rank": 1}, {"clubId": "a", "clubName": "A", "rank": 1})");
  EXPECT_EQ(rows(), "1 D;1 B;1 C;1 A;");
  fill(
      R"({"clubId": "a", "clubName": "A", "rank": 2}, {"clubId": "b", "clubName": "B", "rank": 1})");
  EXPECT_EQ(rows(), "1 B;2 A;");
  EXPECT_FALSE(end.victoryTitle.ActiveSelf());
}

TEST_F(MedievalWarControllerTest, LastHealthsAreReadBackByClub) {
  EXPECT_EQ(controller.GetLastTeamHealth("a"), -1);
  controller.SetLastHealth({"a", "b"}, {80, 95});
  EXPECT_EQ(controller.GetLastTeamHealth("b"), 95);
  EXPECT_EQ(controller.GetLastTeamHealth("a"), 80);
  EXPECT_EQ(controller.GetLastTeamHealth("c"), -1);
  EXPECT_EQ(controller.LastWonMatches(), -1);
}

TEST_F(MedievalWarControllerTest,
       AMessageOfTheRoomIsAddedOnceAndOneWhileTheStatusIsAwayKeepsTheList) {
  const auto context = Context(R"({"warAvailable": true, "round": {"chatId": "mwchat.r1"}})");
  int heard = 0;
  controller.OnNewMessageReceived.Subscribe(this, [&] { ++heard; });
  controller.TeamChatMessageReceived("mwchat.r1", Message("m1", "mwchat.r1"));
  controller.TeamChatMessageReceived("mwchat.r1", Message("m1", "mwchat.r1"));
  controller.TeamChatMessageReceived("mwchat.r2", Message("m2", "mwchat.r2"));
  Step();
  ASSERT_EQ(context->messageData->messages.Count(), 1);
  EXPECT_EQ(heard, 1);
  EXPECT_TRUE(controller.HasNewMessages(""));
  EXPECT_FALSE(controller.HasNewMessages("m1"));
  context->status.Reset();
  controller.TeamChatMessageReceived("mwchat.r1", Message("m3", "mwchat.r1"));
  Step();
  // The status could not come back here, without a server: the list stays all the same.
  EXPECT_TRUE(TakeError("There is no user context"));
  EXPECT_TRUE(TakeError("There is no user context"));
  EXPECT_EQ(context->messageData->messages.Count(), 1) << "the list stays while the status is away";
}

TEST_F(MedievalWarControllerTest, TheGemsRulesTellTheTimeOfGemsAsAClockReads) {
  const auto context = Context(
      R"({"gemsUseTime": {"start": "2024-03-08T18:00:00.0000000Z",
                          "end": "2024-03-08T22:05:00.0000000Z"}})");
  const Node node = Scenes::World().AddChild("Rules");
  auto& rules = node.Add<GemRulesFiller>();
  rules.textPart3 = node.Add<Text>();
  rules.Fill(context);
  const std::string told = rules.textPart3->PlainText();
  EXPECT_NE(told.find("18:00"), std::string::npos) << told;
  EXPECT_NE(told.find("22:05"), std::string::npos) << told;
}

// Once the time of gems is over, the box says so and counts nothing down, with no label left
// waiting for a countdown.
TEST_F(MedievalWarControllerTest, TheGemsBoxLeavesNoCountdownLabelAfterTheTimeOfGems) {
  const Node node = Scenes::World().AddChild("Hill");
  BuildMedievalWarGemsBox(node);
  auto& box = *node.GetInChildren<MedievalWarGemsFiller>();
  const auto at = [](TimeSpan from) { return (DateTime::UtcNow() + from).ToString("O"); };
  const auto status = [&](TimeSpan useEnd) {
    return Format(R"({{"player": {{}}, "gemsMineTime": {{"start": "{0}", "end": "{1}"}},
                      "gemsUseTime": {{"start": "{2}", "end": "{3}"}}}})",
                  at(TimeSpan::FromHours(-30)), at(TimeSpan::FromHours(-20)),
                  at(TimeSpan::FromHours(-2)), at(useEnd));
  };
  box.Fill(Context(status(TimeSpan::FromHours(2))));
  EXPECT_TRUE(box.textTimer->GetNode().ActiveInHierarchy()) << "the use counts down to its end";
  box.Fill(Context(status(TimeSpan::FromMinutes(-1))));
  EXPECT_TRUE(box.textStatusDone.ActiveInHierarchy());
  EXPECT_FALSE(box.timerController->GetNode().ActiveInHierarchy());
  EXPECT_FALSE(box.textTimer->GetNode().ActiveInHierarchy())
      << "left: " << box.textTimer->PlainText();
}

// The store is not asked for a track that the server would refuse, as for a club that has left
// its war's round: the refusal is a warning.
TEST_F(MedievalWarControllerTest, AClubWithoutARoundIsSoldNoPaidTrack) {
  data.SetConfig<MedievalWarConfig>(R"({"intermediatePrizeIAP": "medievalwar_paid_track"})");
  int refused = 0;
  // Nor is a track sold after the siege's end when it would open nothing.
  for (const auto* status : {R"({"warAvailable": false, "warStatus": "Active"})",
                             R"({"warAvailable": true, "warStatus": "Ended", "intermediatePrizes":
                                 {"intermediatePrizes": [{"minVictories": 1}]}})"}) {
    Context(status);
    const Promise<> bought = controller.PurchaseIntermediatePrizeIap();
    ASSERT_TRUE(StepUntil([&] { return bought.State() != PromiseState::Pending; }));
    EXPECT_EQ(bought.State(), PromiseState::Rejected) << status;
    EXPECT_EQ(Logged(LogSeverity::Warning).Count(), ++refused) << status;
  }
}

TEST_F(MedievalWarControllerTest, GemsAreNotUsedAwayFromAWarTable) {
  Optional<bool> uses;
  GemsUsage::IsUsingGems("Table_0").Then(this, [&](bool answer) { uses = answer; });
  Step();
  EXPECT_EQ(uses, Optional<bool>(false));
  GemsUsage::SetGemsActive(false);
  EXPECT_FALSE(GemsUsage::UseGems());
}

class MedievalWarRepairPopupTest : public NavigationTest {
 public:
  void SetUp() override {
    data.user->UserId = "anna";
    data.user->myTeam.id = "a";
    data::AddPrizeKind<food_truck::FoodTruckIngredientPrize>(
        app, food_truck::FoodTruckIngredientPrize::kKey);
    navigation::AddScreen(app, "FoodMarketPanel", [](Node panel) { kit::PanelFrame(panel); });
    Start();
  }
  /// A round where anna's club "a" repairs its castle, with that many stones given by anna and
  /// by others.
  MedievalWarRepairPopupFiller& Show(int maxDonations, int needed, int own, int others,
                                     bool excluded = false) {
    data.SetConfig<MedievalWarConfig>(
        Format(R"({{"repairMaxDonationPlayer": {0}}})", maxDonations));
    List<std::string> donors;
    for (int i = 0; i < own; ++i) donors.Add("anna");
    for (int i = 0; i < others; ++i) donors.Add("bruno");
    auto context = MakeRef<MedievalWarContext>();
    context->status = Status(Format(
        R"({{"round": {{"teams": [{{"clubId": "a", "castleStatus": "toRepair"}}]}},
            "team": {{"members": [{{"userId": "anna", "inTeam": true, "excluded": {0}}}],
                      "repair": {{"blocksNeeded": {1}, "hpRecovered": 3000, "duration": "4h",
                                  "blockCost": {{"type": "FoodTruckIngredient",
                                                 "ingredientId": "flour", "value": 6}},
                                  "blocksDonated": {2}}}}}}})",
        excluded ? "true" : "false", needed, ToJson(donors)));
    Shared<MedievalWarController>().cachedContext = context;
    popup = Scenes::World().AddChild("RepairPopup");
    {
      const BuildScope scope;
      BuildMedievalWarRepairPopup(popup);
    }
    auto& filler = *popup.GetInChildren<MedievalWarRepairPopupFiller>();
    // The price tiles want the food truck's art, which is not here.
    filler.rockCostFiller = {};
    filler.buttonPriceFiller = {};
    filler.buttonPriceDisabledFiller = {};
    filler.Fill(context);
    return filler;
  }
  static bool Toasted() { return static_cast<bool>(Scenes::FindComponent<ui::Toast>()); }

  OfflineData data;
  Node popup;
};

class MedievalWarRestart : public NavigationTest {};

TEST_F(MedievalWarRestart, ARestartInPlaceLeavesTheWarsChat) {
  club_wars::Install(app);
  Start();
  auto& controller = Shared<MedievalWarController>();
  controller.chatRegistered = true;
  controller.currentChatId = "round";
  app::RunSuspensionHooks(&app::SuspensionHook::hardResetting);
  EXPECT_FALSE(controller.chatRegistered);
  EXPECT_TRUE(controller.currentChatId.empty());
}

TEST_F(MedievalWarRepairPopupTest, TheOwnStonesAndTheButtonFollowTheLimitAndTheMembership) {
  struct Case {
    int max, needed, own;
    bool excluded;
    std::string text;
    bool enabled, toast;
  };
  for (const auto& c :
       {Case{2, 10, 1, false, "1/2", true, false}, Case{2, 10, 2, false, "2/2", false, true},
        Case{10, 5, 1, false, "1", true, false}, Case{10, 5, 0, true, "0", false, false}}) {
    auto& filler = Show(c.max, c.needed, c.own, 0, c.excluded);
    EXPECT_EQ(filler.donationsText->PlainText(), c.text);
    EXPECT_EQ(filler.donateButton.ActiveSelf(), c.enabled) << c.text;
    EXPECT_NE(filler.donateButtonDisabled.ActiveSelf(), c.enabled) << c.text;
    filler.DisabledButtonOnClick();
    EXPECT_EQ(Toasted(), c.toast) << c.text;
    StepSeconds(5);
    popup.Destroy();
    Step();
  }
}

TEST_F(MedievalWarRepairPopupTest, TheBarRunsFromTheStonesLastSeenAndThePopupUnblocks) {
  SelectablePrefs::SetInt("MedievalWarRepairSliderlastValue_anna", 1);
  auto& filler = Show(2, 10, 0, 4);
  Step();
  EXPECT_FALSE(filler.blocker.ActiveSelf()) << "others' stones leave the popup's taps";
  EXPECT_EQ(filler.donationSlider->Value(), 1);
  EXPECT_EQ(filler.donationValue->PlainText(), "4/10");
  StepSeconds(3);
  EXPECT_EQ(filler.donationSlider->Value(), 4);
  EXPECT_FALSE(filler.blocker.ActiveSelf());
  EXPECT_EQ(filler.LastSliderValue(), 4);
  EXPECT_EQ(filler.rockToAnimate.LocalScale().x, 0) << "another's stone does not fly";
}

// Two mates give a stone at once: the push of the mate's stone and the answer to the own one
// bring the same count in one frame, or the push brings both first. Her stone flies once and the
// popup takes taps again either way.
TEST_F(MedievalWarRepairPopupTest, AnOwnStoneCountedByAMatesPushGivesThePopupBack) {
  for (const bool sameFrame : {true, false}) {
    SelectablePrefs::SetInt("MedievalWarRepairSliderlastValue_anna", 7);
    auto& filler = Show(2, 10, 0, 7);
    StepSeconds(3);
    // Her tap: the popup blocks while the stone is given.
    filler.isDonating = true;
    filler.blocker.SetActive(true);
    auto both = MakeRef<MedievalWarContext>(*filler.currentContext);
    auto& repair = *both->status->team->repair;
    repair.blocksDonated.Add("anna");
    repair.blocksDonated.Add("bruno");
    filler.Fill(both);  // the mate's push
    if (!sameFrame) Step();
    filler.Fill(both);  // her answer
    Step();
    StepSeconds(1);
    EXPECT_GT(filler.rockToAnimate.LocalScale().x, 0) << "her stone flies";
    StepSeconds(5);
    EXPECT_FALSE(filler.blocker.ActiveSelf()) << sameFrame;
    EXPECT_FALSE(filler.isDonating) << sameFrame;
    EXPECT_EQ(filler.donationSlider->Value(), 9) << sameFrame;
    popup.Destroy();
    Step();
  }
}

TEST_F(MedievalWarRepairPopupTest, TooFewIngredientsForAStoneOpenTheMarketInstead) {
  auto& filler = Show(2, 10, 0, 0);
  StepSeconds(1);
  filler.ButtonOnClick();
  EXPECT_FALSE(filler.blocker.ActiveSelf()) << "nothing is given";
  EXPECT_TRUE(StepUntil([&] { return Visible().ends_with("FoodMarketPanel"); }));
}

TEST_F(MedievalWarControllerTest, ARunOfOneSendersLinesShowsOneBadgeAndItsEndIsTallEnough) {
  MedievalWarChatScroller chat;
  // Newest first: A1, A2, A3 from anna, then bruno's, then a line of another kind.
  for (const auto& [id, from, type] : {std::tuple{"a1", "anna", "MEDIEVALWAR_CHAT"},
                                       {"a2", "anna", "MEDIEVALWAR_CHAT"},
                                       {"a3", "anna", "MEDIEVALWAR_CHAT"},
                                       {"b1", "bruno", "MEDIEVALWAR_CHAT"},
                                       {"s1", "", "SPECIAL_MESSAGE"}}) {
    auto message = MakeRef<clubs::TeamChatMessage>();
    message->id = id;
    message->fromId = from;
    message->type = type;
    chat.messages.Add(message);
  }
  for (int i = 0; i < chat.messages.Count(); ++i) chat.UpdateMessageContinuation(i);
  EXPECT_TRUE(chat.messages[0]->IsMessageContinuation);
  EXPECT_TRUE(chat.messages[1]->IsMessageContinuation);
  EXPECT_FALSE(chat.messages[2]->IsMessageContinuation) << "the run's first line has the badge";
  EXPECT_FALSE(chat.messages[4]->IsMessageContinuation) << "the oldest line never continues";
  EXPECT_TRUE(chat.NextMessageDifferentUser(0)) << "the newest line ends its run";
  EXPECT_FALSE(chat.NextMessageDifferentUser(1));
  EXPECT_TRUE(chat.NextMessageDifferentUser(3));
  EXPECT_FALSE(chat.NextMessageDifferentUser(4)) << "a line of another kind ends no run";
}

TEST_F(MedievalWarControllerTest, TheLogsFiltersKeepTheServersOrderAndLeaveOutKindsWithoutCells) {
  const Node node = Scenes::World().AddChild("Log");
  auto& list = node.Add<MedievalWarLogMessageScroller>();
  auto& panel = node.Add<MedievalWarLogPanelFiller>();
  panel.logList = list;
  for (const auto type :
       {MedievalWarLogMessageType::attack, MedievalWarLogMessageType::defense,
        MedievalWarLogMessageType::gemsDefense, MedievalWarLogMessageType::dragonEnd}) {
    list.prefabs.Add({.type = type, .prefab = {.cellIdentifier = std::string(EnumName(type))}});
  }
  for (const auto& [id, type] : {std::pair{"1", "gemsDefense"},
                                 {"2", "donationStore"},
                                 {"3", "attack"},
                                 {"4", "defense"},
                                 {"5", "none"},
                                 {"6", "dragonEnd"}}) {
    panel.messages.Add({.messageId = id, .type = type});
  }
  const auto shown = [&] {
    return list.data.Select([](const MedievalWarLogMessageData& e) { return e.messageId; });
  };
  panel.RefreshMessages(true);
  EXPECT_EQ(shown(), (List<std::string>{"1", "3", "4", "6"})) << "no cell, no row";
  panel.SetDefenseFilter();
  EXPECT_EQ(shown(), (List<std::string>{"1", "4"}));
  panel.SetDragonFilter();
  EXPECT_EQ(shown(), (List<std::string>{"6"}));
  list.Fill(list.data, true, true);
  auto& view = node.Add<ListView>();
  EXPECT_EQ(list.GetNumberOfCells(view), 2) << "and the more row";
}

// Every other row of the log is tinted, and stays paper under its words, which take paper's
// colours: a dark tint under them greyed the row out, as if it were disabled.
TEST_F(MedievalWarControllerTest, TheLogsTintedRowsStayPaperUnderTheirWords) {
  const Node panel = Scenes::World().AddChild("Log");
  {
    const BuildScope scope;
    BuildMedievalWarLogPanel(panel);
  }
  const auto entries = panel.GetInChildren<MedievalWarLogMessageScroller>(Inactive::Include);
  ASSERT_TRUE(entries);
  ASSERT_FALSE(entries->prefabs.IsEmpty());
  for (const auto& kind : entries->prefabs) {
    const Node cell = Scenes::World().AddChild("Cell");
    {
      const BuildScope scope;
      kind.prefab.build(cell);
    }
    const Node tint = cell.FindDescendant("Tint");
    ASSERT_TRUE(tint) << EnumName(kind.type);
    EXPECT_EQ(kit::SurfaceOf(tint), kit::Surface::Paper) << EnumName(kind.type);
  }
}

TEST_F(MedievalWarControllerTest, TheSeasonsLooksAreAppliedOnceUnderTheirAnchors) {
  const Node node = Scenes::World().AddChild("Skin");
  auto& skin = node.Add<MedievalWarSkinUIHandler>();
  skin.eventBeginHelmDecorationAnchor = node.AddChild("Begin");
  skin.bobWinAnchor = node.AddChild("Win");
  skin.Fill(DefaultMedievalWarSkin());
  skin.Fill(DefaultMedievalWarSkin());
  EXPECT_EQ(skin.eventBeginHelmDecorationAnchor.ChildCount(), 1) << "once, however often filled";
  EXPECT_EQ(skin.bobWinAnchor.ChildCount(), 0) << "a pose that the skin lacks adds nothing";
}

TEST_F(MedievalWarControllerTest, TheBombsBoughtComeInAndGoOnce) {
  Handle<MedievalWarBombPurchasedFiller> overlay;
  {
    const BuildScope scope;
    overlay = BuildMedievalWarBombPurchased(Scenes::World().AddChild("Panel"));
  }
  int closed = 0;
  overlay->OnBombPurchasedClosed.Subscribe(this, [&] { ++closed; });
  overlay->GetNode().SetActive(true);
  overlay->automaticCloseTimeout = 1;
  overlay->Fill(15);
  EXPECT_EQ(overlay->bombPurchasedLabel->PlainText(), "15");
  EXPECT_TRUE(overlay->contentContainer.ActiveSelf());
  overlay->Hide();
  overlay->Hide();
  StepSeconds(1);
  EXPECT_EQ(closed, 1) << "a second hide closes nothing more";
  EXPECT_FALSE(overlay->contentContainer.ActiveSelf());
}

class MedievalWarDragonPopupTest : public NavigationTest {
 public:
  void SetUp() override {
    data.user->UserId = "anna";
    data.user->myTeam.id = "a";
    navigation::AddScreen(app, "FoodMarketPanel", [](Node panel) { kit::PanelFrame(panel); });
    Start();
    auto context = MakeRef<MedievalWarContext>();
    context->status = Status(R"({"round": {"teams": [{"clubId": "a"}, {"clubId": "b"}],
        "dragon": {"status": 2, "config": {"hp": 5, "feedQuantity": 20,
                                           "feedCost": {"ingredientId": "flour", "value": 1}},
                   "current": {"clubId": "a", "clubChoice": 1,
                               "onClubEndTime": "2100-01-01T00:00:00Z"}}}})");
    context->messageData = MedievalWarMessagesData{};
    Shared<MedievalWarController>().cachedContext = context;
    this->context = context;
  }
  template <class Filler>
  Filler& Show(void (*build)(Node)) {
    popup = Scenes::World().AddChild("Popup");
    {
      const BuildScope scope;
      build(popup);
    }
    auto& filler = *popup.GetInChildren<Filler>();
    filler.Fill(context);
    return filler;
  }

  OfflineData data;
  Ref<MedievalWarContext> context;
  Node popup;
};

TEST_F(MedievalWarDragonPopupTest, AFeedingThatFailsTakesTapsAgain) {
  auto& filler = Show<MedievalWarDragonFeedPopupFiller>(BuildMedievalWarDragonFeedPopup);
  StepSeconds(1);
  filler.currentIngredient = food_truck::IngredientData::Create("flour", 3);
  filler.ButtonOnClick();
  StepSeconds(2);
  EXPECT_TRUE(TakeError("There is no user context"));
  EXPECT_FALSE(filler.blocker.ActiveSelf());
  filler.currentIngredient = food_truck::IngredientData::Create("flour", 0);
  filler.ButtonOnClick();
  EXPECT_TRUE(StepUntil([&] { return Visible().ends_with("FoodMarketPanel"); }))
      << "too little of the tribute opens the market";
}

TEST_F(MedievalWarDragonPopupTest, ATargetAlreadyChosenIsPreselectedAndNoChoiceSendsNothing) {
  context->status->round.dragon.current.clubChoiceTargetId = "b";
  auto& target =
      Show<MedievalWarDragonChoseTargetPopupFiller>(BuildMedievalWarDragonChooseTargetPopup);
  ASSERT_TRUE(target.fillers[0]->toggleReference->IsOn());
  EXPECT_EQ(target.fillers[0]->CurrentTeamId(), "b");
  popup.Destroy();
  auto& choice = Show<MedievalWarDragonChoicePopupFiller>(BuildMedievalWarDragonChoicePopup);
  choice.currentChoice = MedievalWarDragonChoice::none;
  choice.OnChoiceButtonClick();
  EXPECT_TRUE(Scenes::FindComponent<ui::Toast>());
}

// Fight or feed, and which rival: a tap on one option switches the other off, and a tap on the
// one that is on leaves it on, where two switches or two ticks stood on at once.
TEST_F(MedievalWarDragonPopupTest, EachChoiceAndEachRivalIsOneOfItsSet) {
  const auto tap = [](const Handle<Toggle>& toggle) {
    // The popup's screen is shown, as the navigator shows it.
    for (Node node = toggle->GetNode(); node; node = node.Parent()) node.SetActive(true);
    ASSERT_TRUE(toggle->IsInteractable());
    PointerEvent click;
    toggle->OnPointerClick(click);
  };
  data.user->myTeam.grade = "Founder";  // a founder decides the dragon
  auto& choice = Show<MedievalWarDragonChoicePopupFiller>(BuildMedievalWarDragonChoicePopup);
  ASSERT_EQ(choice.choices.Count(), 2);
  const auto& fight = choice.choices[0]->toggleReference;
  const auto& feed = choice.choices[1]->toggleReference;
  ASSERT_TRUE(fight->IsOn());
  tap(feed);
  EXPECT_TRUE(feed->IsOn());
  EXPECT_FALSE(fight->IsOn()) << "feeding the dragon is not fighting it";
  EXPECT_EQ(choice.currentChoice, MedievalWarDragonChoice::feed);
  tap(feed);
  EXPECT_TRUE(feed->IsOn()) << "the choice that is on stays on";
  EXPECT_FALSE(fight->IsOn());
  popup.Destroy();

  context->status->round.teams.Add(context->status->round.teams[1]);
  context->status->round.teams.Last().clubId = "c";
  auto& target =
      Show<MedievalWarDragonChoseTargetPopupFiller>(BuildMedievalWarDragonChooseTargetPopup);
  const auto& first = target.fillers[0]->toggleReference;
  const auto& second = target.fillers[1]->toggleReference;
  ASSERT_TRUE(first->IsOn());
  tap(second);
  EXPECT_TRUE(second->IsOn());
  EXPECT_FALSE(first->IsOn()) << "the dragon goes to one rival, and only that one is ticked";
  tap(second);
  EXPECT_TRUE(second->IsOn());
}

/// Home, as a screen of its own with nothing on it.
void StandInHome(AppBuilder& app) {
  navigation::AddScreen(app, navigation::kHomePanel, [](Node panel) { kit::PanelFrame(panel); });
}

class MedievalWarFirstHomeTest : public SignedInTest {};
TRESK_OVER_BOTH_TRANSPORTS(MedievalWarFirstHomeTest);

// Home is entered before anything has asked for the war's status since the start, the war's
// window open on the device: the call to arms waits for the server's word, and comes with it
// while the siege is fought, but not once the server has ended the war or shows none, the device's
// clock set back, where the window alone called the player to castles no longer stormed.
TEST_P(MedievalWarFirstHomeTest, TheCallToArmsWaitsForTheServersWordOnTheWar) {
  SetClockTo("2030-01-09T18:00:00Z");
  StartSignedIn({navigation::Install, ui::Install, Install, StandInHome});
  Arrange([](server::Player& player) { player.AddExperience(100000); });
  OpenApp();
  const auto notices = MakeRef<FakeNotificationHooks>();
  notices->SetNotifications({{.type = "MedievalWar", .notification = {.count = 1}}});
  Services::RegisterInstance<data::ITreskNotificationHook>(notices);
  auto& controller = Shared<MedievalWarController>();
  auto& authority = Node::Create("Authority").Add<MedievalWarAuthority>();
  // Home's runner, which asks its authorities while home is on top.
  auto& runner = Node::Create(navigation::kHomePanel).Add<navigation::AuthorityRunner>();
  auto& below = Node::Create("Below").Add<CountingAuthority>();
  runner.additionalAutorityContainers.Add(authority.GetNode());
  runner.additionalAutorityContainers.Add(below.GetNode());
  const auto navigator = ServiceLocator::Navigator();
  const auto visible = [&] { return Join(",", navigator->GetCurrentVisiblePanels()); };
  struct Phase {
    const char* server;
    const char* warStatus;
    bool calls;
  };
  // The server's clock: the Wednesday of the siege, the Sunday evening after it, the Monday
  // evening after its showing.
  for (const auto& phase :
       {Phase{"2030-01-09T18:00:00Z", "Active", true},
        Phase{"2030-01-13T21:00:00Z", "Ended", false}, Phase{"2030-01-14T18:00:00Z", "", false}}) {
    SCOPED_TRACE(phase.server);
    SetClockTo(phase.server);
    navigator->Open(navigation::kHomePanel).Forget();
    ASSERT_TRUE(StepUntil([&] { return visible() == navigation::kHomePanel; })) << visible();
    controller.SetCurrentEvent(
        EventFromNow(kMedievalWarEventType, "medievalWar-1", controller, {-2, 6}, {-3, 30}));
    controller.cachedContext = nullptr;
    authority.SetAuthoritySeen(false);
    const int claims = runner.GetInstanceBreakCountsTotal();
    below.asked = 0;
    runner.StartRoutine(runner.RunAsync<navigation::EnterHomePanelEntryPoint>());
    EXPECT_EQ(runner.GetInstanceBreakCountsTotal(), claims + 1)
        << "home's turn, kept while the server is asked";
    ASSERT_TRUE(
        StepUntil([&] { return controller.cachedContext && controller.cachedContext->status; }));
    EXPECT_EQ(controller.cachedContext->status->warStatus, phase.warStatus);
    StepSeconds(1);
    EXPECT_EQ(visible().ends_with(kMedievalWarCallToArmsPopup), phase.calls) << visible();
    EXPECT_EQ(authority.IsAuthoritySeen(), phase.calls);
    EXPECT_EQ(below.asked, phase.calls ? 0 : 1) << "the turn goes on when no call goes out";
  }
}

// A war that the cached status shows in play opens its hill as the tap asks the server again, so
// that home leaves at once, where it waited for the answer; the server's word that the club fights
// no war then leads on to the screen of the war out of reach.
TEST_P(MedievalWarFirstHomeTest, AWarKnownInPlayLeavesHomeAsTheServerIsAskedAndFollowsItsWord) {
  SetClockTo("2030-01-09T18:00:00Z");
  StartSignedIn({navigation::Install, ui::Install, store::Install, Install, StandInHome});
  Arrange([](server::Player& player) { player.AddExperience(100000); });
  OpenApp();
  const auto navigator = ServiceLocator::Navigator();
  const auto visible = [&] { return Join(",", navigator->GetCurrentVisiblePanels()); };
  navigator->Open(navigation::kHomePanel).Forget();
  ASSERT_TRUE(StepUntil([&] { return visible() == navigation::kHomePanel; })) << visible();
  Me()->myTeam.id = "a";
  Me()->myTeam.division = CurrentMedievalWarConfig()->divisionAllowed.First();
  auto& controller = Shared<MedievalWarController>();
  controller.SetCurrentEvent(
      EventFromNow(kMedievalWarEventType, "medievalWar-1", controller, {-2, 6}, {-3, 30}));
  auto context = MakeRef<MedievalWarContext>();
  context->status = Status(R"({"warStatus": "Active", "warAvailable": true})");
  controller.cachedContext = context;
  controller.NavigateToPanel();
  EXPECT_FALSE(context->status) << "the server's war of now is asked";
  EXPECT_TRUE(navigator->IsNavigating());
  EXPECT_EQ(navigator->NextPanel, kMedievalWarPanel) << "home leaves as the server is asked";
  ASSERT_TRUE(StepUntil([&] { return visible() == kMedievalWarVisibilityPanel; })) << visible();
  ASSERT_TRUE(context->status);
  EXPECT_FALSE(context->status->warAvailable);
}

void WithBundles(AppBuilder& app) {
  app.AddService<app::AssetBundleManager, data::IAssetBundleManager>(
      ServiceLocator::Provide<data::IAssetBundleManager>);
}

// The dragons' looks come while home builds the war's button, so that the hill's first context,
// asked by the button's tap, takes them at once rather than loading them before home may leave.
TEST_P(MedievalWarFirstHomeTest, TheWarsButtonLoadsTheDragonsLooksBeforeTheTap) {
  SetClockTo("2030-01-09T18:00:00Z");
  StartSignedIn({navigation::Install, ui::Install, Install, StandInHome, WithBundles});
  Arrange([](server::Player& player) { player.AddExperience(100000); });
  OpenApp();
  const std::string bundle = CurrentMedievalWarConfig()->dragonBundleUrl;
  ASSERT_FALSE(bundle.empty());
  ASSERT_FALSE(AssetBundle::Find(bundle));
  auto& controller = Shared<MedievalWarController>();
  controller.LoadButtonPrefab().Forget();
  ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(AssetBundle::Find(bundle)); }));
  const auto loaded = AssetBundle::Find(bundle);
  controller.LoadButtonPrefab().Forget();
  StepSeconds(1);
  EXPECT_EQ(AssetBundle::Find(bundle), loaded) << "a button built again loads nothing again";
  const auto context = controller.GetContext();
  ASSERT_TRUE(StepUntil([&] { return context.State() != PromiseState::Pending; }));
  const auto war = context.Result().As<MedievalWarContext>();
  ASSERT_TRUE(war);
  EXPECT_TRUE(war->dragonGraphics);
}

}  // namespace
/// A player of a club that the war admits, with a war's notification waiting, over a bare home.
class MedievalWarAdmittedTest : public NavigationTest {
 protected:
  void Admit() {
    data.user->UserId = "anna";
    data.user->myTeam.id = "a";
    data.user->myTeam.division = "A";
    data.SetConfig<MedievalWarConfig>(R"({"divisionAllowed": ["A"]})");
    notices->SetNotifications({{.type = "MedievalWar", .notification = {.count = 1}}});
    Services::RegisterInstance<data::ITreskNotificationHook>(notices);
    navigation::AddScreen(app, navigation::kHomePanel, [](Node panel) { kit::PanelFrame(panel); });
  }

  OfflineData data;
  Ref<FakeNotificationHooks> notices = MakeRef<FakeNotificationHooks>();
};

// The war's controller hears the server's pushes for as long as it lasts. A start again in place
// ends it, and the game after it follows the pushes with a new one: a push heard then reaches no
// ended controller, whose memory is gone.
TEST_F(MedievalWarAdmittedTest, APushAfterAStartAgainInPlaceReachesNoEndedController) {
  Admit();
  Start();
  Shared<MedievalWarController>().FollowClubs();
  const Handle<MedievalWarController> ended(&Shared<MedievalWarController>());
  Application::HardReset();
  Step();
  ASSERT_FALSE(ended);
  Shared<MedievalWarController>().FollowClubs();
  notices->OnNotificationHookUpdated.Raise();
  Step();
}

/// An admitted player with a call to arms waiting.
class MedievalWarSettledTest : public MedievalWarAdmittedTest {
 public:
  void SetUp() override {
    data.SetConfig<data::KorvexLockedFeatureConfig>(
        R"({"featureId": "specialEvents", "version": "0.0", "level": 0})", "specialEvents");
    Admit();
    navigation::AddPopup(app, kMedievalWarCallToArmsPopup, [](Node node) {
      navigation::ShowWithoutAnimation(node, node.AddChild("Content"));
    });
    navigation::AddScreen(app, kMedievalWarVisibilityPanel,
                          [](Node panel) { kit::PanelFrame(panel); });
    Start();
    Open(navigation::kHomePanel);
  }

  /// The war of now on the device: in play for six more hours, shown for thirty.
  Ref<events::UnifiedSpecialEvent> WarOfNow() {
    auto& controller = Shared<MedievalWarController>();
    auto evt = EventFromNow(kMedievalWarEventType, "medievalWar-1", controller, {-2, 6}, {-3, 30});
    controller.SetCurrentEvent(evt);
    return evt;
  }

  /// The hill of the war of now, filled with the server's word that the war is in play.
  MedievalWarPanelFiller& OpenHillInPlay(const Ref<MedievalWarContext>& context) {
    WarOfNow();
    Node panel = Scenes::World().AddChild("Hill");
    {
      const BuildScope scope;
      BuildMedievalWarPanel(panel);
    }
    auto& hill = *panel.Get<MedievalWarPanelFiller>();
    context->status = Status(R"({"warStatus": "Active", "warAvailable": true})");
    Shared<MedievalWarController>().cachedContext = context;
    hill.Fill(context);
    return hill;
  }
};

// A war that the server has settled, its window open again by a clock set back: home's button,
// the war's screen and the call to arms follow the server's word, where they read the window
// alone and offered a siege that the server refuses.
TEST_F(MedievalWarSettledTest, AWarTheServerSettledShowsEndedThoughItsWindowIsOpenAgain) {
  auto& controller = Shared<MedievalWarController>();
  const auto evt = WarOfNow();
  Node panel = Scenes::World().AddChild("Visibility");
  Node home = Scenes::World().AddChild("HomeButton");
  {
    const BuildScope scope;
    BuildMedievalWarVisibilityPanel(panel);
    BuildMedievalWarHomeButton(home);
  }
  auto& screen = *panel.GetInChildren<MedievalWarVisibilityPanelFiller>();
  auto& button = *home.Get<MedievalWarHomeButton>();
  auto& authority = Node::Create("Authority").Add<MedievalWarAuthority>();
  auto& runner = Node::Create("Runner").Add<navigation::AuthorityRunner>();
  button.Fill(evt);
  // After the war's showing, by the server's clock, the server shows no war at all: it is over, and
  // the screen says so, where it counted down to the window's end and told the club that it took
  // no part.
  for (const auto* phase : {"Active", "Ended", ""}) {
    auto context = MakeRef<MedievalWarContext>();
    const bool shown = *phase != '\0';
    context->status = Status(
        Format(R"({{"warStatus": "{0}", "warAvailable": {1}}})", phase, shown ? "true" : "false"));
    controller.cachedContext = context;
    screen.Fill(context);
    controller.OnContextUpdated.Raise(context);
    Step();
    const bool active = std::string_view(phase) == "Active";
    ExpectTheHomeButton(button, !active, active ? 6 : 30, phase);
    if (!active) {
      EXPECT_EQ(screen.stateHandler->CurrentState(), shown ? "EventEnd" : "EventBegin") << phase;
    }
    if (!shown) {
      EXPECT_TRUE(screen.over.ActiveSelf());
      for (const Node& reason : {screen.noTeam, screen.noDivision, screen.noTeamSize,
                                 screen.regular, screen.timerObject}) {
        EXPECT_FALSE(reason.ActiveSelf()) << reason.Name();
      }
    }
    ExpectAtHome(authority, runner, kMedievalWarCallToArmsPopup, active, phase);
  }
  // The club's size that the war asks for is said in the singular for one member; every division
  // takes part, so none is named.
  for (const auto& [size, said] :
       {std::pair{1, "clubs\nwith at least one member"}, {5, "clubs\nwith at least 5 members"}}) {
    data.SetConfig<MedievalWarConfig>(Format(R"({{"minTeamSize": {0}}})", size));
    screen.Fill(MakeRef<MedievalWarContext>());
    const std::string text = screen.labelDNoTeamSize->PlainText();
    EXPECT_TRUE(text.ends_with(said)) << text;
    EXPECT_FALSE(Contains(text, "Division")) << text;
  }
}

// The hill is open on a war in play when the server's word comes that it has settled the war, the
// device's window still open: the hill gives way to the war's end, as at the end of its countdown,
// where it stayed on castles that could no longer be stormed.
TEST_F(MedievalWarSettledTest, AnOpenHillGivesWayToTheEndWhenTheServerSettlesTheWar) {
  auto& controller = Shared<MedievalWarController>();
  auto context = MakeRef<MedievalWarContext>();
  auto& hill = OpenHillInPlay(context);
  // A word that keeps the war in play leaves the hill where it is.
  controller.TriggerUpdatedContext();
  StepSeconds(1);
  EXPECT_EQ(Visible(), navigation::kHomePanel);
  // A war without a ladder hides the ladder alone, where it hid the whole hill.
  ASSERT_TRUE(hill.IsActiveAndEnabled());
  EXPECT_FALSE(hill.intermediatePrizes->GetNode().ActiveSelf());
  context->status = Status(R"({"warStatus": "Ended", "warAvailable": true})");
  controller.TriggerUpdatedContext();
  EXPECT_TRUE(StepUntil([&] { return Visible() == kMedievalWarVisibilityPanel; }, 5)) << Visible();
}

/// The war's screen of what is not the hill, as the game builds it, over a stand-in home.
class MedievalWarVisibilityTest : public MedievalWarAdmittedTest {
 public:
  void SetUp() override {
    Admit();
    navigation::AddScreen(app, kMedievalWarVisibilityPanel, BuildMedievalWarVisibilityPanel);
    Start();
    Open(navigation::kHomePanel);
  }
};

// The war's screen is open on its end when the war's showing ends: it goes home, where its
// countdown stopped at zero and the screen stayed on a war that home no longer shows.
TEST_F(MedievalWarVisibilityTest, TheEndScreenGoesHomeWhenTheWarsShowingEnds) {
  auto& controller = Shared<MedievalWarController>();
  controller.SetCurrentEvent(EventFromNow(kMedievalWarEventType, "medievalWar-1", controller,
                                          {-30, -1}, {-31, 3.0 / 3600}));
  auto context = MakeRef<MedievalWarContext>();
  context->status = Status(R"({"warStatus": "Ended", "warAvailable": true})");
  controller.cachedContext = context;
  Open(kMedievalWarVisibilityPanel, context);
  auto& screen =
      *Find(kMedievalWarVisibilityPanel).GetInChildren<MedievalWarVisibilityPanelFiller>();
  ASSERT_EQ(screen.stateHandler->CurrentState(), "EventEnd");
  EXPECT_TRUE(Visible().ends_with(kMedievalWarVisibilityPanel)) << Visible();
  EXPECT_TRUE(StepUntil([&] { return Visible() == navigation::kHomePanel; }, 6)) << Visible();
}

// The hill is open when the server's word comes that it shows no war at all, as after the war's
// showing by its clock, the device's window still open: the hill gives way as at the war's end,
// where it stayed on an empty war.
TEST_F(MedievalWarSettledTest, AnOpenHillGivesWayWhenTheServerShowsNoWar) {
  auto& controller = Shared<MedievalWarController>();
  auto context = MakeRef<MedievalWarContext>();
  OpenHillInPlay(context);
  context->status = Status(R"({"warStatus": "", "warAvailable": false})");
  controller.TriggerUpdatedContext();
  EXPECT_TRUE(StepUntil([&] { return Visible() == kMedievalWarVisibilityPanel; }, 5)) << Visible();
}

}  // namespace tresk::club_wars
