#pragma once

#include "navigation/contexts/panel_context.h"
#include "platform/engine/scroll/list_view.h"
#include "support/inbox/notification.h"
#include "ui/controls/button_states.h"

namespace tresk::ui {
class DateTimeFiller;
}

namespace tresk::support {

class NotificationsManager;
struct NotificationListContext;

inline constexpr char kNotificationPanel[] = "NotificationPanel";

/// A row of the inbox. The notification fills its slots; the row shows the date, the unread mark,
/// and the deleting button once the notification is read.
class NotificationListEnhancedScrollElement : public ListCell, public INotificationListElement {
 public:
  /// A recycled row first lets go of what the previous notification attached.
  void Fill(Ref<INotification> notification, bool backgroundEnabled);

  Handle<ui::UserInfoPanel> UserInfo() override { return userInfo; }
  Handle<Text> DescriptionText() override { return descriptionText; }
  const ui::ButtonInfo& PositiveButton() override { return positiveButton; }
  const ui::ButtonInfo& NegativeButton() override { return negativeButton; }
  void SetRead(bool wasRead) override;

  Handle<ui::UserInfoPanel> userInfo;
  Handle<Text> descriptionText;
  ui::ButtonInfo positiveButton;
  ui::ButtonInfo negativeButton;
  Handle<ui::DateTimeFiller> dateTimeFiller;
  /// The unread mark.
  Node messageIcon;
  Node background;

 private:
  Ref<INotification> _current;
};

/// The inbox as a list of equal rows: it takes the list from the manager, and draws again, once a
/// frame at most, whenever the manager reports a change.
class NotificationsEnhancedScroll : public Component, public IListSource {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  void Reload(int = 0);
  /// Any other kind of context is ignored.
  void Fill(Ref<navigation::IPanelContext> context);

  int GetNumberOfCells(ListView& list) override;
  float GetCellViewSize(ListView& list, int dataIndex) override;
  Handle<ListCell> GetCellView(ListView& list, int dataIndex) override;

  float elementHeight = 125;
  Handle<ListView> notificationsScroller;
  CellTemplate notificationListEnhancedScrollElement;
  Node noNotifications;
  Handle<NotificationsManager> controller;

 private:
  bool _dirty = false;
  Ref<NotificationListContext> _currentContext;
};

/// The panel of the inbox, opened from home's envelope.
void BuildNotificationPanel(Node panel);
/// The envelope that opens it, with a badge of the unread notifications.
void BuildInboxButton(Node parent, float size);

}  // namespace tresk::support
