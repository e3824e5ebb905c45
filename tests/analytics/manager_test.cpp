/*
 * Sends analytics events through the running game and compares what the test's collector received
 * with short expected lines. Sent() takes the events that are new since the last look and turns
 * each into one line with Summary, so an expected list also proves that nothing else went out.
 * Where a test needs its own configuration, it sets it before the start-up. The match log is read
 * from a separate store of posted moves, and the last test maps names to features with no game
 * running.
 */
#include "analytics/client/endpoints.h"
#include "analytics/events/app_events.h"
#include "analytics/match/match_log.h"
#include "analytics/performance/fps_manager.h"
#include "analytics/performance/time_manager.h"
#include "analytics/sign_in/early_analytics.h"
#include "analytics/suppliers.h"
#include "app/open_app_controller.h"
#include "backend/logging/rpc_logger.h"
#include "data/tables/table_config.h"
#include "match/join/join_room_controller.h"
#include "match/join/match_facts.h"
#include "match/join/offline_join_random_operation.h"
#include "navigation/navigator.h"
#include "platform/engine/services/device.h"
#include "rules/game.h"
#include "store/analytics/purchase_analytics_sender.h"
#include "store/purchasing/korvex_iap_purchaser.h"
#include "store/purchasing/purchasing_records.h"
#include "support/game/analytics_test.h"

namespace tresk::analytics {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// "action: own fields | the contexts after the six global ones".
std::string Summary(const Json& event) {
  std::string text = event["data"]["action"].AsString() + ":";
  for (const auto& [name, value] : event["data"].Members()) {
    // The order of the members matters: an event's own fields come ahead of "type", and "action"
    // comes after it, which is why the action isn't printed twice. An empty field still adds its
    // space, so "open app:  | none" has one empty field.
    if (name == "type") break;
    text += " " + (value.IsNumber() ? ToText(value.AsDouble()) : value.StringOr(value.ToString()));
  }
  const Json& contexts = event["contexts"];
  // No Contains check is made here: an event without a transaction simply adds no part, as
  // "rating: 4" shows further down.
  for (const Json& change : contexts["transaction_ctx"]["_map"].Items()) {
    text += Format(" | {0} {1}", change["key"].AsString(), change["value"].AsInt());
  }
  if (contexts.Contains("game_ctx"))
    text += " | table " + contexts["game_ctx"]["table_id"].AsString();
  if (contexts.Contains("feature_ctx")) text += " | " + contexts["feature_ctx"]["id"].AsString();
  if (contexts.Contains("offer_ctx")) text += " | offer " + contexts["offer_ctx"]["id"].AsString();
  return text;
}

// EXPECT is used because ASSERT can't stand in a function that returns a value; a wrong count
// marks the test as failed but doesn't end it.
Json Only(const List<Json>& events) {
  EXPECT_EQ(events.Count(), 1);
  return events.First();
}

class AnalyticsManager : public AnalyticsTest {
 public:
  // Reading uses the events up: a second call returns only what arrived in between, while
  // Collected() goes on holding the whole history.
  List<std::string> Sent() { return NewEvents().Select(Summary); }
};
TRESK_OVER_THE_DIRECT_TRANSPORT(AnalyticsManager);

TEST_P(AnalyticsManager, DropsWhatComesBeforeTheOpeningAndThenDescribesThePlayer) {
  // The opening's own report is the start-up's.
  StartSignedOut(
      {Install, [](AppBuilder& app) { ServiceLocator::AddService<app::OpenAppController>(app); }});
  SignInGame();
  // Sent after the sign-in but before the opening, so it must be missing from the first expected
  // list below.
  Manager().SendEvent_LogDebug("early");
  OpenApp();
  Arrange([](server::Player& player) {
    player.Add("ingredients.riso", 3);
    // The truck's own ingredients count under the foods they are.
    player.Add("ingredients.flour", 4);
    player.Add("ingredients.mozzarella", 1);
    player.Add("ingredients.ricotta", 2);
    player.Add("tickets.game", 2);
  });
  EXPECT_THAT(Sent(), ElementsAre("open app:  | none"));

  // Sent through the shared service and not through the manager, so the event carries the global
  // contexts and no feature context. ElementsAre also fixes their order.
  Services::Get<QuillfenAnalytics>()->SendEvent(events::LogDebug::Get("shared"));
  const Json contexts = Only(NewEvents())["contexts"];
  List<std::string> names;
  for (const auto& [name, context] : contexts.Members()) names.Add(name);
  EXPECT_THAT(names, ElementsAre("app_ctx", "device_ctx", "user_ctx", "testing_ctx", "adv_ctx",
                                 "audience_ctx"));
  EXPECT_EQ(contexts["user_ctx"]["nakama_id"].AsString(), Me()->UserId);
  EXPECT_EQ(contexts["user_ctx"]["food"]["riso"].AsInt(), 3);
  EXPECT_EQ(contexts["user_ctx"]["food"]["farina"].AsInt(), 4);
  // Mozzarella and ricotta are both counted as "formaggio", 1 + 2 = 3. Flour becomes "farina" with
  // 4, and riso keeps its own name.
  EXPECT_EQ(contexts["user_ctx"]["food"]["formaggio"].AsInt(), 3);
  EXPECT_EQ(contexts["user_ctx"]["tickets"]["game"].AsInt(), 2);
  // The search runs over the whole serialized text, so the raw device id would be caught in
  // whichever context it turned up.
  EXPECT_THAT(contexts.ToString(), testing::Not(testing::HasSubstr(Device::UniqueId())));
}

TEST_P(AnalyticsManager, FillsEachEventAndItsContexts) {
  Start();
  // One item of the X3 kind is expected as 3 boosters in the redeem line below, not as 1.
  data::InventoryDelta delta{.addedItems = {{"items.boosterDivisionX3", "1"}}};
  delta.currencies.Set("currency.ingredients.uova", {.delta = 2});
  delta.currencies.Set("currency.ingredients.tomato", {.delta = -3});
  // A change of zero is left out: the three other currencies and the item give the four parts
  // expected of the first redeem.
  delta.currencies.Set("currency.tokens", {.delta = 0});
  delta.currencies.Set("currency.tombola.freeCard", {.delta = -1});
  data::InventoryDelta coins;
  coins.currencies.Set("currency.coins", {.delta = 5});
  const auto table = MakeRef<data::TableConfig>();
  table->id = "Vegas_1";
  // 77 hours are 3 days and 5 hours. The 3 that ends the "login social" line below is none of that
  // call's arguments, which pass a 0.
  Clock::Jump(TimeSpan::FromHours(77));

  auto& to = Manager();
  // Each call checks just the events sent since the previous one. Joining the lists makes their
  // order count, and an empty list stands for silence.
  const auto expect = [&](const List<std::string>& expected) {
    EXPECT_EQ(Join("\n", Sent()), Join("\n", expected));
  };
  // No feature is passed here, so ticket_free is worked out from the other arguments. The next
  // call passes gift_shop, and that one is used as given.
  to.SendEvent_PrizeRedeem("ticket_game_1", "Ticket", delta);
  expect(
      {"redeem: ticket_game_1 Ticket | tombola.freecard -1 | boosters.division 3 | food.uova 2 | "
       "food.pomodoro -3 | ticket_free"});
  to.SendEvent_PrizeRedeem("1", "Ticket", {}, FeatureCtxType::gift_shop);
  expect({"redeem: 1 Ticket | gift_shop"});
  // This event has a transaction, a feature and an offer together, so it runs through each
  // optional part of Summary except the table.
  to.SendEvent_IapEndpurchase_Success("Piggy", "sku", 2, 1, "EUR", "o", {},
                                      data::UserTransactionKorvex(coins), "", true);
  expect({"end purchase: sku 2 1 EUR succeeded o Piggy  | coins 5 | piggy | offer Piggy"});
  // The id "Vegas_1" fills the game context and also decides the feature. The start of a match
  // below has no table, and gives "-" and none instead of failing on the null references.
  to.SendEvent_GameplayStartMatchmaking({}, table, {});
  expect({"start matchmaking: | table Vegas_1 | vegas"});
  to.SendEvent_GameplayStartmatch(300, 1.5, {}, {}, {}, {}, coins);
  expect({"start match: 1.5 300 | coins 5 | table - | none"});
  // A null match still gives the table context with "-", but this event has no feature context at
  // all, not even none.
  to.SendEvent_GameplayFailbotcaptcha({}, {}, {}, {});
  expect({"fail bot captcha: | table -"});
  // The three empty texts show as the run of spaces, and the -1 goes out as 0.
  to.SendEvent_ClubEdit("c", "name", "", "", "", -1);
  expect({"edit: c name    0 | none"});
  // The comparison heeds upper and lower case: "Tokens" is a token donation, while "tokens" falls
  // through to streetfood.
  to.SendEvent_DonationDonate("u", "Tokens", {});
  to.SendEvent_DonationDonate("u", "tokens", {});
  expect({"donate: u Tokens  | token_donation", "donate: u tokens  | streetfood"});
  to.SendEvent_ProfileLoginsocial("Apple", true, 0, "id", {});
  expect({"login social: applesignin true id 3 | none"});
  to.SendEvent_GlobalRating(4);
  expect({"rating: 4"});

  // None of these calls may send anything: a social login other than the Apple one above, a
  // conversion with no changes, an empty link, an empty notification and an empty deletion. They
  // share one check, so a single event from any of them fails it.
  to.SendEvent_ProfileLoginsocial("Google", true, 0, "id", {});
  to.SendEvent_EconomyConvert("x", FeatureCtxType::streetfood, {});
  to.SendEvent_GlobalOpenlink("");
  to.SendEvent_GlobalNotification({});
  to.SendEvent_ProfileAbortdeletion({});
  expect({});
}

// A purchase the player cancels in the store's dialog is told as cancelled, under the store's
// id and with no failure; any other refusal as failed, under the purchasable's key, with its
// reason; neither counts as an offer.
TEST_P(AnalyticsManager, TellsACancelledPurchaseApartFromAFailedOne) {
  Start();
  sdk::StoreProduct product;
  product.id = "gold";
  product.storeSpecificId = "com.tresk.gold";
  product.isoCurrencyCode = "EUR";
  store::PurchasableInstance offer;
  offer.key = "gold_offer";
  // The tag stays on the purchasable in both calls, so the missing offer context comes from the
  // refusal and not from a plain product.
  offer.tags = {"Offers"};
  using Refusal = store::IKorvexPurchaser::PurchaseException;
  using sdk::PurchaseFailureReason;
  store::PurchaseAnalyticsSender::OnPurchaseFailed(
      product, Refusal(PurchaseFailureReason::UserCancelled), offer, "");
  store::PurchaseAnalyticsSender::OnPurchaseFailed(
      product, Refusal(PurchaseFailureReason::PaymentDeclined, "gold", "no funds"), offer, "");
  // Summary isn't used here, since the fields are picked by name and the offer is noted only by
  // its presence.
  const auto told = NewEvents().Select([](const Json& event) {
    const Json& data = event["data"];
    return Format("{0} {1} {2} {3}{4}", data["status"].AsString(),
                  data["purchasable_id"].AsString(), data["sku"].AsString(),
                  data["reason"].AsString(),
                  event["contexts"].Contains("offer_ctx") ? " | offer" : "");
  });
  // The line break before "no funds" belongs to the reason of the second event and doesn't start a
  // third. That reason joins the failure, the product given to the exception and its message.
  EXPECT_EQ(Join("\n", told),
            "cancelled com.tresk.gold com.tresk.gold UserCancelled\n"
            "failed gold_offer com.tresk.gold PaymentDeclined - PaymentDeclined for gold - \n"
            "no funds");
}

TEST_P(AnalyticsManager, HeedsTheSwitchesAndTheAddressOfTheConfiguration) {
  // Only an exact match switches an event off. "DISABLED" stops ClubJoin, but ClubLeave with
  // "disabled" in small letters and the matchmaking id with a small m both still go out.
  Configure("analytics",
            R"({"liveUrl": "https://events.tresk.test/api/v3/Kp7vN2qa9XrB/preview/events",
    "rpcLogEnabled": true, "rpcLogIds": ["Listed"], "eventsConfig": [
      {"eventId": "ClubJoin", "status": "DISABLED"}, {"eventId": "ClubLeave", "status": "disabled"},
      {"eventId": "GameplayStartmatchmaking", "status": "DISABLED"}]})");
  Start();
  Manager().SendEvent_ClubJoin("c");
  Manager().SendEvent_ClubLeave("c");
  Manager().SendEvent_GameplayStartMatchmaking({}, {}, {});
  // Both calls are logged alike, but only the id named in rpcLogIds becomes an event.
  for (const char* id : {"Listed", "Other"})
    Shared<backend::RpcLogger>().LogRpcEvent(id, "{0}", id);
  EXPECT_THAT(Sent(), ElementsAre("leave: c | none", "start matchmaking: | table - | none",
                                  "issue: rpcLog Listed | none"));
  // The environment has no setting of its own here: "preview" stands only in the address, as the
  // segment before the last.
  EXPECT_EQ(Collected().Last()["environment"].AsString(), "preview");
}

TEST_P(AnalyticsManager, SendsNothingWhenDisabled) {
  Configure("analytics", R"({"disabled": true})");
  Start();
  Manager().SendEvent_ClubJoin("c");
  // Collected() covers the whole run, so this also proves that the start-up and the opening sent
  // nothing.
  EXPECT_THAT(Collected(), IsEmpty());
}

TEST_P(AnalyticsManager, AFailedSetUpCostsOnlyTheEvent) {
  StartSignedOut({Install});
  // Removed before the sign-in and the opening, so whatever these ask of the service already
  // fails, and the game must still get through both.
  Services::Remove<QuillfenAnalytics>();
  SignInGame();
  OpenApp();
  EXPECT_NO_THROW(Manager().SendEvent_PrizeRedeem("lost", "", {}));
  // The first call proves that the failure was logged. The loop then takes the repeats, whose
  // number isn't part of the test.
  EXPECT_TRUE(TakeError("No Service provider"));
  while (TakeError("No Service provider")) continue;

  // A provider registered later is picked up by the next event. "lost" isn't kept and sent
  // afterwards, so only "again" arrives.
  Services::Register(MakeRef<QuillfenAnalyticsProvider>());
  Manager().SendEvent_LogDebug("again");
  EXPECT_THAT(Sent(), ElementsAre("debug: again | none"));
}

TEST_P(AnalyticsManager, TheSignInAndTheTrackingPromptReportBeforeTheOpening) {
  StartSignedOut({Install});
  const auto login = Supplied<AnalyticsV3_Login>();
  // The first panel comes before any user id is known and isn't sent. The second brings "u1", and
  // the third goes out under that remembered id.
  login->SendEvent_NavigationOpenelement("LoginPanel");
  login->SendEvent_NavigationOpenelement("LoadingPanel", "u1");
  login->SendEvent_NavigationOpenelement("LoginPanel");
  Supplied<AnalyticsV3_ATT>()->SendEvent_GlobalTrackingconsent(true);
  // Of the two answers only the refusal is reported: the expected list has no consent with true.
  Supplied<AnalyticsV3_ATT>()->SendEvent_GlobalTrackingconsent(false);
  EXPECT_THAT(Sent(), ElementsAre("open element: LoadingPanel", "open element: LoginPanel",
                                  "tracking consent: false"));
  // Index 1 is the second LoginPanel, which was sent without an id, so "u1" must come from the
  // call before it.
  EXPECT_EQ(Collected()[1]["contexts"]["user_ctx"]["id"].AsString(), "u1");
}

TEST_P(AnalyticsManager, TheMatchLogPostsInBatchesAndMarksTheMoveThatWasRejected) {
  Configure("analytics",
            R"({"matchEnabled": true, "matchTreskEnabled": true, "matchSendAfterMovesNum": 3})");
  Start();
  Scenes::Persistent()->GetContainer().BindSingle<IMatchFacts, match::MatchFacts>();
  const auto join = MakeRef<match::OfflineJoinRandomOperation>(nullptr, nullptr);
  join->CurrentPhase = match::JoinPhase::Finished;
  join->MatchId = "m1";
  const auto jrc = MakeRef<match::JoinRoomController>();
  jrc->AddLastOperation(join);
  const auto game =
      rules::Game::CreateGame({MakeRef<rules::MatchState>(rules::GameMode(), 2, 11), 7});
  game->Process(rules::StartGame());
  // These are player 0's cards. The moves below are told to the log and not played on the game by
  // this test.
  const auto& hand = game->GameState.Player0().Cards;

  auto& log = *Manager().analyticsV3Match;
  log.ProcessMove({0, hand[0]}, 1, "anna", jrc, game);
  // Player 1 is given a card from player 0's hand, which is what raises the "Card not in hand"
  // event for move 2.
  log.ProcessMove({1, hand[1]}, 2, "bruno", jrc, game);
  // Two moves are fewer than the configured batch of 3, so neither call posts any, not even the
  // one with both arguments true.
  log.SendAnalytics(false, false);
  log.SendAnalytics(true, true);
  EXPECT_EQ(Read(server::CollectedMoves).Count(), 0);
  EXPECT_THAT(
      Sent(),
      ElementsAre("issue: Gameplay error Card not in hand in match : m1 move id : 2 | none"));

  // The third move fills the batch, so the calls below may post all three.
  log.ProcessMove({0, hand[2]}, 3, "anna", jrc, game);
  // The error names the player and card of the second move, not the latest one, so only the middle
  // post turns into a rejection. It has to be set before the batch is posted.
  log.SetLastError("Not yours", rules::PlayCard{1, hand[1]});
  log.SendAnalytics(false, false);
  log.SendAnalytics(false, true);
  const Json posted = Read(server::CollectedMoves);
  EXPECT_THAT(posted.Items().Select([](const Json& body) {
    return body["move"]["processStatus"].AsString() + body["move"]["rejectReason"].AsString();
  }),
              ElementsAre("Accepted", "RejectedNot yours", "Accepted"));
  EXPECT_EQ(posted[0]["move"]["cardsPlayer2"], Json::Array());
  const auto deck = FromJsonValue<List<int>>(posted[0]["move"]["cardsOnDeck"]);
  EXPECT_EQ(deck.Count(), 30);
  // Sorted cards tell which 30 are left without telling the order in which they lie.
  EXPECT_TRUE(std::is_sorted(deck.begin(), deck.end()));
}

TEST_P(AnalyticsManager, APanelsFrameRateIsReportedOnceADayUnlessItIsLeftTooSoon) {
  Configure(
      "analytics",
      R"({"fpsSceneConfig": [{"panelId": "Home", "sendingFrequencyHours": 24, "minDurationMs": 1200, "maxDurationMs": 2000}]})");
  Start();
  // Frames must run after the switch to "Store" too, so that the leaving can be noticed and a
  // report can arrive before the events are read.
  const auto visit = [&](double seconds) {
    ServiceLocator::FpsManager()->StartPanelFpsTracking("Home");
    ServiceLocator::Navigator()->CurrentPanel = "Home";
    StepSeconds(seconds);
    ServiceLocator::Navigator()->CurrentPanel = "Store";
    StepSeconds(0.6);
    return NewEvents();
  };
  // 0.6 s is under the minimum of 1.2 s, so nothing is sent. It doesn't use up the day's report
  // either, since the next visit sends one.
  EXPECT_THAT(visit(0.6), IsEmpty());
  const Json report = Only(visit(3))["data"];
  EXPECT_NEAR(report["metric_value"].AsDouble(), 60, 0.1);
  EXPECT_EQ(report["target"].AsString(), "Home");
  EXPECT_THAT(visit(3), IsEmpty());
  Clock::Jump(TimeSpan::FromHours(24));
  // 24 hours later a report is due again. 1.4 s lies between the minimum of 1.2 s and the maximum
  // of 2 s, so leaving before the maximum is enough.
  EXPECT_EQ(visit(1.4).Count(), 1);
}

TEST_P(AnalyticsManager, ATimerReportsFromItsLastStartAndOnlyOnce) {
  Start();
  // The second start replaces the first, so the time is 0.5 s and not the 1 s that passed in all.
  // The first end uses the timer up, and the second sends nothing.
  for (int start = 0; start < 2; ++start) {
    AnalyticsV3_TimeManager::StartTimer("t");
    StepSeconds(0.5);
  }
  for (int end = 0; end < 2; ++end)
    AnalyticsV3_TimeManager::EndTimer("t", false, true, "load", "Home");
  EXPECT_NEAR(Only(NewEvents())["data"]["metric_value"].AsDouble(), 0.5, 0.02);
}

TEST(FeatureOfAnEvent, IsThatOfTheFirstKnownWord) {
  using enum FeatureCtxType;
  using From = AnalyticsV3_FeatureCtxHelper;
  EXPECT_EQ(From::GetFeatureContextFromShortCode("Tombola_Daily", true), tombola_light);
  // "seasonpass" comes ahead of "ticket" in the code, so the season pass decides the feature.
  EXPECT_EQ(From::GetFeatureContextFromShortCode("seasonpass_ticket", false), seasonpass_paid);
  EXPECT_EQ(From::GetFeatureContextFromTableId("torneo_may_cup"), seasonpass_free);
  // With an empty first argument the type alone decides, here and in the next line.
  EXPECT_EQ(From::GetFeatureContextFromPrizeType("", "SeasonPassExtra"), seasonpass_paid);
  EXPECT_EQ(From::GetFeatureContextFromPrizeType("", "TicketExtra"), ticket_paid);
  EXPECT_EQ(From::GetFeatureContextFromSpecialEventType("TeamWar"), teamwar);
  // "wordgame" in the name isn't enough to give a feature, whereas "vowels" in the next line is.
  EXPECT_EQ(From::GetFeatureContextFromVirtualGood("wordgame_hint", "booster"), none);
  EXPECT_EQ(From::GetFeatureContextFromVirtualGood("vowels_3", "pack"), guess_the_word);
  EXPECT_EQ(From::GetFeatureContextFromVirtualGood("aycw", "TeamChest"), team_mission);
}

}  // namespace
}  // namespace tresk::analytics
