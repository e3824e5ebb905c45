#include "store/currency_gain/currency_gained_animations_controller.h"

#include "app/audio/app_sounds.h"
#include "app/audio/audio_controller.h"
#include "cloud/i_user_manager.h"
#include "cloud/users/user_manager_hooks.h"
#include "data/config/records/locked_feature_config.h"
#include "data/config/tresk_config.h"
#include "navigation/authorities/home_dispatch.h"
#include "navigation/navigator.h"
#include "platform/engine/scene/registry.h"
#include "store/top_bar/extra_item.h"
#include "ui/currency_gain/currency_gained_animation.h"

namespace tresk::store {
namespace {

using data::CurrencyType;
using Params = ui::CurrencyGainedAnimationParams;

constexpr float kGainVolume = 0.6f;

bool Gains(const Params& parameters) {
  return parameters.newValue > parameters.oldValue || parameters.forceAnimation;
}

// A gain sent to a counter of its own, as a climb's goal to the prizes it holds, is that counter's
// alone: the bar's balances neither wait for it nor count from it, and it ends with its counter.
bool HasItsOwnCounter(const Params& gain) { return static_cast<bool>(gain.target); }

// Whether a gain counts a balance up: one forced or sent to a counter of its own shows no balance.
bool CountsUp(const Params& gain) { return !gain.forceAnimation && !HasItsOwnCounter(gain); }

// A counter of its own is there while its screen shows it; the bar's, while it exists.
bool IsThere(const ui::ICurrencyGainedAnimationsController::Target& target, bool own) {
  return target->animationTarget && (!own || target->animationTarget.ActiveInHierarchy());
}

Template TemplateFor(CurrencyType currency, bool inMatch) {
  using enum CurrencyGainTemplate::Place;
  for (const auto& entry : Registry<CurrencyGainTemplate>::All()) {
    if (entry.currency == currency && entry.place != (inMatch ? OutsideMatch : InMatch)) {
      return entry.build;
    }
  }
  return {};
}

// Home shows or comes in, but is still asking its authorities for popups, or holds one: what
// waited for a counter is to be seen at home once it is free again, not across a popup that takes
// the screen. An authority that claimed home's moment and still asks whether it shows its popup
// leaves home free for that ask alone: its popup may yet come.
bool HomeHoldsWhatWaited() {
  const auto navigator = ServiceLocator::Navigator();
  if (!navigator) return false;
  const bool atHome = navigator->CurrentPanel == navigation::kHomePanel ||
                      navigator->GetCurrentVisiblePanels().Contains(navigation::kHomePanel);
  return atHome && (!navigation::HomeDispatcherAuthority::Free() ||
                    navigation::HomeDispatcherAuthority::OfferingPopups());
}

bool AreMetagamesLocked(const data::TreskUser& user) {
  const auto lock = data::RemoteConfig()->SyncLockedFeatureConfig("metagames");
  return lock && lock->IsLocked(user);
}

}  // namespace

void CurrencyGainedAnimationsController::Start() {
  if (const auto users = ServiceLocator::UserManager()) {
    users->OnUserChanged.Subscribe(this, &CurrencyGainedAnimationsController::OnUserChanged);
  }
}

void CurrencyGainedAnimationsController::OnUserChanged(const data::UserChangedEventArgs& change) {
  using enum CurrencyType;
  const data::TreskUser& before = *change.oldValue;
  const data::TreskUser& after = *change.newValue;
  const auto enqueue = [this](CurrencyType kind, int64_t oldValue, int64_t newValue) {
    if (oldValue != newValue) Enqueue({kind, oldValue, newValue});
  };
  enqueue(Coins, before.Coins(), after.Coins());
  enqueue(Tokens, before.Tokens(), after.Tokens());
  enqueue(XP, before.Experience(), after.Experience());
  if (AreMetagamesLocked(after)) return;
  enqueue(Consonant, before.WordGameConsonants(), after.WordGameConsonants());
  for (const auto kind : {GameTickets, ExtraTickets, SpecialTickets}) {
    enqueue(kind, before.GetUserCurrency(kind).value, after.GetUserCurrency(kind).value);
  }
}

void CurrencyGainedAnimationsController::Enqueue(Params parameters) {
  queue_.Add(std::move(parameters));
  queue_ = queue_.OrderBy(&Params::currency);
}

void CurrencyGainedAnimationsController::EnqueueUniqueFoodTruckIngredientAnimation(
    List<std::string> ingredients, int quantity) {
  Enqueue({.currency = CurrencyType::FoodTruckIngredient,
           .newValue = quantity,
           .resourceIds = std::move(ingredients),
           .forceAnimation = true});
}

bool CurrencyGainedAnimationsController::IsPending(CurrencyType currency) const {
  const auto ofKind = [currency](const Params& gain) { return gain.currency == currency; };
  return inFlight_.Contains(currency) ||
         grounded_.Any([&](const Grounded& each) { return ofKind(each.gain); }) ||
         queue_.Any(ofKind);
}

Optional<std::int64_t> CurrencyGainedAnimationsController::BalanceBeforeGains(
    CurrencyType currency) const {
  if (const auto flying = flightFrom_.find(currency); flying != flightFrom_.end()) {
    return flying->second;
  }
  const auto countsUp = [currency](const Params& gain) {
    return gain.currency == currency && CountsUp(gain);
  };
  // A grounded gain left the queue before any that is still in it, and any shown since counted
  // without it.
  if (const auto grounded =
          grounded_.Find([&](const Grounded& each) { return countsUp(each.gain); })) {
    const auto shown = shownBalances_.find(currency);
    return shown == shownBalances_.end() ? grounded->gain.oldValue
                                         : shown->second - Waiting(currency);
  }
  const auto first = queue_.Find(countsUp);
  return first ? Optional<std::int64_t>(first->oldValue) : Optional<std::int64_t>();
}

bool CurrencyGainedAnimationsController::ExperienceBringsALevel() const {
  const auto users = ServiceLocator::UserManager();
  const auto me = users ? users->CurrentUser() : nullptr;
  const auto shown = BalanceBeforeGains(CurrencyType::XP);
  return me && shown && *shown < me->ExperienceRange().min;
}

std::int64_t CurrencyGainedAnimationsController::Waiting(CurrencyType currency) const {
  std::int64_t waiting = 0;
  for (const Grounded& each : grounded_) {
    if (each.gain.currency == currency && CountsUp(each.gain)) {
      waiting += each.gain.newValue - each.gain.oldValue;
    }
  }
  return waiting;
}

void CurrencyGainedAnimationsController::AddTarget(CurrencyType currency, Target target) {
  targets_[currency].Add(std::move(target));
}

void CurrencyGainedAnimationsController::RemoveTarget(CurrencyType currency, Target target) {
  targets_[currency].RemoveAll(
      [&](const Target& other) { return other->animationTarget == target->animationTarget; });
}

Node CurrencyGainedAnimationsController::GetCurrentSource(CurrencyType currency) {
  return sources_[currency].LastOrDefault();
}

// A counter destroyed without taking itself off the list is none.
auto CurrencyGainedAnimationsController::GetCurrentTarget(CurrencyType currency) -> Target {
  const auto& targets = targets_[currency];
  for (int i = targets.Count() - 1; i >= 0; --i) {
    if (targets[i]->animationTarget) return targets[i];
  }
  return {};
}

bool CurrencyGainedAnimationsController::IsInMatchScene() {
  const auto navigator = ServiceLocator::Navigator();
  return navigator && navigator->IsOpen("GameTablePanel");
}

std::int64_t CurrencyGainedAnimationsController::FinalValue(
    const ui::CurrencyGainedAnimationParams& gain) {
  if (!CountsUp(gain)) return gain.newValue;
  // One of its kind still to come takes the count on from this one's end, as gains that waited fly
  // one after another: this one ends on its own figure, and the last to end on the balance.
  if (inFlight_.Contains(gain.currency) || AnotherCounts(gain.currency)) return gain.newValue;
  const auto shown = shownBalances_.find(gain.currency);
  return shown == shownBalances_.end() ? gain.newValue : shown->second - Waiting(gain.currency);
}

bool CurrencyGainedAnimationsController::AnotherCounts(CurrencyType currency) const {
  return GetNode().GetAllInChildren<ui::CurrencyGainedAnimation>().Any([&](const auto& each) {
    return each->IsCounting() && each->Parameters().currency == currency &&
           CountsUp(each->Parameters());
  });
}

void CurrencyGainedAnimationsController::Update() {
  GroundLostFlights();
  if (wait || Clock::Time() < holdUntil_ || FlyAgain() || queue_.IsEmpty()) return;
  Show(queue_.RemoveFirst(), false);
}

void CurrencyGainedAnimationsController::Show(Params parameters, bool again) {
  if (Gains(parameters)) holdUntil_ = Clock::Time() + animationDelayTime;
  const Template build = TemplateFor(parameters.currency, IsInMatchScene());
  if (!build) return RefreshIsPlaying();
  IsPlaying = true;
  ++running_;
  if (!HasItsOwnCounter(parameters)) {
    if (CountsUp(parameters)) {
      CountFromTheShownBalance(parameters, again);
      if (!inFlight_.Contains(parameters.currency)) {
        flightFrom_[parameters.currency] = parameters.oldValue;
      }
    }
    inFlight_.Add(parameters.currency);
  }
  StartRoutine(Play(std::move(parameters), build, again));
}

// The gains that wait for a counter are in the balance but not yet shown: one that flies before
// them counts without them, and one of them that flies at last counts on from where the counter
// stands, so that every count runs from the figure shown by the gain's own amount.
void CurrencyGainedAnimationsController::CountFromTheShownBalance(Params& gain, bool again) {
  const CurrencyType currency = gain.currency;
  // A gain flown again is older than any shown meanwhile, whose balance stands.
  if (!again) shownBalances_[currency] = gain.newValue;
  const std::int64_t waiting = Waiting(currency);
  if (!again) {
    gain.oldValue -= waiting;
    gain.newValue -= waiting;
    return;
  }
  const auto shown = shownBalances_.find(currency);
  if (shown == shownBalances_.end()) return;
  const std::int64_t amount = gain.newValue - gain.oldValue;
  gain.newValue = shown->second - waiting;
  gain.oldValue = gain.newValue - amount;
}

// Only the bar's own kinds wait: the bar comes back with the next screen.
bool CurrencyGainedAnimationsController::Groundable(const Params& gain, bool again) const {
  const auto proxy = ServiceLocator::ExtraItemProxy();
  return !again && !HasItsOwnCounter(gain) && Gains(gain) && proxy &&
         proxy->GetExtraItem(gain.currency);
}

void CurrencyGainedAnimationsController::Land(CurrencyType currency) {
  inFlight_.Remove(currency);
  if (!inFlight_.Contains(currency)) flightFrom_.erase(currency);
}

void CurrencyGainedAnimationsController::Ground(Params gain) {
  Land(gain.currency);
  gain.target = {};  // the next counter of its kind
  grounded_.Add({std::move(gain), IsInMatchScene()});
}

void CurrencyGainedAnimationsController::GroundLostFlights() {
  flights_.RemoveAll([](const Flight& flight) { return !flight.animation; });
  for (const Flight& flight : List<Flight>(flights_)) {
    if (IsThere(flight.target, HasItsOwnCounter(flight.parameters))) continue;
    flights_.RemoveAll(
        [&](const Flight& other) { return other.animation.Get() == flight.animation.Get(); });
    if (!HasItsOwnCounter(flight.parameters)) Ground(flight.parameters);
    withdrawing_ = flight.animation.Get();
    flight.animation->GetNode().DestroyNow();  // its count ends, and its reports tell nothing
    withdrawing_ = nullptr;
  }
}

// One that waited outside a match does not fly at a match's bar, where it would read as the
// match's own; it waits for the next bar outside.
bool CurrencyGainedAnimationsController::FlyAgain() {
  if (holdWaiting) return false;
  const bool inMatch = IsInMatchScene();
  // Experience that brings a new level goes on: home's pass waits for that level, which comes
  // first. Any other waits with the balances, not to fly across the popup that then opens.
  const bool homeHolds = HomeHoldsWhatWaited();
  const bool levelComes = homeHolds && ExperienceBringsALevel();
  const int index = grounded_.FindIndex([&](const Grounded& each) {
    return (each.inMatch || !inMatch) &&
           (!homeHolds || (levelComes && each.gain.currency == CurrencyType::XP)) &&
           GetCurrentTarget(each.gain.currency);
  });
  if (index < 0) return false;
  Show(grounded_.RemoveAt(index).gain, true);
  return true;
}

Routine CurrencyGainedAnimationsController::Play(Params parameters, Template build, bool again) {
  // A gain that flies to a counter of its own waits for no balances to come in.
  const bool own = HasItsOwnCounter(parameters);
  const auto proxy = ServiceLocator::ExtraItemProxy();
  if (const auto item =
          proxy && !own ? proxy->GetExtraItem(parameters.currency) : Handle<ExtraItem>()) {
    co_await item->OnCurrencyAnimationStart(parameters.currency);
  }
  // The counter that the animation takes, as it takes it. Without one, as over a popup that hides
  // the bar while its screen goes, a gain of the bar's waits for the next screen's bar.
  const Target target = own ? (IsThere(parameters.target, true) ? parameters.target : Target())
                            : GetCurrentTarget(parameters.currency);
  // Any other flies only where a counter of its kind stands: out of sight it would only sound and
  // hold the queue. A spend counts down a balance in sight, and the next bar shows the balance as
  // it stands; a kind the bar has no counter for (the food truck's ingredients) is shown where it
  // was won, and its storage holds it already.
  if (!target) {
    if (Groundable(parameters, again)) {
      Ground(std::move(parameters));
    } else if (!own) {
      Land(parameters.currency);
    }
    AfterAnimation();
    co_return;
  }
  const auto animation = Instantiate<ui::CurrencyGainedAnimation>(
      build, GetNode(),
      Format("CGA {0} {1}", parameters.newValue - parameters.oldValue, parameters.currency));
  if (own || Groundable(parameters, again)) {
    flights_.Add({.animation = animation, .parameters = parameters, .target = target});
  }
  animation->StartAnimation(parameters, *this);
  AnimationStartedEvent.RaiseGuarded({*animation, parameters});
  if (const auto effects = ServiceLocator::FxController(); effects && Gains(parameters)) {
    effects->Play(ServiceLocator::AppSounds()->experienceGained, kGainVolume);
  }
}

void CurrencyGainedAnimationsController::OnCollision(ui::CurrencyGainedAnimation& animation) {
  if (Withdrawn(animation)) return;
  OnCollisionEvent.RaiseGuarded({animation, animation.Parameters()});
}

void CurrencyGainedAnimationsController::TargetReached(ui::CurrencyGainedAnimation& animation) {
  if (Withdrawn(animation)) return;
  flights_.RemoveAll([&](const Flight& flight) { return flight.animation.Get() == &animation; });
  if (!HasItsOwnCounter(animation.Parameters())) Land(animation.Parameters().currency);
  TargetReachedEvent.RaiseGuarded({animation, animation.Parameters()});
}

void CurrencyGainedAnimationsController::AnimationDone(ui::CurrencyGainedAnimation& animation) {
  if (Withdrawn(animation)) return;
  AnimationFinishedEvent.RaiseGuarded({animation, animation.Parameters()});
}

void CurrencyGainedAnimationsController::AfterAnimation() {
  running_ = std::max(running_ - 1, 0);
  RefreshIsPlaying();
}

void CurrencyGainedAnimationsController::RefreshIsPlaying() {
  if (running_ == 0 && queue_.IsEmpty()) IsPlaying = false;
}

void HoldCurrencyAnimations(bool hold) {
  if (const auto gains = ServiceLocator::CurrencyGainedAnimationsController()) gains->wait = hold;
}

void HoldGainsWhileMatchesStart(AppBuilder& app) {
  app.Add(cloud::CurrencyGainsHold{HoldCurrencyAnimations});
}

}  // namespace tresk::store
