/*
 * Decides, when the player enters home, whether to open the climb's join popup, and remembers per
 * user the UTC day on which that was settled. Execute opens the popup at once while the event is
 * active; after the end it hands the decision to OfferRedeem, which has to wait for the climb's
 * status. Both mark the day in SelectablePrefs, as does the main panel subscription held between
 * OnEnable and OnDisable.
 */
#include "events/aycw/aycw_authority.h"

#include "data/user/user_sources.h"
#include "events/aycw/aycw_controller.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "navigation/authorities/home_dispatch.h"
#include "navigation/contexts/panel_context.h"
#include "navigation/navigator.h"
#include "platform/base/format.h"
#include "ui/time/app_clock.h"

namespace tresk::events {
namespace {

std::string Key() { return Format(AYCWAuthority::prefsKeyBase, data::CurrentUserId()); }

// Month and day go unpadded, so March 7 ends in "_3_7"; that is enough because the text is
// compared for equality and not sorted.
std::string Today() {
  const DateTime now = ui::AppClock()->UtcNow();
  return Format("{0}_{1}_{2}", now.Year(), now.Month(), now.Day());
}

void OpenJoinPopup(bool join) {
  ServiceLocator::Navigator()
      ->Open(kAYCWJoinPopUp, MakeRef<navigation::BoolPanelContext>(join))
      .Forget();
}

}  // namespace

void AYCWAuthority::OnEnable() {
  Authority::OnEnable();
  if (const auto navigator = ServiceLocator::Navigator()) {
    mainPanel_ = navigator->AddPanelTransitionEvent(kAYCWMainPanel,
                                                    navigation::TransitionType::END_TRANSITION_TO,
                                                    {this, [this] { SetPopupSeen(true); }});
  }
}

void AYCWAuthority::OnDisable() {
  mainPanel_.Cancel();
  Authority::OnDisable();
}

// A mark from an earlier day stops matching by itself at UTC midnight, so nothing has to clear it.
bool AYCWAuthority::IsPopupSeen() const { return SelectablePrefs::GetString(Key()) == Today(); }

void AYCWAuthority::SetPopupSeen(bool seen) {
  SelectablePrefs::SetString(Key(), seen ? Today() : std::string());
}

navigation::AuthorityDirective AYCWAuthority::Execute(const navigation::EnterHomePanelEntryPoint&,
                                                      navigation::AuthorityRunner& runner) {
  using navigation::AuthorityDirective;
  const auto& evt = Shared<AYCWController>().CurrentEvent;
  if (!evt) return AuthorityDirective::Continue;
  const DateTime now = ui::AppClock()->UtcNow();
  if (!UnifiedSpecialEvent::SpecialEventsUnlocked() ||
      !UnifiedSpecialEvent::SpecialEventsHomeButtonUnlocked() || !evt->IsVisible(now, true) ||
      IsPopupSeen()) {
    return AuthorityDirective::Continue;
  }
  if (evt->IsActive(now, true)) {
    // Marked before the popup opens, so that a second entry to home on the same day falls through
    // to Continue.
    SetPopupSeen(true);
    OpenJoinPopup(true);
    return AuthorityDirective::Break;
  }
  // Home's turn is kept while the climb asks whether its top waits to be redeemed, and handed on
  // when it does not.
  if (evt->GetEventStatus(now) == EventStatus::Ended) {
    runner.HoldPassUntil(OfferRedeem());
    return AuthorityDirective::Break;
  }
  return AuthorityDirective::Continue;
}

Task<bool> AYCWAuthority::OfferRedeem() {
  const bool redeemable = co_await Shared<AYCWController>().IsRedeemable();
  // Another popup that came in meanwhile keeps the screen: the offer waits for the next home.
  if (co_await navigation::HomeDispatcherAuthority::AnotherPopupHolds({kAYCWJoinPopUp})) {
    co_return false;
  }
  // Marked even when nothing is redeemable, which spares asking again that day; the early return
  // above leaves the day unmarked.
  SetPopupSeen(true);
  if (!redeemable) co_return false;
  OpenJoinPopup(false);
  co_return true;
}

}  // namespace tresk::events
