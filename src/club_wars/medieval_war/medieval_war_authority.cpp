#include "club_wars/medieval_war/medieval_war_authority.h"

#include "club_wars/medieval_war/medieval_war_controller.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "platform/base/format.h"
#include "ui/time/app_clock.h"

namespace tresk::club_wars {
namespace {

std::string Key() {
  const auto& controller = Shared<MedievalWarController>();
  const auto user = data::CurrentUser();
  return Format(MedievalWarAuthority::MEDIEVALWAR_AUTHORITY_KEY,
                controller.CurrentEvent ? controller.CurrentEvent->eventId : std::string(),
                user ? user->UserId : std::string());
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
  Authority::OnDisable();
}

bool MedievalWarAuthority::IsAuthoritySeen() const {
  return SelectablePrefs::GetString(Key()) == Today();
}

void MedievalWarAuthority::SetAuthoritySeen(bool seen) {
  SelectablePrefs::SetString(Key(), seen ? Today() : std::string());
}

navigation::AuthorityDirective MedievalWarAuthority::Execute(
    const navigation::EnterHomePanelEntryPoint&, navigation::AuthorityRunner&) {
  using navigation::AuthorityDirective;
  auto& controller = Shared<MedievalWarController>();
  const auto& evt = controller.CurrentEvent;
  const DateTime now = ui::AppClock()->UtcNow();
  const auto user = data::CurrentUser();
  // The call says that the siege has begun: after its end, while the round is still shown with
  // its ranking, it would send the player to castles that can no longer be stormed. The end is
  // the server's word too, when a clock set back has the window open again.
  if (*held || !evt || !events::UnifiedSpecialEvent::SpecialEventsUnlocked() ||
      !events::UnifiedSpecialEvent::SpecialEventsHomeButtonUnlocked() ||
      !controller.IsVisibleForUser() || !evt->IsActive(now, true) ||
      controller.EventIsEndedEarly() || controller.EventIsGone() || !user ||
      user->GetNotificationCount("MedievalWar", now) <= 0 || IsAuthoritySeen()) {
    return AuthorityDirective::Continue;
  }
  ServiceLocator::Navigator()->Open(kMedievalWarCallToArmsPopup).Forget();
  SetAuthoritySeen(true);
  return AuthorityDirective::Break;
}

}  // namespace tresk::club_wars
