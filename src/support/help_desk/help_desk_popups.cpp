/*
 * Fetches the help desk's remote notices, fills the popups that show them, and opens the help desk
 * from buttons. Both kinds of notice go through one Fetch, which differs only in the class asked
 * for and the list written. The build functions create the texts and hand them to the fillers,
 * which write them when a context arrives. Buttons and the badge work with the shared
 * HelpDeskConfig.
 */
#include "support/help_desk/help_desk_popups.h"

#include "foundation/async/promise_timer.h"
#include "foundation/services/service_locator.h"
#include "foundation/time/now_provider.h"
#include "navigation/contexts/panel_context.h"
#include "navigation/remote_popups/popup_toolbox_manager.h"
#include "navigation/screens.h"
#include "platform/base/log.h"
#include "platform/engine/scene/container.h"
#include "platform/engine/text/text.h"
#include "support/badges/notification_displayer.h"
#include "support/help_desk/help_desk_config.h"
#include "support/help_desk/open_args.h"
#include "ui/kit/kit.h"

namespace tresk::support {

Promise<List<navigation::PopupData>> HelpDeskPopupManager::FetchHelpDeskPopups() {
  return Fetch("HelpDesk", &HelpDeskPopupManager::popupData_);
}

Promise<List<navigation::PopupData>> HelpDeskPopupManager::FetchHelpDeskBlockingPopups() {
  return Fetch("HelpDeskBlocking", &HelpDeskPopupManager::popupBlockingData_);
}

Promise<List<navigation::PopupData>> HelpDeskPopupManager::Fetch(
    std::string popupClass, List<navigation::PopupData> HelpDeskPopupManager::* into) {
  // The popup service may not exist yet, or exist without being ready, so both are tested at each
  // check before it is asked for anything.
  co_await ServiceLocator::PromiseTimer()->WaitUntil(this, [] {
    const auto client = ServiceLocator::PopupToolboxManager();
    return client && client->Ready();
  });
  ready = false;
  // Emptied before the request, so a failed fetch cannot leave an earlier answer's notices on
  // show.
  this->*into = {};
  const auto outcome =
      co_await Settled(ServiceLocator::PopupToolboxManager()->GetPopupData(popupClass));
  // The error is logged here because a caller may drop the promise, and thrown again for one that
  // awaits it. The lines below are then skipped, so `ready` stays false.
  if (!outcome) {
    LogException(outcome.Error());
    outcome.Value();  // throws its error
  }
  // The list keeps the active notices, while the caller gets them all: with three fetched and one
  // in its window, the list holds one and the result three.
  this->*into = navigation::Active(outcome.Value(), TrustedUtcNow());
  ready = true;
  co_return outcome.Value();
}

void HelpDeskPopupFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto popups = context.As<navigation::PopupDataPanelContext>();
  const auto first = popups ? popups->First() : Optional<navigation::PopupData>();
  // With another kind of context, or a list without notices, the texts stay as they are.
  if (!first) return;
  title->SetText(first->title);
  message->SetText(first->text);
}

void MessageOfTheDayPopupFiller::Fill(Ref<navigation::IPanelContext> context) {
  if (const auto text = context.As<navigation::StringPanelContext>()) message->SetText(text->Data);
}

void HelpDeskButtonController::Inject(Container& container) { container.Fill(helpDeskConfig); }

void HelpDeskButtonController::GoToHelpDesk() { helpDeskConfig->Open(OpenArgs()); }

void HelpDeskButtonController::GoToFaqSection(std::string targetFaq) {
  // Nothing opens until the count has arrived. The section's name is captured by value, because
  // this method has returned by then.
  helpDeskConfig->GetUnreadMessageCount()
      .Then(this,
            [this, targetFaq](int unread) {
              if (unread > 0) return GoToHelpDesk();
              helpDeskConfig->Open({.target = targetFaq, .shouldExitHDonClose = true});
            })
      .Forget();
}

void AddHelpDeskBadge(Node button) {
  auto& badge = button.Add<NotificationDisplayer>();
  const auto count = kit::Badge(button, "Count", kit::Literal("0"));
  badge.sourceList = {Handle<INotificationSource>(Shared<HelpDeskConfig>())};
  badge.count = count;
  badge.notification = count.node;
  // Hidden from the start, so the "0" that fills the label is not seen before there is a count.
  count.node.SetActive(false);
}

void BuildHelpDeskPopup(Node popup) {
  auto& filler = navigation::AddFiller<HelpDeskPopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "HelpDesk_PopupTitle"});
  // Fill writes to both texts without checking them, so they have to be set here.
  filler.title = kit::Heading(card, "Title");
  filler.message = kit::Body(card, "Message");
  kit::Button(card, "Confirm", {.label = "HelpDesk_Ok", .onClick = navigation::GoesBack()});
}

void BuildMessageOfTheDayPopup(Node popup) {
  auto& filler = navigation::AddFiller<MessageOfTheDayPopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "HelpDesk_MessageOfTheDay"});
  filler.message = kit::Body(card, "Message");
  kit::Button(card, "Confirm", {.label = "HelpDesk_Ok", .onClick = navigation::GoesBack()});
}

}  // namespace tresk::support
