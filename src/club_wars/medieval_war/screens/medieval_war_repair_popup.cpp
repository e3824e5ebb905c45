/*
 * Runs the popup where club members donate stones to repair their castle, and the countdown popup
 * of a repair under way. While enabled, the first filler refills itself from the contexts the
 * controller publishes. A tap on the donate button raises isDonating and the blocker, then the new
 * context comes back through Fill, which starts the animation that flies the stone and moves the
 * bar. The last donated count seen is kept in the preferences, so the bar starts from what this
 * user saw before. When the animation is done, the popup closes itself if the castle is already
 * repairing or the stones are complete.
 */
#include "club_wars/medieval_war/screens/medieval_war_repair_popup.h"

#include "club_wars/medieval_war/screens/medieval_war_taps.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "food_truck/food_truck_controller.h"
#include "food_truck/market/market_views.h"
#include "food_truck/strips/ingredient_prizes.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "platform/base/format.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/scene/routine.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "platform/engine/tween/tweens.h"

namespace tresk::club_wars {
namespace {

/// The bool of the scroll's animator.
constexpr char kScrollOpen[] = "Visible";

MedievalWarController& Controller() { return Shared<MedievalWarController>(); }

/// The repair of a context that shows one and prices its stones; else none.
const MedievalWarRepairData* RepairOf(const Ref<MedievalWarContext>& context) {
  // The pointer returned points into the context, so it is good only while that context is held.
  if (!context || !context->status || !context->status->HasRepairData()) return nullptr;
  const auto& repair = *context->status->team->repair;
  return repair.BlockCost().IsEmpty() ? nullptr : &repair;
}

Ref<food_truck::FoodTruckIngredientPrize> CostIngredient(const MedievalWarRepairData& repair) {
  const auto cost = repair.BlockCost();
  return cost.IsEmpty() ? nullptr : cost[0].As<food_truck::FoodTruckIngredientPrize>();
}

// Gives an empty id when there is no repair or its price is no ingredient, so two contexts can be
// compared without further checks.
std::string CostIngredientId(const Ref<MedievalWarContext>& context) {
  const auto* repair = RepairOf(context);
  if (!repair) return {};
  const auto ingredient = CostIngredient(*repair);
  return ingredient ? ingredient->IngredientId() : std::string();
}

/// A member of the own club's team who has not been excluded from it.
bool MayDonate(const MedievalWarContext& context) {
  // Status and team are read unchecked: call this only with a context that RepairOf has accepted,
  // as Fill does.
  const auto id = data::CurrentUserId();
  const auto member = context.status->team->members.Find(
      [&](const MedievalWarOwnTeamMembersData& m) { return m.userId == id; });
  return member && !member->excluded && member->inTeam;
}

void SetAlpha(Node node, float alpha) {
  if (node) node.GetOrAdd<CanvasGroup>().alpha = alpha;
}

}  // namespace

void MedievalWarRepairPopupFiller::OnEnable() {
  Controller().OnContextUpdated.Subscribe(this, &MedievalWarRepairPopupFiller::Updated);
}

void MedievalWarRepairPopupFiller::OnDisable() { Controller().OnContextUpdated.Unsubscribe(*this); }

void MedievalWarRepairPopupFiller::Updated(const Ref<navigation::IPanelContext>& context) {
  Fill(context.As<MedievalWarContext>());
}

int MedievalWarRepairPopupFiller::OwnDonations() const {
  const auto* repair = RepairOf(currentContext);
  return repair ? repair->DonatedBy(data::CurrentUserId()) : 0;
}

void MedievalWarRepairPopupFiller::Fill(Ref<MedievalWarContext> context) {
  const auto* repair = RepairOf(context);
  if (!repair) return;
  const auto ingredient = CostIngredient(*repair);
  // Compared before currentContext is replaced, or old and new would be the same. The first fill
  // counts as a change, so the prices are filled at least once.
  const bool costChanged =
      !currentContext || CostIngredientId(currentContext) != CostIngredientId(context);
  currentContext = context;
  const auto cost = repair->BlockCost();
  if (costChanged) {
    for (const auto& filler : {rockCostFiller, buttonPriceFiller, buttonPriceDisabledFiller}) {
      if (filler) filler->Fill(cost, {}, true).Forget();
    }
  }
  const auto config = Config();
  const int maxDonations = config ? config->repairMaxDonationPlayer : 0;
  const int own = OwnDonations();
  // The limit is shown only when it is below the stones needed. With 2 own stones, a limit of 5
  // and 20 needed it reads "2/5"; with a limit of 20 it reads "2".
  donationsText->SetText(maxDonations < repair->blocksNeeded ? Format("{0}/{1}", own, maxDonations)
                                                             : Format("{0}", own));

  // Raised even when there is no ingredient to load, so an icon load still running from an earlier
  // fill finds another number and drops its result.
  ++iconRequest_;
  currentIngredient.Reset();
  if (ingredient) {
    StartRoutine(LoadIcon(ingredient->IngredientId(), iconRequest_));
    const auto trucks = ServiceLocator::FoodTruckController();
    currentIngredient = trucks ? trucks->GetIngredient(ingredient->IngredientId())
                               : food_truck::IngredientData::Create(ingredient->IngredientId(), 0);
  }
  ingredientText->SetText(currentIngredient
                              ? Format(Culture::Current(), "{0:n0}", currentIngredient->quantity)
                              : std::string());

  // Without a config the limit is 0 and the button is disabled. Exactly one of the two rows is
  // shown.
  const bool enabled = own < maxDonations && MayDonate(*context);
  donateButton.SetActive(enabled);
  donateButtonDisabled.SetActive(!enabled);

  anvilTimer->SetText(Text::Literal(repair->duration));
  healthFiller->SetText(Format(
      Culture::Current(), Localization::TextOr("MedievalWar_Repair_InfoHealth", "{0} Punti Vita"),
      repair->hpRecovered));

  donationSlider->SetRange(0, static_cast<float>(repair->blocksNeeded));
  const int donated = repair->blocksDonated.Count();
  // A fill that comes before the last one's animation began (a mate's stone pushed in the frame
  // of the own answer) runs the bar from where that animation would have: the count seen is
  // already the new one.
  const int last = animationPending_ ? pendingFrom_ : LastSliderValue();
  // Saved before the bar moves, so the next fill starts from this count even if the popup goes
  // away midway. Say 3 were seen and 4 arrive: 4 is saved and pendingFrom_ is 3. If 5 arrive
  // before that animation begins, the bar runs from 3 to 5, not from 4.
  SelectablePrefs::SetInt(SliderLastValue(), donated);
  donationValue->SetText(Format("{0}/{1}", donated, repair->blocksNeeded));

  // Stops a routine that may still wait for the navigator, so two don't animate the same bar. The
  // pending fields are set before the new one starts, since that routine clears the flag once its
  // wait is over.
  animation_.Stop();
  animationPending_ = true;
  pendingFrom_ = last;
  animation_ = StartRoutine(AnimateWhenUnlocked(last, donated));
}

Routine MedievalWarRepairPopupFiller::LoadIcon(std::string ingredientId, int request) {
  const auto config = food_truck::FoodTruckGenericConfig::Current();
  if (!config) co_return;
  auto icons = co_await Settled(config->LoadIngredientsBundle());
  // A failed load keeps the sprite shown; a newer fill has its own load.
  if (!icons || request != iconRequest_ || !ingredientImage) co_return;
  ingredientImage->SetSprite(icons.Value()[ingredientId]);
}

Routine MedievalWarRepairPopupFiller::AnimateWhenUnlocked(int last, int donated) {
  co_await WaitUntil([] {
    const auto navigator = ServiceLocator::Navigator();
    return !navigator || !navigator->IsNavigating();
  });
  // From here on the bar is on its way, and a later fill starts from the saved count instead of
  // pendingFrom_.
  animationPending_ = false;
  ToggleScroll(true);
  auto sequence = tween::NewSequence();
  float insertion = 0;
  if (!CurrentToggleValue()) {
    sequence.AppendInterval(1);
    insertion = 1;
  }
  // Only the own stone's flight holds input: a mate's stones move the bar under a popup that
  // still takes its taps.
  const bool ownFlight = last < donated && isDonating;
  if (last < donated) {
    donationSlider->SetValueWithoutNotify(static_cast<float>(last));
    if (ownFlight) {
      // Cleared as the flight begins, so a fill that comes during it doesn't fly the stone twice.
      // The end callback therefore relies on its copy of ownFlight.
      isDonating = false;
      blocker.SetActive(true);
      ResetRock();
      // The stone pops up in 0.5 s, rests 0.25 s, then flies for 1 s, shrinking and fading. The
      // punch of the bar's stone follows as it lands.
      sequence.Append(tween::Scale(rockToAnimate, 1, 0.5f).SetEase(Ease::OutBack));
      sequence.Join(tween::Fade(rockToAnimate, 1, 0.25f));
      sequence.AppendInterval(0.25f);
      sequence.Append(tween::Move(rockToAnimate, endPoint.Position(), 1));
      sequence.Join(tween::Scale(rockToAnimate, 0.2f, 1));
      sequence.Join(tween::Fade(rockToAnimate, 0, 0.25f).SetDelay(0.5f));
      sequence.Append(
          tween::Punch(rockSlider, property::kScale, Vector3{0.3f, 0.3f, 0}, 0.5f, 0, 0.3f));
      // The sum of those steps, 0.5 + 0.25 + 1, so the bar starts to fill when the stone arrives.
      // Change a duration above and this must follow.
      insertion += 1.75f;
    }
    sequence.Insert(insertion, tween::SliderValue(donationSlider, static_cast<float>(donated), 1));
    sequence.AppendInterval(0.5f);
    // Bound to completion, kill and pause alike: were the sequence cut short without it, the
    // blocker would stay up and the popup would take no taps.
    const auto done = [this, ownFlight] {
      ResetRock();
      if (rockSlider) rockSlider.SetLocalScale(1);
      EvaluateAutomaticScrollClose();
      if (ownFlight) blocker.SetActive(false);
    };
    sequence.OnComplete(this, done);
    sequence.OnKill(this, done);
    sequence.OnPause(this, done);
  } else {
    // Nothing new to show, or a count below the saved one, such as 2 after 9: the bar is set at
    // once, without a run.
    donationSlider->SetValueWithoutNotify(static_cast<float>(donated));
    EvaluateAutomaticScrollClose();
    // The own stone already counted in a fill before (a mate's push that brought it): nothing
    // flies, and the popup is the player's again.
    if (isDonating) {
      isDonating = false;
      blocker.SetActive(false);
    }
  }
  sequence.Play();
}

// Puts the stone back at its start, transparent and at scale 0. It serves both before a flight and
// after it.
void MedievalWarRepairPopupFiller::ResetRock() {
  if (!rockToAnimate) return;
  if (startingPoint) rockToAnimate.SetPosition(startingPoint.Position());
  SetAlpha(rockToAnimate, 0);
  rockToAnimate.SetLocalScale(0);
}

void MedievalWarRepairPopupFiller::EvaluateAutomaticScrollClose() {
  const auto* repair = RepairOf(currentContext);
  if (!repair) return;
  // The castle's status is read from the round's teams, while the stone count comes from the
  // repair. Either one is enough to close.
  const auto own = currentContext->status->round.Teams().Find(
      [](const MedievalWarTeamData& t) { return t.clubId == CurrentClubId(); });
  const bool repairing = own && own->CastleStatus() == MedievalWarCastleStatus::repairing;
  if (repairing || repair->blocksDonated.Count() >= repair->blocksNeeded) CloseScroll();
}

void MedievalWarRepairPopupFiller::CloseScroll() { StartRoutine(CloseAfterDelay()); }

Routine MedievalWarRepairPopupFiller::CloseAfterDelay() {
  ToggleScroll(false);
  co_await Delay(0.5f);
  CloseFromTap(kMedievalWarRepairPopup);
}

void MedievalWarRepairPopupFiller::ToggleScroll(bool open) {
  if (animator) animator->SetBool(kScrollOpen, open);
}

bool MedievalWarRepairPopupFiller::CurrentToggleValue() const {
  return animator && animator->GetNode().ActiveInHierarchy() && animator->GetBool(kScrollOpen);
}

// The key carries the user id, so accounts on one device keep separate counts. A user with no
// saved count starts at 0.
std::string MedievalWarRepairPopupFiller::SliderLastValue() const {
  return Format("MedievalWarRepairSliderlastValue_{0}", data::CurrentUserId());
}

int MedievalWarRepairPopupFiller::LastSliderValue() const {
  return SelectablePrefs::GetInt(SliderLastValue(), 0);
}

void MedievalWarRepairPopupFiller::ButtonOnClick() {
  const auto* repair = RepairOf(currentContext);
  if (!repair || !currentIngredient) return;
  const auto ingredient = CostIngredient(*repair);
  // Holding exactly the price is enough: at a price of 50, 49 opens the market and 50 donates.
  if (ingredient && currentIngredient->quantity < ingredient->Quantity()) {
    OpenFromTap(food_truck::kFoodMarketPanel);
    return;
  }
  StartRoutine(Donate());
}

Routine MedievalWarRepairPopupFiller::Donate() {
  // Set before the call, because the new context may arrive before the answer and its animation
  // reads this flag to know the stone is the player's own.
  isDonating = true;
  blocker.SetActive(true);
  const bool done = co_await Controller().Donate();
  // On success the controller's new context refills the popup and flies the stone.
  if (done) co_return;
  isDonating = false;
  blocker.SetActive(false);
}

void MedievalWarRepairPopupFiller::DisabledButtonOnClick() {
  if (!RepairOf(currentContext)) return;
  const auto config = Config();
  // The toast is for a used-up limit only. With a limit of 3 and 1 own stone the button is
  // disabled because the player may not donate, and the tap does nothing.
  if (OwnDonations() < (config ? config->repairMaxDonationPlayer : 0)) return;
  kit::ShowToast("MedievalWar_Repair_AlreadyDonated", "Hai già comprato la pietra");
}

void MedievalWarRepairProgressFiller::Fill(Ref<MedievalWarContext> context) {
  // The price isn't checked here, unlike in RepairOf: the countdown needs just the repair's end
  // time.
  if (!context || !context->status || !context->status->HasRepairData() || !timer) return;
  timer->Initialize(context->status->team->repair->endTime.ToUniversalTime(), {}, true);
  timer->StartTimer();
}

void MedievalWarRepairProgressFiller::Ended() { CloseFromTap(kMedievalWarRepairInProgressPopup); }

}  // namespace tresk::club_wars
