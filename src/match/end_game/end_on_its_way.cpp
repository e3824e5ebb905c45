#include "match/end_game/end_on_its_way.h"

#include "data/config/records/match_configs.h"
#include "data/config/tresk_config.h"
#include "foundation/async/promise_timer.h"
#include "foundation/services/service_locator.h"
#include "platform/base/optional.h"
#include "platform/base/static.h"

namespace tresk::match {
namespace {

const Static<Optional<Promise<>>> onItsWay;

/// How long one try of an end waits for its answer.
float TrySeconds() {
  const auto timeouts = data::RemoteConfig()->SyncGameTimeoutsConfig();
  return timeouts ? timeouts->endMatchTimeout
                  : data::SerializationGameTimeoutsConfig().endMatchTimeout;
}

Task<cloud::KorvexEndMatchResult> SendAgainUntilAnswered(
    Func<Promise<cloud::KorvexEndMatchResult>()> send) {
  while (true) {
    const auto answer =
        co_await Settled(send().Timeout(ServiceLocator::PromiseTimer()->WaitFor(TrySeconds())));
    if (!answer.Error().Is<CancelledByTimeoutError>()) co_return answer.Value();
  }
}

Task<> WaitForTheEnd(Promise<> end) {
  static_cast<void>(
      co_await Settled(end.Timeout(ServiceLocator::PromiseTimer()->WaitFor(2 * TrySeconds()))));
}

}  // namespace

Promise<cloud::KorvexEndMatchResult> SendEndUntilAnswered(
    Func<Promise<cloud::KorvexEndMatchResult>()> send) {
  Promise<cloud::KorvexEndMatchResult> end(SendAgainUntilAnswered(std::move(send)));
  *onItsWay = end.Then(kNoOwner, [](const cloud::KorvexEndMatchResult&) {});
  return end;
}

Promise<> EndOnItsWay() {
  const Optional<Promise<>>& end = *onItsWay;
  return end ? Promise<>(WaitForTheEnd(*end)) : Promise<>::Fulfilled();
}

}  // namespace tresk::match
