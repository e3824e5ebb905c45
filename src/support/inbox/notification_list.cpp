/*
 * Draws the inbox in recycled rows. A report from the manager makes Reload ask for a new context;
 * Fill keeps it and sets _dirty, and the next LateUpdate reloads the scroller, which calls back
 * for the count and the cells. Each row remembers its notification in _current, so that it can
 * detach that one before it takes another.
 */
#include "support/inbox/notification_list.h"

#include "platform/base/enum_names.h"
#include "platform/base/format.h"
#include "support/inbox/notifications_manager.h"
#include "ui/time/date_labels.h"

namespace tresk::support {

void NotificationListEnhancedScrollElement::Fill(Ref<INotification> notification,
                                                 bool backgroundEnabled) {
  // A row is named after what it tells, so that rows of different kinds can be told apart.
  GetNode().SetName(Format("{0}Notification", EnumName(notification->Type())));
  if (background) background.SetActive(backgroundEnabled);
  // Comes before Populate, so a kind that calls SetRead itself there has the last word.
  SetRead(notification->Read());
  if (dateTimeFiller) {
    // A notification without a date of its own leaves the field empty.
    if (notification->Created() == DateTime()) {
      dateTimeFiller->Clear();
    } else {
      dateTimeFiller->Fill(notification->Created());
    }
  }
  // Stripe, read mark and date are set above even for the same notification, since its place or
  // state may have changed; only cleaning and populating are skipped.
  if (_current == notification && !notification->IsDirty()) return;
  if (_current) _current->CleanUp(*this);
  // A row is reused for any kind: it starts with the answer that a kind may hide, such as a
  // claimed broadcast's.
  if (positiveButton.button) positiveButton.button->GetNode().SetActive(true);
  notification->Populate(*this);
  _current = std::move(notification);
}

void NotificationListEnhancedScrollElement::SetRead(bool wasRead) {
  if (messageIcon) messageIcon.SetActive(!wasRead);
  if (negativeButton.button) negativeButton.button->GetNode().SetActive(wasRead);
}

void NotificationsEnhancedScroll::Awake() {
  if (notificationsScroller) notificationsScroller->SetSource(this);
}

void NotificationsEnhancedScroll::OnEnable() {
  if (controller)
    controller->OnNotificationUpdated().Subscribe(this, &NotificationsEnhancedScroll::Reload);
  // Draws the context already held, without asking the manager for another.
  _dirty = true;
}

void NotificationsEnhancedScroll::OnDisable() {
  if (controller) controller->OnNotificationUpdated().Unsubscribe(*this);
}

void NotificationsEnhancedScroll::Reload(int) {
  if (!controller) return;
  controller->GetContext().Then(
      this, [this](const Ref<navigation::IPanelContext>& context) { Fill(context); });
}

void NotificationsEnhancedScroll::Fill(Ref<navigation::IPanelContext> context) {
  const auto list = context.As<NotificationListContext>();
  if (!list) return;
  _currentContext = list;
  _dirty = true;
}

void NotificationsEnhancedScroll::LateUpdate() {
  if (!_dirty) return;
  _dirty = false;
  if (notificationsScroller) notificationsScroller->ReloadData(0);
  // Until a context arrives this stays hidden: only a list that is there and empty shows it.
  if (noNotifications) {
    noNotifications.SetActive(_currentContext && _currentContext->Notifications.IsEmpty());
  }
}

// Zero without a context, which lets GetCellView use _currentContext unchecked.
int NotificationsEnhancedScroll::GetNumberOfCells(ListView&) {
  return _currentContext ? _currentContext->Notifications.Count() : 0;
}

float NotificationsEnhancedScroll::GetCellViewSize(ListView&, int) { return elementHeight; }

Handle<ListCell> NotificationsEnhancedScroll::GetCellView(ListView& list, int dataIndex) {
  const auto row = list.GetCellView<NotificationListEnhancedScrollElement>(
      notificationListEnhancedScrollElement);
  // The stripe follows the index, not the recycled row: 0, 2 and 4 have it, 1 and 3 do not.
  row->Fill(_currentContext->Notifications[dataIndex], dataIndex % 2 == 0);
  return row;
}

}  // namespace tresk::support
