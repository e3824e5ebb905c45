/*
 * These tests drive the caching context providers through fetches that the test settles by hand,
 * so that it decides when an answer arrives and what comes before it. A template overrides the
 * fetch of whichever provider it wraps and records a promise source for each one, which lets a
 * case count fetches and answer the latest. Shared caching rules run against three providers; the
 * later cases cover entries per argument, then refreshes by timer or by a dirty mark and what they
 * log. The timed cases bind a configuration with a one-second lifetime.
 */
#include "navigation/contexts/caching_context_provider.h"
#include "navigation/contexts/updating_context_provider.h"
#include "navigation/suppliers.h"
#include "platform/net/api_errors.h"
#include "support/engine/engine_test.h"

namespace tresk::navigation {
namespace {

using Number = IntPanelContext;
using Key = IntPanelContextProviderArgs;

template <class Base>
struct Manual : Base {
  Promise<Ref<Number>> DoGetContext(Ref<Key>) override {
    // The flag clears itself, so one fetch throws and the next works. The throw comes before the
    // fetch is recorded, which keeps it out of the count.
    if (std::exchange(throws, false)) throw Error("at once");
    fetches.Add({});
    return fetches.Last().Promise();
  }
  Promise<Ref<Number>> Ask(int key = 0) { return this->GetTypedContext(MakeRef<Key>(key)); }
  // Only the newest fetch is settled, so at least one must have been started, and an older one
  // still open stays pending.
  void Answer(int value) { fetches.Last().Fulfill(MakeRef<Number>(value)); }

  List<PromiseResolutionSource<Ref<Number>>> fetches;
  bool throws = false;
};

using Caching = Manual<CachingPanelContextProvider<Number, Key>>;
using PerArgs = Manual<ArgsAwareCachingPanelContextProvider<Number, Key>>;
struct Updating : Manual<UpdatingCachingPanelContextProvider<Number, Key>> {
  std::string FeatureName() const override { return "bulletin"; }
};

template <class T>
class ProviderTest : public EngineTest {};
using Providers = testing::Types<Caching, PerArgs, Updating>;
TYPED_TEST_SUITE(ProviderTest, Providers);

TYPED_TEST(ProviderTest, SharesOneFetchAndKeepsNeitherAFailureNorAnOvertakenAnswer) {
  auto& provider = Shared<TypeParam>();
  provider.throws = true;
  EXPECT_EQ(provider.Ask().RejectedReason().Message(), "at once");

  // The cache is invalidated while this fetch is on its way. Its asker still receives 1, but the
  // value is not kept for later callers.
  const auto overtaken = provider.Ask();
  provider.InvalidateCachedContext();
  provider.Answer(1);
  EXPECT_EQ(overtaken.Result()->Data, 1);

  const auto first = provider.Ask(), second = provider.Ask();
  provider.Answer(2);
  this->Step();
  EXPECT_EQ(first.Result()->Data, 2);
  EXPECT_EQ(second.Result(), first.Result());
  EXPECT_EQ(provider.Ask().Result(), first.Result());
  // The two are the overtaken fetch and the one that both later askers shared. The last request
  // came from the cache, and the throw at the start was never recorded.
  EXPECT_EQ(provider.fetches.Count(), 2);
}

using ContextTest = EngineTest;

TEST_F(ContextTest, EachArgumentHasItsOwnEntry) {
  auto& provider = Shared<PerArgs>();
  for (const int key : {1, 2}) {
    provider.Ask(key);
    provider.Answer(key * 10);
  }
  // This key is a new object, so entries are matched by the argument's value and not by its
  // identity. Key 2 still yields 20 at once, while key 1 waits on a new fetch.
  provider.InvalidateCachedContext(MakeRef<Key>(1));
  EXPECT_EQ(provider.Ask(2).Result()->Data, 20);
  EXPECT_EQ(provider.Ask(1).State(), PromiseState::Pending);
}

/// Contexts that last a second, and are fetched again as they expire.
struct RefreshedEachSecond : RefCounted, INavigationConfig {
  Promise<float> NavigationTimeout() override { co_return 5; }
  bool IsHomeModeLegacy() override { return false; }
  // The feature name is ignored, so whatever provider asks is given the same one-second lifetime.
  Promise<UpdatingCachingPanelConfig> UpdatingCachingConfig(std::string) override {
    co_return UpdatingCachingPanelConfig{true, 1, true};
  }
  Optional<AuthoritiesConfig> Authorities() override { return {}; }
};

TEST_F(ContextTest, AnUpdatingProviderFetchesAfterAnUpdateWhileDirtyAndOnExpiry) {
  RootContainer().Bind<INavigationConfig>(MakeRef<RefreshedEachSecond>());
  auto& provider = Shared<Updating>();
  provider.UpdateContext();
  const auto asked = provider.Ask();
  provider.Answer(1);
  EXPECT_EQ(asked.Result()->Data, 1);

  Ref<IPanelContext> announced;
  // Subscribing after the first answer means that what is announced can only come from the
  // refresh.
  provider.OnContextUpdate.Subscribe(this,
                                     [&](Ref<IPanelContext> context) { announced = context; });
  // Stepping just past the one-second lifetime starts a fetch that nobody asked for, and the
  // answer of 2 settles it.
  StepSeconds(1.1);
  provider.Answer(2);
  EXPECT_EQ(announced.As<Number>()->Data, 2);
}

// A context fetched again on its timer, or as it is told stale, that the server now rightly
// refuses, as the chat of a club that the player has left, is warned of; a fault stays an error.
TEST_F(ContextTest, ARefreshWarnsOfARefusalThatTheServerMayRightlyAnswerAndLogsAFault) {
  RootContainer().Bind<INavigationConfig>(MakeRef<RefreshedEachSecond>());
  auto& provider = Shared<Updating>();
  struct Case {
    ErrorPtr error;
    bool fault;
  };
  // Five errors are tried with both ways of refreshing, on one provider throughout, so each round
  // first asks and answers 1 to have a context that can go stale.
  for (const bool onTheTimer : {true, false}) {
    for (const auto& [error, fault] :
         List<Case>{{ContextRefusedError("The player has no club"), false},
                    {net::ApiResponseException(403, "Not a member of the club"), false},
                    {net::ApiResponseException(404, "No such event"), false},
                    {net::ApiResponseException(400, "Malformed request"), true},
                    {InvalidOperationError("A fault of the game's"), true}}) {
      SCOPED_TRACE(error.Message());
      provider.Ask();
      provider.Answer(1);
      if (onTheTimer) {
        StepSeconds(1.1);
      } else {
        provider.SetContextDirty();
      }
      // The count is taken once the refresh has begun, so an increase after the rejection would
      // mean that the failed fetch was tried again at once.
      const int fetches = provider.fetches.Count();
      provider.fetches.Last().Reject(error);
      Step();
      EXPECT_EQ(provider.fetches.Count(), fetches) << "fetched once";
      if (fault) {
        EXPECT_TRUE(TakeError(error.Message()));
      } else {
        EXPECT_TRUE(Logged(LogSeverity::Warning).Any([&](const std::string& line) {
          return line.find(error.Message()) != std::string::npos;
        }));
      }
    }
  }
}

// The expiry's wait that the provider calls off itself, as it is told stale or fetches again, is
// warned of under the provider's name, as every line of the log names its area.
TEST_F(ContextTest, AnExpiryThatTheProviderCallsOffIsWarnedOfUnderItsName) {
  RootContainer().Bind<INavigationConfig>(MakeRef<RefreshedEachSecond>());
  auto& provider = Shared<Updating>();
  provider.Ask();
  provider.Answer(1);
  Step();
  // The context is less than a second old here, so its expiry is still being waited for when the
  // invalidation calls that wait off. The dirty mark below does the same to the second context's
  // wait.
  provider.InvalidateCachedContext();
  Step();
  provider.Ask();
  provider.Answer(2);
  Step();
  provider.SetContextDirty();
  provider.Answer(3);
  Step();
  // Half a second is within the third context's lifetime, so it does not expire before the log is
  // read.
  StepSeconds(0.5);
  const auto warnings = Logged(LogSeverity::Warning);
  // Without this check the loop below would pass on an empty list, proving nothing about the name.
  EXPECT_FALSE(warnings.IsEmpty()) << "the call-off is told";
  for (const auto& line : warnings) {
    EXPECT_NE(line.find("[UpdatingCachingPanelContextProvider] "), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace tresk::navigation
