/*
 * Draws the food truck street as a scrolling list, each truck on a card with its recipe and build
 * buttons, and leads the player through the street's tutorial. The controller raises a context
 * change; the street then builds its entries anew or redraws the cards in view, and a card picks
 * its face from the truck's status and recipe. Taps go from the cards and popups back to the
 * controller, mostly as promises whose outcome is awaited or let go. The tutorial controller sends
 * step names to the street, which dresses the card of the configured truck at a step's start and
 * undresses it at its end. Cards exist for the list's active cells alone, so code that looks for
 * one must be ready to find none.
 */
#include "food_truck/trucks/truck_views.h"

#include <algorithm>

#include "data/config/records/app_configs.h"
#include "data/config/tresk_config.h"
#include "food_truck/food_truck_controller.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/loading_cover.h"
#include "foundation/services/service_locator.h"
#include "foundation/time/now_provider.h"
#include "ftue/flow/ftue_flow_controller.h"
#include "ftue/steps/ftue_controller.h"
#include "monetization/gifts/gift_shop_controller.h"
#include "monetization/videos/video_outcome.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "navigation/tutorials/multi_scene_tutorial.h"
#include "platform/base/clock.h"
#include "platform/base/format.h"
#include "platform/base/random.h"
#include "platform/base/text.h"
#include "platform/engine/application/shared_asset.h"
#include "platform/engine/services/localization.h"
#include "store/catalogue/price_labels.h"
#include "store/currency/currency_panel.h"
#include "store/prizes/extended_prize_filler.h"
#include "ui/format/duration.h"
#include "ui/format/formatter.h"
#include "ui/kit/labels.h"
#include "ui/time/timer_controller.h"

namespace tresk::food_truck {
namespace {

using State = FoodTruckEnhancedScrollElement::State;

Handle<FoodTruckController> Controller() { return ServiceLocator::FoodTruckController(); }

// Takes parts that are not set, so a prefab may leave out a piece of the card and the code that
// fills it runs on.
template <class T>
void Show(const Handle<T>& part, bool on) {
  if (part) part->GetNode().SetActive(on);
}

void SetText(const Handle<Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

void Interactable(const Handle<Button>& button, bool on) {
  if (button) button->SetInteractable(on);
}

/// A tutorial's part is raised over the shade while the step points at it.
void Raise(const Node& node, bool raise) {
  if (node) node.SetLocalScale(raise ? 1.06f : 1.0f);
}

// The navigation's promise is let go, so a caller learns nothing of a panel that failed to open;
// with no navigator the call does nothing.
void OpenPanel(std::string panel, Ref<navigation::IPanelContext> context = {}) {
  if (const auto navigator = ServiceLocator::Navigator())
    navigator->Open(std::move(panel), std::move(context)).Forget();
}

/// A card's call shows its wait on the button that asked, the card's dish and prize in sight.
Promise<> WaitOn(Node button, Promise<> call) {
  // The cover is a local of the coroutine, so it lives until the call has settled, whether by
  // success or by failure. The outcome itself is dropped here.
  const auto cover = LoadingCover::On(button);
  static_cast<void>(co_await Settled(call));
}

Node NodeOf(const Handle<Button>& button) { return button ? button->GetNode() : Node(); }

}  // namespace

// --- The recipe's buttons ---

void FoodTruckCardIngredientFiller::Fill(int64_t required,
                                         const Ref<SingleIngredientContext>& ingredient) {
  if (!ingredient) return;
  SetText(balloonText, ingredient->config.Name());
  const int64_t owned = ingredient->data.quantity;
  // The placeholders are swapped on purpose of order: the owned amount comes first. With 3 owned
  // of 5 required the text reads "3/5", and since 3 < 5 the row takes the colours of a lack.
  SetText(value, Format("{1}/{0}", ui::CoreMotraFormatter::FormatNumber(required),
                        ui::CoreMotraFormatter::FormatNumber(owned)));
  const bool short_ = owned < required;
  if (value) value->color = short_ ? negativeColor : positiveColor;
  if (icon) {
    // Both outcomes write colour and material, so a row that once lacked its ingredient looks
    // normal again when it is filled with enough.
    icon->color = short_ ? notAvailableColor : Color::White();
    icon->material = short_ ? notAvailableMaterial : Ref<Material>();
  }
  FillIcon(ingredient->sprite);
}

// A missing sprite leaves the icon with the picture it had, rather than blanking it.
void FoodTruckCardIngredientFiller::FillIcon(const Ref<Sprite>& sprite) {
  if (icon && sprite) icon->SetSprite(sprite);
}

// When the cast gives null, the other overload stores that null and the button goes off.
void FoodTruckFulfillButtonFiller::Fill(Ref<navigation::IPanelContext> context) {
  Fill(context.As<FoodTruckElementContext>());
}

void FoodTruckFulfillButtonFiller::Fill(Ref<FoodTruckElementContext> context) {
  context_ = std::move(context);
  const auto config = FoodTruckGenericConfig::Current();
  // Currency mode needs the config, its pay mode and a panel to write the price on; lacking one of
  // them, the button falls back to video mode. DrawPrice counts on this, using currencyPanel
  // without a test of its own once the flag is set.
  currencyMode_ =
      config && config->fulFillRecipe.Mode() == FoodTruckPayMode::Currency && currencyPanel;
  Show(videoModeContainer, !currencyMode_);
  Show(currencyModeContainer, currencyMode_);
  bool interactable = !held_ && context_ && context_->truckRecipe && Cooking();
  // Only video mode has a cap. With maxVideoReductions at 3, a recipe that has had 2 reductions
  // can take one more, and one that has had 3 turns the button off.
  if (interactable && !currencyMode_ && config)
    interactable =
        context_->truckRecipe->videoReductions < config->fulFillRecipe.maxVideoReductions;
  Interactable(button, interactable);
  DrawPrice();
}

// The price follows the time left, so Update calls this each frame and the amount keeps step with
// the clock. A recipe not in progress keeps the last price drawn.
void FoodTruckFulfillButtonFiller::DrawPrice() {
  if (!currencyMode_ || !context_ || !context_->truckRecipe || !context_->truckRecipe->InProgress())
    return;
  currencyPanel->SetCurrency(context_->truckConfig.GetFulfillRecipeCost(
      context_->truckRecipe->GetRemainingTime(TrustedUtcNow())));
}

// The hold is kept in a field so that later fills respect it. Releasing it runs the whole Fill
// again instead of just turning the button on, since the dish may have ended or the videos run out
// in the meantime.
void FoodTruckFulfillButtonFiller::Hold(bool hold) {
  held_ = hold;
  if (context_) {
    Fill(context_);
  } else {
    Interactable(button, !hold);
  }
}

bool FoodTruckFulfillButtonFiller::Cooking() const {
  const auto controller = Controller();
  return context_ && controller &&
         controller->CanSpeedUp(context_->truckConfig.id, context_->truckRecipe);
}

// From the card in currency mode a tap only opens the popup, handing it the same context; the call
// is made from the popup, or at once in video mode.
void FoodTruckFulfillButtonFiller::SpeedUpRecipe(bool isPopup) {
  // A tap in the frame where the dish ends, or as the popup goes, asks nothing.
  if (!context_ || !context_->truckRecipe || !Cooking()) return;
  if (!isPopup && currencyMode_) {
    OpenPanel(kSpeedUpPanel, context_);
    return;
  }
  Run(isPopup).Forget();
}

// Records how the call ended in two flags, which Update passes on. Settled turns a failure into a
// value, so the code after the await runs in that case too.
Promise<> FoodTruckFulfillButtonFiller::Run(bool isPopup) {
  videoFailed_ = videoCanceled_ = false;
  const auto done = co_await Settled(
      Controller()->DoSpeedUpRecipe(context_->truckConfig, *context_->truckRecipe, isPopup));
  if (!done) {
    // A ToldFailure leaves the flag down, so it is not reported a second time from here. An answer
    // of false without an error counts as canceled.
    videoFailed_ = !done.Error().As<ToldFailure>();
  } else if (!done.Value()) {
    videoCanceled_ = true;
  }
}

Promise<> FoodTruckFulfillButtonFiller::ClosePopup() {
  // Update runs each frame and would ask for the close again while the navigation is still under
  // way; this flag stops it. It is cleared after a failed close as well, so a popup that stayed
  // open tries again.
  closing_ = true;
  if (const auto navigator = ServiceLocator::Navigator())
    co_await Settled(navigator->BackFrom(kSpeedUpPanel));
  closing_ = false;
}

void FoodTruckFulfillButtonFiller::Update() {
  monetization::TellVideoOutcome(videoFailed_, videoCanceled_);
  DrawPrice();
  if (!context_ || Cooking()) return;
  // The dish has ended on the clock, or an answer has cooked it: nothing is left to speed up.
  if (button && button->IsInteractable()) button->SetInteractable(false);
  if (inPopup && !closing_) ClosePopup().Forget();
}

// The kept recipe and truck are cleared before the tests, so a fill that gives up leaves nothing
// from an earlier one for ChangeRecipe to act on.
void FoodTruckChangeRecipePopupFiller::Fill(Ref<ChangeRecipeContext> context) {
  currentRecipe_.Reset();
  currentTruck_.Reset();
  const auto config = FoodTruckGenericConfig::Current();
  if (!context || !config) return;
  currentRecipe_ = context->recipe;
  currentTruck_ = context->truck;
  const auto rule = config->changeRecipe.GetRule(context->recipe);
  // The rule's method and the entries' names are compared in lower case, so "Abc" in the prefab
  // matches "abc". An entry whose name matches no method stays hidden, and only the shown one gets
  // the cost.
  const std::string method = ToLower(EnumName(rule.Method()));
  for (const auto& entry : buttons) {
    const bool shown = ToLower(entry.name) == method;
    if (entry.button) entry.button->GetNode().SetActive(shown);
    if (shown && entry.currencyPanel) entry.currencyPanel->SetCurrency(rule.Cost());
  }
}

// Run dereferences both without a test, so this guard has to stay in front of it.
void FoodTruckChangeRecipePopupFiller::ChangeRecipe() {
  if (!currentRecipe_ || !currentTruck_) return;
  Run().Forget();
}

// Follows the same pattern as the speed-up button: the flags are cleared, the call is settled, and
// Update hands the result on.
Promise<> FoodTruckChangeRecipePopupFiller::Run() {
  videoFailed_ = videoCanceled_ = false;
  const auto changed = co_await Settled(Controller()->ChangeRecipe(currentTruck_, *currentRecipe_));
  if (!changed) {
    videoFailed_ = !changed.Error().As<ToldFailure>();
  } else if (!changed.Value()) {
    videoCanceled_ = true;
  }
}

void FoodTruckChangeRecipePopupFiller::Update() {
  monetization::TellVideoOutcome(videoFailed_, videoCanceled_);
}

// --- The truck ---

void FoodTruckAnimationController::OnEnable() {
  // Drawn once each time the truck is enabled, so trucks in the same cooking step differ slightly
  // in size.
  random_ = static_cast<float>(Random::Shared().NextDouble());
}

// Setting the scale back to 1 undoes the last hop, which would otherwise stay on a truck that has
// stopped cooking.
void FoodTruckAnimationController::SetState(int state, bool) {
  cooking = state == static_cast<int>(State::Cooking);
  if (truck) truck.SetLocalScale(1);
}

// Counts down to the next cooking step, then draws the step and the pause before the following
// one. With step 2 and a random_ of 0.5 the scale becomes 1 + 0.06 + 0.005 = 1.065.
void FoodTruckAnimationController::Update() {
  if (!cooking) return;
  timer -= Clock::DeltaTime();
  if (timer > 0) return;
  // The lower bound of 1 keeps the range from being empty when cookingStates is 0.
  cookingState_ = Random::Shared().Next(0, std::max(cookingStates, 1));
  const auto& pause = randomPauseBetweenCookingStates;
  timer = static_cast<float>(Random::Shared().Next(pause.min, pause.max + 1));
  // A small hop of the truck for each cooking step, offset by its own draw.
  if (truck)
    truck.SetLocalScale(1.0f + 0.03f * static_cast<float>(cookingState_) + 0.01f * random_);
}

// --- The card ---

void FoodTruckEnhancedScrollElement::Fill(Ref<FoodTruckElementContext> context,
                                          Ref<FoodTrucksBundle> graphics,
                                          const ui::IconSet& ingredientGraphics) {
  // The three inputs are kept because RefreshCellView redraws from them without being given
  // anything new.
  currentContext = std::move(context);
  currentGraphics = std::move(graphics);
  currentIngredientGraphics = ingredientGraphics;
  try {
    // An exception from the filling, such as the one FillCardFull throws on, ends here in a log
    // line and a toast, so one card that cannot be filled does not stop the list from making the
    // others. RefreshCellView has no such catch, and there it goes on to the caller.
    SetCardState(false);
  } catch (const std::exception& error) {
    ServiceLocator::Log()->Error("[FoodTruck] Cannot fill a truck: {0}", error.what());
    kit::ShowToast("Generic_ConnectionError", "ERRORE DI CONNESSIONE");
  }
}

void FoodTruckEnhancedScrollElement::RefreshCellView() {
  if (currentContext) SetCardState(true);
}

// Turns on the face that belongs to the state and the others off. Idle covers two cases: with a
// recipe the full recipe face shows, without one no face shows at all. The recipe header goes with
// both the full and the compact face.
void FoodTruckEnhancedScrollElement::ShowFace(State state) {
  state_ = state;
  Show(teaserFace, state == State::None);
  Show(unlockFace, state == State::Locked || state == State::Unlocked || state == State::Building);
  Show(readyFace, state == State::ReadyToOpen);
  Show(recipeFace, state == State::Idle && currentContext && currentContext->truckRecipe);
  Show(compactFace, state == State::Cooking || state == State::FinishedCooking);
  Show(recipeHeader, (state == State::Idle && currentContext && currentContext->truckRecipe) ||
                         state == State::Cooking || state == State::FinishedCooking);
}

// Needs currentContext to be set. It writes the texts that fit the truck's status, settles on a
// state, and only then switches faces and tells the animator; animated is false on a first fill
// and true on a refresh.
void FoodTruckEnhancedScrollElement::SetCardState(bool animated) {
  const auto& config = currentContext->truckConfig;
  SetText(stallName, config.Name());
  State state = State::Idle;
  if (!currentContext->truckData) {
    SetText(truckName, config.Name());
    // The first truck has none before it, and never lacks its data: its line stays out.
    const auto generic = FoodTruckGenericConfig::Current();
    const bool first =
        generic && !generic->foodTrucks.IsEmpty() && generic->foodTrucks[0].id == config.id;
    SetText(truckUnlockDescription,
            first ? std::string()
                  : Format(Localization::TextOr("FoodTruck_nextOpeningDesc",
                                                "Si sblocca preparando le ricette del truck {0}"),
                           generic->GetPreviousTruck(config).Name()));
    state = State::None;
  } else {
    const auto status = currentContext->truckData->Status();
    const auto& recipe = currentContext->truckRecipe;
    if (status == TruckStatus::ReadyToOpen) {
      state = State::ReadyToOpen;
    } else if (status == TruckStatus::Locked || status == TruckStatus::Unlocked ||
               status == TruckStatus::Building) {
      // The cast works because Locked, Unlocked and Building have the same numbers in both enums.
      // Changing the order of one enum without the other would show the wrong face.
      state = static_cast<State>(status);
      FillUnlockCard();
    } else if (recipe && (status == TruckStatus::Ready || status == TruckStatus::Unknown)) {
      // The recipe is written for waiting and cooking dishes alike, and the state stays Idle
      // unless the dish is in progress. One in progress is split by the trusted clock, so a dish
      // whose time has passed shows as finished with no change in its data.
      FillCardRecipe(*recipe);
      if (recipe->InProgress())
        state = recipe->IsCompleted(TrustedUtcNow()) ? State::FinishedCooking : State::Cooking;
    }
  }
  ShowFace(state);
  if (foodTruckAnimator) foodTruckAnimator->SetState(static_cast<int>(state), animated);
}

// Needs truckData to be set, which SetCardState has tested before calling. One routine serves
// Locked, Unlocked and Building: the texts are the same and the visible parts depend on the
// status.
void FoodTruckEnhancedScrollElement::FillUnlockCard() {
  const auto& config = currentContext->truckConfig;
  const auto& data = *currentContext->truckData;
  const auto generic = FoodTruckGenericConfig::Current();
  SetText(
      titleLockedCard,
      Format(Localization::TextOr("FoodTruck_LockedBanner", "Nuovo chiosco {0}"), config.Name()));
  // Shows what is still to do, not what is done: with 10 needed and 4 made it reads 6, and with 12
  // made it stays at 0 instead of going to -2.
  SetText(unlockCountLabel,
          ui::CoreMotraFormatter::FormatNumber(std::max(0, config.unlockCount - data.unlockCount)));
  // A missing config or an empty truck list counts as first, so GetPreviousTruck is not reached in
  // those cases.
  const bool first =
      !generic || generic->foodTrucks.IsEmpty() || generic->foodTrucks[0].id == config.id;
  SetText(lockedDescriptionB, first ? std::string()
                                    : Format(Localization::TextOr("FoodTruck_LockedDescriptionB",
                                                                  "ricette del truck {0}"),
                                             generic->GetPreviousTruck(config).Name()));
  // Only the first cost is shown, and the same one on each panel; a truck without costs gets an
  // empty currency.
  const auto costs = config.BuildCost();
  for (const auto& panel : costToUnlock) {
    if (panel) panel->SetCurrency(costs.IsEmpty() ? data::Currency() : costs[0]);
  }
  if (instantBuildCostSetter && !config.instantBuildPurchasable.empty())
    instantBuildCostSetter->Refresh(config.instantBuildPurchasable).Forget();
  SetText(unlockDuration, ui::Duration::Localize(config.unlockDuration));
  const auto status = data.Status();
  Show(unlockArea, status == TruckStatus::Locked);
  Show(buildButton, status == TruckStatus::Unlocked);
  // Unlike the plain build button, this one stays while a build is running, so the wait can still
  // be cut short. Without a purchasable set for the truck it stays hidden in both statuses.
  Show(instantBuildButton, (status == TruckStatus::Unlocked || status == TruckStatus::Building) &&
                               !config.instantBuildPurchasable.empty());
  Show(buildingTimer, status == TruckStatus::Building);
  // Off while a build of the truck is on its way, whichever card asked it.
  const auto controller = Controller();
  const bool free = !controller || !controller->BuildOnItsWay(config.id);
  Interactable(buildButton, free);
  Interactable(instantBuildButton, free);
  if (status == TruckStatus::Building && buildingTimer) {
    buildingTimer->Initialize(data.UnlockTime(), {}, true);
    // A card is filled many times over, so the old subscription goes before the new one; otherwise
    // TruckPrepared would run once for each fill. Both come before StartTimer, so an end raised
    // right at the start finds its handler.
    buildingTimer->OnEndTimer.Unsubscribe(this);
    buildingTimer->OnEndTimer.Subscribe(this, &FoodTruckEnhancedScrollElement::TruckPrepared);
    buildingTimer->StartTimer();
  }
}

// Writes what the two recipe faces share, then hands over by InProgress: to the compact card for a
// dish under way, finished or not, and to the full card for one still to be started.
void FoodTruckEnhancedScrollElement::FillCardRecipe(const RecipeData& recipe) {
  SetText(recipeName, recipe.Name());
  SetText(recipeTime, ui::Duration::Localize(recipe.baseDuration));
  SetText(recipeMultiplier, Format("x {0}", recipe.multiplier));
  // The tag is for real multipliers only: "x 1" is written to the label but its tag stays hidden.
  Show(recipeMultiplierTag, recipe.multiplier > 1);
  if (recipeIcon && currentGraphics)
    recipeIcon->SetSprite(currentGraphics->recipeGraphics[recipe.RecipeIconID()]);
  if (recipe.InProgress()) {
    FillCompactCard(recipe);
  } else {
    FillCardFull(recipe);
  }
  const auto prizes = recipe.Prizes();
  // An empty list is logged but still passed to the fillers, which are called either way.
  if (prizes.IsEmpty()) ServiceLocator::Log()->Error("RECIPE PRIZES NULL!!");
  for (const auto& filler : prizeFillers) {
    if (filler) filler->Fill(prizes, {}, true, {}, true).Forget();
  }
}

void FoodTruckEnhancedScrollElement::FillCardFull(const RecipeData& recipe) {
  // One answer decides between two buttons, so exactly one of start and market shows: the market
  // is offered when something is missing.
  const bool canCook = Controller()->CanFullFillRecipe(recipe);
  Show(startRecipeButton, canCook);
  Show(openMarketButton, !canCook);
  // The tutorial's balloon says the ingredients are there: it shows while the tutorial points at
  // the recipe, and only while none lacks.
  Show(recipeBaloon, recipeBaloonWanted_ && canCook);
  const auto generic = FoodTruckGenericConfig::Current();
  // The tutorial's hold comes on top of the config's rule, and both are asked again at each fill.
  // A refresh in the middle of a step therefore does not give the button back.
  Interactable(changeRecipeButton,
               !changeRecipeHeld_ && generic && generic->changeRecipe.CanChange(recipe));
  try {
    // Walks the fillers, not the ingredients. With 4 fillers and 3 ingredients the first three are
    // filled and the last is hidden; an ingredient beyond the last filler would not be drawn.
    for (int i = 0; i < ingredientFillers.Count(); ++i) {
      const auto& filler = ingredientFillers[i];
      if (!filler) continue;
      filler->GetNode().SetActive(i < recipe.ingredients.Count());
      if (i >= recipe.ingredients.Count()) continue;
      const auto& needed = recipe.ingredients[i];
      auto context = MakeRef<SingleIngredientContext>();
      const auto config =
          generic ? generic->GetIngredientConfig(needed.id) : Optional<IngredientConfig>();
      // An ingredient the config does not know still gets its row: a bare config holding just the
      // id is enough to look up the owned quantity and the sprite.
      context->config = config.ValueOr(IngredientConfig{.id = needed.id});
      context->data = Controller()->GetIngredient(context->config.id);
      context->sprite = currentIngredientGraphics[needed.id];
      filler->Fill(needed.quantity, context);
    }
  } catch (const std::exception&) {
    // Logged here for the place it happened, then thrown on so that the card's Fill can tell the
    // player.
    ServiceLocator::Log()->Error("FillCardFull: Failed to fill ingredients");
    throw;
  }
}

// Completion is judged once, at the top, so the title and the parts agree with each other.
// Speed-up and timer stand on one side, redeem and prize on the other.
void FoodTruckEnhancedScrollElement::FillCompactCard(const RecipeData& recipe) {
  const bool complete = recipe.IsCompleted(TrustedUtcNow());
  SetText(compactCardTitle,
          complete ? Localization::TextOr("FoodTruck_RecipeReady", "Piatto Pronto!")
                   : Localization::TextOr("FoodTruck_RecipeInProgress", "Preparazione piatto..."));
  Show(compactCardSpeedUpButton, !complete);
  Show(compactCardTimerContainer, !complete);
  Show(compactCardRedeemButton, complete);
  Show(compactCardPrizeContainer, complete);
  if (compactCardSpeedUpButtonFiller) compactCardSpeedUpButtonFiller->Fill(currentContext);
  // The timer starts only for a dish still cooking. Starting it for a finished one could report
  // the end again at each refresh.
  if (!complete && compactCardTimerController) {
    compactCardTimerController->Initialize(recipe.CompletionTime());
    // Unsubscribed first for the same reason as the building timer: repeated fills would add up
    // handlers, and OnRecipeTimerEnd would run several times for one dish.
    compactCardTimerController->OnEndTimer.Unsubscribe(this);
    compactCardTimerController->OnEndTimer.Subscribe(
        this, &FoodTruckEnhancedScrollElement::OnRecipeTimerEnd);
    compactCardTimerController->StartTimer();
  }
}

void FoodTruckEnhancedScrollElement::OpenTruck() {
  if (!currentContext) return;
  ServiceLocator::Log()->Info("Opening truck {0}", currentContext->truckConfig.id);
  Controller()->OpenTruck(currentContext->truckConfig.id).Forget();
}

void FoodTruckEnhancedScrollElement::PrepareTruck() {
  if (!currentContext) return;
  const auto built = Controller()->BuildTruck(currentContext->truckConfig);
  AwaitTheBuild(built);
}

void FoodTruckEnhancedScrollElement::InstantBuildTruck() {
  if (!currentContext) return;
  const auto built = Controller()->InstantBuildTruck(currentContext->truckConfig);
  AwaitTheBuild(built);
}

// Takes the promise of either kind of build. The refresh at the end goes through FillUnlockCard,
// which asks the controller again whether the buttons are free, so a failed build gives them back.
void FoodTruckEnhancedScrollElement::AwaitTheBuild(const Promise<>& built) {
  // A second click, in this frame too, finds the buttons off; they follow the card again once the
  // build has answered, however it went.
  Interactable(buildButton, false);
  Interactable(instantBuildButton, false);
  built.Finally(this, [this] { RefreshCellView(); }).Forget();
}

void FoodTruckEnhancedScrollElement::StartRecipe() {
  // The call dereferences the data and the recipe, so a tap on a card that lacks either is
  // dropped.
  if (!currentContext || !currentContext->truckData || !currentContext->truckRecipe) return;
  WaitOn(NodeOf(startRecipeButton),
         Controller()->StartRecipe(*currentContext->truckData, *currentContext->truckRecipe))
      .Forget();
}

void FoodTruckEnhancedScrollElement::RedeemRecipe() {
  if (!currentContext || !currentContext->truckData || !currentContext->truckRecipe) return;
  WaitOn(NodeOf(compactCardRedeemButton),
         Controller()->RedeemRecipe(*currentContext->truckData, *currentContext->truckRecipe))
      .Forget();
}

// Changes nothing itself: it opens the popup with the truck and the recipe, and the popup works
// out the price and makes the call.
void FoodTruckEnhancedScrollElement::ChangeRecipe() {
  if (!currentContext || !currentContext->truckData || !currentContext->truckRecipe) return;
  auto context = MakeRef<ChangeRecipeContext>();
  context->truck = *currentContext->truckData;
  context->recipe = *currentContext->truckRecipe;
  OpenPanel(kChangeRecipePopup, context);
}

void FoodTruckEnhancedScrollElement::PlayTresk() {
  if (currentContext) OpenPanel("ChooseTablePanel");
}

void FoodTruckEnhancedScrollElement::OpenMarket() {
  if (currentContext) OpenPanel("FoodMarketPanel");
}

// Relays the timer's end to outside listeners before the card handles it. During stepD the street
// listens here, through WearStep, to move the tutorial on.
void FoodTruckEnhancedScrollElement::OnRecipeTimerEnd() {
  ServiceLocator::Log()->Info("ON RECIPE TIMER END!");
  onRecipeTimerEnd.Raise();
  RecipeCompleted();
}

// Called by the street on the card after the truck whose prize was redeemed, the one whose locked
// text counts that truck's recipes.
void FoodTruckEnhancedScrollElement::AnimateUnlockLabel() {
  if (unlockCountLabel) unlockCountLabel->GetNode().SetLocalScale(1.25f);
}

void FoodTruckEnhancedScrollElement::RaiseOpenTruckButton(bool raise) {
  if (openTruckButton) Raise(openTruckButton->GetNode(), raise);
  Show(openTruckHand, raise);
}

void FoodTruckEnhancedScrollElement::RaiseCard(bool raise) { Raise(readyFace, raise); }
void FoodTruckEnhancedScrollElement::RaiseRecipe(bool raise) { Raise(recipeFace, raise); }
void FoodTruckEnhancedScrollElement::RaiseLockedCard(bool raise) { Raise(unlockFace, raise); }

// Asks for the card to be active in the hierarchy, so the balloon is not turned on for a card that
// is itself hidden.
void FoodTruckEnhancedScrollElement::FadeUnlockCount(bool fade) {
  Show(unlockTutorialBaloon, fade && GetNode().ActiveInHierarchy());
}

void FoodTruckEnhancedScrollElement::FadeOpenTruckBaloon() { Show(openTruckBaloon, true); }
void FoodTruckEnhancedScrollElement::FadeRecipeBaloon() {
  // The wish is remembered apart from what shows now. If an ingredient is missing the balloon
  // stays hidden, and FillCardFull brings it up on a later fill once the recipe can be cooked.
  recipeBaloonWanted_ = true;
  const bool ready = currentContext && currentContext->truckRecipe &&
                     !currentContext->truckRecipe->InProgress() &&
                     Controller()->CanFullFillRecipe(*currentContext->truckRecipe);
  Show(recipeBaloon, ready);
}
void FoodTruckEnhancedScrollElement::FadeTimerBaloon() { Show(timerBaloon, true); }
void FoodTruckEnhancedScrollElement::FadeRedeemBaloon() { Show(redeemBaloon, true); }

void FoodTruckEnhancedScrollElement::HideStepBaloons() {
  // The wish has to go too, or the next FillCardFull would show the recipe's balloon again.
  recipeBaloonWanted_ = false;
  for (const Node& balloon : {openTruckBaloon, recipeBaloon, timerBaloon, redeemBaloon})
    Show(balloon, false);
}

// The flag is kept for FillCardFull to read, and the button is also set at once. Letting go turns
// it on only if the recipe may be changed at that moment.
void FoodTruckEnhancedScrollElement::HoldChangeRecipe(bool hold) {
  changeRecipeHeld_ = hold;
  const auto generic = FoodTruckGenericConfig::Current();
  const bool changeable = generic && currentContext && currentContext->truckRecipe &&
                          generic->changeRecipe.CanChange(*currentContext->truckRecipe);
  Interactable(changeRecipeButton, !hold && changeable);
}

void FoodTruckEnhancedScrollElement::HoldSpeedUp(bool hold) {
  // The filler is preferred because it keeps the hold through its own fills. The bare button is
  // the way for cards without one, and there the hold is a single write.
  if (compactCardSpeedUpButtonFiller) return compactCardSpeedUpButtonFiller->Hold(hold);
  Interactable(compactCardSpeedUpButton, !hold);
}

// --- The street ---

void FoodTruckEnhancedScroll::Fill(Ref<FoodTruckContext> context) {
  // A context without status is ignored, and the street on show stays as it is.
  if (!context || !context->status) return;
  ServiceLocator::Log()->Info("GOT CONTEXT with {0} trucks and {1} recipes storage capacity {2}.",
                              context->status->FoodTrucks.Count(), context->status->Recipes.Count(),
                              context->status->StorageCapacity);
  foodTruckStatus_ = context->status;
  // An empty entry stands at each end: the fair at index 0 and the roof at the last. Three trucks
  // make five entries with the trucks at 1 to 3, which is why loops over trucks run from 1 while i
  // + 1 < Count() and may dereference what they find.
  foodTruckData_ = {Ref<FoodTruckElementContext>()};
  for (const auto& element : context->status->FoodTrucks) foodTruckData_.Add(element);
  foodTruckData_.Add(Ref<FoodTruckElementContext>());
  graphics_ = context->graphics;
  ingredientGraphics_ = context->ingredientsGraphics.ValueOrDefault();
  // Zero marks the length as unknown, and LateUpdate works it out before reloading. The reload
  // waits until then, so several changes in one frame cost a single one.
  dataLength_ = 0;
  dirty_ = true;
}

void FoodTruckEnhancedScroll::OnEnable() {
  if (scroller) {
    scroller->SetSource(this);
    scroller->onValueChanged.Subscribe(this, &FoodTruckEnhancedScroll::OnScrolled);
  }
  if (const auto controller = Controller()) {
    controller->onContextDataChanged.Subscribe(this,
                                               &FoodTruckEnhancedScroll::OnContextDataChanged);
    controller->onPrizeRedeemed.Subscribe(this, &FoodTruckEnhancedScroll::OnPrizeRedeemed);
  }
  if (tutorialController) {
    tutorialController->OnNextStep.Subscribe(this, &FoodTruckEnhancedScroll::StartTutorialStep);
    tutorialController->OnExitStep.Subscribe(this, &FoodTruckEnhancedScroll::EndTutorialStep);
    tutorialController->OnTutorialStopped.Subscribe(this,
                                                    &FoodTruckEnhancedScroll::OnTutorialStopped);
  }
}

// Mirrors OnEnable. A subscription added there needs its removal here, or a disabled street would
// still be called and would subscribe again when it returns.
void FoodTruckEnhancedScroll::OnDisable() {
  if (scroller) scroller->onValueChanged.Unsubscribe(this);
  if (const auto controller = Controller()) {
    controller->onContextDataChanged.Unsubscribe(this);
    controller->onPrizeRedeemed.Unsubscribe(this);
  }
  if (tutorialController) {
    tutorialController->OnNextStep.Unsubscribe(this);
    tutorialController->OnExitStep.Unsubscribe(this);
    tutorialController->OnTutorialStopped.Unsubscribe(this);
  }
}

// Two entries are just the fair and the roof, so a street without trucks has no cells. Otherwise
// there are at least enough cells to cover the view: with a viewport of 2000 and a first cell of
// 300, 2000 / 300 rounds up to 7, so five entries are padded to seven.
int FoodTruckEnhancedScroll::DataLength() {
  if (foodTruckData_.Count() <= 2 || !graphics_ || !scroller) return 0;
  const float first = GetCellViewSize(*scroller, 0);
  const int toFill = first > 0 ? static_cast<int>(std::ceil(scroller->ViewportSize() / first)) : 0;
  return std::max(foodTruckData_.Count(), toFill);
}

// The list counts from the top and the entries from the fair at the bottom. With a length of 7 and
// five entries, cell 6 is entry 0, the fair; cell 2 is entry 4, the roof; cells 0 and 1 fall past
// the entries and become padding above the roof.
int FoodTruckEnhancedScroll::ElementIndexOf(int dataIndex) { return dataLength_ - 1 - dataIndex; }

void FoodTruckEnhancedScroll::LateUpdate() {
  if (dirty_ && scroller) {
    dirty_ = false;
    // Only an unknown length is computed here; OnContextDataChanged stores its own before marking
    // the street dirty.
    if (dataLength_ == 0) dataLength_ = DataLength();
    scroller->ReloadData(0);
    // The position is kept as a distance from the bottom, since new cells are added above. At 1200
    // from the bottom of 3000 the position is 1800; if the street grows to 3400 it becomes 2200,
    // and the same trucks stay in view.
    scroller->SetScrollPosition(scroller->ScrollSize() - scrollPosFromBottom_);
  }
  FollowTheTutorial();
}

void FoodTruckEnhancedScroll::FollowTheTutorial() {
  if (!tutorialController) return;
  const std::string step = tutorialController->CurrentStep();
  // Just these two steps wait on a dish, whose state can change with no event reaching the worn
  // card, so they alone are checked each frame.
  if (step != "stepD" && step != "stepE") return;
  const auto config = FoodTruckGenericConfig::Current();
  const auto element = TutorialElement();
  if (!config || !element) return;
  // The dish was served by another road, sped up on a card that did not wear the step: nothing is
  // left for the steps to speak of.
  if (!element->truckRecipe || element->truckRecipe->type != config->tutorial.recipe)
    return tutorialController->StopTutorial();
  const auto cell = CellOf(element->truckConfig.id);
  if (!cell) return;
  // The street was built again while the tutorial ran, its card filled knowing nothing of it.
  if (cell != stepCard_) WearStep(*cell, step);
  // A dish that cooked while its truck was out of sight, the street away or scrolled to other
  // trucks, never saw its countdown end. The step ends once the truck's card is in sight again,
  // since the next one speaks from that card.
  if (step == "stepD" && element->truckRecipe->IsCompleted(TrustedUtcNow()))
    tutorialController->NextStepIfCurrent("stepD");
}

// Serves both the start of a step and a card made anew during it, so it may run more than once for
// a step. That is why each subscription is preceded by its removal.
void FoodTruckEnhancedScroll::WearStep(FoodTruckEnhancedScrollElement& cell,
                                       const std::string& step) {
  // Remembering the card is what stops FollowTheTutorial from dressing the same one again in the
  // next frame.
  stepCard_ = cell;
  const auto tutorial = tutorialController;
  if (step == "stepD") {
    cell.HoldSpeedUp(true);
    cell.FadeTimerBaloon();
    cell.onRecipeTimerEnd.Unsubscribe(this);
    // The step is named so that a late or repeated event, arriving when the tutorial has moved on,
    // does not skip a later step.
    cell.onRecipeTimerEnd.Subscribe(this, [tutorial] { tutorial->NextStepIfCurrent("stepD"); });
  } else if (step == "stepE") {
    cell.FadeRedeemBaloon();
    if (cell.compactCardRedeemButton) {
      cell.compactCardRedeemButton->onClick.Unsubscribe(this);
      cell.compactCardRedeemButton->onClick.Subscribe(
          this, [tutorial] { tutorial->NextStepIfCurrent("stepE"); });
    }
  }
}

// While the length is unknown the scroller still measures the old street, so its movements are not
// recorded until the reload is ready.
void FoodTruckEnhancedScroll::OnScrolled(Vector2) {
  if (dataLength_ > 0 && scroller)
    scrollPosFromBottom_ = scroller->ScrollSize() - scroller->ScrollPosition();
}

int FoodTruckEnhancedScroll::GetNumberOfCells(ListView&) { return dataLength_; }

float FoodTruckEnhancedScroll::GetCellViewSize(ListView&, int dataIndex) {
  // DataLength asks for the first cell's size while the length may still be 0. Then only the real
  // entries are counted, and cell 0 is the roof.
  const int index =
      dataLength_ > 0 ? ElementIndexOf(dataIndex) : foodTruckData_.Count() - 1 - dataIndex;
  if (index < 0 || index >= foodTruckData_.Count()) return defaultPrefab.size;
  if (index == 0) return fairPrefab.size;
  if (index == foodTruckData_.Count() - 1) return roofPrefab.size;
  // Trucks are measured by the first prefab whichever one they use, so the truck prefabs must
  // share one size or the positions in the list would be off.
  return truckPrefabs.IsEmpty() ? defaultPrefab.size : truckPrefabs[0].size;
}

Handle<ListCell> FoodTruckEnhancedScroll::GetCellView(ListView& list, int dataIndex) {
  const int index = ElementIndexOf(dataIndex);
  if (index < 0 || index >= foodTruckData_.Count()) return list.GetCellView(defaultPrefab);
  if (index == 0) return list.GetCellView(fairPrefab);
  if (index == foodTruckData_.Count() - 1) return list.GetCellView(roofPrefab);
  const auto& element = foodTruckData_[index];
  const auto& identifier =
      graphics_->GetCellView(element->truckConfig.prefabCellIdentifier).identifier;
  // The first prefab stands in when no identifier matches, so at least one must be set for a
  // street with trucks. If several match, the last one wins.
  const CellTemplate* chosen = &truckPrefabs[0];
  for (const auto& prefab : truckPrefabs) {
    if (prefab.cellIdentifier == identifier) chosen = &prefab;
  }
  const auto cell = list.GetCellView<FoodTruckEnhancedScrollElement>(*chosen);
  if (cell) cell->Fill(element, graphics_, ingredientGraphics_);
  return cell;
}

// A different status object means a new street and a full Fill. The same object means its contents
// changed in place: the cards in view are redrawn if the length still fits, and otherwise the list
// is reloaded.
void FoodTruckEnhancedScroll::OnContextDataChanged(Ref<navigation::IPanelContext> context) {
  const auto truckContext = context.As<FoodTruckContext>();
  if (truckContext && truckContext->status != foodTruckStatus_) {
    Fill(truckContext);
    return;
  }
  const int length = DataLength();
  if (length == dataLength_ && scroller) {
    scroller->RefreshActiveCellViews();
  } else {
    dataLength_ = length;
    dirty_ = true;
  }
}

// Searches the active cells alone, so a truck scrolled out of view gives an empty handle, as does
// an unknown id.
Handle<FoodTruckEnhancedScrollElement> FoodTruckEnhancedScroll::CellOf(
    std::string_view truckId) const {
  if (!scroller) return {};
  for (const auto& cell : scroller->ActiveCells()) {
    const auto truck = cell.As<FoodTruckEnhancedScrollElement>();
    if (truck && truck->currentContext && truck->currentContext->truckConfig.id == truckId)
      return truck;
  }
  return {};
}

Handle<FoodTruckEnhancedScrollElement> FoodTruckEnhancedScroll::NextCellOf(
    const std::string& truckId) const {
  for (int i = 1; i + 1 < foodTruckData_.Count(); ++i) {
    if (foodTruckData_[i]->truckConfig.id != truckId) continue;
    // The entry after the last truck is the roof, which has no context to read. With five entries,
    // the truck at 3 has no next card, while the one at 2 leads to 3.
    if (i + 2 >= foodTruckData_.Count()) return {};
    return CellOf(foodTruckData_[i + 1]->truckConfig.id);
  }
  return {};
}

void FoodTruckEnhancedScroll::OnPrizeRedeemed(std::string truckId) {
  if (const auto next = NextCellOf(truckId)) next->AnimateUnlockLabel();
}

// Takes an entry index, where 0 is the fair, not a cell index of the list.
void FoodTruckEnhancedScroll::JumpTo(int elementIndex) {
  if (!scroller || dataLength_ == 0) return;
  // A truck that fits in the view with all below it, down to the fair, is shown so, the fair at
  // the view's foot: centred, it would leave the street's end half out of sight.
  float below = 0;
  // Adds up the sizes from the fair to the wanted truck, with the index turned round as in
  // ElementIndexOf. With a fair of 200, trucks of 500 and a view of 1400, truck 2 gives 1200 and
  // fits above the fair; truck 3 gives 1700 and is centred.
  for (int index = 0; index <= elementIndex; ++index)
    below += GetCellViewSize(*scroller, dataLength_ - 1 - index);
  if (below <= scroller->ViewportSize()) {
    scroller->JumpToDataIndex(dataLength_ - 1,
                              {.scrollerOffset = 1, .cellOffset = 1, .seconds = animationTime});
    return;
  }
  scroller->JumpToDataIndex(dataLength_ - 1 - elementIndex,
                            {.scrollerOffset = 0.5f, .cellOffset = 0.5f, .seconds = animationTime});
}

// The ready truck furthest from the fair wins, since later matches overwrite earlier ones. With
// none ready the target stays 0 and the street goes to the fair.
void FoodTruckEnhancedScroll::JumpToLastReadyTruck() {
  if (dataLength_ == 0) return;
  int target = 0;
  for (int i = 1; i + 1 < foodTruckData_.Count(); ++i) {
    const auto& data = foodTruckData_[i]->truckData;
    if (data && data->Status() == TruckStatus::Ready) target = i;
  }
  JumpTo(target);
}

void FoodTruckEnhancedScroll::JumpToLastTruckWithRecipeToDo() {
  if (dataLength_ == 0 || !foodTruckStatus_) return;
  int cook = -1, open = -1;
  for (int i = 1; i + 1 < foodTruckData_.Count(); ++i) {
    const auto& element = foodTruckData_[i];
    if (element->truckRecipe && !element->truckRecipe->InProgress() &&
        element->truckRecipe->CanBeFulfilled())
      cook = i;
    if (element->truckData && element->truckData->Status() == TruckStatus::Ready) open = i;
  }
  // A dish that can be cooked now comes before a truck that is merely open, even if the open one
  // stands higher. With neither, the street does not move, unlike JumpToLastReadyTruck.
  const int target = cook >= 0 ? cook : open;
  if (target >= 0) JumpTo(target);
}

void FoodTruckEnhancedScroll::BackFromFoodTruck() {
  // The way back is shut while the tutorial runs, so the player does not leave the street through
  // this button in the middle of it.
  if (tutorialController && tutorialController->IsRunning) return;
  if (const auto navigator = ServiceLocator::Navigator()) navigator->Back().Forget();
}

// --- The tutorial ---

Ref<FoodTruckElementContext> FoodTruckEnhancedScroll::TutorialElement() const {
  const auto config = FoodTruckGenericConfig::Current();
  if (!config || !foodTruckStatus_) return nullptr;
  const auto element = foodTruckStatus_->ElementOf(config->tutorial.truck);
  // A truck without data counts as not found, so callers need not test truckData themselves.
  return element && element->truckData ? element : nullptr;
}

void FoodTruckEnhancedScroll::OnFocusScroll(bool) {
  // Scrolling is given back first and taken away below only if the tutorial shows, so each early
  // return leaves a street that moves.
  if (scroller) scroller->vertical = true;
  if (foodTruckData_.Count() <= 2 || !graphics_ || !tutorialController) return;
  const std::string status = Controller()->GetTutorialStatus();
  ServiceLocator::Log()->Info("QUERY TUTORIAL STATUS: {0}", status);
  if (status != "complete" && status != "unknown" && tutorialController->CanShow()) {
    if (scroller) scroller->vertical = false;
    if (status == "stepA") {
      // The welcome begins the tutorial, once: a visit that finds it still waiting at its first
      // step, as after the market or home, goes on with that step.
      const bool begun = tutorialController->IsRunning;
      tutorialController->StartTutorial();
      if (!begun) OpenTutorialPopup();
    } else {
      // The status doubles as the name of the step to go on from: a status of "stepC" restarts at
      // stepC. "unknown" neither starts the tutorial nor marks it as seen.
      tutorialController->RestartFromStep(status);
    }
  } else if (status == "complete") {
    ServiceLocator::Log()->Info("SETTING TUTORIAL SEEN");
    tutorialController->SetTutorialSeen();
  }
}

// Asks, without starting anything, whether OnFocusScroll would open the welcome. Its tests repeat
// the ones there and have to change together with them.
bool FoodTruckEnhancedScroll::WillWelcome() const {
  return foodTruckData_.Count() > 2 && graphics_ && tutorialController &&
         !tutorialController->IsRunning && Controller()->GetTutorialStatus() == "stepA" &&
         tutorialController->CanShow();
}

void FoodTruckEnhancedScroll::OpenTutorialPopup() {
  // The popup gets a context of its own, built from the street's current status and pictures, from
  // which FoodTruckTutorialFiller takes its icons.
  auto context = MakeRef<FoodTruckContext>();
  context->status = foodTruckStatus_;
  context->graphics = graphics_;
  context->ingredientsGraphics = ingredientGraphics_;
  // From the street's focus, the welcome follows its entrance in the same frame.
  ServiceLocator::Navigator()
      ->Open(kFoodTruckTutorialPopup, context, {.chainNavigation = true})
      .Forget();
}

void FoodTruckTutorialFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto truck = context.As<FoodTruckContext>();
  if (!truck) return;
  // Icons and ingredients are paired by position and the shorter list ends the loop, so surplus
  // icons keep the picture they had.
  for (int i = 0; i < stepOneIcons.Count() && i < ingredientsToShow.Count(); ++i) {
    if (stepOneIcons[i] && truck->ingredientsGraphics)
      stepOneIcons[i]->SetSprite((*truck->ingredientsGraphics)[ingredientsToShow[i]]);
  }
  if (recipeIcon && truck->graphics)
    recipeIcon->SetSprite(truck->graphics->recipeGraphics[recipeToShow]);
}

// Dresses the tutorial truck's card for the step. It needs both the truck's data and a card in
// view; without either the tutorial is stopped, since there is nothing to point at.
void FoodTruckEnhancedScroll::StartTutorialStep(std::string step) {
  if (step.empty()) return;
  const auto log = ServiceLocator::Log();
  log->Info("STARTING STEP {0}", step);
  const auto config = FoodTruckGenericConfig::Current();
  const std::string truck = config ? config->tutorial.truck : std::string();
  const auto element = TutorialElement();
  if (!element) {
    log->Error("NO TRUCK FOUND! STEP {0} TUTORIAL TRUCK {1}", step, truck);
    tutorialController->StopTutorial();
    return;
  }
  const auto cell = CellOf(truck);
  if (!cell) {
    log->Error("NO TRUCK FILLER FOUND! STEP {0} TUTORIAL TRUCK {1}", step, truck);
    tutorialController->StopTutorial();
    return;
  }
  // The street stands still under the tutorial: on a small screen the truck's stall and its card,
  // the recipe's the tallest, show whole only with the truck in the middle.
  if (step == "stepA" || step == "stepC") {
    for (int i = 1; i + 1 < foodTruckData_.Count(); ++i) {
      // The element is matched by identity: TutorialElement returns the same context object the
      // street's entries were built from.
      if (foodTruckData_[i] == element) JumpTo(i);
    }
  }
  stepCard_ = cell;
  const auto tutorial = tutorialController;
  if (step == "stepA") {
    cell->RaiseOpenTruckButton(true);
    cell->FadeOpenTruckBaloon();
    if (cell->openTruckButton)
      cell->openTruckButton->onClick.Subscribe(this, [tutorial] { tutorial->NextStep(); });
  } else if (step == "stepB") {
    cell->RaiseCard(true);
    // Bound before the animation event is called below, so an end raised during that very call is
    // not missed.
    cell->onTruckOpenedAnimationEnd.Subscribe(this,
                                              [tutorial] { tutorial->NextStepIfCurrent("stepB"); });
    // The opening's animation is the card's change of face.
    cell->OnOpeningTruckAnimationEvent();
  } else if (step == "stepC") {
    // Keeps the tutorial's recipe on the card. If it were swapped for one of another type,
    // FollowTheTutorial would stop the tutorial in the next steps.
    cell->HoldChangeRecipe(true);
    cell->RaiseRecipe(true);
    cell->FadeRecipeBaloon();
    if (cell->startRecipeButton)
      cell->startRecipeButton->onClick.Subscribe(this, [tutorial] { tutorial->NextStep(); });
  } else if (step == "stepD" || step == "stepE") {
    WearStep(*cell, step);
  } else if (step == "stepF") {
    const auto flow = ServiceLocator::FTUEFlowController();
    // The step passes straight on when there is no first-time flow or it has completed; otherwise
    // the tutorial stays at stepF.
    if (!flow || flow->FlowCompleted()) tutorial->NextStep();
  }
}

// Takes off what StartTutorialStep and WearStep put on for the same step, so an addition there
// needs its counterpart here and in OnTutorialStopped.
void FoodTruckEnhancedScroll::EndTutorialStep(std::string step) {
  if (step.empty()) return;
  // Forgotten before the card is looked up, so it is cleared even when the card is out of view.
  stepCard_ = {};
  const auto config = FoodTruckGenericConfig::Current();
  const std::string truck = config ? config->tutorial.truck : std::string();
  const auto cell = TutorialElement() ? CellOf(truck) : Handle<FoodTruckEnhancedScrollElement>();
  if (!cell) {
    ServiceLocator::Log()->Error("NO TRUCK FILLER FOUND! STEP {0} TUTORIAL TRUCK {1}", step, truck);
    return;
  }
  cell->HideStepBaloons();
  if (step == "stepA") {
    if (cell->openTruckButton) cell->openTruckButton->onClick.Unsubscribe(this);
    cell->RaiseOpenTruckButton(false);
  } else if (step == "stepB") {
    cell->RaiseCard(false);
    cell->onTruckOpenedAnimationEnd.Unsubscribe(this);
  } else if (step == "stepC") {
    cell->HoldChangeRecipe(false);
    if (cell->startRecipeButton) cell->startRecipeButton->onClick.Unsubscribe(this);
  } else if (step == "stepD") {
    cell->HoldSpeedUp(false);
    cell->onRecipeTimerEnd.Unsubscribe(this);
  } else if (step == "stepE") {
    // The recipe was raised in stepC and stays so through stepD; this is where it comes down.
    cell->RaiseRecipe(false);
    if (cell->compactCardRedeemButton) cell->compactCardRedeemButton->onClick.Unsubscribe(this);
  } else if (step == "stepF") {
    if (const auto next = NextCellOf(truck)) next->RaiseLockedCard(false);
  }
}

// The tutorial can stop at any step, so the changes of them all are undone without asking which
// one was worn. Undoing what was not done simply sets the plain state again.
void FoodTruckEnhancedScroll::OnTutorialStopped() {
  ServiceLocator::Log()->Info("END TUTORIAL CALLBACK");
  stepCard_ = {};
  // Done before the card is looked for, so the street can be scrolled again even if the truck is
  // out of view.
  if (scroller) scroller->vertical = true;
  const auto config = FoodTruckGenericConfig::Current();
  const std::string truck = config ? config->tutorial.truck : std::string();
  if (const auto cell = CellOf(truck)) {
    for (const auto& button :
         {cell->openTruckButton, cell->startRecipeButton, cell->compactCardRedeemButton}) {
      if (button) button->onClick.Unsubscribe(this);
    }
    cell->onTruckOpenedAnimationEnd.Unsubscribe(this);
    cell->onRecipeTimerEnd.Unsubscribe(this);
    cell->HideStepBaloons();
    cell->RaiseOpenTruckButton(false);
    cell->RaiseCard(false);
    cell->RaiseRecipe(false);
    cell->HoldSpeedUp(false);
    cell->HoldChangeRecipe(false);
  }
  if (const auto next = NextCellOf(truck)) {
    next->RaiseLockedCard(false);
    next->FadeUnlockCount(false);
  }
}

bool FoodTruckTutorialCondition::Evaluate() {
  const auto config = FoodTruckGenericConfig::Current();
  const auto navigator = ServiceLocator::Navigator();
  // From the street's focus on, which comes as its entrance ends.
  return config && config->tutorial.enabled && navigator &&
         navigator->IsOpenOrOpening(kFoodTruckPanel);
}

namespace {

/// The truck's tutorial of the run: a hard reset ends it, with what it knew of the player, as a
/// new account begins after a deletion.
struct FoodTruckTutorialAsset : navigation::MultiSceneInteractiveTutorialController {
  FoodTruckTutorialAsset() {
    // The order here is the order of play. StartTutorialStep, EndTutorialStep and the tutorial
    // status compare these names as plain strings, so renaming a step means changing it in each of
    // those places.
    steps = {"stepA", "stepB", "stepC", "stepD", "stepE", "stepF"};
    tutorialSeenReward = "food_truck_tutorial_seen";
    showTutorialCondition = MakeRef<FoodTruckTutorialCondition>();
  }
};

}  // namespace

Handle<navigation::MultiSceneInteractiveTutorialController> FoodTruckTutorial() {
  return Shared<FoodTruckTutorialAsset>();
}

// --- Home ---

bool FoodTruckHintBalloonCondition::Evaluate() {
  const auto layout = data::RemoteConfig()->SyncTreskLayoutConfig();
  const auto controller = Controller();
  if (!layout || !layout->IsHomeMode2020() || !controller ||
      controller->GetNotificationType() != FoodTruckNotificationTypes::recipeToDo)
    return false;
  const auto gifts = ServiceLocator::GiftShopController();
  // While the gift shop is visible to the player, the hint waits for that shop's own first-time
  // step to pass the check. If the step controller is missing it stays hidden.
  if (gifts && gifts->VisibleForUser()) {
    const auto steps = ServiceLocator::FTUEController();
    return steps && steps->CheckStep("GIFT_SHOP_FTUE_00");
  }
  return true;
}

void FoodTruckHintBalloonFiller::Fill() {
  const auto controller = Controller();
  if (!controller || !controller->Evaluate()) return;
  const auto type = controller->GetNotificationType();
  // Stays empty for the other notification types, which clears a text left from an earlier fill.
  std::string text;
  if (type == FoodTruckNotificationTypes::recipeToDo) {
    text = Localization::TextOr("FoodTruck_HintBalloon_RecipesToDo",
                                "Una ricetta è pronta per essere cucinata!");
  } else if (type == FoodTruckNotificationTypes::recipeReady) {
    text = Localization::TextOr("FoodTruck_HintBalloon_RecipesReady", "Hai un premio da ritirare!");
  }
  SetText(balloonText, text);
}

// The marks are read once, as the button is enabled, and do not follow later changes while it
// stays on screen. Without a controller the type is empty and both marks are hidden.
void FoodTruckHomeButton::OnEnable() {
  const auto controller = Controller();
  const auto type =
      controller ? controller->GetNotificationType() : FoodTruckNotificationTypes::empty;
  Show(readyMark, type == FoodTruckNotificationTypes::recipeReady);
  if (anim) anim->SetBool(animatorParmenter, type == FoodTruckNotificationTypes::recipeReady);
  Show(timerIcon, type == FoodTruckNotificationTypes::recipeInProgress);
}

}  // namespace tresk::food_truck
