/*
 * Builds the nodes of the inbox panel, of its rows and of home's button, and ties them to the
 * components that drive them. The panel gives BuildRow to its list as the cell template, so rows
 * are made when the list wants them and get their content later from the scroll component. Panel
 * and button both use the one shared manager.
 */
#include "navigation/screens.h"
#include "platform/engine/layout/layout_element.h"
#include "support/badges/notification_displayer.h"
#include "support/inbox/notification_list.h"
#include "support/inbox/notifications_manager.h"
#include "ui/badge/user_info_panel.h"
#include "ui/kit/kit.h"
#include "ui/time/date_labels.h"

namespace tresk::support {
namespace {

// Room for a name, a description of three lines and the date.
constexpr float kRowHeight = 212;

// Leaves texts and click actions empty, because one row serves many notifications in turn: Fill
// and Populate supply them.
void BuildRow(Node node) {
  auto& row = node.Add<NotificationListEnhancedScrollElement>();
  // The card takes 212 - 16 = 196 of the row's height; the remaining 16 separate neighbours, as
  // the list's own gap is 0.
  const auto face = kit::AsListRow(node, {.height = kRowHeight - 16});
  // Every other row is gilded, so that neighbours stand apart.
  const auto stripe = kit::Layer(face, "Stripe");
  stripe.node.Add<Image>("ui/kit/row_gold");
  row.background = stripe.node;

  const auto picture = kit::Avatar(face, "Picture", 88);
  auto& sender = picture.node.Add<ui::UserInfoPanel>();
  sender.container = picture.node;
  sender.userPic = picture;
  row.userInfo = sender;

  const auto words = kit::Column(face, "Words", {.gap = 2, .align = anchor::kLeft});
  words.Grow();
  // The name stands in another column than the picture, but belongs to the same sender's badge.
  sender.userName = kit::Heading(words, "Name", {}, {.align = kit::Align::Left, .oneLine = true});
  row.descriptionText = kit::Caption(words, "Description", {}, {.align = kit::Align::Left});
  auto& date = words.node.Add<ui::DateTimeFiller>();
  date.textField =
      kit::Caption(words, "Date", {}, {.tone = kit::Tone::Muted, .align = kit::Align::Left});
  row.dateTimeFiller = date;

  const auto actions = kit::Column(face, "Actions", {.gap = 6});
  const auto positive = kit::Button(actions, "Positive", {.small = true});
  row.positiveButton = {.button = positive, .text = positive.label, .icon = positive.icon};
  const auto negative =
      kit::IconButton(actions, "Negative", {.icon = "trash", .hue = kit::Hue::Red, .size = 56});
  // The text and icon slots stay unset here, so a kind's Populate must not count on them.
  row.negativeButton = {.button = negative};

  const auto mark = kit::Badge(face, "Unread", kit::Literal("!"));
  row.messageIcon = mark.node;
}

}  // namespace

void BuildNotificationPanel(Node panel) {
  const auto frame = kit::PanelFrame(panel, {.title = "Inbox_Title"});
  auto& scroll = panel.Add<NotificationsEnhancedScroll>();
  navigation::ConnectFiller(panel, scroll);
  scroll.controller = Shared<NotificationsManager>();
  // Replaces the default of 125. The scroller gets this height for each row, so it has to match
  // the one BuildRow lays out and the template's size below.
  scroll.elementHeight = kRowHeight;
  // The list and its empty state, one over the other, in the room below the bar.
  const Node stack = Node(frame).AddChild("Stack").Stretch();
  stack.Add<LayoutElement>(LayoutSizes{.flexible = 1}, LayoutSizes{.flexible = 1});
  scroll.notificationsScroller =
      kit::RecyclingList(stack, "Notifications", {.gap = 0, .padding = Insets::All(16)}).Fill();
  // GetCellView asks for a NotificationListEnhancedScrollElement from this template, so BuildRow
  // must put that component on the node.
  scroll.notificationListEnhancedScrollElement = {
      .cellIdentifier = "Notification", .build = BuildRow, .size = kRowHeight};
  const auto empty =
      kit::EmptyState(kit::Glass(stack, "Nothing").Fill(), "Empty",
                      {.icon = "mail", .title = "Inbox_Empty", .message = "Inbox_EmptyMessage"});
  // Takes the parent, the glass sheet, so that the sheet is shown and hidden together with the
  // icon and words on it.
  scroll.noNotifications = empty.node.Parent();
  scroll.noNotifications.SetActive(false);
}

void BuildInboxButton(Node parent, float size) {
  const auto button = kit::IconButton(
      parent, "Inbox",
      {.icon = "mail", .size = size, .onClick = navigation::Opens(kNotificationPanel)});
  auto& badge = button.node.Add<NotificationDisplayer>();
  const auto count = kit::Badge(button, "Count", kit::Literal("0"));
  badge.sourceList = {Handle<INotificationSource>(Shared<NotificationsManager>())};
  badge.count = count;
  badge.notification = count.node;
  // Hidden at first, so that the initial "0" does not show before the displayer has a count.
  count.node.SetActive(false);
}

}  // namespace tresk::support
