/*
 * Gathers the store offers that name the same popcorn bundle into one group, shows that group as a
 * home button, and opens its popup by itself in chosen runs. The adapter filters and keeps the
 * group, then raises OnGroupFound; AnnounceGroup also passes it to the store's relay. The
 * authority listens to both and keeps a stored run count under the group's first offer, while the
 * button listens to the relay. Either may be built after the group was published, so each also
 * looks at the adapter's kept group as it awakes.
 */
#include "monetization/offers/dovozoz_offer.h"

#include "cloud/i_user_manager.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "monetization/offers/offer_lists.h"
#include "monetization/offers/unified_special_offers_filler.h"
#include "navigation/navigator.h"
#include "navigation/suppliers.h"
#include "platform/base/format.h"
#include "platform/engine/scene/frame_loop.h"
#include "store/panel/store_controller_proxy.h"
#include "ui/time/timer_controller.h"

namespace tresk::monetization {
namespace {

constexpr std::string_view kSkippedOffer = "skipped_offer_{0}";

// Held in a singleton rather than in the authority, so an authority built again in the same run
// finds the run already counted and the popup already shown.
struct PopcornRun {
  bool counted = false;
  Optional<DateTime> shown;
};

// With no user manager the last match counts as neither lost nor unfinished.
bool LostOrUnfinishedLast() {
  const auto users = ServiceLocator::UserManager();
  if (!users) return false;
  return users->LastMatchOutcome == cloud::CloudMatchResult::Lost ||
         users->LastMatchOutcome == cloud::CloudMatchResult::Unfinished;
}

}  // namespace

// The two looks load one after the other, and a failure of either fails the whole bundle.
Promise<DovOzozBundle> LoadDovOzozBundle(std::string url) {
  const OfferLook button = co_await LoadOfferLook(url, "button");
  const OfferLook popup = co_await LoadOfferLook(url, "popup");
  co_return DovOzozBundle{.button = OfferTemplate(button), .popup = OfferTemplate(popup)};
}

List<store::GSStoreWrapper> DovozozOfferUSOAdapter::FilterHandledSpecialOffers(
    const List<store::GSStoreWrapper>& specialOffers) {
  // The product and config checks come first because the later tests read through them.
  const auto candidates = specialOffers.Where([](const store::GSStoreWrapper& entry) {
    return entry.product && entry.config && !entry.config->DovOzozPopUp().empty() &&
           !ReachedMaxPurchase(entry) && entry.purchasableInstance.IsAvailable();
  });
  // The group must agree on one bundle: "a", "a" gives one entry here and passes, while "a", "b"
  // gives two and is refused. A refusal leaves the previously kept group in place.
  const auto bundles =
      candidates.Select([](const auto& entry) { return entry.config->DovOzozPopUp(); }).Distinct();
  if (bundles.Count() > 1) {
    ServiceLocator::Log()->Error("Found popcorn offers with different dovOzozPopup!");
    return {};
  }
  // Stored before the event is raised, since the authority's handler reads the group back from the
  // adapter. An empty result is stored too, and so clears the group without raising anything.
  _dovozozOffers = candidates;
  if (candidates.Count() > 0) OnGroupFound.RaiseGuarded();
  return candidates;
}

Promise<Template> DovozozOfferUSOAdapter::LoadButtonTemplate(
    List<store::GSStoreWrapper> specialOffers) {
  if (specialOffers.Count() == 0) co_return Template();
  const DovOzozBundle bundle = co_await LoadDovOzozBundle(specialOffers[0].config->DovOzozPopUp());
  co_return bundle.button;
}

// The authority can hear of one group twice here, first through OnGroupFound inside the filter and
// then through the relay. SessionCounted keeps the second from counting the run again.
void DovozozOfferUSOAdapter::AnnounceGroup(const List<store::GSStoreWrapper>& offers) {
  const auto group = FilterHandledSpecialOffers(offers);
  if (group.Count() > 0)
    Shared<store::StoreControllerProxy>().OnDovOzozOfferReady.RaiseGuarded(group);
}

bool& DovOzozOfferAuthority::SessionCounted() { return Singleton<PopcornRun>().counted; }

Optional<DateTime>& DovOzozOfferAuthority::PopupShown() { return Singleton<PopcornRun>().shown; }

void DovOzozOfferAuthority::Awake() {
  _popup_offer_ready = false;
  if (!controller) controller = Shared<DovozozOfferUSOAdapter>();
  auto& relay = Shared<store::StoreControllerProxy>();
  ServiceLocator::Log()->Debug("Add listener to storeController");
  relay.OnDovOzozOfferReady.Subscribe(this, &DovOzozOfferAuthority::OnDovOzozOfferReady);
  controller->OnItemBought.Subscribe(this, &DovOzozOfferAuthority::OfferPurchaseDone);
  // Heard, not polled for: a poll at every frame would keep every screen drawing.
  controller->OnGroupFound.Subscribe(this, &DovOzozOfferAuthority::OnGroupFound);
  // Called by hand once subscribed, for a group that was found before this authority existed.
  OnGroupFound();
}

void DovOzozOfferAuthority::OnGroupFound() {
  // Passes once for each authority: after the first group the flag stays set, and later groups end
  // here.
  if (_popup_offer_ready || controller->DovOzozOffers().Count() == 0) return;
  _popup_offer_ready = true;
  ServiceLocator::Log()->Debug("Invoke popcorn offer ready");
  // A group published before this home was built counts this run too.
  OnDovOzozOfferReady(controller->DovOzozOffers());
}

// The first offer's id stands for the whole group, so a group that starts with another offer has a
// count of its own. The text is empty when there is no group or its first offer has no config.
std::string DovOzozOfferAuthority::CurrentOffer() const {
  if (!controller || controller->DovOzozOffers().Count() == 0) return {};
  const auto& first = controller->DovOzozOffers()[0];
  return first.config ? first.config->_id : std::string();
}

// Gives -1 both when there is no offer and when the stored count was stopped, and 0 for an offer
// not counted yet. For the id "abc" the key is "skipped_offer_abc".
int DovOzozOfferAuthority::Count() const {
  const std::string offer = CurrentOffer();
  return offer.empty() ? -1 : SelectablePrefs::GetInt(Format(kSkippedOffer, offer), 0);
}

void DovOzozOfferAuthority::SetCount(int count) const {
  const std::string offer = CurrentOffer();
  if (!offer.empty()) SelectablePrefs::SetInt(Format(kSkippedOffer, offer), count);
}

void DovOzozOfferAuthority::OnDovOzozOfferReady(const List<store::GSStoreWrapper>&) {
  ServiceLocator::Log()->Debug("Dovozoz offer ready");
  const int count = Count();
  // A negative count is left alone, so a stopped offer never climbs back: -1 stays -1 instead of
  // becoming 0. Otherwise the first run stores 1, the next one 2, and so on.
  if (count < 0 || SessionCounted()) return;
  SetCount(count + 1);
  SessionCounted() = true;
}

// Reached when an item is bought and when the count has passed six. Storing -1 makes the count
// neither rise nor match a run in which Execute opens the popup.
void DovOzozOfferAuthority::OfferPurchaseDone() {
  ServiceLocator::Log()->Debug("Stop Offer {0}", CurrentOffer());
  SetCount(-1);
}

navigation::AuthorityDirective DovOzozOfferAuthority::Execute(
    const navigation::EnterHomePanelEntryPoint&, navigation::AuthorityRunner&) {
  using enum navigation::AuthorityDirective;
  const auto log = ServiceLocator::Log();
  if (!navigation::FirstTimeFlowCompleted() || OfferPopupsHeld()) return Continue;
  if (!_popup_offer_ready) {
    log->Verbose("Popup not ready");
    return Continue;
  }
  // PopupShown lasts for the run, so the popup opens by itself at most once in it.
  if (PopupShown()) {
    log->Verbose("Popup shown");
    return Continue;
  }
  const int n = Count();
  const auto navigator = ServiceLocator::Navigator();
  const bool visited = navigator->WasVisited("GameTablePanel", -1);
  const bool lost = LostOrUnfinishedLast();
  log->Debug("Popup session: {0} LostLast: {1} GameVisited: {2}", n, lost, visited);
  // With n = 1 the popup opens whatever the last match was. With n = 3 or 6 it also needs a lost
  // or unfinished match and a visit to the game table. With n = 2, 4, 5 or -1 it stays closed.
  if (n != 1) {
    if (!lost || !visited) return Continue;
    if (n != 3 && n != 6) {
      // The count is stopped at a return from such a match, not as soon as it reaches 7.
      if (n > 6) {
        log->Debug("NOT Showing popup, sessions Count {0}", n);
        OfferPurchaseDone();
      }
      return Continue;
    }
  }
  log->Debug("Showing popup, sessions Count {0}", n);
  navigator->Open(kDovOzozOfferProxy, kChained).Forget();
  PopupShown() = DateTime::UtcNow();
  return Break;
}

// Subscribing comes before the look at the kept group, so a group is picked up whether it was
// published earlier or comes later.
void DovOzozOfferButton::Awake() {
  Shared<store::StoreControllerProxy>().OnDovOzozOfferReady.Subscribe(
      this, &DovOzozOfferButton::OnDovOzozOfferReady);
  // The group may have been published before this button was built.
  const auto& group = Shared<DovozozOfferUSOAdapter>().DovOzozOffers();
  if (group.Count() > 0) OnDovOzozOfferReady(group);
}

void DovOzozOfferButton::OnDovOzozOfferReady(const List<store::GSStoreWrapper>& items) {
  ServiceLocator::Log()->Debug("Button: OnDovOzozOfferReady");
  // One button is enough: placing_ covers the time while the bundle loads, and dovOzozButtonObject
  // the time after it has been placed.
  if (items.Count() == 0 || dovOzozButtonObject || placing_) return;
  const std::string url = items[0].config->DovOzozPopUp();
  ServiceLocator::Log()->Debug("Dovozoz offers ready. N={0} loading popcorn bundle {1}",
                               items.Count(), url);
  placing_ = true;
  Place(items).Forget();
}

Task<> DovOzozOfferButton::Place(List<store::GSStoreWrapper> group) {
  const std::string url = group[0].config->DovOzozPopUp();
  // Settled turns a failed load into a value, so placing_ is cleared on that path too and a later
  // announcement can try again.
  const auto bundle = co_await Settled(LoadDovOzozBundle(url));
  placing_ = false;
  if (!bundle || !bundle.Value().button) {
    if (!bundle) ServiceLocator::Log()->LogException(bundle.Error());
    co_return;
  }
  ServiceLocator::Log()->Debug("Dovozoz bundle button ready: {0}", url);
  // When the group is the home's special offer, that button stands for it already.
  const auto current =
      Shared<TreskKorvexUnifiedSpecialOffersService>().GetSpecialOffers(CurrentOffers());
  // Compares the controller behind the current special offer with the shared adapter; if they are
  // the same, no second button is placed.
  if (current && current->first.Get() == &Shared<DovozozOfferUSOAdapter>()) co_return;
  dovOzozButtonObject = Instantiate(bundle.Value().button, placeHolder, "PopcornButton");
  placeHolder.SetActive(true);
  const auto view = dovOzozButtonObject.Get<UnifiedSpecialOfferButton>();
  if (!view) co_return;
  // Its countdown runs to the group's end.
  view->Fill(group);
  view->clicked.Subscribe(this, [] {
    const auto navigator = ServiceLocator::Navigator();
    // A tap during a running navigation is dropped, so the popup is not opened on top of it.
    if (!navigator->IsNavigating()) navigator->Open(kDovOzozOfferProxy).Forget();
  });
}

}  // namespace tresk::monetization
