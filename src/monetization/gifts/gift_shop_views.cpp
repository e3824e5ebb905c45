/*
 * Fills the gift shop's section and purchase popup and handles their taps. The controller raises a
 * context, GiftShopPanelFiller spreads its offers over reusable rows, and a row's tap opens the
 * popup with that offer. There, a tap on a friend goes to the controller, whose selection event
 * makes the popup load the profile, tick the row and show the recipient. Buying sends the message,
 * recipient and offer id back through the controller. Subscriptions last from OnEnable to
 * OnDisable, and loads that finish late are checked against the popup's current context.
 */
#include "monetization/gifts/gift_shop_views.h"

#include <algorithm>

#include "cloud/i_user_manager.h"
#include "foundation/services/loading_cover.h"
#include "foundation/services/service_locator.h"
#include "ftue/steps/ftue_controller.h"
#include "monetization/gifts/gift_shop_controller.h"
#include "navigation/navigator.h"
#include "platform/base/delay.h"
#include "platform/engine/controls/input_field.h"
#include "platform/engine/tween/tweens.h"
#include "social/friends/friend_list_controller.h"
#include "store/catalogue/price_labels.h"
#include "store/prizes/extended_prize_element.h"
#include "store/prizes/extended_prize_filler.h"
#include "ui/badge/user_info_panel.h"
#include "ui/kit/kit.h"
#include "ui/time/timer_controller.h"

namespace tresk::monetization {
namespace {

// Looked up afresh at each use and possibly null, so callers test it before using it.
Handle<GiftShopController> Controller() { return ServiceLocator::GiftShopController(); }

/// The available offers of a type, by ascending priority.
List<Ref<GiftShopSingleOfferData>> Available(const GiftShopStatus& status, GiftShopOfferType type) {
  List<Ref<GiftShopSingleOfferData>> offers;
  for (const auto& offer : status.GetOffers(type)) {
    if (offer->IsAvailable()) offers.Add(offer);
  }
  // The lowest number comes first. FillRows trims from the end, so this order also decides which
  // offers survive its limit.
  offers.Sort([](const auto& a, const auto& b) { return a->Priority() < b->Priority(); });
  return offers;
}

}  // namespace

// --- An offer in the store ---

void GiftShopOfferFiller::Fill(Ref<GiftShopSingleOfferData> data,
                               Ref<store::ExtendedPrizeElementFactory> factory) {
  // Has to run before currentData is replaced, or the offer would be compared with itself and the
  // prizes would never be filled.
  const bool same = GiftShopSingleOfferData::Compare(currentData.Get(), data.Get());
  currentData = std::move(data);
  if (timer) {
    if (const auto end = currentData->Expiration()) {
      timer->Initialize(*end);
      timer->StartTimer();
    }
  }
  // The prize tiles are filled again only when the offer or its kinds of prize changed. The
  // quantity and the price below are refreshed on each call, as they can change while the tiles
  // stay the same.
  if (!same) {
    const bool mine = !currentData->PrizesBuyer.IsEmpty();
    if (myPrizeArea) myPrizeArea.SetActive(mine);
    if (myPrizesFiller && mine) {
      myPrizesFiller->Fill(currentData->PrizesBuyer, {}, true, factory, true).Forget();
    }
    const bool theirs = !currentData->PrizesGift.IsEmpty();
    if (otherPrizeArea) otherPrizeArea.SetActive(theirs);
    if (otherPrizesFiller && theirs) {
      otherPrizesFiller->Fill(currentData->PrizesGift, {}, true, factory, true).Forget();
    }
  }
  if (quantityText) quantityText->SetText(Text::Literal(currentData->BoughtQuantity()));
  if (price) price->Refresh(currentData->OfferId()).Forget();
}

// Taps during a navigation are dropped, so a double tap does not open the popup twice. The club's
// conditions are checked here, before the popup, since it offers no recipient to choose for a club
// gift.
void GiftShopOfferFiller::OpenPopup() {
  if (!currentData || ServiceLocator::Navigator()->IsNavigating()) return;
  if (currentData->OfferType() == GiftShopOfferType::team) {
    const auto user = ServiceLocator::UserManager()->CurrentUser();
    if (!user || !user->HasTeam()) {
      kit::ShowToast("GiftShop_Errors_NoTeam", "Non sei in un team!");
      return;
    }
    // The count includes the player: with 1 member there is nobody else to receive the gift, and
    // from 2 on the popup opens.
    if (user->Team().membersCount < 2) {
      kit::ShowToast("GiftShop_Errors_NoTeammate", "Sei l'unico membro del team!");
      return;
    }
  }
  ServiceLocator::Navigator()
      ->Open(kGiftShopPopup, MakeRef<GiftShopPopupContext>(currentData))
      .Forget();
}

// --- The store's section ---

void GiftShopPanelFiller::OnEnable() {
  const auto controller = Controller();
  if (!controller) return;
  controller->OnContextUpdated.Subscribe(this, &GiftShopPanelFiller::Fill);
  controller->OnStoreReady.Subscribe(this, &GiftShopPanelFiller::Fill);
  // Whenever the store shows the section, the offers are read again.
  controller->ForceRefreshContext();
}

void GiftShopPanelFiller::OnDisable() {
  if (const auto controller = Controller()) {
    controller->OnContextUpdated.Unsubscribe(this);
    controller->OnStoreReady.Unsubscribe(this);
  }
}

// A context that is null or of another type means the offers are not there yet and puts the
// section back to loading.
void GiftShopPanelFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto shop = context.As<GiftShopContext>();
  if (!shop) {
    if (loading) loading.SetActive(true);
    if (scrollArea) scrollArea.SetActive(false);
    if (noOfferArea) noOfferArea.SetActive(false);
    return;
  }
  // The step is recorded only once real offers data has arrived, and only if it is not yet done,
  // so later refreshes do not set it again.
  if (const auto ftue = ServiceLocator::FTUEController();
      ftue && !ftue->CheckStep(ftue::FTUEController::GiftShopFtue)) {
    ftue->SetStep(std::string(ftue::FTUEController::GiftShopFtue), true).Forget();
  }
  if (loading) loading.SetActive(false);
  // One season pass is offered: the first by priority.
  const bool seasonPass = FillRows(shop->status, GiftShopOfferType::seasonpass, seasonPassArea,
                                   seasonPassOfferPrefab, activeSeasonPassOffers, 1);
  const bool friends = FillRows(shop->status, GiftShopOfferType::friend_, friendsArea,
                                friendOfferPrefab, activeFriendOffers);
  const bool teams = FillRows(shop->status, GiftShopOfferType::team, teamsArea, teamsOfferPrefab,
                              activeTeamsOffers);
  const bool any = seasonPass || friends || teams;
  if (scrollArea) scrollArea.SetActive(any);
  if (noOfferArea) noOfferArea.SetActive(!any);
}

// Reuses rows rather than building them anew. With 3 rows and 2 offers, rows 0 and 1 are refilled
// and row 2 is hidden; if 4 offers come next, row 2 wakes and one row is added. The result says
// whether there are offers of this type, which decides between the list and the "no offers"
// caption.
bool GiftShopPanelFiller::FillRows(const GiftShopStatus& status, GiftShopOfferType type, Node area,
                                   const Template& prefab, List<Handle<GiftShopOfferFiller>>& rows,
                                   int most) {
  auto offers = Available(status, type);
  while (offers.Count() > most) offers.RemoveAt(offers.Count() - 1);
  if (area) area.SetActive(!offers.IsEmpty());
  for (int i = 0; i < rows.Count(); ++i) {
    if (!rows[i]) continue;
    const bool active = i < offers.Count();
    rows[i]->GetNode().SetActive(active);
    if (!active) continue;
    rows[i]->Fill(offers[i], factory);
    rows[i]->GetNode().SetName(offers[i]->Name());
  }
  // Without an area or a prefab no row can be added, but the answer still depends on the offers
  // alone.
  if (!area || !prefab) return !offers.IsEmpty();
  // Starts after the existing rows, which the loop above has already filled.
  for (int i = rows.Count(); i < offers.Count(); ++i) {
    Node row = Instantiate(prefab, area);
    const auto filler = row.Get<GiftShopOfferFiller>();
    if (!filler) continue;
    rows.Add(filler);
    filler->Fill(offers[i], factory);
    row.SetName(offers[i]->Name());
  }
  return !offers.IsEmpty();
}

// --- A friend of the purchase popup ---

void GiftShopFriendEnhancedScrollElement::Fill(Ref<data::TreskUser> user, bool backgroundEnabled,
                                               bool selected, bool isPass) {
  // The state is kept in the cell so that RefreshCellView can draw it again later without being
  // given the data.
  currentUser = std::move(user);
  currentlySelected = selected;
  currentlyPass = isPass;
  if (background) background.SetActive(backgroundEnabled);
  RefreshCellView();
}

void GiftShopFriendEnhancedScrollElement::RefreshCellView() {
  if (!currentUser) return;
  if (userInfoPanel) userInfoPanel->Fill(currentUser);
  AnimateCheck(currentlySelected);
  // The chosen friend in the popup is built without these three, so this part is skipped there.
  if (toggleContainer && button && info) {
    // Matters only when a season pass is being given: a friend with a golden name then shows the
    // tag, and loses the toggle and the button, so cannot be picked. For other gifts the same
    // friend stays selectable.
    const bool holdsPass = currentlyPass && currentUser->HasGoldenName();
    toggleContainer.SetActive(!holdsPass);
    button.SetActive(!holdsPass);
    info.SetActive(holdsPass);
  }
}

void GiftShopFriendEnhancedScrollElement::AnimateCheck(bool value) {
  if (!toggleGraphic) return;
  // The running animation is stopped first. If it went on, it would pull the tick's scale against
  // the new one, and its completion would reset `seq`, which by then holds the new sequence.
  if (seq) seq->Pause();
  auto sequence = tween::NewSequence();
  sequence.Append(value ? tween::Scale(toggleGraphic, 1, 0.3f).SetEase(Ease::OutBack)
                        : tween::Scale(toggleGraphic, 0, 0.2f).SetEase(Ease::Linear));
  sequence.OnComplete(this, [this] { seq.Reset(); });
  sequence.OnKill(this, [this] { seq.Reset(); });
  seq = sequence;
}

// Does not tick the row itself. The id goes to the controller, and the tick appears when
// OnNewSelection refills the rows.
void GiftShopFriendEnhancedScrollElement::OnClick() {
  if (!currentUser) return;
  if (const auto controller = Controller()) controller->OnUserTargetSelected(currentUser->UserId);
}

// --- The friend list ---

void GiftShopFriendListScrollerDelegate::OnEnable() {
  DataUpdated(true);
  if (controller) {
    friendUpdates_ = controller->onFriendListUpdated.Subscribe(
        this, &GiftShopFriendListScrollerDelegate::DataUpdated);
  }
}

// Ends the subscription made in OnEnable; the next OnEnable rebuilds the list, which catches up on
// changes missed in between.
void GiftShopFriendListScrollerDelegate::OnDisable() { friendUpdates_.Cancel(); }

void GiftShopFriendListScrollerDelegate::Fill(Ref<navigation::IPanelContext> context, bool pass) {
  context_ = context;
  ctx = context.As<social::IFriendListContext>();
  // The selection and the pass flag are set before DataUpdated, which builds the rows from them; a
  // friend chosen for an earlier offer must not stay ticked.
  selectedUser = {};
  isPass = pass;
  DataUpdated(true);
}

// With `reload` false the friends are the same and the rows just redraw themselves. With true the
// empty states are decided again and all rows are rebuilt.
void GiftShopFriendListScrollerDelegate::DataUpdated(bool reload) {
  OnDataUpdated.Raise(reload);
  if (!reload) {
    for (const auto& row : rows_) {
      if (row) row->RefreshCellView();
    }
    return;
  }
  // An empty list that can still load more does not count as empty. Once it does, a search shows
  // "no results" and anything else "no friends", never both. Without a context neither shows.
  const bool empty = ctx && ctx->Friends().IsEmpty() && !ctx->CanLoadMore();
  const bool search = ctx && ctx->IsSearchResult();
  if (noFriends) noFriends.SetActive(empty && !search);
  if (noSearchResults) noSearchResults.SetActive(empty && search);
  if (list) list.SetActive(!empty);
  Rebuild();
}

void GiftShopFriendListScrollerDelegate::OnNewSelection(Ref<data::TreskUser> user) {
  selectedUser = std::move(user);
  OnDataUpdated.Raise(true);
  // Refills the rows in place instead of rebuilding them. Each row goes by its index in the
  // friends list, so the old tick goes out and the new one comes in during the same pass.
  for (int i = 0; i < rows_.Count(); ++i) {
    if (rows_[i]) Fill(*rows_[i], i);
  }
}

bool GiftShopFriendListScrollerDelegate::CanLoadMore() const { return ctx && ctx->CanLoadMore(); }

int GiftShopFriendListScrollerDelegate::NumberOfCells() const {
  return ctx ? ctx->Friends().Count() : 0;
}

void GiftShopFriendListScrollerDelegate::Fill(GiftShopFriendEnhancedScrollElement& cellView,
                                              int dataIndex) {
  const auto& user = ctx->Friends()[dataIndex];
  // Compared by id, because the selected user comes from a separate profile load and need not be
  // the same object as the one in the list.
  const bool selected = selectedUser && selectedUser->UserId == user->UserId;
  // Rows 0, 2, 4 and so on get the background, giving alternate stripes.
  cellView.Fill(user, dataIndex % 2 == 0, selected, isPass);
}

void GiftShopFriendListScrollerDelegate::Rebuild() {
  if (!list) return;
  list.DestroyChildren();
  // Cleared together with the nodes, so that no handle to a destroyed row is kept. This also comes
  // before the context check, so losing the context leaves an empty list.
  rows_.Clear();
  if (!ctx || !friendPrefab) return;
  const BuildScope scope;
  for (int index = 0; index < NumberOfCells(); ++index) {
    Node row = Instantiate(friendPrefab, list);
    row.SetName("Friend_" + ctx->Friends()[index]->DisplayName());
    const auto cell = row.Get<GiftShopFriendEnhancedScrollElement>();
    if (!cell) continue;
    rows_.Add(cell);
    Fill(*cell, index);
  }
}

// --- The purchase popup ---

void GiftShopPopupFiller::OnEnable() {
  if (const auto controller = Controller()) {
    controller->OnNewUserSelection.Subscribe(this, &GiftShopPopupFiller::OnNewSelection);
  }
}

void GiftShopPopupFiller::OnDisable() {
  if (const auto controller = Controller()) controller->OnNewUserSelection.Unsubscribe(this);
}

void GiftShopPopupFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto offer = context.As<GiftShopPopupContext>();
  // OfferType is also `none` when the context holds no offer, so past this line `offer->data` can
  // be used without a check.
  if (!offer || offer->OfferType() == GiftShopOfferType::none) return;
  // Forgets the friend picked for an earlier offer; otherwise BuyOffer could send this gift to
  // them.
  currentUser = {};
  currentContext = offer;
  const auto type = offer->OfferType();
  const bool team = type == GiftShopOfferType::team;
  if (friendsHeader) friendsHeader.SetActive(type == GiftShopOfferType::friend_);
  if (teamHeader) teamHeader.SetActive(team);
  if (seasonPassHeader) seasonPassHeader.SetActive(type == GiftShopOfferType::seasonpass);
  if (targetHighlightSection) targetHighlightSection.SetActive(!team);
  if (friendListSection) friendListSection.SetActive(!team);
  // Each fill decides the buy button afresh, so an empty list of one gift hides it for none other.
  if (purchaseButton) purchaseButton.SetActive(true);
  // Must follow both the assignment of currentContext, which LoadFriends compares against, and the
  // showing of the buy button, which it may hide again.
  if (!team) LoadFriends(offer).Forget();
  // Brings back the "choose a friend" placeholder.
  UpdateTargetFriend({});
  if (inputField) {
    inputField->characterLimit = Controller() ? Controller()->MaxMessageLength() : 0;
    inputField->SetText("");
  }
  if (price) price->Refresh(offer->data->OfferId()).Forget();
  // Without prizes of the buyer's, "You get" would stand over the price alone.
  if (prizesContainer) prizesContainer->GetNode().Parent().SetActive(offer->HasPrizesBuyer());
  if (prizesContainer && offer->HasPrizesBuyer()) {
    prizesContainer->ClearAll();
    prizesContainer->Fill(offer->data->PrizesBuyer, {}, true, {}, true).Forget();
  }
}

Promise<> GiftShopPopupFiller::LoadFriends(Ref<GiftShopPopupContext> context) {
  if (spinner) spinner.SetActive(true);
  if (!friendController) co_return;
  const auto friends = co_await friendController->GetContext();
  // The popup may have been filled with another offer during the wait. This result is then
  // dropped, and the spinner is left to the newer load.
  if (currentContext != context) co_return;
  if (spinner) spinner.SetActive(false);
  if (friendListDelegate) {
    friendListDelegate->Fill(friends, context->OfferType() == GiftShopOfferType::seasonpass);
  }
  const auto list = friends.As<social::IFriendListContext>();
  // With no friends there is nobody to give to, so the button goes. A context of another type
  // leaves it as it is.
  if (purchaseButton && list && list->Friends().IsEmpty()) purchaseButton.SetActive(false);
}

void GiftShopPopupFiller::OnNewSelection(const std::string& newUser) { Select(newUser).Forget(); }

// Takes the id by value, since the reference that the event passes may be gone once the profile
// has loaded. If no profile comes back, the earlier choice stands.
Promise<> GiftShopPopupFiller::Select(std::string userId) {
  const auto user = co_await ServiceLocator::UserManager()->LoadUserProfile(userId);
  if (!user) co_return;
  currentUser = user;
  if (friendListDelegate) friendListDelegate->OnNewSelection(user);
  UpdateTargetFriend(user);
}

// Without a target the placeholder returns at once. With one, the area swells to 1.1 in 0.15 s and
// shrinks back in 0.1 s, and the friend is swapped in at 0.1 s, while it is still growing.
void GiftShopPopupFiller::UpdateTargetFriend(Ref<data::TreskUser> target) {
  if (!target) {
    if (noTargetFriend) noTargetFriend.SetActive(true);
    if (targetFriend) targetFriend.SetActive(false);
    return;
  }
  if (seq) seq->Pause();
  auto sequence = tween::NewSequence();
  if (targetArea) {
    sequence.Append(tween::Scale(targetArea, 1.1f, 0.15f).SetEase(Ease::OutSine));
    sequence.Append(tween::Scale(targetArea, 1, 0.1f).SetEase(Ease::InSine));
  }
  sequence.InsertCallback(0.1f, this, [this, target] {
    // No stripe, tick or pass mark: the chosen friend is shown plainly.
    if (targetFriendData) targetFriendData->Fill(target, false, false, false);
    // True for the first choice only; later ones just replace the data in the visible row.
    if (noTargetFriend && noTargetFriend.ActiveSelf()) {
      noTargetFriend.SetActive(false);
      if (targetFriend) targetFriend.SetActive(true);
    }
  });
  sequence.OnComplete(this, [this] { seq.Reset(); });
  sequence.OnKill(this, [this] { seq.Reset(); });
  seq = sequence;
}

// A club gift is sent with an empty recipient. The other types need a chosen friend, and without
// one a toast says so and nothing is bought.
void GiftShopPopupFiller::BuyOffer() {
  if (!currentContext || currentContext->OfferType() == GiftShopOfferType::none) return;
  std::string recipient;
  if (currentContext->OfferType() != GiftShopOfferType::team) {
    if (!currentUser) {
      kit::ShowToast("GiftShop_Popup_NoSelection", "Devi selezionare un amico!");
      return;
    }
    recipient = currentUser->UserId;
  }
  Buy(inputField ? inputField->GetText() : std::string(), recipient).Forget();
}

Promise<> GiftShopPopupFiller::Buy(std::string message, std::string recipient) {
  const auto controller = Controller();
  if (!controller) co_return;
  // The wait shows on Send, clear of the popup's friends and prizes.
  const auto cover = LoadingCover::On(purchaseButton);
  // Settled turns a rejection into a value, so the coroutine goes on and can tell two cases apart:
  // `!bought` is a failed call, and a false value is a purchase that did not go through.
  const auto bought = co_await Settled(controller->BuyGift(std::move(message), std::move(recipient),
                                                           currentContext->data->OfferId()));
  // A refusal leaves the popup open; the controller has told why.
  if (!bought || !bought.Value()) co_return;
  // Played while the popup is still open, because the prize elements it animates belong to it.
  if (currentContext->HasPrizesBuyer() && prizesContainer) {
    for (const auto& element : prizesContainer->PrizeElements()) {
      if (element) element->CustomCurrencyGainedAnimation();
    }
  }
  // Another screen may be on its way in, or over the popup, as the purchase ends: the popup goes
  // once it is on top again and nothing moves.
  const auto navigator = ServiceLocator::Navigator();
  // A popup that has been closed in the meantime also ends the wait; without that second condition
  // the poll would go on for a panel that can no longer come on top.
  co_await PollUntil(this, [navigator] {
    return !navigator->IsNavigating() &&
           (navigator->CurrentPanel == kGiftShopPopup || !navigator->IsOpen(kGiftShopPopup));
  });
  co_await navigator->BackFrom(kGiftShopPopup);
}

}  // namespace tresk::monetization
