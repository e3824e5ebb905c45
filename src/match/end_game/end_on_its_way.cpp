#include "match/end_game/end_on_its_way.h"

#include "data/config/records/match_configs.h"
#include "data/config/tresk_config.h"
#include "foundation/async/promise_timer.h"
#include "foundation/services/service_locator.h"
#include "platform/base/optional.h"
#include "platform/base/scope_guard.h"
#include "platform/base/static.h"
#include "platform/base/task.h"

namespace tresk::match {
namespace {

/// One end sent, until its tries are over: answered, failed, or dropped unanswered with the
/// connection they waited on.
struct SentEnd : RefCounted {
  bool onItsWay = true;
  Optional<Promise<>> answered;
  TaskCompletionSource<> over;
};

const Static<Ref<SentEnd>> lastSent;

/// How long one try of an end waits for its answer.
float TrySeconds() {
  const auto timeouts = data::RemoteConfig()->SyncGameTimeoutsConfig();
  return timeouts ? timeouts->endMatchTimeout
                  : data::SerializationGameTimeoutsConfig().endMatchTimeout;
}

Task<cloud::KorvexEndMatchResult> SendAgainUntilAnswered(
    Func<Promise<cloud::KorvexEndMatchResult>()> send, Ref<SentEnd> sent) {
  const ScopeGuard over([sent] {
    sent->onItsWay = false;
    sent->over.TrySetResult();
  });
  while (true) {
    const auto answer =
        co_await Settled(send().Timeout(ServiceLocator::PromiseTimer()->WaitFor(TrySeconds())));
    if (!answer.Error().Is<CancelledByTimeoutError>()) co_return answer.Value();
  }
}

Task<> WaitForTheAnswer(Promise<> answered) {
  static_cast<void>(co_await Settled(
      answered.Timeout(ServiceLocator::PromiseTimer()->WaitFor(2 * TrySeconds()))));
}

}  // namespace

Promise<cloud::KorvexEndMatchResult> SendEndUntilAnswered(
    Func<Promise<cloud::KorvexEndMatchResult>()> send) {
  const auto sent = MakeRef<SentEnd>();
  Promise<cloud::KorvexEndMatchResult> end(SendAgainUntilAnswered(std::move(send), sent));
  sent->answered = end.Then(kNoOwner, [](const cloud::KorvexEndMatchResult&) {});
  *lastSent = sent;
  return end;
}

Promise<> EndOnItsWay() {
  const Ref<SentEnd> sent = *lastSent;
  if (!sent || !sent->onItsWay || !sent->answered) return Promise<>::Fulfilled();
  return Promise<>(WaitForTheAnswer(*sent->answered));
}

Promise<> EndTriesOver() {
  const Ref<SentEnd> sent = *lastSent;
  if (!sent || !sent->onItsWay) return Promise<>::Fulfilled();
  return Promise<>(sent->over.GetTask());
}

}  // namespace tresk::match
