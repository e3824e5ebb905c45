#include "club_wars/medieval_war/medieval_war_authority.h"

#include "club_wars/medieval_war/medieval_war_controller.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "navigation/authorities/home_dispatch.h"
#include "navigation/navigator.h"
#include "platform/base/format.h"
#include "ui/time/app_clock.h"

namespace tresk::club_wars {
namespace {

std::string Key() {
  const auto& controller = Shared<MedievalWarController>();
  return Format(MedievalWarAuthority::MEDIEVALWAR_AUTHORITY_KEY,
                controller.CurrentEvent ? controller.CurrentEvent->eventId : std::string(),
                data::CurrentUserId());
}

/// The local date as "2024:3:7".
std::string Today() {
  const DateTime now = ui::AppClock()->UtcNow().ToLocalTime();
  return Format("{0}:{1}:{2}", now.Year(), now.Month(), now.Day());
}

}  // namespace

const Static<bool> MedievalWarAuthority::held;

void MedievalWarAuthority::OnEnable() {
  Authority::OnEnable();
  if (const auto navigator = ServiceLocator::Navigator()) {
    warPanel_ = navigator->AddPanelTransitionEvent(kMedievalWarPanel,
                                                   navigation::TransitionType::END_TRANSITION_TO,
                                                   {this, [this] { SetAuthoritySeen(true); }});
  }
}

void MedievalWarAuthority::OnDisable() {
  warPanel_.Cancel();
  asking_.Reset();  // the next visit asks afresh
  Authority::OnDisable();
}

bool MedievalWarAuthority::IsAuthoritySeen() const {
  return SelectablePrefs::GetString(Key()) == Today();
}

void MedievalWarAuthority::SetAuthoritySeen(bool seen) {
  SelectablePrefs::SetString(Key(), seen ? Today() : std::string());
}

bool MedievalWarAuthority::Calls() const {
  auto& controller = Shared<MedievalWarController>();
  const auto& evt = controller.CurrentEvent;
  const DateTime now = ui::AppClock()->UtcNow();
  const auto user = data::CurrentUser();
  // The call says that the siege is on: after its end, while the round is still shown with
  // its ranking, it would send the player to castles that can no longer be stormed. The end is
  // the server's word too, when a clock set back has the window open again.
  return !*held && evt && events::UnifiedSpecialEvent::SpecialEventsUnlocked() &&
         events::UnifiedSpecialEvent::SpecialEventsHomeButtonUnlocked() &&
         controller.IsVisibleForUser() && evt->IsActive(now, true) &&
         !controller.EventIsEndedEarly() && !controller.EventIsGone() && user &&
         user->GetNotificationCount("MedievalWar", now) > 0 && !IsAuthoritySeen();
}

void MedievalWarAuthority::Call() {
  ServiceLocator::Navigator()->Open(kMedievalWarCallToArmsPopup).Forget();
  SetAuthoritySeen(true);
}

navigation::AuthorityDirective MedievalWarAuthority::Execute(
    const navigation::EnterHomePanelEntryPoint&, navigation::AuthorityRunner& runner) {
  using navigation::AuthorityDirective;
  if (!Calls()) return AuthorityDirective::Continue;
  // Nothing has come from the server on this war since the start, and the window alone may be
  // that of a war that the server has settled, the device's clock set back: the authority keeps
  // home's turn while it asks, and calls with the answer if it holds and home is still free. An
  // answer that calls nothing hands home's turn on to the popups below.
  const auto& context = Shared<MedievalWarController>().cachedContext;
  if (!context || !context->status) {
    if (!asking_ || asking_->IsCompleted()) asking_ = CallOnceTheServerAnswers();
    runner.HoldPassUntil(*asking_);
    return AuthorityDirective::Break;
  }
  Call();
  return AuthorityDirective::Break;
}

Task<bool> MedievalWarAuthority::CallOnceTheServerAnswers() {
  const auto answer = co_await Settled(Shared<MedievalWarController>().GetContext());
  co_await navigation::HomeDispatcherAuthority::UntilAuthoritiesAsked();
  const auto& context = Shared<MedievalWarController>().cachedContext;
  if (!answer || !context || !context->status || !navigation::HomeDispatcherAuthority::Free() ||
      !Calls()) {
    co_return false;
  }
  Call();
  co_return true;
}

}  // namespace tresk::club_wars
