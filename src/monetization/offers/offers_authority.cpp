/*
 * Picks up to two offers from each store load and decides, on entering home, whether to open their
 * popup. Awake subscribes, OnOffersLoaded fills `offers` and sets `popUpReady_`, and CountSession,
 * which waits for that flag, adds the run to a stored count. Execute weighs that count, the last
 * match and the run's shared flags to open, pass or stop. The count is keyed by the popup id of
 * `offers[0]`, so counting and stopping follow whichever offer the latest load put first.
 */
#include "monetization/offers/offers_authority.h"

#include <algorithm>

#include "cloud/i_user_manager.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "monetization/offers/generic_special_offer_uso_adapter.h"
#include "monetization/offers/offer_lists.h"
#include "monetization/offers/offer_popup.h"
#include "navigation/navigator.h"
#include "navigation/suppliers.h"
#include "platform/base/format.h"
#include "platform/engine/scene/frame_loop.h"
#include "store/catalogue/tresk_korvex_purchasing_service.h"
#include "store/panel/store_controller_proxy.h"

namespace tresk::monetization {
namespace {

// Filled with the popup id: "spring" gives "skipped_offer_spring". The value is the number of runs
// counted, 0 when none is kept, and -1 once stopped.
constexpr std::string_view kSkippedOffer = "skipped_offer_{0}";

// Kept apart from the authority, so that the flags outlast an instance that is destroyed during
// the run.
struct OffersRun {
  bool shown = false;
  bool countedSession = false;
};

}  // namespace

bool& OffersAuthority::Shown() { return Singleton<OffersRun>().shown; }
bool& OffersAuthority::CountedSession() { return Singleton<OffersRun>().countedSession; }

void OffersAuthority::Awake() {
  popUpReady_ = false;
  if (!usoAdapter) usoAdapter = Shared<GenericSpecialOfferUSOAdapter>();
  auto& relay = Shared<store::StoreControllerProxy>();
  subscriptions_.Add(
      relay.OnOfferPurchaseDone.Subscribe(this, &OffersAuthority::OfferPurchaseDone));
  subscriptions_.Add(
      relay.OnOtherOfferClicked.Subscribe(this, &OffersAuthority::OtherOffersClicked));
  // The offer list, which is filled after every open-app; the older store controller's is not.
  if (const auto purchasing = store::Purchasing()) {
    subscriptions_.Add(purchasing->SubscribeOffersLoaded({this, &OffersAuthority::OnOffersLoaded}));
  }
}

void OffersAuthority::OnDestroy() {
  for (const auto& subscription : subscriptions_) subscription.Cancel();
  subscriptions_.Clear();
}

void OffersAuthority::OnOffersLoaded(const store::GSStoreControllerItemsLoadedEventArgs& e) {
  const auto log = ServiceLocator::Log();
  log->Verbose("Store items loaded");
  offers.Clear();
  for (const auto& entry : e.items) {
    log->Verbose("Offer {0} product {1} popup {2}", entry.purchasableInstance.id,
                 entry.product ? entry.product->id : std::string(), bool(entry.popupItem));
  }
  List<store::GSStoreWrapper> handled = usoAdapter->FilterHandledSpecialOffers(e.items);
  std::stable_sort(handled.begin(), handled.end(),
                   [](const auto& a, const auto& b) { return a.Rank() < b.Rank(); });
  // Being stable, this sort puts price first and leaves rank to break ties: ranks 1, 2, 3 at
  // prices 5, 10, 10 come out as 2, 3, 1, and ranks 2 and 3 are taken.
  std::stable_sort(handled.begin(), handled.end(),
                   [](const auto& a, const auto& b) { return LocalPrice(a) > LocalPrice(b); });
  offers = handled.Take(2);
  log->Verbose("Available items {1} Selected Items count {0}", offers.Count(), e.items.Count());
  // Set even when nothing was selected, which ends CountSession's wait; Execute therefore tests
  // `offers` as well.
  popUpReady_ = true;
  log->Debug("Popup ready");
}

Routine OffersAuthority::CountSession() {
  if (CountedSession() || Shown()) co_return;
  while (!popUpReady_) co_await NextFrame();
  CountedSession() = true;
  const int count = Count();
  // A negative count stays as it is: adding 1 to -1 would give 0 and start a stopped offer afresh.
  if (count >= 0) SetCount(count + 1);
}

std::string OffersAuthority::CurrentOffer() const {
  if (offers.Count() == 0 || !offers[0].config) return {};
  return offers[0].config->popup_id;
}

// -1 stands both for a stopped offer and for having no offer with a popup id, so callers treat the
// two alike.
int OffersAuthority::Count() const {
  const std::string offer = CurrentOffer();
  return offer.empty() ? -1 : SelectablePrefs::GetInt(Format(kSkippedOffer, offer), 0);
}

void OffersAuthority::SetCount(int count) const {
  const std::string offer = CurrentOffer();
  if (!offer.empty()) SelectablePrefs::SetInt(Format(kSkippedOffer, offer), count);
}

// The purchase and other-offers events bring no offer with them, so it is the first selected one
// that is stopped.
void OffersAuthority::StopOffer() {
  ServiceLocator::Log()->Debug("Stop Offer {0}", CurrentOffer());
  SetCount(-1);
}

void OffersAuthority::Open() {
  ServiceLocator::Navigator()
      ->Open(kStoreOffersPopup, MakeRef<OfferPopupPanelContext>(offers), kChained)
      .Forget();
}

navigation::AuthorityDirective OffersAuthority::Execute(const navigation::EnterHomePanelEntryPoint&,
                                                        navigation::AuthorityRunner&) {
  using enum navigation::AuthorityDirective;
  const auto log = ServiceLocator::Log();
  const auto navigator = ServiceLocator::Navigator();
  const bool fromStore = navigator->LastPanel == "Store";
  const bool stopped = Count() < 0;
  log->Debug(
      "Authority Start for offer {0} shown {1} coming from store {2} popup ready: {3} offer "
      "count {4} stopped {5}",
      CurrentOffer(), Shown(), fromStore, popUpReady_, offers.Count(), stopped);
  if (!navigation::FirstTimeFlowCompleted() || OfferPopupsHeld()) return Continue;
  if (debugOfferPopup && popUpReady_) {
    Open();
    return Break;
  }
  if (Shown() || fromStore || !popUpReady_ || offers.Count() == 0 || stopped) return Continue;
  const int n = Count();
  const bool visited = navigator->WasVisited("GameTablePanel", -1);
  const auto users = ServiceLocator::UserManager();
  // Without a user manager the match counts as unfinished, hence as lost below, and the visit to
  // the table decides.
  const auto last = users ? users->LastMatchOutcome : cloud::CloudMatchResult::Unfinished;
  log->Debug(
      "Check base conditions. Last match: {0} gameVisited: {1}  currentSession: {2} offers "
      "Count: {3}",
      EnumName(last), visited, n, offers.Count());
  const bool lost =
      last == cloud::CloudMatchResult::Lost || last == cloud::CloudMatchResult::Unfinished;
  // Count 1 needs no match. Other counts need both conditions, and failing them leaves Shown()
  // unset, so a later home entry in the same run can still qualify.
  if (n != 1 && !(lost && visited)) return Continue;
  log->Debug("Sessions Count {0}", n);
  // Set whether or not the popup opens: at count 2, 4 or 5 the run's turn is spent with nothing
  // shown, while 7 goes on to StopOffer.
  Shown() = true;
  if (n == 1 || n == 3 || n == 6) {
    Open();
    return Break;
  }
  if (n > 6) StopOffer();
  return Continue;
}

}  // namespace tresk::monetization
