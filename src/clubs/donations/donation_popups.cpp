/*
 * Runs the token donation popups, from the tap on the donate button to sending, redeeming and
 * unlocking the wait. The button's flow checks club, league and cooldowns in turn and opens the
 * one popup that fits. Click handlers and fillers are plain functions that start a coroutine and
 * drop its promise, so the coroutines that call the server settle failures themselves and show a
 * toast. The popups share their state through the DonationManager, which holds the cooldowns and
 * the chosen amount: the send popup changes that amount and a member's row reads it back when
 * tapped.
 */
#include "clubs/donations/donation_popups.h"

#include "analytics/analytics_manager.h"
#include "cloud/i_user_manager.h"
#include "clubs/controller/clubs_controller.h"
#include "clubs/donations/donation_manager.h"
#include "clubs/donations/donation_operations.h"
#include "clubs/donations/token_donation_notifications.h"
#include "clubs/model/club_player.h"
#include "clubs/screens/club_screens.h"
#include "clubs/screens/team_info_panel.h"
#include "data/config/records/social_configs.h"
#include "data/config/tresk_config.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/async/promise_timer.h"
#include "foundation/services/service_locator.h"
#include "navigation/contexts/panel_context.h"
#include "navigation/navigator.h"
#include "platform/base/delay.h"
#include "platform/base/log.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "ui/badge/user_info_panel.h"
#include "ui/kit/kit.h"
#include "ui/time/timer_controller.h"

namespace tresk::clubs {
namespace {

constexpr char kConnectionError[] = "Generic_ConnectionError";
constexpr float kCallSeconds = 15;

// Makes a new 15 second wait at each call. Every server call takes its own, so that its limit
// counts from its own start.
Promise<> WithinTime() { return ServiceLocator::PromiseTimer()->WaitFor(kCallSeconds); }

// The player sees the same toast for every error, but a timeout is left out of the log.
void Report(const ErrorPtr& error) {
  kit::ShowToast(kConnectionError);
  if (!error.Is<CancelledByTimeoutError>()) LogException(error);
}

void Close(const Component& part) { Quietly(navigation::CloseItsPanel(part)); }

/// A countdown to `end`, when it lies ahead; false when it has passed.
bool CountDown(const Handle<ui::TimerController>& timer, DateTime end) {
  // An end equal to the present moment counts as passed. So does DateTime::MinValue, which callers
  // use for a date they can't read.
  if (end <= DateTime::UtcNow()) return false;
  if (timer) {
    timer->Initialize(end, {}, true);
    timer->StartTimer();
  }
  // The result speaks of the date alone: it is true even when there is no timer to start.
  return true;
}

// A label that is not set is skipped, so callers need not test their handles first.
void Show(Handle<Text> label, int64_t value) {
  if (label) label->SetText(Text::Literal(ToText(value)));
}

}  // namespace

// With prices 5, 10 and 20 and one unlock already made today, the index is 1 and the next costs
// 10. After seven unlocks the index is past the end and the last price, 20, holds.
int64_t UnlockPrice(const List<backend::PaymentAmount>& prices,
                    const DonationUserCooldown& cooldown, DateTime now) {
  // Keeps the reads of the first and last price below from touching an empty list.
  if (prices.IsEmpty()) return 0;
  const auto last = DateTime::TryParse(cooldown.cooldownResetLast, DateStyle::AssumeUniversal);
  // The comparison is by calendar day in local time, not by 24 hours: an unlock at 23:50 no longer
  // counts at 00:10, and the price starts again from the first. A last unlock that can't be read
  // as a date is treated the same way.
  if (!last || last->ToLocalTime().Date() != now.ToLocalTime().Date()) return prices[0].amount;
  const int index = cooldown.cooldownResetTimes;
  return index >= 0 && index < prices.Count() ? prices[index].amount : prices.Last().amount;
}

// --- The donate button ---

void TokenDonationClick::OnClick() { Donate(); }

void TokenDonationClick::Donate() {
  // A tap is ignored while navigation is busy, so that a double tap does not start the flow twice.
  if (!NavigationBusy()) OpenOrTell().Forget();
}

Promise<> TokenDonationClick::OpenOrTell() {
  // Without the settings or the cooldowns there is nothing to show: the call told its error.
  if (!co_await Settled(Open())) kit::ShowToast(kConnectionError);
}

// The order of checks matters, since each popup assumes that the earlier ones passed. A failure on
// the way is thrown to OpenOrTell, which shows the toast.
Promise<> TokenDonationClick::Open() {
  auto& manager = *ServiceLocator::DonationManager();
  const auto navigator = ServiceLocator::Navigator();
  const auto me = data::CurrentUser();
  // Returning here is a normal end for OpenOrTell, so a player without a club sees neither a popup
  // nor a toast.
  if (!me || !me->HasTeam()) co_return;
  // Settings that can't be loaded only skip the league check. With a minimum of 3, league 2 gets
  // the info popup and league 3 goes on.
  const auto settings = co_await Settled(data::RemoteConfig()->TreskDonationTokenConfig());
  if (settings && settings.Value() &&
      me->League().CurrentLeague() < settings.Value()->minLeagueEnabled) {
    co_await navigator->Open("DonationSendInfoPopup");
    co_return;
  }
  // The first check spares the fetch when the player can't donate anyway. The second repeats it
  // because the refresh may have written newer cooldowns into the manager.
  if (co_await manager.CanDonate(DonationManager::TOKEN_DONATION_ID)) {
    {
      // The inner braces end the cover before the next check and before a popup opens.
      LoadingCover cover;
      // The outcome is dropped on purpose: after a failed or late refresh the second check decides
      // with what the manager already has.
      co_await Settled(DonationStatus(DonationManager::STATUS_TYPE_ALL).Timeout(WithinTime()));
    }
    if (co_await manager.CanDonate(DonationManager::TOKEN_DONATION_ID)) {
      co_await navigator->OpenWith(
          "DonationClubSendTokensPopup",
          MakeRef<navigation::StringPanelContextProviderArgs>(me->Team().id));
      co_return;
    }
  }
  // Reached when either check said no, so a refresh that reveals a running cooldown also leads to
  // the unlock or the max popup.
  const bool unlock = co_await manager.CanUnlock(DonationManager::TOKEN_DONATION_ID, true);
  co_await navigator->Open(unlock ? "DonationCooldownUnlockPopup" : "DonationCooldownMaxPopup");
}

// --- The send popup ---

void DonationClubSendTokensPopupFiller::Fill(Ref<navigation::IPanelContext> context) {
  // The new rows appear only after their cooldowns have been awaited, so the old ones are cleared
  // first or they would stay on show meanwhile.
  if (membersScroll) membersScroll->Clear();
  if (const auto club = context.As<ClubContext>(); club && club->data) {
    const auto me = data::CurrentUser();
    // The player is left out of the list, since the sender can't be the receiver. If no user is
    // loaded, every member stays.
    const auto others = club->ClubData().Members().Where(
        [&](const Ref<data::TreskUser>& member) { return !me || member->UserId != me->UserId; });
    if (membersScroll) membersScroll->Fill(SortedByGrade(others));
  }
  // Starts from the manager's present choice, so that the first step moves on from the amount on
  // show.
  _indexTokensToSend = ServiceLocator::DonationManager()->currentDonationId;
  if (const auto me = data::CurrentUser()) Show(currentTokens, me->Tokens());
  ShowAmount().Forget();
}

Promise<> DonationClubSendTokensPopupFiller::ShowAmount() {
  Show(tokensToSend, co_await ServiceLocator::DonationManager()->GetCurrentDonation());
}

void DonationClubSendTokensPopupFiller::OnClick_NextTokenAmount() { Step(1).Forget(); }

void DonationClubSendTokensPopupFiller::OnClick_PrevTokenAmount() { Step(-1).Forget(); }

// Moves the choice round in a circle. With four amounts, a step back from index 0 gives -1 % 4 =
// -1, then -1 + 4 = 3, the last one; a step forward from 3 gives 4 % 4 = 0.
Promise<> DonationClubSendTokensPopupFiller::Step(int by) {
  const auto config = co_await DonationTokenConfig();
  const int count = config->validMultipliers.fixedValues.Count();
  // Without fixed amounts there is nothing to choose, and the remainder below would divide by
  // zero.
  if (count == 0) co_return;
  _indexTokensToSend = ((_indexTokensToSend + by) % count + count) % count;
  // The label shows what the manager returns for the new index, and Do_Donate asks the manager
  // again, so the choice must go through it and not only through the label.
  Show(tokensToSend,
       co_await ServiceLocator::DonationManager()->ChangeDonationId(_indexTokensToSend));
}

// --- The members to send to ---

void TeamMemberListDonationScroller::Fill(List<Ref<data::TreskUser>> members) {
  Build(std::move(members)).Forget();
}

void TeamMemberListDonationScroller::Clear() {
  if (list) list.DestroyChildren();
}

// Works in two passes: first every cooldown is awaited, then the rows are built without a single
// wait. Keep it so, as a wait among the rows would let two overlapping builds mix theirs in one
// list.
Promise<> TeamMemberListDonationScroller::Build(List<Ref<data::TreskUser>> members) {
  auto& manager = *ServiceLocator::DonationManager();
  List<ClubMemberDonationEntry> entries;
  for (const auto& member : members) {
    // Members are asked one after another, which keeps their order. A failed lookup drops that
    // member and the rest go on.
    const auto cooldown = co_await Settled(
        manager.GetPlayerInfoById(member->UserId, DonationManager::TOKEN_DONATION_ID, false));
    if (cooldown) entries.Add({.user = member, .donationStatus = cooldown.Value()});
  }
  if (!list) co_return;
  list.DestroyChildren();
  const BuildScope scope;
  for (int index = 0; index < entries.Count(); ++index) {
    const auto& member = entries[index].user;
    const auto& cooldown = entries[index].donationStatus;
    const auto row = kit::ListRow(list, "Member_" + member->DisplayName(), {.height = 112});
    auto& element = row.node.Add<TeamMemberListDonation>();
    auto& badge = ui::BuildBadge(row, "Badge", 72);
    kit::place::Grow(badge.GetNode(), 1);
    element.userInfo = badge;
    const auto donate =
        kit::Button(row, "Donate",
                    {.label = "Donation_Send",
                     .icon = "token",
                     .small = true,
                     .onClick = {element, &TeamMemberListDonation::OnClick_Donate}});
    kit::WaitsOn(donate, 44);
    element.donateButton = donate.node;
    element.donateButtonDisabled =
        kit::Button(row, "Waiting",
                    {.label = "Donation_Send", .hue = kit::Hue::Wood, .small = true})
            .node;
    element.donateButtonDisabled.Get<Button>()->SetInteractable(false);
    const auto timer = kit::Countdown(row, "Timer");
    element.nextDonationTimer = timer;
    // Comes last because it reads the handles set above and skips those that are empty.
    element.Fill(member, cooldown, index);
  }
}

void TeamMemberListDonation::OnEnable() {
  if (nextDonationTimer) {
    timerEnds_ = nextDonationTimer->OnEndTimer.Subscribe(this, &TeamMemberListDonation::TimerEnded);
  }
}

// Pairs with the subscription in OnEnable, so that a row that is switched off no longer hears its
// timer.
void TeamMemberListDonation::OnDisable() { timerEnds_.Cancel(); }

void TeamMemberListDonation::Fill(Ref<data::TreskUser> member, DonationUserCooldown cooldown,
                                  int index) {
  currentUser = std::move(member);
  if (userInfo) userInfo->Fill(currentUser);
  // Shades every other row: indexes 0, 2 and 4 have the background, 1 and 3 do not.
  if (background) background.SetActive(index % 2 == 0);
  if (userName)
    userName->SetText(Text::Literal(data::TreskUser::FormatUserName(currentUser->DisplayName())));
  // An unreadable end becomes the earliest possible date, so the member counts as free to receive.
  // EndTime() would fail instead and leave the row half filled.
  const auto end = DateTime::TryParse(cooldown.endTime, DateStyle::AssumeUniversal)
                       .ValueOr(DateTime::MinValue());
  const auto now = DateTime::UtcNow();
  const bool waits = end > now;
  if (donateButton) donateButton.SetActive(end < now);
  if (donateButtonDisabled) donateButtonDisabled.SetActive(end == now);
  if (nextDonationTimer) {
    nextDonationTimer->GetNode().SetActive(waits);
    if (waits) CountDown(nextDonationTimer, end);
  }
}

// Opens the row for sending on the countdown's word alone, without asking the server again. The
// server still has the last word when the donation is sent.
void TeamMemberListDonation::TimerEnded() {
  if (donateButton) donateButton.SetActive(true);
  if (donateButtonDisabled) donateButtonDisabled.SetActive(false);
  if (nextDonationTimer) nextDonationTimer->GetNode().SetActive(false);
}

void TeamMemberListDonation::Clear() {
  currentUser = {};
  if (userInfo) userInfo->ClearUI();
}

void TeamMemberListDonation::OnClick_Donate() {
  // The member is handed over as an owned reference, so clearing or refilling the row during the
  // wait doesn't change who receives the tokens.
  if (currentUser && !NavigationBusy()) Do_Donate(currentUser).Forget();
}

Promise<> TeamMemberListDonation::Do_Donate(Ref<data::TreskUser> member) {
  // The wait shows on the member's Send, clear of the other members.
  const auto cover = LoadingCover::On(donateButton);
  const int amount = co_await ServiceLocator::DonationManager()->GetCurrentDonation();
  const auto sent =
      co_await Settled(DonationSend(member->UserId, DonationManager::TOKEN_DONATION_ID, amount)
                           .Timeout(WithinTime()));
  // An error or a timeout closes the whole send popup, while a refusal, handled next, leaves it
  // open so that the player can try again or pick another member.
  if (!sent) {
    Report(sent.Error());
    Close(*this);
    co_return;
  }
  if (!sent.Value().OperationCompleted()) {
    kit::ShowToast(kConnectionError);
    co_return;
  }
  if (const auto analytics = ServiceLocator::Analytics()) {
    analytics->SendEvent_DonationDonate(member->UserId, "Tokens", sent.Value().userTransaction);
  }
  auto context = MakeRef<DonationSentPopupContext>();
  context->userFrom = data::CurrentUser();
  context->userTo = member;
  Quietly(ServiceLocator::Navigator()->Open("DonationSentPopup", context));
}

// --- The sent popup ---

void DonationSentPopupFiller::Fill(Ref<navigation::IPanelContext> context) {
  // Without a context of this type nothing is filled and the closing countdown in Fly is not
  // started.
  currentContext = context.As<DonationSentPopupContext>();
  if (!currentContext) return;
  if (userInfoPanel_From && currentContext->userFrom)
    userInfoPanel_From->Fill(currentContext->userFrom);
  if (userInfoPanel_To && currentContext->userTo) userInfoPanel_To->Fill(currentContext->userTo);
  if (const auto animator = GetNode().Get<DonationSentTokensAnimator>()) animator->Play();
}

void DonationSentTokensAnimator::Play() { Fly().Forget(); }

Promise<> DonationSentTokensAnimator::Fly() {
  // The popup has no step for the player to take here: after one and a half seconds it closes
  // itself.
  co_await Delay(1.5);
  Close(*this);
}

// --- The received popup ---

void DonationReceivedPopupFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto received = context.As<DonationReceivedPopupContext>();
  if (!received) return;
  // Kept for the redeem button, which needs the notification long after this call has ended.
  _ctx = received;
  if (message) {
    message->SetText(Text::Literal(
        Localization::Text("DonationRedeem_Title", Text::Literal(received->SenderDisplayName))));
  }
  Show(tokensValue, received->DonationValue);
  ShowCooldown().Forget();
}

Promise<> DonationReceivedPopupFiller::ShowCooldown() {
  const auto cooldown = co_await ServiceLocator::DonationManager()->GetPlayerInfo(
      DonationManager::TOKEN_DONATION_ID, false);
  const auto end = DateTime::TryParse(cooldown.endTime, DateStyle::AssumeUniversal)
                       .ValueOr(DateTime::MinValue());
  // One result drives both the message and the timer, so they show and hide together.
  const bool waits = CountDown(timer, end);
  if (timerMessage) timerMessage.SetActive(waits);
  if (timer) timer->GetNode().SetActive(waits);
}

void DonationReceivedPopupFiller::OnClick_Redeem() {
  // DoRedeem reads the context and its notification without testing them, so it must be started
  // only behind this check.
  if (_ctx && _ctx->Notification && !NavigationBusy()) DoRedeem().Forget();
}

Promise<> DonationReceivedPopupFiller::DoRedeem() {
  // A reference of its own keeps the notification alive through the waits below.
  const auto notification = _ctx->Notification;
  {
    const auto cover = LoadingCover::On(redeemButton);
    const auto redeemed = co_await Settled(
        DonationRedeem(notification->data.id, notification->data.type).Timeout(WithinTime()));
    if (!redeemed) {
      Report(redeemed.Error());
    } else {
      const auto& answer = redeemed.Value();
      // Error code 24 finds the ALREADY_REDEEMED row. It is handled like a success, because the
      // tokens are no longer there to collect and the entry would otherwise remain for good.
      const auto row = answer.Error();
      // A refusal keeps the entry, so that its tokens can still be redeemed.
      if (answer.OperationCompleted() || (row && row->id == "ALREADY_REDEEMED")) {
        co_await notification->DeleteNotification();
        if (const auto analytics = ServiceLocator::Analytics()) {
          analytics->SendEvent_DonationRetrieve("Tokens", answer.userTransaction);
        }
      } else {
        kit::ShowToast(kConnectionError);
      }
    }
  }
  // Runs after success, refusal and timeout alike, and outside the braces so that the cover on the
  // button has ended first.
  Close(*this);
}

// --- The unlock popups ---

void DonationCooldownUnlockPopupFiller::OnEnter() { Draw().Forget(); }

Promise<> DonationCooldownUnlockPopupFiller::Draw() {
  // Read before the waits, so the price belongs to the day on which the popup was entered.
  const auto now = DateTime::UtcNow();
  const auto config = co_await DonationTokenConfig();
  const auto cooldown = co_await ServiceLocator::DonationManager()->GetPlayerInfo(
      DonationManager::TOKEN_DONATION_ID, true);
  Show(costValue, UnlockPrice(config->cooldownResetSendIncrementalCost, cooldown, now));
  // Comes after the price because EndTime() fails on a text that is no date, and the cost is then
  // already on show.
  CountDown(timer, cooldown.EndTime());
}

void DonationCooldownUnlockPopupFiller::OnClick_Confirm() {
  if (!NavigationBusy()) DoResetCooldown().Forget();
}

Promise<> DonationCooldownUnlockPopupFiller::DoResetCooldown() {
  const auto cover = LoadingCover::On(confirmButton);
  // The flag true selects the send cooldown, the one that keeps this player from donating.
  const auto reset = co_await Settled(
      DonationResetCooldown(DonationManager::TOKEN_DONATION_ID, true).Timeout(WithinTime()));
  // Errors and refusals leave the popup open for another try; it closes only after a completed
  // unlock.
  if (!reset) {
    Report(reset.Error());
    co_return;
  }
  if (!reset.Value().OperationCompleted()) {
    kit::ShowToast(kConnectionError);
    co_return;
  }
  if (const auto analytics = ServiceLocator::Analytics()) {
    analytics->SendEvent_VirtualgoodGet("donation_reset", "donation", 1,
                                        reset.Value().userTransaction, {});
  }
  Close(*this);
}

void DonationCooldownMaxPopupFiller::OnEnter() { Draw().Forget(); }

Promise<> DonationCooldownMaxPopupFiller::Draw() {
  const auto config = co_await DonationTokenConfig();
  const auto most = ToText(config->cooldownResetSendDailyMaxTimes);
  // The used count is not looked up: this popup opens when no unlock is left, so a daily limit of
  // 3 is written as 3/3.
  if (timeAvailableValue) timeAvailableValue->SetText(Text::Literal(most + "/" + most));
  const auto cooldown = co_await ServiceLocator::DonationManager()->GetPlayerInfo(
      DonationManager::TOKEN_DONATION_ID, true);
  CountDown(timer, cooldown.EndTime());
}

}  // namespace tresk::clubs
