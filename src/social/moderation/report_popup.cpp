/*
 * Runs the report popup: it shows whom the report is about, lets the player choose one reason and
 * sends it through the ban controller. A click on an option raises an event, the popup stores the
 * reason and then updates the check mark of each option, so the options need not know each other.
 * Fill must run first, as it sets the player and the preselected reason that BanUser sends.
 */
#include "social/moderation/report_popup.h"

#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/tween/tweens.h"

namespace tresk::social {
namespace {

constexpr float kCheckIn = 0.5f;
constexpr float kCheckOut = 0.3f;

Handle<BanHammerController> BanHammer() { return ServiceLocator::BanHammerController(); }

}  // namespace

void BanHammerOptionFiller::Fill(bool isSelected) {
  if (reportReason) {
    reportReason->SetText(
        BanHammerEnumHelper::GetBanHammerReportTypeAssociatedTranslation(banReportType));
  }
  SetSelected(isSelected, false);
}

void BanHammerOptionFiller::SetSelected(bool selected, bool animated) {
  if (!check) return;
  const float target = selected ? 1 : 0;
  // The unanimated path sets the scale directly and starts no tween, so a popup being filled shows
  // its marks at once.
  if (!animated) return check.SetLocalScale(target);
  // The earlier tween is paused, not killed, because a kill would run its snap and set the mark to
  // the old target.
  if (seq_) seq_.Pause();
  const Node mark = check;
  // Run on completion and on kill alike, so a tween cut short still leaves the mark at exactly 0
  // or 1. The node is captured by value and tested, since it may be gone by then.
  const auto snap = [mark, target] {
    if (mark) mark.SetLocalScale(target);
  };
  seq_ = tween::Scale(check, target, selected ? kCheckIn : kCheckOut);
  if (selected) seq_.SetEase(Ease::OutBack);
  seq_.OnComplete(kNoOwner, snap).OnKill(kNoOwner, snap).Play();
}

void BanHammerOptionFiller::OnClick() {
  if (banReportType != BanHammerReportTypes::none) OnElementClicked.Raise(banReportType);
}

void BanHammerReportPopupFiller::OnEnable() {
  for (const auto& option : banOptions) {
    if (option)
      option->OnElementClicked.Subscribe(this, &BanHammerReportPopupFiller::OnElementSelected);
  }
}

void BanHammerReportPopupFiller::OnDisable() {
  for (const auto& option : banOptions) {
    if (option) option->OnElementClicked.Unsubscribe(this);
  }
}

void BanHammerReportPopupFiller::Fill(Ref<navigation::IPanelContext> context) {
  // Cleared before the checks, so that a Fill that stops early does not keep the previous player's
  // id.
  targetPlayerId.clear();
  const auto report = context.As<BanHammerReportPanelContext>();
  const auto bans = BanHammer();
  if (!report || !bans || !bans->Initialized()) return;
  currentContext = report;
  targetPlayerId = report->targetPlayerId;
  if (playerText) {
    playerText->SetText(Format(Culture::Current(),
                               Localization::TextOr("BanHammer_ReportPopup_PlayerArea",
                                                    "Segnala <color=#0072B6>{0}</color> per:"),
                               Text::Literal(report->targetPlayerName)));
  }
  if (counterText) {
    counterText->SetText(Format("{0}/{1}", bans->GetContext().DailyReports(),
                                bans->Config()->maxReportsPerDayPerUser));
  }
  if (banOptions.IsEmpty() || !banOptions[0]) return;
  // The first option's reason is preselected, so a report can be sent without a click. Options are
  // matched by reason, not by position: two with the same reason would both be checked.
  targetBanReportType = banOptions[0]->banReportType;
  for (const auto& option : banOptions) {
    if (option) option->Fill(option->banReportType == targetBanReportType);
  }
}

void BanHammerReportPopupFiller::OnElementSelected(BanHammerReportTypes type) {
  targetBanReportType = type;
  for (const auto& option : banOptions) {
    if (option) option->SetSelected(option->banReportType == type, true);
  }
}

void BanHammerReportPopupFiller::BanUser() {
  if (!currentContext || targetBanReportType == BanHammerReportTypes::none) return;
  Report(targetPlayerId, targetBanReportType).Forget();
}

Promise<> BanHammerReportPopupFiller::Report(std::string playerId, BanHammerReportTypes type) {
  const auto bans = BanHammer();
  if (!bans) co_return;
  // The server receives the member's name, such as "CHAT_ABUSE", so renaming a member changes the
  // request. Settled turns a rejection into a value: after a failed request the popup stays open
  // for another try, while a refusal by the server counts as sent and closes it.
  const auto sent = co_await Settled(bans->ReportUser(playerId, {std::string(EnumName(type))}));
  if (sent) ServiceLocator::Navigator()->BackFrom(kReportPopup);
}

}  // namespace tresk::social
