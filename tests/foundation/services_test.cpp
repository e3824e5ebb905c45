/*
 * Checks the two ways to reach a service: the Services registry, which builds instances through
 * providers, and ServiceLocator, which looks them up in a container. Registering only stores a
 * provider; the instance is made at the first Get and kept until the provider is replaced or
 * removed. The clock serves as an example service throughout.
 */
#include "foundation/services/services.h"

#include <gmock/gmock.h>

#include "foundation/services/service_locator.h"
#include "foundation/time/now_provider.h"
#include "platform/engine/application/app_builder.h"
#include "support/engine/engine_test.h"

namespace tresk {
namespace {

using ServicesTest = EngineTest;

auto Refuses(const char* message) { return testing::ThrowsMessage<ArgumentError>(message); }

// Passed by name as a factory, so each call makes a new clock and a change of instance can be
// seen.
Ref<INowProvider> NewClock() { return MakeRef<SystemNowProvider>(); }

TEST_F(ServicesTest, SaysWhyAServiceCannotBeHad) {
  const auto get = [] { Services::Get<INowProvider>(); };
  EXPECT_THAT(get, Refuses("No Service provider of type INowProvider found"));
  EXPECT_FALSE(Services::GetIfRegistered<INowProvider>());

  // Registering over an existing entry is allowed by default, so each step here replaces the one
  // before. Only the false in the last call forbids it.
  Services::RegisterFactory<INowProvider>(nullptr);
  EXPECT_THAT(get, Refuses("Service provider for type INowProvider cannot get a service instance"));

  Services::RegisterFactory<INowProvider>([] { return Ref<INowProvider>(); });
  EXPECT_THAT(get, Refuses("Service of type INowProvider is null"));
  EXPECT_THAT([] { Services::RegisterFactory<INowProvider>(NewClock, {}, false); },
              Refuses("Service of type INowProvider is already registered"));
}

TEST_F(ServicesTest, MakesAServiceOnceAndTearsItDownWhenReplaced) {
  int tearDowns = 0;
  const auto first =
      MakeRef<DefaultServiceProvider<INowProvider>>(NewClock, Action<>(this, [&] { ++tearDowns; }));
  Services::Register(first);
  // GetIfExists does not create anything: it stays empty until Get has made the clock, and then
  // returns the same one.
  EXPECT_FALSE(Services::GetIfExists<INowProvider>());
  const auto made = Services::Get<INowProvider>();
  EXPECT_EQ(Services::GetIfExists<INowProvider>(), made);

  // Registering the same provider again counts as a replacement: its clock is torn down and the
  // next Get makes another.
  Services::Register(first);
  EXPECT_EQ(tearDowns, 1);
  EXPECT_NE(Services::Get<INowProvider>(), made);

  Services::RegisterInstance<INowProvider>(made);
  // The provider is no longer the current one, so removing it is refused and the entry stays. Its
  // second clock accounts for the second teardown; the plain instance has no such action.
  EXPECT_FALSE(Services::Remove(first));
  EXPECT_EQ(Services::Get<INowProvider>(), made);
  EXPECT_TRUE(Services::Remove<INowProvider>());
  EXPECT_EQ(tearDowns, 2);
}

TEST_F(ServicesTest, TheLocatorChoosesAgainOnlyWhenItsServiceIsDead) {
  EXPECT_FALSE(ServiceLocator::Navigator());
  Container& container = Scenes::Persistent()->GetContainer();
  const auto first = MakeRef<SystemNowProvider>();
  const auto second = MakeRef<SystemNowProvider>();
  ServiceLocator::ProvideBound<INowProvider>();
  // An empty result is not remembered, so the binding made next is found.
  EXPECT_FALSE(ServiceLocator::NowProvider());

  container.Bind<INowProvider>(first);
  EXPECT_EQ(ServiceLocator::NowProvider(), first);
  container.Bind<INowProvider>(second);
  // The locator keeps the service it found while that lives, even after a newer binding.
  // Destroying it makes the locator look again.
  EXPECT_EQ(ServiceLocator::NowProvider(), first);
  first->MarkDestroyed();
  EXPECT_EQ(ServiceLocator::NowProvider(), second);
}

}  // namespace
}  // namespace tresk
