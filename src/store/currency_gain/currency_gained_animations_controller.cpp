#include "store/currency_gain/currency_gained_animations_controller.h"

#include "app/audio/app_sounds.h"
#include "app/audio/audio_controller.h"
#include "cloud/i_user_manager.h"
#include "cloud/users/user_manager_hooks.h"
#include "data/config/records/locked_feature_config.h"
#include "data/config/tresk_config.h"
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

Template TemplateFor(CurrencyType currency, bool inMatch) {
  using enum CurrencyGainTemplate::Place;
  for (const auto& entry : Registry<CurrencyGainTemplate>::All()) {
    if (entry.currency == currency && entry.place != (inMatch ? OutsideMatch : InMatch)) {
      return entry.build;
    }
  }
  return {};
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
  return inFlight_.Contains(currency) ||
         queue_.Any([currency](const Params& queued) { return queued.currency == currency; });
}

Optional<std::int64_t> CurrencyGainedAnimationsController::BalanceBeforeGains(
    CurrencyType currency) const {
  if (const auto flying = flightFrom_.find(currency); flying != flightFrom_.end()) {
    return flying->second;
  }
  const auto first = queue_.Find([currency](const Params& queued) {
    return queued.currency == currency && !queued.forceAnimation;
  });
  return first ? Optional<std::int64_t>(first->oldValue) : Optional<std::int64_t>();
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

auto CurrencyGainedAnimationsController::GetCurrentTarget(CurrencyType currency) -> Target {
  return targets_[currency].LastOrDefault();
}

bool CurrencyGainedAnimationsController::IsInMatchScene() {
  const auto navigator = ServiceLocator::Navigator();
  return navigator && navigator->IsOpen("GameTablePanel");
}

std::int64_t CurrencyGainedAnimationsController::FinalValue(
    const ui::CurrencyGainedAnimationParams& gain) {
  if (gain.forceAnimation) return gain.newValue;
  const auto shown = shownBalances_.find(gain.currency);
  return shown == shownBalances_.end() ? gain.newValue : shown->second;
}

void CurrencyGainedAnimationsController::Update() {
  holdLeft_ = std::max(holdLeft_ - Clock::DeltaTime(), 0.f);
  if (!wait && holdLeft_ == 0 && !queue_.IsEmpty()) ShowNext();
}

void CurrencyGainedAnimationsController::ShowNext() {
  const Params parameters = queue_.RemoveFirst();
  if (Gains(parameters)) holdLeft_ = animationDelayTime;
  const Template build = TemplateFor(parameters.currency, IsInMatchScene());
  if (!build) return RefreshIsPlaying();
  if (!parameters.forceAnimation) shownBalances_[parameters.currency] = parameters.newValue;
  IsPlaying = true;
  ++running_;
  if (!parameters.forceAnimation && !inFlight_.Contains(parameters.currency)) {
    flightFrom_[parameters.currency] = parameters.oldValue;
  }
  inFlight_.Add(parameters.currency);
  StartRoutine(Play(parameters, build));
}

Routine CurrencyGainedAnimationsController::Play(Params parameters, Template build) {
  // A gain that flies to a counter of its own, as a climb's goal to its prizes held, waits for
  // no balances to come in.
  const auto proxy = ServiceLocator::ExtraItemProxy();
  if (const auto item = proxy && !parameters.target ? proxy->GetExtraItem(parameters.currency)
                                                    : Handle<ExtraItem>()) {
    co_await item->OnCurrencyAnimationStart(parameters.currency);
  }
  const auto animation = Instantiate<ui::CurrencyGainedAnimation>(
      build, GetNode(),
      Format("CGA {0} {1}", parameters.newValue - parameters.oldValue, parameters.currency));
  animation->StartAnimation(parameters, *this);
  AnimationStartedEvent.RaiseGuarded({*animation, parameters});
  if (const auto effects = ServiceLocator::FxController(); effects && Gains(parameters)) {
    effects->Play(ServiceLocator::AppSounds()->experienceGained, kGainVolume);
  }
}

void CurrencyGainedAnimationsController::OnCollision(ui::CurrencyGainedAnimation& animation) {
  OnCollisionEvent.RaiseGuarded({animation, animation.Parameters()});
}

void CurrencyGainedAnimationsController::TargetReached(ui::CurrencyGainedAnimation& animation) {
  const CurrencyType currency = animation.Parameters().currency;
  inFlight_.Remove(currency);
  if (!inFlight_.Contains(currency)) flightFrom_.erase(currency);
  TargetReachedEvent.RaiseGuarded({animation, animation.Parameters()});
}

void CurrencyGainedAnimationsController::AnimationDone(ui::CurrencyGainedAnimation& animation) {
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
