/*
 * Looks up ids for the signed-in player and the session, waits for navigation and forwards toasts;
 * a missing user, client, session or navigator gives an empty string or no wait instead of a
 * failure.
 */
#include "clubs/model/club_player.h"

#include "backend/adapters/i_korvex_client.h"
#include "clubs/service/clubs_error.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "navigation/navigator.h"
#include "ui/kit/labels.h"

namespace tresk::clubs {

std::string ClubPlayerClubId() {
  const auto me = data::CurrentUser();
  return me && me->HasTeam() ? me->Team().id : std::string();
}

std::string SessionUserId() {
  const auto client = Services::GetIfRegistered<backend::IKorvexClient>();
  const auto session = client ? client->CurrentSession() : nullptr;
  return session ? session->UserId : std::string();
}

Promise<> NavigationFree() {
  const auto navigator = ServiceLocator::Navigator();
  // Suspends only while a navigation runs; otherwise the promise is fulfilled straight away.
  if (navigator && navigator->IsNavigating()) co_await navigator->WaitUntilUnlocked();
}

void ShowToast(const ToastText& toast) { kit::ShowToast(toast.key, toast.fallback); }

}  // namespace tresk::clubs
