/*
 * Builds the node trees of the three ban notices and adds the moderation parts to the table chat.
 * Each notice builder attaches its filler, lays out the card and hands the created texts, nodes
 * and timers to the filler's public fields. Those fields must be set before the filler's Fill
 * runs, since it uses most of them unchecked. The table-chat builder works on places that already
 * exist and creates just the lock's own controls.
 */
#include "chat/table/table_chat.h"
#include "navigation/screens.h"
#include "social/conversations/block_chat_button.h"
#include "social/moderation/ban_notices.h"
#include "social/moderation/moderation_scenes.h"
#include "ui/kit/kit.h"

namespace tresk::social {

namespace {

/// The countdown of a temporary ban, shown only for one.
template <class Filler>
void AddCountdown(Filler& filler, const Node& card) {
  // The timer sits inside the well, so the filler hides both by switching off timerContainer when
  // the ban has no end. The chat notice names its fields differently and wires its own.
  filler.timerContainer = kit::Well(card, "TimerArea");
  filler.timer = kit::Countdown(filler.timerContainer, "Timer");
}

}  // namespace

void BuildAppBanNotification(Node popup) {
  auto& filler = navigation::AddFiller<BanHammerAppBanNotificationFiller>(popup);
  const auto card = kit::PopupCard(
      popup, {.title = "BanHammer_AppBanNotification_TitleTemporary", .closable = false});
  filler.title = card.title;
  kit::Icon(card, "Icon", {.sprite = "🚫", .size = 128});
  filler.labelC = kit::Body(card, "LabelC");
  AddCountdown(filler, card);
}

void BuildHelpDeskNotification(Node popup) {
  auto& filler = navigation::AddFiller<BanHammerHelpDeskNotificationFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "BanHammer_HelpDesk_TitleTemporary"});
  filler.title = card.title;
  filler.labelB = kit::Body(card, "LabelB");
  AddCountdown(filler, card);
}

void BuildChatBanNotification(Node popup) {
  auto& filler = navigation::AddFiller<BanHammerChatBanNotificationFiller>(popup);
  // With the card's own closing off, GotItClick is what closes the notice, and it holds to the
  // configured wait.
  const auto card =
      kit::PopupCard(popup, {.title = "BanHammer_ChatBanNotification_Title", .closable = false});
  filler.title = card.title;
  kit::Icon(card, "Icon", {.sprite = "🤐", .size = 128});
  filler.labelC = kit::Body(card, "LabelC");
  const auto list = kit::Column(card, "Includes", {.gap = kit::kTight, .align = anchor::kLeft});
  for (const char* place : {"Table", "Friends", "Club"}) {
    // The name of the place completes the text key: "Table" gives
    // "BanHammer_ChatBanNotification_Table". Renaming an entry therefore needs a matching key in
    // the translations.
    kit::Caption(list, place, std::string("BanHammer_ChatBanNotification_") + place,
                 {.align = kit::Align::Left});
  }
  filler.timerArea = kit::Well(card, "TimerArea");
  filler.endOfBanTimer = kit::Countdown(filler.timerArea, "EndOfBan");
  // The button is there from the start, and does nothing until the wait is over.
  const auto button = kit::Button(
      card, "GotIt", {.onClick = {filler, &BanHammerChatBanNotificationFiller::GotItClick}});
  const auto wait = kit::Countdown(button, "Wait");
  filler.buttonTimer = wait;
  // The wait's label and the caption share the button; Fill and OnEndButtonTimer show one and hide
  // the other, so both fields must point into it.
  filler.timerText = wait.label;
  filler.gotItText = kit::Caption(button, "GotItText", "BanHammer_ChatBanNotification_GotIt").node;
}

void BuildTableChatModeration(Node popup, const chat::TableChatPlaces& places) {
  auto& lock = popup.Add<BlockChatButton>();
  lock.Content =
      kit::IconButton(
          places.lockRow, "ChatLock",
          {.icon = "lock", .size = 56, .onClick = {lock, &BlockChatButton::ShowContainer}})
          .node;
  // The lock icon starts hidden, and showing it is left to BlockChatButton.
  lock.Content.SetActive(false);
  lock.lockContainer = places.lockBox;
  lock.desc = kit::Body(places.lockBox, "Description");
  lock.button = kit::SecondaryButton(places.lockBox, "LockButton",
                                     {.label = "Chat_Lock_Button",
                                      .icon = "lock",
                                      .small = true,
                                      .onClick = {lock, &BlockChatButton::ButtonBehaviour}})
                    .label;
  lock.chatMessagesContainer = places.conversation;

  auto& blocker = popup.Add<BanHammerTableChatBlocker>();
  // The blocker's Start switches these three nodes: the tabs and the base tab go together, and the
  // blocked tab is their opposite.
  blocker.tabsTopContainer = places.tabs;
  blocker.baseTabContent = places.baseTab;
  blocker.blockedTabContent = places.blockedTab;
}

}  // namespace tresk::social
