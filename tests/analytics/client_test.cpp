/*
 * Tests the path of an analytics event from the typed record through the stored queue to the
 * collector. Sending wraps a record with its contexts and writes it as one line to the
 * preferences; the client later posts lines in batches, removes them once delivered and waits
 * longer after failures. The clients made here share one queue, while the queue tests use another
 * name. Until a test lets time pass, a line can still be read from the preferences.
 */
#include "analytics/client/endpoints.h"
#include "analytics/contexts/context_records.h"
#include "analytics/events/app_events.h"
#include "analytics/events/economy_events.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/engine/services/preferences.h"
#include "support/game/analytics_test.h"

namespace tresk::analytics {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class AnalyticsQueue : public RuntimeTest {
 public:
  // Loads through a new object, so the result shows what the preferences hold and nothing that the
  // other object may remember. Two entries read as "ab:AB", ids before lines.
  std::string Stored(Optional<int> max = {}) {
    List<std::string> ids, lines;
    AnalyticsPlayerPrefsPersistence("q").Load(ids, lines, max);
    return Join("", ids) + ":" + Join("", lines);
  }

  AnalyticsPlayerPrefsPersistence store{"q"};
};

TEST_F(AnalyticsQueue, KeepsItsOrderOverHolesAndStartsAgainWhenEmpty) {
  for (const std::string id : {"a", "b", "c"}) store.Save(id, ToUpper(id));
  EXPECT_EQ(Stored(2), "ab:AB");
  // Leaves a hole at index 1. Loading passes over it without counting it towards the maximum, so
  // two entries still come back. An unknown id is ignored.
  store.Delete({"b", "unknown"});
  EXPECT_EQ(Stored(2), "ac:AC");
  EXPECT_EQ(store.Begin(), 0);
  store.Delete({"a"});
  // With "a" gone, begin moves past the old hole too and lands on "c" at index 2.
  EXPECT_EQ(store.Begin(), 2);
  store.Delete({"c"});
  // An empty queue starts again at 0, and just the two counters remain in the preferences.
  EXPECT_EQ(store.End(), 0);
  EXPECT_THAT(Preferences::Keys(), testing::UnorderedElementsAre("q/events/begin", "q/events/end"));
}

TEST_F(AnalyticsQueue, MovesDownInsteadOfWrappingAround) {
  // Two entries fit before end reaches the largest int, and the third would push it beyond. The
  // entries move down to 0, 1 and 2 instead, which makes end 3.
  for (const char* key : {"q/events/begin", "q/events/end"})
    Preferences::SetInt(key, std::numeric_limits<int>::max() - 2);
  for (const std::string id : {"a", "b", "c"}) store.Save(id, ToUpper(id));
  EXPECT_EQ(Stored(), "abc:ABC");
  EXPECT_EQ(store.End(), 3);
}

TEST(AnalyticsRecords, WriteEveryFieldInOrder) {
  // Fields that Get was not given are written as well, so the output has the same fields in the
  // same order however few were set.
  EXPECT_EQ(
      ToJson(
          events::IapEndpurchase::Get("gold", 1.5, 0.5, "EUR", IapEndpurchase_Status::cancelled)),
      R"({"sku":"gold","price":1.5,"net":0.5,"currency":"EUR","status":"cancelled","order_id":"",)"
      R"("purchasable_id":"","reason":"","type":"iap","action":"end purchase",)"
      R"("_schema":"depot:com.quillfen/analytics/iap_endpurchase/1-1-0"})");
  EXPECT_THAT(ToJson(events::OfferOpenpopup()), testing::StartsWith(R"({"offers":[],"type")"));
  // A repeated key keeps its last value and its last place, so coins is 7 and comes after
  // food.riso.
  EXPECT_EQ(
      ToJson(TransactionCtx().With({{"coins", 5}, {"food.riso", 1}, {"coins", 7}})),
      R"({"_map":[{"key":"food.riso","value":1},{"key":"coins","value":7}],)"
      R"("_schema":"depot:com.quillfen.tresk/analytics/transaction_ctx/1-3-0","_meta":{"vertical":true}})");
  EXPECT_THROW(TransactionCtx().With("food.sushi", 1), ArgumentError);
}

class AnalyticsClient : public AnalyticsTest {
 public:
  Ref<QuillfenAnalytics> NewClient(QuillfenAnalytics::OptionalArgs args = {}) {
    // The endpoint's host leads to the local collector, so nothing leaves the test.
    net::Network::Get().MapHost("events.tresk.test", "/collector");
    return MakeRef<QuillfenAnalytics>(BuiltInEndpoint(true), MakeRef<TrustedTimeProvider>(), args);
  }
  List<std::string> Messages() {
    // Gives a pending batch time to arrive before the collector is read.
    StepSeconds(0.3);
    return Collected().Select(
        [](const Json& event) { return event["data"]["message"].AsString(); });
  }
};
TRESK_OVER_BOTH_TRANSPORTS(AnalyticsClient);

TEST_P(AnalyticsClient, WrapsAnEventWithEachRegisteredContextOnceAndThenTheGivenOnes) {
  const auto client = NewClient();
  client->RegisterContext<AppCtx>([] { return AppCtx::Get("app", "1"); });
  client->RegisterContext<FeatureCtx>([] { return FeatureCtx::Get("own"); });
  client->RegisterContext<OfferCtx>([] { return Optional<OfferCtx>(); });
  client->SetGlobalContexts<AppCtx, OfferCtx, GameCtx>();
  client->SetContextsFor<events::LogDebug, FeatureCtx, AppCtx>();
  // AppCtx is set both globally and for this event but is wrapped once. OfferCtx yields nothing
  // and GameCtx has no function registered, so both are left out. The AppCtx given here is added
  // at the end although a registered one is already there.
  client->SendEvent(events::LogDebug::Get("two\nlines"), AppCtx::Get("given"), Optional<GameCtx>());

  // No time has been stepped since SendEvent, so the event is still the first item in the queue.
  const std::string line = Preferences::GetString("com.quillfen.analytics/events/item/0");
  const Json envelope = Json::Parse(line);
  EXPECT_THAT(
      line,
      testing::MatchesRegex(
          R"(\{"data":".*","contexts":\[.*\],"eid":".{36}","sid":".{36}","tstamp":".{27}Z","tstamp_is_safe":false\})"));
  EXPECT_THAT(envelope["contexts"].Items().Select(&Json::AsString),
              ElementsAre(HasSubstr("\"app\""), HasSubstr("own"), HasSubstr("given")));
  EXPECT_EQ(client->GetContext<FeatureCtx>()->id, "own");
  // The line break must stay escaped on the way, because the collector takes one event per line.
  EXPECT_THAT(Messages(), ElementsAre("two\nlines"));

  // Takes the place of the first AppCtx function. Its exception ends in the log and does not reach
  // the caller of SendEvent.
  client->RegisterContext<AppCtx>([]() -> AppCtx { throw Error("no context"); });
  client->SendEvent(events::LogDebug::Get("lost"));
  EXPECT_TRUE(TakeError("no context"));
}

TEST_P(AnalyticsClient, TwoThatShareTheQueueDeliverEachEventOnceAndInOrder) {
  const auto first = NewClient({.maxBatchLength = 2});
  const auto second = NewClient();
  // The refusals keep both clients from delivering at first. The batches differ in size and the
  // queue is shared, yet no event may arrive twice or out of order.
  Faults().Add({.target = "/collector", .times = 3, .status = 404});
  for (const char* message : {"a", "b", "c", "d"}) first->SendEvent(events::LogDebug::Get(message));
  second->SendEvent(events::LogDebug::Get("e"));
  EXPECT_THAT(Messages(), testing::IsEmpty());
  StepSeconds(4);
  EXPECT_THAT(Messages(), ElementsAre("a", "b", "c", "d", "e"));
  EXPECT_EQ(AnalyticsPlayerPrefsPersistence().End(), 0);
}

TEST_P(AnalyticsClient, ItsWaitStaysLongHoweverOftenItHasFailed) {
  Faults().Add({.target = "/collector", .status = 500});
  NewClient({.maxRetryDelay = 2000})->SendEvent(events::LogDebug::Get("a"));
  while (Logged(LogSeverity::Warning).Count() < 70) RunFrame(1);
  EXPECT_THAT(Logged(LogSeverity::Warning).First(), HasSubstr("1 events. wait ~500ms"));
  // The logged wait stops at the largest 32-bit int instead of overflowing. The real wait stays
  // within maxRetryDelay, which is why two seconds are enough below.
  EXPECT_THAT(Logged(LogSeverity::Warning).Last(), HasSubstr("wait ~2147483647ms"));
  Faults().Clear();
  StepSeconds(2);
  EXPECT_THAT(Messages(), ElementsAre("a"));
}

TEST_P(AnalyticsClient, TheCollectorSkipsBadLinesAndKeepsOnlyTheNewest) {
  Configure("telemetry", R"({"projectKey": "p", "maxEvents": 2, "maxEntryBytes": 40})");
  const auto post = [&](const std::string& project, const std::string& body) {
    const auto url = net::Network::Get().ServerUrl().Origin() + "/collector/api/v3/" + project;
    return Await(net::SendHttp({.method = "POST", .url = url + "/live/events", .body = body}))
        .status;
  };
  EXPECT_EQ(post("other", "{\"eid\":\"0\"}\n"), 404);
  // The broken line and the array are skipped, the second "2" counts as a repeat, and the last
  // line has 50 bytes where 40 are allowed. That leaves 1, 2 and 3, and with room for two events
  // the oldest is dropped. The request still succeeds.
  EXPECT_EQ(post("p",
                 "{\"eid\":\"1\"}\n{\"eid\":\"2\"}\n{broken\n[]\n{\"eid\":\"3\"}\n{\"eid\":\"2\"}"
                 "\n{\"eid\":\"" +
                     std::string(40, 'x') + "\"}\n"),
            200);
  EXPECT_THAT(Collected().Select([](const Json& event) { return event["eid"].AsString(); }),
              ElementsAre("2", "3"));
}

}  // namespace
}  // namespace tresk::analytics
