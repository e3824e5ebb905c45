#include "ftue/interactive/interactive_tutorial.h"
#include "monetization/piggy/piggy_bank_popup.h"
#include "monetization/piggy/piggy_placers.h"
#include "monetization/piggy/piggy_views.h"
#include "navigation/back_button/back_button_listeners.h"
#include "platform/base/format.h"
#include "platform/engine/animation/animator_controller.h"
#include "platform/engine/input/pointer_events.h"
#include "store/catalogue/price_labels.h"
#include "store/entry/product_or_virtual_good_purchaser.h"
#include "ui/kit/kit.h"

namespace tresk::monetization {
namespace {

/// Takes the taps on the piggy that is being broken, where they land.
class PiggyTapArea : public Component, public IClickHandler {
 public:
  void OnPointerClick(PointerEvent& event) override {
    if (popup) popup->HitPiggy(event.position);
  }

  Handle<PiggyBankPopup> popup;
};

/// The popup's own way out, which the back key takes too while it shows.
Node WayOut(const kit::ButtonPiece& button) {
  button.Add<navigation::BackButtonMotraEventListener>().action.Subscribe(*button, [button] {
    if (button->IsInteractable()) button->onClick.Raise();
  });
  return button.node;
}

/// A price label that the price setter fills.
Handle<store::SingleItemPriceSetter> PriceOn(Node node, const Handle<Text>& label) {
  auto& setter = node.Add<store::SingleItemPriceSetter>();
  setter.priceText = label;
  return setter;
}

/// Three balloons, one after the other, over the piggy, its savings and its price.
void BuildPiggyTutorial(Node popup, PiggyBankPopup& panel) {
  const auto layer = kit::Layer(popup, "Tutorial");
  auto& tutorial = layer.node.Add<ftue::InteractiveTutorialController>();
  tutorial.tutorialSeenReward = "piggy_tutorial_seen";
  panel.tutorialController = tutorial;
  const struct {
    const char* words;
    float y;
  } steps[] = {
      {"Piggy_FTUE_TutorialStep1", 250}, {"Piggy_FTUE_TutorialStep2", 15}, {nullptr, -190}};
  AnimatorController states = AnimatorController().State("Idle", {anim::Lasting(0.1f)}).On("Idle");
  for (int i = 0; i < 3; ++i) {
    const std::string name = Format("Step{0}", i);
    const auto balloon = kit::Balloon(layer, name, 460).At(anchor::kCenter, {0, steps[i].y});
    const auto words = kit::Body(balloon, "Words", steps[i].words ? steps[i].words : "");
    if (!steps[i].words) panel.tutorialPiggyPriceLabel = words;
    auto& element = balloon.node.Add<ftue::InteractiveTutorialElement>();
    element.animatorTrigger = name;
    kit::Tappable(balloon.node, {element, &ftue::InteractiveTutorialElement::Dismiss});
    tutorial.tutorialElements.Add(element);
    balloon.node.SetActive(false);
    AnimatorController next =
        std::move(states)
            .State(name, {anim::Active(false).Set(true, 0).Of(balloon.node),
                          anim::Scale(0.6f).To(1, 0.25f, Ease::OutBack).Of(balloon.node)})
            .On(name);
    states = std::move(next);
  }
  tutorial.tutorialAnimator = layer.node.Add<Animator>(std::move(states));
}

}  // namespace

void BuildPiggyBankPopup(Node popup) {
  auto& panel = popup.Add<PiggyBankPopup>();
  panel.isPopup = true;
  auto& purchaser = popup.Add<store::ProductOrVirtualGoodPurchaser>();
  const auto card = kit::PopupCard(popup, {.title = "Piggy_Title", .closable = false});
  panel.animator = card.animator;

  const auto stage = kit::Area(card, "PiggyStage", {440, 360});
  panel.piggyContainer = stage.node;
  auto& tap = kit::Layer(stage, "PiggyButton").node.Add<PiggyTapArea>();
  tap.popup = panel;
  tap.GetNode().Add<Image>().color.a = 0;
  panel.piggyButton = tap.GetNode();
  panel.fullPiggyText =
      kit::Tag(stage, "FullText", "Piggy_Full", kit::Hue::Gold).At(anchor::kTopLeft, {8, -8}).node;
  panel.nextLeagueFlag = kit::Tag(stage, "NextLeague", "Piggy_OtherLeague", kit::Hue::Blue)
                             .At(anchor::kTopRight, {-8, -8})
                             .node;
  panel.spinner = kit::Spinner(stage, "Spinner").At(anchor::kCenter).node;

  panel.touchText = kit::Body(card, "TouchText", "Piggy_Touch").node;
  panel.savedText = kit::Heading(card, "SavedText", "Piggy_Saved").node;
  panel.collectedText = kit::Heading(card, "CollectedText", "Piggy_Collected").node;
  const auto amounts = kit::Row(card, "Amounts", {.gap = kit::kGap});
  const auto coins = kit::Amount(amounts, "SavedCoins", "coin");
  panel.savedCoins = coins;
  panel.savedCoinsObj = coins.node;
  const auto tokens = kit::Amount(amounts, "SavedTokens", "token");
  panel.savedTokens = tokens;
  panel.savedTokensObj = tokens.node;
  const auto capacities = kit::Row(card, "Capacities", {.gap = kit::kTight});
  panel.maxCurrenciesContainer = capacities.node;
  kit::Caption(capacities, "HoldsUpTo", "Piggy_Capacity");
  panel.maxCoins = kit::Amount(capacities, "MaxCoins", "coin");
  panel.maxTokens = kit::Amount(capacities, "MaxTokens", "token");

  const auto buttons = kit::Row(card, "Buttons", {.gap = kit::kGap});
  panel.infoButton =
      kit::IconButton(
          buttons, "Info",
          {.icon = "info", .size = 84, .onClick = {panel, &PiggyBankPopup::OpenInfoPopup}})
          .node;
  const auto buy = kit::Button(
      buttons, "Buy",
      {.label = kit::Literal(""), .hue = kit::Hue::Gold, .onClick = Action<>(panel, [&panel] {
                                                           panel.Purchase().Forget();
                                                         })});
  panel.purchaseButton = buy.node;
  panel.priceSetter = PriceOn(buy.node, buy.label);
  panel.freeButton =
      kit::Button(buttons, "Free",
                  {.label = "Piggy_Break", .onClick = {panel, &PiggyBankPopup::OpenForFree}})
          .node;
  panel.closeButton = WayOut(kit::SecondaryButton(
      buttons, "Close", {.label = "Piggy_Close", .onClick = {panel, &PiggyBankPopup::GoBack}}));
  panel.hiddenCloseButton = WayOut(kit::Button(
      buttons, "Collect", {.label = "Piggy_Collect", .onClick = {panel, &PiggyBankPopup::GoBack}}));
  purchaser.spinner = panel.spinner;
  BuildPiggyTutorial(popup, panel);
}

Node BuildPiggyHomeButton(Node parent) {
  const auto button = kit::Tappable(kit::Area(parent, "PiggyHome", {130, 136}).node);
  auto& placer = button->GetNode().Add<SmallPiggyHomeInstantiator>();
  placer.piggyId = "default";
  placer.placeholder = kit::Spinner(button->GetNode(), "Placeholder", 56).At(anchor::kCenter).node;
  button->onClick.Subscribe(placer, &SmallPiggyHomeInstantiator::OpenPopup);
  auto& hint = button->GetNode().Add<PiggyRecurrentHint>();
  hint.balloon = kit::Badge(button->GetNode(), "PiggyHint", kit::Literal("!")).node;
  hint.balloon.SetActive(false);
  button->onClick.Subscribe(hint, &PiggyRecurrentHint::Close);
  return button->GetNode();
}

Handle<SmallPiggyGameInstantiator> BuildGamePiggyButton(Node parent) {
  const Node node = kit::Area(parent, "PiggyButton", {110, 96}).node;
  auto& placer = node.Add<SmallPiggyGameInstantiator>();
  placer.button = kit::Tappable(node, {placer, &SmallPiggyGameInstantiator::NavigateToPopup});
  placer.button->SetInteractable(false);
  return placer;
}

PiggyStoreFiller& BuildPiggyStoreArea(Node list) {
  const auto area = kit::Card(list, "Piggy", {.gap = kit::kTight});
  auto& filler = area.node.Add<PiggyStoreFiller>();
  const auto row = kit::Row(area, "Row");
  const auto picture = kit::Area(row, "Picture", {130, 110});
  filler.instantiator = kit::Area(picture, "Instantiator", {80, 70}).At(anchor::kCenter).node;
  filler.spinner = kit::Spinner(picture, "Spinner", 56).At(anchor::kCenter).node;
  const auto column = kit::Column(row, "Column", {.gap = kit::kTight}).Grow();
  kit::Heading(column, "Title", "Piggy_Title");
  const auto bar = kit::ProgressBar(column, "Slider", {.hue = kit::Hue::Gold});
  filler.slider = bar;
  filler.fullText = kit::Tag(column, "FullText", "Piggy_Full", kit::Hue::Gold).node;
  filler.fullText.SetActive(false);
  filler.freeText = kit::Caption(column, "FreeText", "Piggy_Free").node;
  filler.freeText.SetActive(false);
  const auto buttons = kit::Row(area, "Buttons", {.gap = kit::kGap});
  filler.mainButton = kit::SecondaryButton(
      buttons, "PiggyMore",
      {.label = "Piggy_Look", .onClick = {filler, &PiggyStoreFiller::OpenPopup}});
  const auto buy = kit::Button(buttons, "PiggyBuy",
                               {.label = kit::Literal(""),
                                .hue = kit::Hue::Gold,
                                .onClick = {filler, &PiggyStoreFiller::OpenPopup}});
  filler.buyButton = buy;
  filler.priceSetter = PriceOn(buy.node, buy.label);
  return filler;
}

}  // namespace tresk::monetization
