#include "monetization/offers/offers_scene.h"

#include <algorithm>
#include <cmath>

#include "monetization/offers/dovozoz_offer.h"
#include "monetization/offers/dovozoz_offer_panel.h"
#include "monetization/offers/offer_lists.h"
#include "monetization/offers/offer_popup.h"
#include "monetization/offers/special_offer_popup.h"
#include "monetization/offers/unified_special_offers_filler.h"
#include "navigation/panels/panel_proxy.h"
#include "navigation/screens.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/layout/layout.h"
#include "platform/engine/layout/layout_element.h"
#include "store/entry/product_or_virtual_good_purchaser.h"
#include "store/views/store_entry_templates.h"
#include "ui/kit/kit.h"
#include "ui/time/timer_controller.h"

namespace tresk::monetization {
namespace {

/// Keeps the countdown under an offer's button within the place that the button stands in, its
/// parent, where home's rows give it less than its own width: it grows smaller about its middle, so
/// that the gap to the next button's chip stays that between their places.
class CountdownWithinItsPlace : public Component {
 public:
  explicit CountdownWithinItsPlace(Node button) : button_(std::move(button)) {}

  void LateUpdate() override {
    const Node& chip = GetNode();
    const Node place = button_.Parent() ? button_.Parent() : button_;
    const float world = chip.Parent().WorldScale().x;
    const float own = chip.Size().x * world;
    const float room = std::min(place.WorldRect().width, button_.Size().x * world);
    if (own <= 0 || room <= 0) return;
    const float fit = std::min(1.f, room / own);
    if (std::abs(chip.LocalScale().x - fit) > 0.002f) chip.SetLocalScale(fit);
  }

 private:
  Node button_;
};

/// Keeps an offer's button, its picture over its countdown, whole within the place that home gives
/// it: at the top of that place, and smaller where the place is shorter than the two, or narrower
/// than the picture. Home sizes the place, not what stands in it.
class ButtonWithinItsPlace : public Component {
 public:
  explicit ButtonWithinItsPlace(Node picture) : picture_(std::move(picture)) {}

  void LateUpdate() override {
    const Node& button = GetNode();
    const Node place = button.Parent();
    if (!place) return;
    const float height = Layout::PreferredSize(button, 1);
    const Vector2 room = place.Size();
    const float width = picture_ ? picture_.Size().x : 0.f;
    if (height <= 0 || room.x <= 0 || room.y <= 0) return;
    if (button.AnchorMin() != anchor::kTop || button.AnchorMax() != anchor::kTop) {
      button.SetAnchors(anchor::kTop, anchor::kTop);
      button.SetPivot(anchor::kTop);
      button.SetAnchoredPosition({0, 0});
    }
    if (std::abs(button.Size().y - height) > 0.5f) button.SetSizeDelta({button.Size().x, height});
    float fit = std::min(1.f, room.y / height);
    if (width > 0) fit = std::min(fit, room.x / width);
    if (std::abs(button.LocalScale().x - fit) > 0.002f) button.SetLocalScale(fit);
  }

 private:
  Node picture_;
};

/// A round button of the bundle's picture over the time its offer has left.
void BuildOfferButton(Node node, const std::string& art) {
  // Wide enough for the countdown under the button.
  kit::AsColumn(node, {.gap = 2}).Width(170);
  auto& view = node.Add<UnifiedSpecialOfferButton>();
  const auto open = kit::IconButton(node, "Open",
                                    {.icon = art,
                                     .hue = kit::Hue::Gold,
                                     .size = 96,
                                     .onClick = {view, &UnifiedSpecialOfferButton::Click}});
  const auto countdown = kit::Countdown(node, "Countdown");
  countdown.node.Add<CountdownWithinItsPlace>(node);
  node.Add<ButtonWithinItsPlace>(open.node);
  view.timer = countdown;
}

void BuildBundleButton(Node node, const OfferLook& look) {
  BuildOfferButton(node, look.Art("art"));
}

/// The popcorn group's popup: the bundle's banner, its offers, and until when they last.
void BuildPopcornPopup(Node popup, const OfferLook& look) {
  auto& filler = navigation::AddFiller<DovOzozOfferFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = look.Text("title")});
  kit::Picture(card, "Banner", look.Art("art")).Size(600, 200);
  filler.offerContainer = kit::Row(card, "Offers", {.gap = kit::kGap}).node;
  filler.timerText = kit::Caption(card, "Validity");
  popup.Add<store::ProductOrVirtualGoodPurchaser>();
}

/// The same as an older animated screen, with a countdown to the group's end.
void BuildOlderPopcornPopup(Node popup, const OfferLook& look) {
  auto& panel = popup.Add<DovOzozOfferPopup>();
  panel.isPopup = true;
  panel.storeFactory = popup.Add<store::StoreItemFactory>();
  panel.purchaser = popup.Add<store::ProductOrVirtualGoodPurchaser>();
  const Action<> close{panel, [&panel] { panel.BackFromHere(); }};
  const auto card = kit::PopupCard(popup, {.title = look.Text("title"), .onClose = close});
  kit::Picture(card, "Banner", look.Art("art")).Size(600, 200);
  panel.offerContainer = kit::Row(card, "Offers", {.gap = kit::kGap}).node;
  panel.timer = kit::Countdown(card, "Validity");
}

}  // namespace

void BuildOfferEntries(Node popup, Node card, OfferEntries& entries, const Action<>& buy,
                       const Action<>& otherOffers) {
  entries.itemFactory = popup.Add<OfferPopupItemFactory>();
  entries.purchaser = popup.Add<store::ProductOrVirtualGoodPurchaser>();
  kit::Body(card, "Message", "StoreOffers_Message");
  const auto items = kit::Row(card, "Items", {.gap = kit::kGap});
  entries.itemsContainer = items.node;
  entries.alignObject = kit::Space(items, 0).node;
  entries.itemPreferredWidth = 210;
  const auto button = kit::Button(card, "Buy", {.hue = kit::Hue::Gold, .onClick = buy});
  kit::WaitsOn(button);
  entries.buyButton = button.Hidden().node;
  entries.buyButtonCostLabel = button.label;
  entries.otherOffersButton =
      kit::LinkButton(card, "OtherOffers", {.label = "StoreOffers_Other", .onClick = otherOffers})
          .Hidden()
          .node;
}

void BuildStoreOffersPopup(Node popup) {
  auto& filler = navigation::AddFiller<OfferPopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "StoreOffers_Title"});
  BuildOfferEntries(popup, card, filler, {filler, &OfferPopupFiller::OnPurchaseClick},
                    {filler, &OfferPopupFiller::OtherOffersClick});
}

void BuildThemedOfferPopup(Node popup) {
  auto& filler = navigation::AddFiller<SpecialOfferPopupFiller>(popup);
  auto& look = navigation::AddFiller<ThemedOfferLook>(popup);
  filler.factory = popup.Add<OfferPopupItemFactory>();
  filler.purchaser = popup.Add<store::ProductOrVirtualGoodPurchaser>();
  filler.displayMaxOffers = 2;
  const auto card = kit::PopupCard(popup, {.title = "ThemedOffer_Title"});
  look.title = card.title;
  const auto banner = kit::Area(card, "Banner", {600, 220});
  look.backdrop = kit::Picture(banner, "Backdrop", "ui/shapes/empty").Fill();
  look.header = kit::Icon(banner, "Header", {.size = 200});
  filler.parent = kit::Row(card, "Offers", {.gap = kit::kGap}).node;
  kit::Caption(card, "Hint", "ThemedOffer_Hint");
}

void BuildDovOzozOfferProxy(Node node) {
  auto& proxy = node.Add<navigation::PanelProxy>();
  auto& manager = node.Add<DovOzozOfferManager>();
  manager.storeFactory = node.Add<store::StoreItemFactory>();
  manager.contentPlaceHolder = node;
  proxy.panelCreator = manager;
  auto& destroyer = node.Add<OffersPanelDestroyer>();
  destroyer.proxy = proxy;
}

void BuildSpecialOfferHomeButton(Node place) {
  // The filler stands outside the button's place, which hides while there is no offer.
  const Node keeper = place.AddChild("SpecialOfferFiller");
  keeper.Add<LayoutElement>().SetIgnoreLayout(true);
  auto& filler = keeper.Add<UnifiedSpecialOffersFiller>();
  filler.expirationTimer = keeper.Add<ui::TimerController>();
  filler.expirationTimer->OnEndTimer.Subscribe(filler, &UnifiedSpecialOffersFiller::OfferExpired);
  const auto offer = kit::Area(place, "SpecialOffer", {170, 170});
  offer.node.SetLocalScale(0);
  offer.node.SetActive(false);
  filler.buttonContainer = offer.node;
  // The built-in button, for an offer that brings none, and the legacy home's.
  const Node local = offer.node.AddChild("LocalOffer").Stretch();
  BuildOfferButton(local, "gift");
  auto& legacy = *local.Get<UnifiedSpecialOfferButton>();
  legacy.clicked.Subscribe(filler, &UnifiedSpecialOffersFiller::OnClickOffer);
  filler.localButton = local;
  filler.legacyButtonFiller = legacy;
  local.SetActive(false);
}

void BuildPopcornOfferHomeButton(Node place) {
  const auto popcorn = kit::Area(place, "PopcornOffer", {170, 170});
  auto& button = popcorn.node.Add<DovOzozOfferButton>();
  button.placeHolder = popcorn.node;
}

void BuildGenericOfferHomeButton(Node node) { BuildOfferButton(node, "gift"); }

void AddOfferTemplates(AppBuilder& app) {
  app.Add(OfferTemplateDefinition{"OfferButton", BuildBundleButton});
  app.Add(OfferTemplateDefinition{"PopcornPopup", BuildPopcornPopup});
  app.Add(OfferTemplateDefinition{"PopcornAnimatedPopup", BuildOlderPopcornPopup});
}

}  // namespace tresk::monetization
