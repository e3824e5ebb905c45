/*
 * Drives badges from in-memory sources and checks the text and visibility they end up with. A test
 * sets up a source, spawns a badge on it and raises an update; the badge then redraws, either
 * straight from that source or through an aggregate. The wrapper is checked by its own count and
 * events, without a badge.
 */
#include "foundation/values/condition.h"
#include "platform/engine/text/text.h"
#include "support/badges/notification_displayer.h"
#include "support/badges/notification_sources.h"
#include "support/engine/engine_test.h"

namespace tresk::support {
namespace {

class FixedSource : public NotificationSourceSO {
 public:
  int GetNotificationCount() override { return count; }
  // Stores one number and raises another, so a test can tell whether a listener trusted the event
  // or asked for the count again.
  void Set(int value, int reported) {
    count = value;
    onNotificationUpdated.Raise(reported);
  }

  int count = 0;
};

class Channels : public MultipleNotificationSourceSO {
 public:
  int GetNotificationCount(const std::string& type) override { return type == "chat" ? 4 : 0; }
};

class FalseCondition : public RefCounted, public ICondition {
 public:
  bool Evaluate() override { return false; }
};

class Badges : public EngineTest {
 protected:
  Handle<NotificationDisplayer> Displayer(const Ref<INotificationSource>& source, int maxCount) {
    return Spawn<NotificationDisplayer>([&](NotificationDisplayer& displayer) {
      displayer.sourceList = {source};
      displayer.maxCount = maxCount;
      displayer.count = displayer.GetNode().AddChild("Count").Add<Text>();
      displayer.notification = displayer.count->GetNode();
    });
  }
};

TEST_F(Badges, ACountShowsUpToItsMaximumAndHidesAtZero) {
  struct Case {
    int maxCount;
    int count;
    const char* shown;
  };
  // A count equal to the maximum is shown plainly, so 9 of 9 gives "9" and 10 gives "9+". A
  // maximum of 0 means no cap, so 250 stays "250".
  for (const Case& each : {Case{9, 0, "0"}, Case{9, 9, "9"}, Case{9, 10, "9+"}, Case{9, 250, "9+"},
                           Case{0, 250, "250"}}) {
    const auto source = MakeRef<FixedSource>();
    const auto badge = Displayer(source, each.maxCount);
    source->Set(each.count, each.count);
    EXPECT_EQ(badge->count->GetText(), each.shown) << each.count;
    EXPECT_EQ(badge->notification.ActiveSelf(), each.count > 0) << each.count;
  }
}

TEST_F(Badges, AnAggregateRaisesTheFreshSumWhateverTheEventCarried) {
  const auto first = MakeRef<FixedSource>(), second = MakeRef<FixedSource>();
  const auto sum = MakeRef<AggregateNotificationSourceSO>();
  sum->sources = {first, second};
  sum->Enable();
  const auto badge = Displayer(sum, 9);
  // The events carry 99 and then 1, while the stored counts are 2 and 3. Only an aggregate that
  // sums its sources afresh arrives at 5.
  first->Set(2, 99);
  second->Set(3, 1);
  EXPECT_EQ(badge->count->GetText(), "5");
  sum->Disable();
  // An aggregate still listening would now show 0 + 3 = 3.
  first->Set(0, 0);
  EXPECT_EQ(badge->count->GetText(), "5") << "a disabled aggregate hears nothing";
}

TEST_F(Badges, AWrapperFollowsItsOwnChannelOnly) {
  const auto channels = MakeRef<Channels>();
  const auto wrapper = MakeRef<MultipleNotificationSourceWrapper>();
  wrapper->multipleNotificationSource = channels;
  EXPECT_EQ(wrapper->GetNotificationCount(), 0) << "no channel";
  wrapper->type = "chat";
  wrapper->Enable();
  EXPECT_EQ(wrapper->GetNotificationCount(), 4);
  List<int> heard;
  wrapper->OnNotificationUpdated().Subscribe(this, [&](int count) { heard.Add(count); });
  // The "club" event must be dropped. The "chat" event passes on its own number, 5, not the 4 that
  // the channel answers when asked.
  channels->OnNotificationUpdated().Raise("club", 7);
  channels->OnNotificationUpdated().Raise("chat", 5);
  EXPECT_EQ(heard, List<int>{5});
}

TEST_F(Badges, AFalseConditionShowsZeroAndLogsTheRealCount) {
  const auto source = MakeRef<FixedSource>();
  const auto condition = MakeRef<FalseCondition>();
  const auto badge = Displayer(source, 9);
  // Set before the raise, because the update is what makes the badge consult its condition.
  badge->showCondition = condition;
  source->Set(3, 3);
  EXPECT_EQ(badge->count->GetText(), "0");
  EXPECT_FALSE(badge->notification.ActiveSelf());
  EXPECT_TRUE(
      Logged(LogSeverity::Debug)
          .Contains(std::string("Notification suppressed on game object Spawned, count was 3")));
}

}  // namespace
}  // namespace tresk::support
