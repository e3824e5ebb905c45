/*
 * Selects the offers that carry a themed bundle, supplies their home button and popup context, and
 * opens the themed or popcorn popup on entering home. LoadButtonTemplate must come first: it sets
 * `RequestURL`, without which HasSpecialOffers is false and the authority passes over the themed
 * offers. DoGetContext then narrows the popup to the offers of that same bundle. The authority
 * spaces openings by a date stored for each user and offer, written just before the popup opens.
 */
#include "monetization/offers/themed_special_offer.h"

#include <algorithm>

#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/preferences/better_prefs.h"
#include "foundation/services/service_locator.h"
#include "monetization/offers/dovozoz_offer.h"
#include "monetization/offers/offer_lists.h"
#include "navigation/navigator.h"
#include "navigation/suppliers.h"
#include "platform/base/format.h"
#include "platform/base/numbers.h"

namespace tresk::monetization {
namespace {

constexpr std::string_view kCooldown = "1h";

}  // namespace

// Entries without a config are turned away here, which is why the code that works on the filtered
// lists reads `config` without testing it. A popcorn popup takes precedence: an offer naming both
// bundles is not a themed one.
bool ThemedSpecialOfferController::Handles(const store::GSStoreWrapper& entry) const {
  if (!entry.product || !entry.popupItem || !entry.config) return false;
  const store::StoreItem& config = *entry.config;
  if (!config.DovOzozPopUp().empty() || config.ThemedPopupBundle().empty()) return false;
  return !ReachedMaxPurchase(entry) && entry.purchasableInstance.IsAvailable();
}

List<store::GSStoreWrapper> ThemedSpecialOfferController::FilterHandledSpecialOffers(
    const List<store::GSStoreWrapper>& offers) {
  return offers.Where([this](const store::GSStoreWrapper& entry) { return Handles(entry); });
}

bool ThemedSpecialOfferController::HasSpecialOffers() {
  return !RequestURL.empty() && FilterHandledSpecialOffers(CurrentOffers()).Count() > 0;
}

std::string ThemedSpecialOfferController::AssetBundleName() const {
  return BundleNameOf(RequestURL);
}

Promise<Template> ThemedSpecialOfferController::LoadButtonTemplate(
    List<store::GSStoreWrapper> offers) {
  // The list must already have passed Handles, since the first offer's config is read without a
  // test.
  if (offers.Count() == 0) throw ArgumentError("no offers");
  std::stable_sort(offers.begin(), offers.end(),
                   [](const auto& a, const auto& b) { return a.Rank() < b.Rank(); });
  // Set before the wait, so that the popup's offers follow the new bundle even while its look is
  // still loading.
  RequestURL = offers[0].config->ThemedPopupBundle();
  // The popup follows the bundle of the button.
  InvalidateCachedContext();
  const OfferLook look = co_await LoadOfferLook(RequestURL, "homeButton");
  co_return OfferTemplate(look);
}

Promise<Ref<OfferPopupPanelContext>> ThemedSpecialOfferController::DoGetContext(
    Ref<navigation::NoArgs>) {
  // Offers of other themed bundles are left out, because the popup wears the art of one bundle
  // only.
  const auto offers = FilterHandledSpecialOffers(CurrentOffers()).Where([this](const auto& entry) {
    return entry.config->ThemedPopupBundle() == RequestURL;
  });
  co_return MakeRef<OfferPopupPanelContext>(ByRankThenDearest(offers));
}

int ThemedSpecialOfferAuthority::CooldownMinutes(std::string_view text) {
  // Hours unless the text ends in "m": "30m" gives 30, "1h" gives 60, and a bare "2" gives 120.
  int factor = 60;
  if (text.ends_with('m') || text.ends_with('h')) {
    factor = text.ends_with('m') ? 1 : 60;
    text.remove_suffix(1);
  }
  const auto count = TryParseInt(text);
  if (!count) {
    ServiceLocator::Log()->Warning("[ThemedSpecialOfferAuthority] Unreadable cooldown {0}", text);
    // Zero minutes means no wait, so an unreadable cooldown lets the offer show rather than hiding
    // it.
    return 0;
  }
  return *count * factor;
}

// The user id is part of the key, so users of one device have separate cooldowns: user 7 and
// "spring" give "ThemedSpecialOfferLastSeen_7_spring".
std::string ThemedSpecialOfferAuthority::KeyOf(const std::string& offerId) const {
  return Format(PREF_KEY, data::CurrentUserId(), offerId);
}

DateTime ThemedSpecialOfferAuthority::GetLastSeen(const std::string& offerId) const {
  try {
    return BetterPrefs::GetDateTime(KeyOf(offerId), DateTime::MinValue());
  } catch (const Error& error) {
    // As never seen: only a showing writes the date again, so "just seen" would hide it for good.
    ServiceLocator::Log()->Warning("[ThemedSpecialOfferAuthority] {0}", error.Message());
    return DateTime::MinValue();
  }
}

void ThemedSpecialOfferAuthority::SetLastSeen(const std::string& offerId, DateTime dateTime) const {
  BetterPrefs::SetDateTime(KeyOf(offerId), dateTime, true);
}

bool ThemedSpecialOfferAuthority::EnoughTimeHasPassed(const store::GSStoreWrapper& item,
                                                      const std::string& customStringForKey) const {
  // Must yield the same key that Execute passes to SetLastSeen, the description for a themed offer
  // and the popup's name for a popcorn one; otherwise the date written would never be found.
  const std::string key = !customStringForKey.empty() ? customStringForKey
                          : item.config               ? item.config->description
                                                      : std::string();
  const DateTime lastSeen = GetLastSeen(key);
  // The date is kept in UTC without its kind, and dates compare by their ticks.
  return DateTime::UtcNow() - lastSeen >= TimeSpan::FromMinutes(CooldownMinutes(kCooldown));
}

navigation::AuthorityDirective ThemedSpecialOfferAuthority::Execute(
    const navigation::EnterHomePanelEntryPoint&, navigation::AuthorityRunner&) {
  using enum navigation::AuthorityDirective;
  // A missing themed controller ends the popcorn branch too, not just the themed one.
  if (!navigation::FirstTimeFlowCompleted() || !controller || OfferPopupsHeld()) return Continue;
  const auto navigator = ServiceLocator::Navigator();
  const List<store::GSStoreWrapper> offers = CurrentOffers();
  if (controller->HasSpecialOffers()) {
    for (const auto& offer : controller->FilterHandledSpecialOffers(offers)) {
      // Each offer has its own hour: one seen 20 minutes ago is skipped and the next is tried. If
      // none is due, control falls through to the popcorn offers.
      if (!EnoughTimeHasPassed(offer, {})) continue;
      SetLastSeen(offer.config->description, DateTime::UtcNow());
      navigator->Open(kThemedOfferPopup, kChained).Forget();
      return Break;
    }
  }
  if (!dovozozController) return Continue;
  for (const auto& offer : dovozozController->FilterHandledSpecialOffers(offers)) {
    const std::string key = offer.config->DovOzozPopUp();
    if (!EnoughTimeHasPassed(offer, key)) continue;
    // Its hour also counts from the popcorn authority's own opening in this run.
    const auto shown = DovOzozOfferAuthority::PopupShown();
    // This date is one for all popcorn offers, unlike the stored ones: an opening 20 minutes ago
    // holds back an offer whose own key was never written.
    if (shown && DateTime::UtcNow() - *shown < TimeSpan::FromMinutes(CooldownMinutes(kCooldown))) {
      continue;
    }
    SetLastSeen(key, DateTime::UtcNow());
    navigator->Open(kDovOzozOfferProxy, kChained).Forget();
    // Both dates are needed: the stored one carries this offer's hour into later runs, and this
    // one holds back the other popcorn offers too.
    DovOzozOfferAuthority::PopupShown() = DateTime::UtcNow();
    return Break;
  }
  return Continue;
}

}  // namespace tresk::monetization
