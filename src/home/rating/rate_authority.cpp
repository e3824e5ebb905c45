/*
 * Decides after a match whether to ask for a rating. Execute looks at the match just played, then
 * IsDue at the player's record, the configured version and the wait. If both agree, Execute starts
 * the Show routine and returns Break at once, although Show may still decline later.
 */
#include "home/rating/rate_authority.h"

#include "cloud/i_user_manager.h"
#include "data/tables/club_war_tables.h"
#include "data/tables/table_config.h"
#include "foundation/preferences/selectable_prefs.h"
#include "home/rating/rate_helper.h"
#include "home/rating/rating_popup.h"
#include "match/join/join_operation.h"
#include "match/join/join_room_controller.h"
#include "monetization/ads/ads_manager.h"
#include "navigation/navigator.h"

namespace tresk::home {

bool RateAuthority::IsDue() {
  const auto user = ServiceLocator::UserManager()->CurrentUser();
  const auto config = RateHelper::Config();
  if (user->OpenCount() < 2) return false;
  // The limit itself is not enough: with minMatchToShow at 10, ten games return false and eleven
  // pass.
  if (user->Statistics().Total.GamePlayed() <= config->minMatchToShow) return false;

  if (config->version == RateHelper::kConfirmVersion) return RateHelper::CheckDays();
  if (config->version != RateHelper::kOneTapVersion) return false;
  // HasRated looks for the stored days index, which RecordShowing writes, so the first request
  // skips the wait. Later ones need a stored rating under the minimum as well: with a minimum of
  // 4, a 4 ends them and a 3 doesn't.
  if (!RateHelper::HasRated()) return true;
  return SelectablePrefs::GetInt(config->prefKeyRating) < config->minRatingToShow &&
         RateHelper::CheckDays();
}

RateAuthority::Directive RateAuthority::Execute() {
  // A war's match ends on the war's screens, which are no place to ask for a rating.
  const auto joins = ServiceLocator::JoinRoomController();
  const auto last = joins ? joins->LastJoinOperation() : nullptr;
  if (last && last->JoinArgs.table && data::ClubWarOfTable(last->JoinArgs.table->id)) {
    return Directive::Continue;
  }
  const bool hasJustWon =
      ServiceLocator::UserManager()->LastMatchOutcome == cloud::CloudMatchResult::Won &&
      ServiceLocator::Navigator()->WasVisited(match::kGameTablePanel);
  if (!hasJustWon || !IsDue()) return Directive::Continue;
  ShowRatePopup();
  return Directive::Break;
}

Routine RateAuthority::Show() {
  co_await NextFrame();
  const auto ads = ServiceLocator::AdsManager();
  while (ads && ads->isInterstitialStarted && ads->isInterstitialShowing) co_await NextFrame();
  const auto navigator = ServiceLocator::Navigator();
  const auto isOpen = [navigator](const std::string& id) { return navigator->IsOpen(id); };
  // Checked after the waits, as other screens may have opened meanwhile. Leaving here records no
  // showing, so the next wait doesn't start.
  if (_doNotOpenInThis.Any(isOpen) || isOpen(match::kGameTablePanel)) co_return;
  RateHelper::RecordShowing();
  navigator->Open(kRatingPopup, navigation::NavigationArgs{.chainNavigation = true});
}

}  // namespace tresk::home
