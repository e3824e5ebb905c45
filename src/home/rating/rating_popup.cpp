/*
 * Runs the star popup in two flows, chosen by the configured version. A tapped star goes through
 * Rate to TakeRating. In the one-tap flow that stores the rating, may open the store and finishes;
 * in the older flow it only lights the stars, and Confirm then picks the store or an e-mail.
 * Finish and Close both end in Leave, whose flag makes later taps and closings do nothing until
 * Fill resets it.
 */
#include "home/rating/rating_popup.h"

#include "analytics/analytics_manager.h"
#include "cloud/i_user_manager.h"
#include "foundation/preferences/better_prefs.h"
#include "foundation/preferences/selectable_prefs.h"
#include "home/rating/rate_helper.h"
#include "navigation/navigator.h"
#include "platform/base/encoding.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/services/settings.h"
#include "platform/sdk/device_services.h"
#include "ui/animation/animator_extensions.h"
#include "ui/kit/labels.h"
#include "ui/kit/piece.h"
#include "ui/toast/toast.h"

namespace tresk::home {
namespace {

constexpr float kHeightWithButtons = 633.9f;
constexpr float kHeightWithoutButtons = 460;
constexpr int kDefaultMailThreshold = 3;

void OpenStorePage() { sdk::Links().Open(Settings::Get("rating.storePage")); }

bool IsOlderFlow() { return RateHelper::Config()->version == RateHelper::kConfirmVersion; }

}  // namespace

void RatingPopup::Fill() {
  // -1 means that no star is chosen yet, which Confirm turns away with a toast.
  _currentValue = -1;
  leaving_ = false;
  LightStars(0);
  hand.SetActive(true);
  notNowButton.SetActive(true);
  SetState(IsOlderFlow());
  animator->SetBool("Visible", true);
}

void RatingPopup::SetState(bool isVersionOld) {
  buttonsContainer.SetActive(isVersionOld);
  // The background closes the popup when tapped, so it responds only in the flow without the
  // confirm button.
  buttonBackground->SetInteractable(!isVersionOld);
  kit::Box(rectPopup).Height(isVersionOld ? kHeightWithButtons : kHeightWithoutButtons);
}

void RatingPopup::Rate(int index) {
  ServiceLocator::Log()->Debug("Rate {0}", index);
  animator->SetBool("Visible", false);
  // Turns the index into a rating: index 3 is 4 stars.
  StartRoutine(TakeRating(index + 1));
}

Routine RatingPopup::TakeRating(int value) {
  // The hand is active only until a first star is taken, so changing the stars later in the older
  // flow doesn't wait.
  if (hand.ActiveSelf()) co_await ui::AnimatorExtensions::WaitAnimation(animator);
  // During the wait the popup may have been closed, or an earlier tap may have finished it.
  if (leaving_) co_return;
  _currentValue = value;
  hand.SetActive(false);
  LightStars(value);

  const auto config = RateHelper::Config();
  if (config->hideButton) notNowButton.SetActive(false);
  if (config->version != RateHelper::kOneTapVersion) co_return;
  SelectablePrefs::SetInt(config->prefKeyRating, value);
  if (value >= config->minRatingToShow) OpenStore();
  Finish();
}

void RatingPopup::LightStars(int count) {
  for (int i = 0; i < stars.Count(); ++i) stars[i].Child(0).SetActive(i < count);
}

void RatingPopup::Confirm() {
  if (leaving_) return;
  if (_currentValue < 0) return kit::ShowToast("RatePopup_NoStars");
  const int configured = RateHelper::Config()->minStarsToSendEmail;
  const int threshold = configured < 1 ? kDefaultMailThreshold : configured;
  // The threshold itself still counts as low: at the default of 3, three stars write an e-mail and
  // four open the store.
  _currentValue > threshold ? OpenStore() : SendMail(_currentValue);
  Finish();
}

void RatingPopup::Close() {
  // Reports 0 even when stars are lit, since in the older flow they count only once confirmed.
  if (!leaving_) Leave(0);
}

void RatingPopup::Finish() {
  UpdateStatistics();
  ShowThanksToast();
  Leave(_currentValue);
}

void RatingPopup::Leave(int rating) {
  // Set before the wait for the navigator, so that a tap in the meantime can't report a second
  // rating.
  leaving_ = true;
  ServiceLocator::Analytics()->SendEvent_GlobalRating(rating);
  // A star can be tapped while the popup is still coming in.
  const auto navigator = ServiceLocator::Navigator();
  navigator->WaitUntilUnlocked().Then(this, [navigator] { navigator->BackFrom(kRatingPopup); });
}

void RatingPopup::OpenStore() {
  // The negative index makes CheckDays refuse further requests in this flow.
  if (IsOlderFlow()) RateHelper::SetDaysIndex(RateHelper::kNeverAgain);
  OpenStorePage();
}

void RatingPopup::SendMail(int) {
  RateHelper::WaitLongest();
  const auto user = ServiceLocator::UserManager()->CurrentUser();
  sdk::Links().Open(
      Format("mailto:{0}?subject={1}&body={2}", Settings::Get("rating.supportEmail"),
             UrlEscape(Localization::Text("TreskRating")),
             UrlEscape(Localization::Text("SendMailTreskRating", user->UserId, user->name))));
}

void RatingPopup::UpdateStatistics() {
  ServiceLocator::UserManager()->CurrentUser()->Statistics().Total.CommentInStore = 1;
}

void RatingPopup::ShowThanksToast() { kit::ShowToast("RatePopup_Thanks"); }

void RatePopup::Rate() {
  BetterPrefs::SetInt("TimesOpened", -10);
  BackFromHere();
  OpenStorePage();
}

}  // namespace tresk::home
