/*
 * Turns counts into badge visuals by a pull followed by pushes: enabling subscribes to the sources
 * and reads their present counts, and after that their events bring the next ones. Single badges
 * pass each count through the virtual `UpdateNotification`, where the subclasses apply their
 * conditions, and end in `Show`. The multiple displayer draws nothing itself; it routes a
 * channel's count to the badge registered for that channel.
 */
#include "support/badges/notification_displayer.h"

#include "foundation/values/condition.h"
#include "navigation/suppliers.h"
#include "navigation/tutorials/conditions.h"
#include "platform/base/log.h"
#include "platform/engine/text/text.h"
#include "ui/animation/animator_proxy.h"

namespace tresk::support {

void BaseNotificationDisplayer::Awake() {
  // Later steps read only `_source`, so an entry added to `sourceList` after this is not listened
  // to.
  for (const auto& entry : sourceList) {
    if (entry) _source.Add(entry);
  }
}

void BaseNotificationDisplayer::OnEnable() {
  int sum = 0;
  for (const auto& source : _source) {
    if (!source) continue;
    source->OnNotificationUpdated().Subscribe(this, &BaseNotificationDisplayer::UpdateNotification);
    sum += source->GetNotificationCount();
  }
  // The call is virtual, so a subclass's conditions hold for this first draw too. Without sources
  // it draws 0, which hides `notification`.
  UpdateNotification(sum);
}

void BaseNotificationDisplayer::OnDisable() {
  for (const auto& source : _source) {
    if (source) source->OnNotificationUpdated().Unsubscribe(*this);
  }
}

void BaseNotificationDisplayer::UpdateNotification(int cnt) { Show(cnt); }

void BaseNotificationDisplayer::Show(int cnt) {
  if (count) {
    if (maxCount <= 0) {
      count->SetText(Format("{0}", cnt));
    } else if (cnt > maxCount) {
      count->SetText(Format("{0}+", maxCount));
    } else {
      count->SetText(Format("{0}", std::min(cnt, maxCount)));
    }
  }
  if (notification) notification.SetActive(cnt > 0);
  // The animator gets the uncapped count: with `maxCount` 9 and a count of 12 the label reads "9+"
  // but the integer is 12. An empty parameter name skips that parameter.
  if (animator) {
    if (!animatorNotificationCount.empty()) animator->SetInteger(animatorNotificationCount, cnt);
    if (!animatorNotificationState.empty()) animator->SetBool(animatorNotificationState, cnt > 0);
  }
  LogDebug("UpdateNotification with count: {0}", cnt);
}

bool NotificationDisplayer::CanShow() { return !showCondition || showCondition->Evaluate(); }

void NotificationDisplayer::UpdateNotification(int cnt) {
  // A count that arrives too early is dropped, not stored, so the badge waits for the next call.
  if (!navigation::FirstTimeFlowCompleted()) return;
  if (!CanShow()) {
    LogDebug("Notification suppressed on game object {1}, count was {0}", cnt, GetNode().Name());
    cnt = 0;
  }
  Show(cnt);
}

Task<bool> AsyncNotificationDisplayer::CanShow() {
  // A missing condition means no here, the reverse of `NotificationDisplayer::CanShow`.
  if (!showCondition) co_return false;
  co_return co_await showCondition->Evaluate();
}

void AsyncNotificationDisplayer::UpdateNotification(int cnt) {
  if (!navigation::FirstTimeFlowCompleted()) return;
  UpdateWhenAllowed(cnt).Forget();
}

// `cnt` is a copy held by the coroutine, since the caller returns without waiting for the answer.
Task<> AsyncNotificationDisplayer::UpdateWhenAllowed(int cnt) {
  if (!co_await CanShow()) {
    LogDebug("Notification suppressed on game object {1}, count was {0}", cnt, GetNode().Name());
    cnt = 0;
  }
  Show(cnt);
}

void MultipleNotificationDisplayer::Awake() {
  // A source already set through `UpdateSource` wins over `source`.
  if (source && !_source) _source = source;
}

void MultipleNotificationDisplayer::OnEnable() {
  if (!_source) return;
  _source->OnNotificationUpdated().Subscribe(this,
                                             &MultipleNotificationDisplayer::UpdateNotification);
  listenerAdded = true;
  RefreshAll();
}

void MultipleNotificationDisplayer::OnDisable() {
  if (!_source) return;
  _source->OnNotificationUpdated().Unsubscribe(*this);
  listenerAdded = false;
}

// Needs a non-null `_source`, which both callers check first. Counts go through each badge's own
// `UpdateNotification`, so its condition still applies.
void MultipleNotificationDisplayer::RefreshAll() {
  for (const auto& named : displayers) {
    const int cnt = _source->GetNotificationCount(named.type);
    if (named.displayer) named.displayer->UpdateNotification(cnt);
    LogDebug("update notification {0} -> {1}", named.type, cnt);
  }
}

void MultipleNotificationDisplayer::UpdateNotification(std::string type, int cnt) {
  const auto named =
      displayers.Find([&](const NamedNotificationDisplayer& each) { return each.type == type; });
  if (!named) return;
  if (named->displayer) named->displayer->UpdateNotification(cnt);
  LogDebug("update notification {0} -> {1}", type, cnt);
}

void MultipleNotificationDisplayer::UpdateSource(Handle<IMultipleNotificationSource> newSource) {
  if (newSource == _source) return;
  if (listenerAdded) {
    // The old source must be released before `_source` is overwritten below, while it can still be
    // reached.
    if (_source) _source->OnNotificationUpdated().Unsubscribe(*this);
    if (newSource) {
      newSource->OnNotificationUpdated().Subscribe(
          this, &MultipleNotificationDisplayer::UpdateNotification);
    }
  }
  _source = std::move(newSource);
  if (listenerAdded && _source) RefreshAll();
}

}  // namespace tresk::support
