#include "navigation/contexts/caching_context_provider.h"
#include "navigation/contexts/updating_context_provider.h"
#include "navigation/suppliers.h"
#include "support/engine/engine_test.h"

namespace tresk::navigation {
namespace {

using Number = IntPanelContext;
using Key = IntPanelContextProviderArgs;

template <class Base>
struct Manual : Base {
  Promise<Ref<Number>> DoGetContext(Ref<Key>) override {
    if (std::exchange(throws, false)) throw Error("at once");
    fetches.Add({});
    return fetches.Last().Promise();
  }
  Promise<Ref<Number>> Ask(int key = 0) { return this->GetTypedContext(MakeRef<Key>(key)); }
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
  EXPECT_EQ(provider.fetches.Count(), 2);
}

using ContextTest = EngineTest;

TEST_F(ContextTest, EachArgumentHasItsOwnEntry) {
  auto& provider = Shared<PerArgs>();
  for (const int key : {1, 2}) {
    provider.Ask(key);
    provider.Answer(key * 10);
  }
  provider.InvalidateCachedContext(MakeRef<Key>(1));
  EXPECT_EQ(provider.Ask(2).Result()->Data, 20);
  EXPECT_EQ(provider.Ask(1).State(), PromiseState::Pending);
}

TEST_F(ContextTest, AnUpdatingProviderFetchesAfterAnUpdateWhileDirtyAndOnExpiry) {
  struct Config : RefCounted, INavigationConfig {
    Promise<float> NavigationTimeout() override { co_return 5; }
    bool IsHomeModeLegacy() override { return false; }
    Promise<UpdatingCachingPanelConfig> UpdatingCachingConfig(std::string) override {
      co_return UpdatingCachingPanelConfig{true, 1, true};
    }
    Optional<AuthoritiesConfig> Authorities() override { return {}; }
  };
  RootContainer().Bind<INavigationConfig>(MakeRef<Config>());
  auto& provider = Shared<Updating>();
  provider.UpdateContext();
  const auto asked = provider.Ask();
  provider.Answer(1);
  EXPECT_EQ(asked.Result()->Data, 1);

  Ref<IPanelContext> announced;
  provider.OnContextUpdate.Subscribe(this,
                                     [&](Ref<IPanelContext> context) { announced = context; });
  StepSeconds(1.1);
  provider.Answer(2);
  EXPECT_EQ(announced.As<Number>()->Data, 2);
}

}  // namespace
}  // namespace tresk::navigation
