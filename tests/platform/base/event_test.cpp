/*
 * Checks how events keep, order, call and drop their handlers, including handlers that throw, that
 * change the event, or whose owner is gone. Listeners note what they hear in a list, and the tests
 * compare that list with the expected calls. The fixture supplies the log from which the expected
 * errors are taken.
 */
#include "platform/base/event.h"

#include "platform/base/task.h"
#include "support/runtime_test.h"

namespace tresk {
namespace {

using EventTest = RuntimeTest;
using testing::ElementsAre;

struct Listener : RefCounted {
  void Hear(int value) { heard.Add(value); }
  void HearNothing() { heard.Add(0); }
  // The unreachable co_return makes this a coroutine, so the error ends up in the returned task
  // instead of leaving the call.
  Task<> Fail() {
    throw Error("from a coroutine");
    co_return;
  }

  List<int> heard;
};

TEST_F(EventTest, CallsInOrderAndUnsubscribesByOwnerAndMethod) {
  Event<int> event;
  Listener listener, other;
  event.Subscribe(listener, &Listener::Hear);
  event.Subscribe(listener, &Listener::HearNothing);
  event.Subscribe(listener, &Listener::Hear);
  event.Subscribe(other, &Listener::Hear);
  event.Raise(1);
  // One call removes one match, the latest: the remaining handlers answer 2 and then 0. Had the
  // first been removed, the list would show 0 before 2.
  event.Unsubscribe(listener, &Listener::Hear);
  event.Raise(2);
  event.Unsubscribe(listener);
  event.Raise(3);
  EXPECT_THAT(listener.heard, ElementsAre(1, 0, 1, 2, 0));
  EXPECT_THAT(other.heard, ElementsAre(1, 2, 3));
}

TEST_F(EventTest, ASubscriptionAndAnActionEndWithTheirOwner) {
  Event<int> event;
  const auto listener = MakeRef<Listener>();
  const Subscription subscription = event.Subscribe(listener, &Listener::Hear);
  const Action<int> action(listener, &Listener::Hear);
  const Func<int()> count(listener, [&] { return listener->heard.Count(); });
  // Nothing else holds this listener, and the subscription does not keep it alive, so it is gone
  // when the statement ends.
  event.Subscribe(MakeRef<Listener>(), &Listener::Hear);
  // The object counts as destroyed from here, but the reference still holds its memory, so its
  // list can be read below.
  listener->MarkDestroyed();

  event.Raise(1);
  action(2);
  EXPECT_TRUE(listener->heard.IsEmpty());
  EXPECT_FALSE(subscription.IsActive() || event.HasSubscribers() || action);
  // An action of a destroyed owner is skipped silently, but a function has a result to give and
  // must throw.
  EXPECT_THROW(count(), DestroyedObjectError);
  EXPECT_THROW(Action<>()(), NullReferenceError);
}

// A guarded raise logs what its handlers throw: work refused while other work held its place, as a
// navigation while another runs, as a warning; a failure, a call-off or a timeout as an error.
TEST_F(EventTest, AHandlerRefusedForBusyIsAWarningAndAFailureAnError) {
  Event<> event;
  const ErrorPtr thrown[] = {BusyError("Another open is already in progress"),
                             CancelledByTimeoutError(), CancelledError("Matchmaker failed"),
                             Error("broken")};
  for (const ErrorPtr& error : thrown) {
    event.Subscribe(this, [error] { error.Throw(); });
  }
  // All four handlers run, as a guarded raise goes on after each error.
  event.RaiseGuarded();
  EXPECT_THAT(Logged(LogSeverity::Warning),
              ElementsAre(testing::HasSubstr("Another open is already in progress")));
  EXPECT_TRUE(TakeError("timeout"));
  EXPECT_TRUE(TakeError("Matchmaker failed"));
  EXPECT_TRUE(TakeError("broken"));
}

TEST_F(EventTest, AHandlerMayChangeOrDestroyTheEvent) {
  auto event = std::make_unique<Event<>>();
  List<std::string> calls;
  Subscription second;
  // The first handler cancels one that has not had its turn, adds another and destroys the event,
  // all during the raise. The raise must then skip the cancelled one, ignore the new one and still
  // reach the third, without touching the freed event.
  event->Subscribe(this, [&] {
    second.Cancel();
    event->Subscribe(this, [&] { calls.Add("added"); });
    event.reset();
  });
  second = event->Subscribe(this, [&] { calls.Add("removed"); });
  event->Subscribe(this, [&] { calls.Add("third"); });
  event->Raise();
  EXPECT_THAT(calls, ElementsAre("third"));
}

TEST_F(EventTest, AnErrorEndsARaiseButNotAGuardedOne) {
  Event<int> event;
  Listener listener;
  event.Subscribe([] { throw Error("from a handler"); });
  event.Subscribe(listener, &Listener::Fail);
  event.Subscribe(listener, &Listener::Hear);
  // The first handler's error leaves the raise, so the listener does not hear 1.
  EXPECT_THROW(event.Raise(1), Error);
  event.RaiseGuarded(2);
  EXPECT_THAT(listener.heard, ElementsAre(2));
  EXPECT_TRUE(TakeError("from a handler"));
  EXPECT_TRUE(TakeError("from a coroutine"));
}

TEST_F(EventTest, AReplayEventRepeatsItsLastRaiseToALateSubscriber) {
  ReplayEvent<int> event;
  Listener late, afterReset;
  event.Raise(1);
  event.Raise(2);
  event.Subscribe(late, &Listener::Hear);
  // A reset forgets the stored value but keeps the subscribers: the late one still hears 3, while
  // the next to subscribe is not told 2.
  event.Reset();
  event.Subscribe(afterReset, &Listener::Hear);
  event.Raise(3);
  EXPECT_THAT(late.heard, ElementsAre(2, 3));
  EXPECT_THAT(afterReset.heard, ElementsAre(3));
}

TEST_F(EventTest, SubscribersStayWithTheObjectWhenItsValueIsCopied) {
  Event<> event;
  event.Subscribe([] {});
  EXPECT_FALSE(Event<>(event).HasSubscribers());
  // Assignment leaves the target's own subscribers in place.
  event = Event<>();
  EXPECT_TRUE(event.HasSubscribers());
}

}  // namespace
}  // namespace tresk
