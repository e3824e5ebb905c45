/*
 * Sends a match's end over and over until it is answered, and lets other code wait for that.
 * `SendEndUntilAnswered` puts a `SentEnd` in `lastSent`; the retry loop and the waiting functions
 * share it. `EndOnItsWay` waits on its `answered` for a limited time, `EndTriesOver` on its `over`
 * without a limit. `SendUnansweredEnds` lets those tries finish, then puts the ends that the user
 * manager kept through the same loop, one at a time.
 */
#include "match/end_game/end_on_its_way.h"

#include "cloud/i_user_manager.h"
#include "cloud/refunds/user_table_refund_manager.h"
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

// Holds the newest end alone: a later send replaces it, while the loop of the earlier one keeps
// its own reference. Null before the first send.
const Static<Ref<SentEnd>> lastSent;
/// The ends of `SendUnansweredEnds` while they go.
const Static<Optional<Promise<>>> resending;

/// How long one try of an end waits for its answer.
float TrySeconds() {
  const auto timeouts = data::RemoteConfig()->SyncGameTimeoutsConfig();
  return timeouts ? timeouts->endMatchTimeout
                  : data::SerializationGameTimeoutsConfig().endMatchTimeout;
}

Task<cloud::KorvexEndMatchResult> SendAgainUntilAnswered(
    Func<Promise<cloud::KorvexEndMatchResult>()> send, Ref<SentEnd> sent) {
  // Runs on every way out, also when the coroutine is dropped while it waits, so nobody is left
  // waiting on `over`. The flag falls first: what resumes from `over` already finds the end no
  // longer on its way.
  const ScopeGuard over([sent] {
    sent->onItsWay = false;
    sent->over.TrySetResult();
  });
  while (true) {
    const auto answer =
        co_await Settled(send().Timeout(ServiceLocator::PromiseTimer()->WaitFor(TrySeconds())));
    // Only a time-out goes round again. Any other failure leaves the loop through `Value()`.
    if (!answer.Error().Is<CancelledByTimeoutError>()) co_return answer.Value();
  }
}

Task<> WaitForTheAnswer(Promise<> answered) {
  // Gives up after two tries' time: were a try 10 seconds, this wait would end after 20, while the
  // loop goes on sending. `Settled` keeps a failure or a time-out from reaching the caller.
  static_cast<void>(co_await Settled(
      answered.Timeout(ServiceLocator::PromiseTimer()->WaitFor(2 * TrySeconds()))));
}

Task<> SendAgainOneByOne() {
  co_await EndTriesOver();
  const auto log = ServiceLocator::Log();
  for (const cloud::TreskEndMatchNonDurable& end :
       ServiceLocator::UserManager()->EndsUnanswered()) {
    // The waits in this loop leave time for an end to be answered by another way, so each is
    // looked up again just before it is sent.
    if (!EndUnanswered(end.matchId)) continue;
    log->Info("[EndGameUI] Sending again the end of match {0}", end.matchId);
    const auto answer = co_await Settled(SendEndUntilAnswered(
        {kNoOwner, [end] {
           // `end` is captured by value because the loop may call this again for a further try,
           // and each try gets its own refund step.
           return SettlingTheRefund(ServiceLocator::UserManager()->EndMatchAgain(end), end.matchId);
         }}));
    // A failed end that is no longer kept needs no more sending, so the loop goes on; only one
    // still kept stops it.
    if (answer || !EndUnanswered(end.matchId)) continue;
    // The server is away: the others wait for the next time too.
    log->Warning("[EndGameUI] The end of match {0} is kept to be sent again: {1}", end.matchId,
                 answer.Error().Message());
    break;
  }
}

Task<> SendAgainAndLetGo() {
  // Clears the shared promise on failure too, or later calls would be given the finished one and
  // send nothing.
  const ScopeGuard done([] { resending->Reset(); });
  static_cast<void>(co_await Settled(SendAgainOneByOne()));
}

}  // namespace

Optional<cloud::TreskEndMatchNonDurable> UnansweredEnd(const std::string& matchId) {
  return ServiceLocator::UserManager()->EndsUnanswered().Find(
      [&](const cloud::TreskEndMatchNonDurable& end) { return end.matchId == matchId; });
}

bool EndUnanswered(const std::string& matchId) { return UnansweredEnd(matchId).HasValue(); }

Promise<cloud::KorvexEndMatchResult> SettlingTheRefund(Promise<cloud::KorvexEndMatchResult> end,
                                                       std::string matchId) {
  return end.Then(kNoOwner, [matchId](const cloud::KorvexEndMatchResult& result) {
    if (const auto refunds = ServiceLocator::UserTableRefundManager())
      refunds->MatchSettled(matchId);
    return result;
  });
}

Promise<> SendUnansweredEnds() {
  if (*resending) return **resending;
  // With no end kept, the call still waits out the tries now going.
  if (ServiceLocator::UserManager()->EndsUnanswered().IsEmpty()) return EndTriesOver();
  // The work may finish within this line, its guard having then cleared `resending` already;
  // storing the promise after that would leave it there for good.
  const Promise<> sent(SendAgainAndLetGo());
  // Nothing to wait for, it may be over already.
  if (sent.State() == PromiseState::Pending) *resending = sent;
  return sent;
}

Promise<cloud::KorvexEndMatchResult> SendEndUntilAnswered(
    Func<Promise<cloud::KorvexEndMatchResult>()> send) {
  const auto sent = MakeRef<SentEnd>();
  // If the loop ends at once, `onItsWay` is already false when `lastSent` is set, and the waiting
  // functions return immediately.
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
