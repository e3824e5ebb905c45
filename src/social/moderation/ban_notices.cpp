/*
 * Tells the player about app, help-desk and chat bans, and decides when the app and chat notices
 * open by themselves. Each filler takes its ban from the controller's context and derives an
 * optional end from it; that one value picks the temporary or permanent texts and shows or hides
 * the countdown. The end of an app or help-desk countdown restarts the application, while the chat
 * notice has a second timer that holds back its button. The app notice follows the open-app event,
 * and the chat notice follows entering home, with a stored marker against repeats.
 */
#include "social/moderation/ban_notices.h"

#include "app/app_initializer.h"
#include "app/lifecycle/suspension_manager.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "foundation/time/now_provider.h"
#include "navigation/navigator.h"
#include "navigation/suppliers.h"
#include "platform/base/text.h"
#include "platform/engine/scene/registry.h"
#include "platform/engine/services/localization.h"
#include "social/moderation/ban_hammer_controller.h"
#include "ui/kit/labels.h"
#include "ui/time/timer_controller.h"

namespace tresk::social {

namespace {

Handle<BanHammerController> Bans() { return ServiceLocator::BanHammerController(); }

bool HasContext() {
  const auto bans = Bans();
  // Both checks come before GetContext, which dereferences the optional context without a check of
  // its own.
  return bans && bans->Initialized();
}

void CountDownTo(ui::TimerController& timer, DateTime end) {
  // The timer gets its end and its clock before it starts, so keep this order.
  timer.Initialize(end, ServiceLocator::NowProvider(), true);
  timer.StartTimer();
}

/// Where a ban's countdown ends: a permanent ban, or one whose end is unknown, has none, and its
/// notice reads as a lasting ban with no countdown.
Optional<DateTime> EndOf(const Optional<BanHammerOption>& ban) {
  return ban ? ban->BanEndTime() : Optional<DateTime>();
}

/// A countdown's end lifts a temporary ban only through a fresh start.
void RestartAfterTheBan() {
  // The hooks run before the reset, while the features can still change what the fresh start will
  // find. They run even when there is no suspension manager, and each must hold a callable, since
  // calling an empty std::function throws.
  for (const BanEndRestart& feature : Registry<BanEndRestart>::All()) feature.beforeRestart();
  if (const auto suspension = ServiceLocator::SuspensionManager()) {
    suspension->HardResetApplication();
  }
}

/// The length of the ban, or what is left of it when its start is unknown, kept on one line.
std::string DurationText(const BanHammerOption& ban, DateTime end) {
  const auto start = ban.BanStartTime();
  // A ban from 1 March 10:00 to 3 March 11:00 spans 49 hours and reads "02 g 01 h" on whatever day
  // the notice opens. Without a start, the same text shrinks as the end comes nearer. The no-break
  // spaces keep a number from parting from its unit at a line end.
  return Replace(ParseTimespan(end - (start ? *start : TrustedUtcNow())), " ", "\u00A0");
}

}  // namespace

void BanHammerAppBanNotificationFiller::Fill() {
  const auto ban = HasContext() ? Bans()->GetContext().AppBanData() : Optional<BanHammerOption>();
  const auto end = EndOf(ban);
  title->SetText(Localization::Text(end ? "BanHammer_AppBanNotification_TitleTemporary"
                                        : "BanHammer_AppBanNotification_TitlePermanent"));
  // Dereferencing the ban is sound here because EndOf gives an end only when there is a ban.
  labelC->SetText(end ? Localization::Text("BanHammer_AppBanNotification_LabelCTemporary",
                                           DurationText(*ban, *end))
                      : Localization::Text("BanHammer_AppBanNotification_LabelCPermanent"));
  timerContainer.SetActive(end.HasValue());
  if (end) {
    timer->OnEndTimer.Subscribe(this, &BanHammerAppBanNotificationFiller::OnTimerEnd);
    CountDownTo(*timer, *end);
  }
}

void BanHammerAppBanNotificationFiller::OnTimerEnd() { RestartAfterTheBan(); }

void BanHammerHelpDeskNotificationFiller::Fill() {
  const auto ban =
      HasContext() ? Bans()->GetContext().HelpDeskBanData() : Optional<BanHammerOption>();
  const auto end = EndOf(ban);
  title->SetText(Localization::Text(end ? "BanHammer_HelpDesk_TitleTemporary"
                                        : "BanHammer_HelpDesk_TitlePermanent"));
  labelB->SetText(Localization::Text(end ? "BanHammer_HelpDesk_LabelBTemporary"
                                         : "BanHammer_HelpDesk_LabelBPermanent"));
  timerContainer.SetActive(end.HasValue());
  if (end) {
    timer->OnEndTimer.Subscribe(this, &BanHammerHelpDeskNotificationFiller::OnTimerEnd);
    CountDownTo(*timer, *end);
  }
}

void BanHammerHelpDeskNotificationFiller::OnTimerEnd() { RestartAfterTheBan(); }

void BanHammerChatBanNotificationFiller::OnEnable() {
  if (buttonTimer) {
    // Subscribed here and dropped in OnDisable, so that hiding and showing the notice again does
    // not leave two subscriptions.
    buttonTimer->OnEndTimer.Subscribe(this, &BanHammerChatBanNotificationFiller::OnEndButtonTimer);
  }
}

void BanHammerChatBanNotificationFiller::OnDisable() {
  if (buttonTimer) buttonTimer->OnEndTimer.Unsubscribe(*this);
}

void BanHammerChatBanNotificationFiller::Fill() {
  const auto wait = Bans() ? Bans()->Config()->WaitTime() : TimeSpan::Zero();
  const auto ban = HasContext() ? Bans()->GetContext().ChatBanData() : Optional<BanHammerOption>();
  const auto end = EndOf(ban);
  title->SetText(Localization::Text(end ? "BanHammer_ChatBanNotification_Title"
                                        : "BanHammer_ChatBanNotification_TitlePermanent"));
  labelC->SetText(
      end ? Localization::Text("BanHammer_ChatBanNotification_LabelC", DurationText(*ban, *end))
          : Localization::Text("BanHammer_ChatBanNotification_LabelCPermanent"));
  timerArea.SetActive(end.HasValue());
  // This countdown only informs: unlike the other two notices, nothing here subscribes to its end,
  // so a chat ban running out does not restart the application.
  if (end) CountDownTo(*endOfBanTimer, *end);
  // The button waits only while the wait is still running: one already over leaves it free.
  timerInProgress = !waited_ && wait > TimeSpan::Zero();
  timerText->GetNode().SetActive(timerInProgress);
  gotItText.SetActive(!timerInProgress);
  // Shows the full wait until the timer, which starts only on focus, takes over the label.
  if (timerInProgress) timerText->SetText(wait.ToString());
}

void BanHammerChatBanNotificationFiller::OnFocus(bool /*entering*/) {
  const auto wait = Bans() ? Bans()->Config()->WaitTime() : TimeSpan::Zero();
  // With no wait there is no timer to raise its end, so the button is freed directly.
  if (wait <= TimeSpan::Zero()) return OnEndButtonTimer();
  // The wait counts from the moment of focus, not from Fill, so time spent before the notice has
  // focus does not shorten it.
  buttonTimer->Initialize(TrustedUtcNow() + wait, ServiceLocator::NowProvider());
  buttonTimer->StartTimer();
}

void BanHammerChatBanNotificationFiller::OnEndButtonTimer() {
  waited_ = true;
  timerText->GetNode().SetActive(false);
  gotItText.SetActive(true);
  timerInProgress = false;
}

void BanHammerChatBanNotificationFiller::GotItClick() {
  if (!timerInProgress) ServiceLocator::Navigator()->Back().Forget();
}

void BanHammerTableChatBlocker::Start() {
  const auto bans = Bans();
  // Decided once, at Start: a context saved later does not switch the tabs. Without a controller
  // or a context the player counts as not banned and the tabs stay.
  const bool banned = bans && bans->IsBannedFromChat();
  tabsTopContainer.SetActive(!banned);
  baseTabContent.SetActive(!banned);
  blockedTabContent.SetActive(banned);
}

void BanHammerAppBanRunner::Start() {
  if (const auto initializer = ServiceLocator::AppInitializer()) {
    // The check waits for this event because the ban comes with the open-app answer; asked
    // earlier, the controller would answer that there is no ban.
    initializer->OpenAppDone.Subscribe(this, [this] { CheckBan().Forget(); });
  }
}

Promise<> BanHammerAppBanRunner::CheckBan() {
  const auto bans = Bans();
  if (!bans || !bans->Initialized() || !bans->IsBannedFromApp()) co_return;
  const auto navigator = ServiceLocator::Navigator();
  // Other navigation may hold the navigator at this moment, so the notice waits for its turn.
  co_await navigator->WaitUntilUnlocked();
  co_await navigator->Open(kAppBanNotification);
}

std::string ChatBanSeenKey() {
  // The user's id is part of the key, so accounts sharing a device do not hide each other's
  // notices.
  return Format("ChatBanNotificationSeen_{0}", navigation::CurrentUserId());
}

navigation::AuthorityDirective BanHammerChatNotificationAuthority::Execute(
    const navigation::EnterHomePanelEntryPoint& /*entryPoint*/,
    navigation::AuthorityRunner& /*runner*/) {
  using enum navigation::AuthorityDirective;
  if (!HasContext() || !Bans()->IsBannedFromChat()) return Continue;
  const auto ban = Bans()->GetContext().ChatBanData();
  // Kept in the invariant form, so that a change of language does not tell the same ban again.
  const auto start = ban ? ban->BanStartTime() : Optional<DateTime>();
  const std::string marker = start ? start->ToString("O") : std::string();
  // The start identifies the ban: a new ban with another start is told, while a changed end for
  // the same start is not.
  if (SelectablePrefs::GetString(ChatBanSeenKey()) == marker) return Continue;
  // Stored before the notice opens, so entering home again while Open still waits for the
  // navigator does not queue a second one.
  SelectablePrefs::SetString(ChatBanSeenKey(), marker);
  Open().Forget();
  // Break is returned at once, without waiting for the notice, because Open goes on by itself.
  return Break;
}

Promise<> BanHammerChatNotificationAuthority::Open() {
  const auto navigator = ServiceLocator::Navigator();
  co_await navigator->WaitUntilUnlocked();
  co_await navigator->Open(kChatBanNotification);
}

}  // namespace tresk::social
