/*
 * Tests small helpers one at a time: batching, weighted choice, lists, pools, maps, JSON fields,
 * versions, type registration and logging wrappers. Timed behaviour runs on the fixture's clock,
 * which moves when a test calls StepSeconds. An error that the code under test logs is collected
 * with TakeError, which also tells whether it was there. The tests share no variables, but several
 * act on process-wide services such as the logger and the type registry.
 */
#include <gmock/gmock.h>

#include "foundation/async/motra_scheduler.h"
#include "foundation/collections/batcher.h"
#include "foundation/collections/dictionary_helpers.h"
#include "foundation/collections/list_helpers.h"
#include "foundation/collections/object_pool.h"
#include "foundation/collections/read_only_dictionary.h"
#include "foundation/collections/weighted_list.h"
#include "foundation/device/platform.h"
#include "foundation/legacy/app_data.h"
#include "foundation/legacy/utils.h"
#include "foundation/logging/async_handlers.h"
#include "foundation/logging/framework/file_compressor.h"
#include "foundation/logging/logger_installers.h"
#include "foundation/services/type_registry.h"
#include "foundation/values/absent.h"
#include "foundation/values/lazy.h"
#include "foundation/values/shared_value.h"
#include "foundation/values/vector_helpers.h"
#include "foundation/values/version_helper.h"
#include "platform/base/segmented_data.h"
#include "support/engine/engine_test.h"

namespace tresk {
namespace {

using HelpersTest = EngineTest;
using testing::ElementsAre;

TEST_F(HelpersTest, ABatchGoesWhenItIsFullOrLateEvenAfterAFailure) {
  List<List<int>> batches;
  const Action<List<int>> receive(this, [&](List<int> batch) {
    // Recorded before the throw, so the refused batch {4} still shows in the final comparison.
    batches.Add(batch);
    if (batch.Contains(4)) throw Error("refused");
  });
  const auto batcher =
      BatcherManager(Spawn<MotraScheduler>()).GetBatcher(3, TimeSpan::FromSeconds(1), receive);
  for (const int value : {1, 2, 3, 4}) batcher->Push(value);
  // The third value fills the batch and sends it from within Push, before any time passes. The 4
  // waits alone until its second is over.
  EXPECT_EQ(batches.Count(), 1);
  StepSeconds(1.1);
  EXPECT_TRUE(TakeError("refused"));
  // The receiver threw on the batch before; the batcher must still accept and deliver what
  // follows.
  batcher->Push(5);
  StepSeconds(1.1);
  EXPECT_EQ(batches, (List<List<int>>{{1, 2, 3}, {4}, {5}}));
}

TEST_F(HelpersTest, WeightsDecideHowOftenAValueIsPicked) {
  // Each pair is the weight and then the value, so 0, 1 and 2 weigh 1, 0 and 3. Value 0 gets a
  // quarter of 4000 draws, about 1000, with a standard deviation near 27, which leaves the
  // tolerance of 100 ample room. A weight of zero is never drawn.
  const WeightedList<int> values({{1, 0}, {0, 1}, {3, 2}});
  int picks[3] = {};
  for (int i = 0; i < 4000; ++i) ++picks[values.Random()];
  EXPECT_NEAR(picks[0], 1000, 100);
  EXPECT_EQ(picks[1], 0);
}

TEST_F(HelpersTest, ListsAndPools) {
  const List<int> items = {1, 2, 3};
  // Fill pads with the default value up to the wanted count. A slice or a random set that asks for
  // more than there is ends with the items at hand, without repeats.
  EXPECT_EQ(JoinToString(Fill(items, 5)), "1, 2, 3, 0, 0");
  EXPECT_EQ(Join("", ListSlice(items, 1, 9)), "23");
  EXPECT_EQ(RandomSet(items, 9).OrderBy(), items);

  ObjectPool<Node> pool([] { return Node::Create("pooled"); });
  const List<Node> nodes = {pool.Get(), pool.Get()};
  for (const Node& node : nodes) pool.Release(node);
  // The pool hands back the object that was released first, so nodes[1] is the one still inside
  // when Dispose empties it. Get works after that too, by making a new node.
  EXPECT_EQ(pool.Get(), nodes[0]);
  pool.Dispose();
  EXPECT_NE(pool.Get(), nodes[1]);
}

TEST_F(HelpersTest, MapsAndLooseRecords) {
  const auto unread = std::make_shared<OrderedMap<std::string, int>>();
  const auto view = AsReadOnly(unread);
  // The first round finds no entry and starts from 0, the second raises 1 to 2. The view was made
  // while the map was empty, so it must look through to the map and not hold a snapshot.
  for (int i = 0; i < 2; ++i) UpdateValueOrDefault(*unread, "anna", [](int n) { return n + 1; });
  EXPECT_EQ(view["anna"], 2);
  EXPECT_EQ(GetOrCreate(*unread, "anna", [] { return 9; }), 2);
  EXPECT_EQ(GetValueOrDefault(*unread, "bea", [] { return 9; }), 9);

  const Json record = Json::Parse(R"({"digits":"12","list":[],"none":null})");
  int field = 0;
  EXPECT_TRUE(TryRead(record, "digits", field));
  // A failed read must leave the target alone: field still holds the 12 parsed from the text "12".
  for (const char* key : {"list", "none", "missing"}) EXPECT_FALSE(TryRead(record, key, field));
  EXPECT_EQ(field, 12);
  EXPECT_TRUE(TryRead(record, "none", field, true));
}

TEST_F(HelpersTest, SmallValues) {
  const SharedValue<int> calls;
  // The lambda's copy of calls shares one counter with the outer one; otherwise the count below
  // would stay 0. ToString and Value together may run the factory only once.
  const Lazy<Optional<int>> lazy({kNoOwner, [calls] { return ++calls.Value(), Optional<int>(); }});
  EXPECT_EQ(lazy.ToString(), "[Lazy ]");
  EXPECT_EQ(Safe(lazy.Value(), [](int value) { return value; }, -1), -1);
  EXPECT_EQ(calls.Value(), 1);

  // Segment -1 answers for segments without an entry of their own, so 3 falls back to 10.
  const List<SegmentedData<int>> chests = {{-1, 10}, {2, 20}};
  EXPECT_EQ(GetData(chests, 2), 20);
  EXPECT_EQ(GetData(chests, 3), 10);
}

TEST_F(HelpersTest, TheOperatingSystemsVersionIsItsNumberOnAndroid) {
  EXPECT_EQ(PlatformHelper::GetOSVersion(), "13");
  EXPECT_EQ(PlatformHelper::GetOSVersion(Platform::iOS, "iOS 17.2"), "iOS 17.2");
  EXPECT_EQ(PlatformHelper::GetOSVersion(Platform::Editor, "Linux 6"), "Unknown");
  EXPECT_EQ(PlatformHelper::GetOSVersion(Platform::Android, "Android"), "Unknown");
  EXPECT_TRUE(TakeError("Error parsing OS version for: Platform=Android OS=Android."));
}

TEST(VersionHelper, ComparesPartByPart) {
  // Parts compare as numbers, so 10 beats 9 where plain text order would say the opposite. A
  // missing part counts as 0, and a part that is no number ranks below 1.
  const std::tuple<const char*, const char*, int> cases[] = {
      {"1.10", "1.9", 1}, {"1.0", "1", 0}, {"1.x", "1.1", -1}, {"", "0", -1}, {"", "", 0}};
  for (const auto& [a, b, order] : cases) EXPECT_EQ(VersionHelper::CompareVersions(a, b), order);
}

TEST_F(HelpersTest, TheFirstDeclarationOfAContractStays) {
  const TypeModule module{"twice",
                          {RegisterAttribute::Of<IPlatform, IOSPlatform>(),
                           RegisterAttribute::Of<IPlatform, AndroidPlatform>()}};
  // Registration throws at the second implementation of IPlatform, but the first one is already in
  // force and stays so.
  EXPECT_THROW(TypeRegistry::RegisterAssembly(module), InvalidOperationError);
  EXPECT_EQ(ThisPlatform::Value(), Platform::iOS);
  EXPECT_FALSE(TypeRegistry::Get(typeid(Node), module));
}

TEST_F(HelpersTest, AQueryIsLoggedWithItsResult) {
  struct Doubler : RefCounted, IQueryAsyncHandler<int, int> {
    Promise<int> Handle(int query) override { co_return query * 2; }
  };
  ServiceLocator::Log()->EnableLogs("Trace");
  // The outer parentheses keep the macro from splitting its argument at the comma between the
  // template arguments.
  EXPECT_EQ((MakeRef<LogAsyncQueryHandler<int, int>>(MakeRef<Doubler>())->Handle(2).Result()), 4);
  EXPECT_THAT(Logged(LogSeverity::Info),
              ElementsAre("[LogAsyncQueryHandler] begin 2", "[LogAsyncQueryHandler] end 4"));
}

TEST_F(HelpersTest, TheEngineLogProviderPrefixesItsLines) {
  Spawn<MotraLoggerBehaviour>();
  LogManager::GetLogger("Chat")->Warning("lost {0}", 3);
  // This stamp is formed after the line was written; the two can agree because the u pattern stops
  // at whole seconds.
  EXPECT_THAT(Logged(LogSeverity::Warning),
              ElementsAre(Format("[Warning/Chat {0:u}] lost 3", DateTime::Now())));
}

TEST(OldUtils, ConvertAsTheEarlierEditionDid) {
  using old::Utils;
  EXPECT_EQ(Utils::ToTimeStamp(DateTime(1970, 1, 1).AddSeconds(1.9)), 1);
  EXPECT_THAT(Utils::SplitByLength("abcde", 2), ElementsAre("ab", "cd", "e"));
  EXPECT_THAT(Utils::SplitByLength("abcd", 2), ElementsAre("ab", "cd"));
  // The value is returned without decoding %20 and ends before the fragment. A pair with a second
  // equals sign, as in a=1=1, is not read and gives the default.
  EXPECT_EQ(Utils::GetUriParam("tresk://x?a=1=1&b=%20#c", "b", "-"), "%20");
  EXPECT_EQ(Utils::GetUriParam("tresk://x?a=1=1", "a", "-"), "-");
  EXPECT_TRUE(Utils::Approximately({1, 2, 3}, WithY({1, 0, 3}, 2.04f), 1));
  EXPECT_EQ(Utils::TryReadJSON(Json::Array(), 7), 7);
}

}  // namespace
}  // namespace tresk
