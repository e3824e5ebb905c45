/*
 * Puts piggies on screen at home, at the match table and in the store, and shows the recurring
 * hint's balloon. The two instantiators share a base that waits for PiggyManager's data, fetches
 * the piggy and keeps one element, which the derived class builds in InstantiatePiggyElement. Home
 * refreshes its element on enabling, on login or logout and when a piggy is opened, while the
 * table updates its own through SetPiggy. The store's Fill waits for the manager itself, and the
 * hint checks frame by frame until the piggy is cached.
 */
#include "monetization/piggy/piggy_placers.h"

#include "cloud/i_user_manager.h"
#include "foundation/async/promise_timer.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "monetization/piggy/piggy_bank_popup.h"
#include "monetization/piggy/piggy_config.h"
#include "monetization/piggy/piggy_hints.h"
#include "monetization/piggy/piggy_manager.h"
#include "monetization/piggy/piggy_views.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "navigation/suppliers.h"
#include "platform/engine/scene/template.h"
#include "platform/engine/tween/tweens.h"
#include "store/catalogue/price_labels.h"

namespace tresk::monetization {
namespace {

void SetVisible(const Node& node, bool shown) {
  if (node) node.SetActive(shown);
}

void OpenPiggyPopup(Ref<PiggyBankPopup::NavParams> params) {
  navigation::OpenOnceIn(kPiggyBankPopup,
                         MakeRef<navigation::NavigationParametersWrapper>(std::move(params)))
      .Forget();
}

}  // namespace

void PiggyElementInstantiator::OnEnable() {
  // When the data is already loaded, the handler runs inside this very call, so a place enabled
  // late still gets its piggy.
  Shared<PiggyManager>().AddPiggyDataLoaded(this, &PiggyElementInstantiator::OnPiggiesDataLoaded);
}

void PiggyElementInstantiator::OnDisable() { Shared<PiggyManager>().RemovePiggyDataLoaded(*this); }

void PiggyElementInstantiator::OnPiggiesDataLoaded() {
  if (element || piggyId.empty()) return;
  InstantiatePiggy(piggyId).Forget();
}

Promise<> PiggyElementInstantiator::InstantiatePiggy(std::string id) {
  const auto pig = co_await Shared<PiggyManager>().GetPiggy(id);
  if (!pig) throw InvalidOperationError("The server has no piggy " + id);
  InstantiatePiggy(*pig);
}

void PiggyElementInstantiator::InstantiatePiggy(const cloud::PiggyBank& pig) {
  // The same piggy with a live element is left alone, amounts included; a caller that brings new
  // amounts has to set them on the view itself.
  if (pig._id == currentPiggyId && element) return;
  if (element) element.Destroy();
  // Emptied before the steps that can throw, so after a failure the next call does not take the
  // destroyed element for a live one and builds again.
  element = {};
  currentPiggyId = pig._id;
  const auto config = Shared<PiggyManager>().GetPiggyConfigById(pig._id);
  if (!config) throw InvalidOperationError("No configuration of the piggy " + pig._id);
  element = InstantiatePiggyElement(pig, *config);
}

void SmallPiggyHomeInstantiator::OnEnable() {
  PiggyElementInstantiator::OnEnable();
  // The base does not rebuild an existing element, so after a time switched off its amounts need
  // this reading.
  if (element && !currentPiggyId.empty()) ReadAgain().Forget();
}

void SmallPiggyHomeInstantiator::Start() {
  SetVisible(placeholder, !element);
  if (const auto users = ServiceLocator::UserManager()) {
    users->LoginLogout.Subscribe(this, &SmallPiggyHomeInstantiator::OnLoginLogout);
  }
  Shared<PiggyEventsController>().piggyOpened.Subscribe(this, &SmallPiggyHomeInstantiator::Reload);
}

void SmallPiggyHomeInstantiator::OnDestroy() {
  if (const auto users = ServiceLocator::UserManager()) users->LoginLogout.Unsubscribe(*this);
  Shared<PiggyEventsController>().piggyOpened.Unsubscribe(*this);
}

Node SmallPiggyHomeInstantiator::InstantiatePiggyElement(const cloud::PiggyBank& pig,
                                                         const PiggyConfigData& config) {
  const auto* asset = Shared<PiggyManager>().GetPiggyAssetById(pig._id);
  if (!asset) throw InvalidOperationError("No pictures of the piggy " + pig._id);
  const auto view = Instantiate<SmallPiggyHome>(asset->smallPiggyHome, GetNode(), "Piggy");
  RunGuarded([&] { view->Set(config, pig); });
  SetVisible(placeholder, false);
  return view->GetNode();
}

void SmallPiggyHomeInstantiator::OnLoginLogout() {
  if (currentPiggyId.empty()) return;
  ReadAgain().Forget();
}

Promise<> SmallPiggyHomeInstantiator::ReadAgain() {
  const auto pig = co_await Shared<PiggyManager>().GetPiggy(currentPiggyId);
  if (pig) Reload(*pig);
}

void SmallPiggyHomeInstantiator::Reload(const cloud::PiggyBank& newPig) {
  RunGuarded([&] {
    InstantiatePiggy(newPig);
    ServiceLocator::Log()->Debug("Reload piggy after opening");
    const auto config = Shared<PiggyManager>().GetPiggyConfigById(newPig._id);
    const auto view = element ? element.Get<SmallPiggyHome>() : Handle<SmallPiggyHome>();
    // InstantiatePiggy keeps the element when the id is the same, so this Set is what shows the
    // new amounts of a piggy that was reread.
    if (view && config) view->Set(*config, newPig);
  });
}

void SmallPiggyHomeInstantiator::OpenPopup() {
  auto params = MakeRef<PiggyBankPopup::NavParams>();
  // Until a first piggy is built currentPiggyId is empty, and the configured id serves.
  params->piggyId = currentPiggyId.empty() ? piggyId : currentPiggyId;
  OpenPiggyPopup(params);
}

void PiggyRecurrentHint::OnEnable() { StartRoutine(ShowWhenDue()); }

// The cached piggy is waited for because Evaluate judges by it; without it, the condition would
// fall back to the notifications.
Routine PiggyRecurrentHint::ShowWhenDue() {
  // Once the piggy is read, and never over the first run.
  while (!Shared<PiggyManager>().IsReady() || !ServiceLocator::UserManager() ||
         !ServiceLocator::UserManager()->GetCachedPiggyBank("default")) {
    co_await NextFrame();
  }
  if (!navigation::FirstTimeFlowCompleted()) co_return;
  auto& condition = Shared<PiggyRecurrentHintCondition>();
  // The balloon is tested before Evaluate, which marks today as seen when it answers true: without
  // a balloon to show, the day's one hint is not used up.
  if (!balloon || !condition.Evaluate()) co_return;
  condition.SetPiggySeen();
  balloon.SetActive(true);
}

void PiggyRecurrentHint::Close() {
  if (balloon) balloon.SetActive(false);
}

void SmallPiggyGameInstantiator::Awake() {
  // Off until an element is built; an earlier tap would open the popup with an empty piggy id.
  if (button) button->SetInteractable(false);
}

Node SmallPiggyGameInstantiator::InstantiatePiggyElement(const cloud::PiggyBank& pig,
                                                         const PiggyConfigData& config) {
  const auto* asset = Shared<PiggyManager>().GetPiggyAssetById(pig._id);
  if (!asset) throw InvalidOperationError("No pictures of the piggy " + pig._id);
  const auto view = Instantiate<GamePiggyButtonElement>(asset->smallPiggyGame, GetNode(), "Piggy");
  view->GetNode().SetSiblingIndex(0);
  view->SetupPiggy(pig, config);
  if (button) button->SetInteractable(true);
  return view->GetNode();
}

Promise<> SmallPiggyGameInstantiator::Animate() {
  const auto view =
      element ? element.Get<GamePiggyButtonElement>() : Handle<GamePiggyButtonElement>();
  // Without a view the promise is fulfilled at once, so a caller awaiting the animation just goes
  // on.
  return view ? view->Animate() : Promise<>::Fulfilled();
}

Promise<> SmallPiggyGameInstantiator::SetPiggy() {
  if (currentPiggyId.empty() || !element) co_return;
  const auto pig = co_await Shared<PiggyManager>().GetPiggy(currentPiggyId);
  const auto config = Shared<PiggyManager>().GetPiggyConfigById(currentPiggyId);
  // The view is looked up only after the wait, as the element may have been destroyed or replaced
  // in the meantime.
  const auto view =
      element ? element.Get<GamePiggyButtonElement>() : Handle<GamePiggyButtonElement>();
  if (pig && config && view) view->SetupPiggy(*pig, *config);
}

void SmallPiggyGameInstantiator::NavigateToPopup() {
  auto params = MakeRef<PiggyBankPopup::NavParams>();
  params->piggyId = currentPiggyId;
  params->disabled = true;
  OpenPiggyPopup(params);
}

Promise<> PiggyStoreFiller::Fill() {
  SetVisible(spinner, true);
  if (mainButton) mainButton->SetInteractable(false);
  if (buyButton) buyButton->SetInteractable(false);
  auto& manager = Shared<PiggyManager>();
  // Configuration and pictures are asked for only after this wait; before it, both lookups could
  // come back empty.
  co_await ServiceLocator::PromiseTimer()->WaitUntil(this,
                                                     [&manager] { return manager.IsReady(); });
  const auto config = manager.GetPiggyConfigById(piggyId);
  const auto pig = co_await ServiceLocator::UserManager()->GetPiggyBank(piggyId);
  if (!config || !pig) throw InvalidOperationError("No piggy " + piggyId + " for the store");
  // The picture is made on the first Fill and reused by later ones, which only set new amounts. If
  // no pictures were found, the next Fill tries again.
  if (!piggy_) {
    if (const auto* asset = manager.GetPiggyAssetById(piggyId)) {
      piggy_ = Instantiate(asset->smallPiggyHome, instantiator, "Piggy");
      // The bar tells how full it is, and the picture grows to half again its size.
      piggy_.SetLocalScale(0.65f);
      if (const auto view = piggy_.Get<SmallPiggyHome>()) {
        if (view->savedRow) view->savedRow.SetActive(false);
        view->savedCoins = {};
      }
    }
  }
  if (const auto view = piggy_ ? piggy_.Get<SmallPiggyHome>() : Handle<SmallPiggyHome>()) {
    view->Set(*config, *pig);
  }
  if (slider) {
    // The bar measures tokens alone: with a capacity of 2000 and 500 tokens it ranges from 0 to
    // 2000 and comes to rest at a quarter. It is put at 0 first, so the animation fills it from
    // empty.
    slider->SetRange(0, static_cast<float>(config->GetTokens(*pig).capacity));
    slider->SetValueWithoutNotify(0);
  }
  targetSlider = static_cast<float>(pig->tokens);
  SetVisible(priceSetter ? priceSetter->GetNode() : Node(), true);
  if (priceSetter) priceSetter->SetPrice(config->GetVirtualGood(*pig)).Forget();
  SetVisible(freeText, false);
  SetVisible(spinner, false);
  AnimatePiggyScale();
  if (mainButton) mainButton->SetInteractable(true);
  if (buyButton) buyButton->SetInteractable(true);
}

void PiggyStoreFiller::AnimatePiggyScale() {
  if (!instantiator || !slider) return;
  SetVisible(fullText, false);
  // Back to 1 first, so a repeated Fill grows the picture from the same size instead of from the
  // last result.
  instantiator.SetLocalScale(1);
  // Both tweens start after half a second and run side by side for another half, ending at one
  // second. The width goes from 1 through 0 to -1.5, so the picture flips to its mirror image as
  // it grows; a piggy scaled to 0.65 ends at 0.65 x 1.5 = 0.975 in height.
  tween::NewSequence()
      .Insert(0.5f, tween::Scale(instantiator, Vector2{-1.5f, 1.5f}, 0.5f).SetEase(Ease::OutBack))
      .Insert(0.5f, tween::SliderValue(slider, targetSlider, 0.5f)
                        .SetEase(Ease::OutBack)
                        .OnComplete(this, [this] {
                          // The target is compared, not the bar's moving value: 2000 tokens of
                          // 2000 bring up the text once the tween has ended, and 1999 do not.
                          SetVisible(fullText, slider && targetSlider >= slider->MaxValue());
                        }));
}

void PiggyStoreFiller::OpenPopup() {
  auto params = MakeRef<PiggyBankPopup::NavParams>();
  params->piggyId = piggyId;
  OpenPiggyPopup(params);
}

}  // namespace tresk::monetization
