/*
 * Runs a prize chest through its states and builds its nodes. The caller fills the currencies,
 * calls SetPrizes to put them on the panels, then Ready and Open. Opening plays the animator's
 * states, shows the pictures of the currencies and at last reveals the row of prizes. The
 * animator's bools and the active flags of the nodes carry the state, and most steps are skipped
 * when their node or handle is not set.
 */
#include "events/prizes/prize_box.h"

#include "app/audio/app_sounds.h"
#include "foundation/services/service_locator.h"
#include "platform/base/delay.h"
#include "platform/engine/animation/animator.h"
#include "store/currency/currency_panel.h"
#include "store/currency_gain/gain_widgets.h"
#include "ui/animation/animator_extensions.h"
#include "ui/kit/kit.h"

namespace tresk::events {

void BoxController::Awake() {
  if (const auto effects = ServiceLocator::FxController()) {
    if (const auto sounds = ServiceLocator::AppSounds()) {
      effects->SetAudioItem(GetNode(), sounds->chestOpening, openBox, 1);
      effects->SetAudioItem(GetNode(), sounds->chestUnlock, openBox2, 0.5f);
    }
  }
  // An animator that is already set is kept. The built box has its animator on the art child,
  // where this lookup on the box's own node would not reach.
  if (!animator) animator = GetNode().Get<Animator>();
}

void BoxController::Ready() {
  if (animator) animator->SetBool("Ready", true);
}

Promise<> BoxController::Open() { return Opening(); }

// The order matters: "Ready" goes off to start the opening, its animation is awaited, and "Opened"
// is set after that. The prizes are merely revealed here, so SetPrizes has to run first. Without
// an animator the pause still takes place and the prizes still show.
Task<> BoxController::Opening() {
  if (animator) animator->SetBool("Ready", false);
  SetCurrenciesType(true);
  if (animator) co_await ui::AnimatorExtensions::WaitAnimation(animator, *this);
  if (animator) animator->SetBool("Opened", true);
  co_await Delay(kSecondsToThePrizes);
  if (boxPrizeContainer) boxPrizeContainer.SetActive(true);
}

// Does nothing unless all three pictures are set. Hiding them first clears what an earlier call
// showed: with coins and XP in the list, the tokens' picture stays hidden. A type listed twice
// lights its picture once, and other types light none.
void BoxController::SetCurrenciesType(bool show) {
  if (!boxCoins || !boxTokens || !boxXP) return;
  HideCurrencies();
  if (!show) return;
  for (const auto& currency : currencies) {
    switch (currency.type) {
      case data::CurrencyType::Coins:
        boxCoins.SetActive(true);
        break;
      case data::CurrencyType::Tokens:
        boxTokens.SetActive(true);
        break;
      case data::CurrencyType::XP:
        boxXP.SetActive(true);
        break;
      default:
        break;
    }
  }
}

// Tests each picture by itself, so a box with just some of them can still hide those.
void BoxController::HideCurrencies() {
  for (const Node& picture : {boxCoins, boxTokens, boxXP}) {
    if (picture) picture.SetActive(false);
  }
}

// Both panels are hidden first, so an empty list leaves no old prize showing. The first two
// currencies are used and further ones are ignored. Each source gets the same type as its panel,
// so the two must be changed together.
void BoxController::SetPrizes() {
  if (!boxPrize1 || !boxPrize2 || !boxSource1 || !boxSource2) return;
  boxPrize1->GetNode().SetActive(false);
  boxPrize2->GetNode().SetActive(false);
  if (currencies.IsEmpty()) return;
  boxPrize1->SetCurrency(currencies[0]);
  boxSource1->currency = currencies[0].type;
  boxPrize1->GetNode().SetActive(true);
  boxPrize2->GetNode().SetActive(true);
  if (currencies.Count() < 2) return;
  boxPrize2->SetCurrency(currencies[1]);
  boxSource2->currency = currencies[1].type;
}

void BoxController::playOpenBox() {
  if (const auto effects = ServiceLocator::FxController()) effects->PlaySound(openBox);
}

void BoxController::playOpenBox2() {
  if (const auto effects = ServiceLocator::FxController()) effects->PlaySound(openBox2);
}

namespace {

store::CurrencyPanel& PrizePanel(Node parent, const std::string& name) {
  return *store::AmountPanel(parent, name);
}

}  // namespace

// Builds the chest and, beside it, the row of prize panels, and hands both to the controller.
void BuildPrizeBox(Node node) {
  auto& box = node.Add<BoxController>();
  const auto art = kit::Area(node, "Box", {240, 240});
  kit::Icon(art, "Closed", {"ui/things/chest", 240});
  box.boxCoins = kit::Icon(art, "Coins", {"coin", 72}).At(anchor::kTop, {-50, -10}).node;
  box.boxTokens = kit::Icon(art, "Tokens", {"token", 72}).At(anchor::kTop, {0, -10}).node;
  box.boxXP = kit::Icon(art, "XP", {"xp", 72}).At(anchor::kTop, {50, -10}).node;
  // The pictures start hidden, and SetCurrenciesType shows those that match the box's currencies.
  box.HideCurrencies();
  // Ready, it breathes; opened, it lifts its pictures and settles.
  box.animator = art.node.Add<Animator>(
      AnimatorController()
          .Bool("Ready", false)
          .Bool("Opened", false)
          .State("Closed")
          .State("Ready", {anim::Scale(1).To(1.06f, 0.6f, Ease::InOutSine).To(1, 0.6f)})
          .Loop()
          .When("Ready")
          .State("Opening", {anim::Scale(1).To(1.2f, 0.15f).To(1, 0.3f, Ease::OutBack)})
          .When("Ready", false)
          .State("Opened")
          .When("Opened"));
  // The row hangs on the box's node and not on the art, so the animator's scaling of the chest
  // doesn't move the prizes.
  box.boxPrizeContainer = kit::Row(node, "Prizes", {.gap = kit::kTight}).node;
  box.boxPrize1 = PrizePanel(box.boxPrizeContainer, "Prize1");
  box.boxSource1 = box.boxPrize1->GetNode().Add<ui::CurrencySource>();
  box.boxPrize2 = PrizePanel(box.boxPrizeContainer, "Prize2");
  box.boxSource2 = box.boxPrize2->GetNode().Add<ui::CurrencySource>();
  // Stays off until Opening switches it on.
  box.boxPrizeContainer.SetActive(false);
}

}  // namespace tresk::events
