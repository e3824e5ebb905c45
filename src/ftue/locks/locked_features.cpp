/*
 * Shows whether a feature is locked for the current user. LockedFeaturesConfig finds the feature's
 * lock and tests the user against it; one component passes the answer to a state handler, the
 * other to an animator's boolean. Both rely on the base for their texts and for the subscriptions
 * that call SetState again after a relevant user change. Listen and StopListening form a pair,
 * called on enabling and disabling.
 */
#include "ftue/locks/locked_features.h"

#include "app/app_initializer.h"
#include "app/services/global_object_registry.h"
#include "cloud/i_user_manager.h"
#include "data/config/records/locked_feature_config.h"
#include "data/config/tresk_config.h"
#include "data/user/user_sources.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "foundation/values/condition.h"
#include "navigation/navigator.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "ui/animation/animator_proxy.h"
#include "ui/animation/state_handler.h"
#include "ui/effects/fade_over_time.h"
#include "ui/format/formatter.h"

namespace tresk::ftue {
namespace {

/// The key's text, or the key itself when it has none; the fallback for an empty one.
std::string TextOf(const std::string& key, std::string_view fallback) {
  const std::string text = key.empty() ? std::string() : Localization::TextOr(key, key);
  return text.empty() ? std::string(fallback) : text;
}

}  // namespace

void LockedFeatureData::Fields(Archive& field) {
  field("_id", _id);
  field("version", version);
  field("level", level);
}

std::string LockedFeatureData::ToString() const {
  return Format("[LockedFeatureData] _id: {0}, level:{1}, version: {2}", _id, level, version);
}

bool LockedFeaturesConfig::UserChangedForFeatureUnlock(const data::TreskUser& oldUser,
                                                       const data::TreskUser& newUser) {
  // Level and join version are the only values compared; a change to anything else about the user
  // does not refresh the locks.
  return oldUser.Level() != newUser.Level() || oldUser.JoinVersion() != newUser.JoinVersion();
}

// Null when there is no remote config, so callers test the result.
Ref<data::KorvexLockedFeatureConfig> LockedFeaturesConfig::LockOf(std::string_view featureId) {
  const auto config = data::RemoteConfig();
  return config ? config->SyncLockedFeatureConfig(std::string(featureId)) : nullptr;
}

// Counts as unlocked whenever the lock or the user is unknown; only a lock that holds for a
// present user gives true.
bool LockedFeaturesConfig::IsLocked(std::string_view featureId) {
  const auto lock = LockOf(featureId);
  const auto user = data::CurrentUser();
  return lock && user && lock->IsLocked(*user);
}

void LockedFeatureBase::Listen() {
  if (const auto users = ServiceLocator::UserManager()) {
    users->OnUserChanged.Subscribe(this, &LockedFeatureBase::OnUserChanged);
  }
  if (const auto navigator = ServiceLocator::Navigator()) {
    navigator->OnStartTransition.Subscribe(this, &LockedFeatureBase::OnStartTransition);
  }
  // Registered under a category that all these balloons share, which is how
  // DismissAllOtherBalloons reaches them.
  if (const auto registry = ServiceLocator::GlobalObjectRegistry(); registry && balloon) {
    registry->Register(kBalloonCategory, balloon->GetNode());
  }
}

// Looks each service up again and skips those that are absent, so it can run when some of them are
// gone.
void LockedFeatureBase::StopListening() {
  if (const auto users = ServiceLocator::UserManager()) users->OnUserChanged.Unsubscribe(this);
  if (const auto navigator = ServiceLocator::Navigator()) {
    navigator->OnStartTransition.Unsubscribe(this);
  }
  if (const auto registry = ServiceLocator::GlobalObjectRegistry(); registry && balloon) {
    registry->Unregister(kBalloonCategory, balloon->GetNode());
  }
}

void LockedFeatureBase::OnUserChanged(const data::UserChangedEventArgs& change) {
  // Both values are needed for a comparison, so a change from or to no user does not refresh the
  // state here.
  if (change.oldValue && change.newValue &&
      LockedFeaturesConfig::UserChangedForFeatureUnlock(*change.oldValue, *change.newValue)) {
    SetState();
  }
}

void LockedFeatureBase::OnStartTransition(std::string, std::string) {
  // The balloon belongs to the screen being left, so it goes as soon as a transition starts.
  if (balloon) balloon->FadeOut(0);
}

void LockedFeatureBase::FillTexts(const data::KorvexLockedFeatureConfig& lock,
                                  const Handle<Text>& extraName) {
  const std::string level = ui::CoreMotraFormatter::FormatNumber(lock.level);
  if (minLevelText) minLevelText->SetText(level);
  if (!featureNameText && !extraName) return;
  const std::string name = TextOf(featureNameKey, feature);
  // A format of "{0} opens at level {1}" with the name Club and level 12 gives "Club opens at
  // level 12". With no format key, the fallback shows the name alone.
  const std::string message =
      Format(Culture::Current(), TextOf(featureUnlockFormat, "{0}"), name, level);
  // Either text may be missing; the animator-based component passes no extra one.
  for (const auto& text : {featureNameText, extraName}) {
    if (text) text->SetText(message);
  }
}

void LockedFeatureBase::DismissAllOtherBalloons(Node self) {
  const auto registry = ServiceLocator::GlobalObjectRegistry();
  if (!registry) return;
  registry->InvokeWhere<ui::FadeOverTime, float>(
      kBalloonCategory, [self](Node object) { return object != self; }, &ui::FadeOverTime::FadeOut,
      0.0F);
}

void LockedFeature::OnEnable() {
  ServiceLocator::AppInitializer()->OpenAppDone.Subscribe(this, &LockedFeature::SetState);
  Listen();
}

void LockedFeature::OnDisable() {
  ServiceLocator::AppInitializer()->OpenAppDone.Unsubscribe(this);
  StopListening();
}

void LockedFeature::SetState() {
  try {
    const auto lock = LockedFeaturesConfig::LockOf(feature);
    // Without a lock, the state and the texts stay as they were.
    if (!lock) return;
    // Looked up on the first call that needs it, then kept.
    if (!stateHandler) stateHandler = GetNode().Get<ui::StateHandler>();
    const auto user = data::CurrentUser();
    const bool locked = user && lock->IsLocked(*user);
    if (stateHandler) stateHandler->SetState(locked ? lockedState : unlockedState);
    FillTexts(*lock, featureNameProText);
  } catch (...) {
    // SetState also runs as an event handler, so a failure is logged here and does not reach
    // whoever raised the event.
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
  }
}

bool LockedFeatureAnimatorBased::IsLocked() {
  // A custom condition replaces the configured lock entirely; the two are not combined.
  if (customLockedCondition) return customLockedCondition->Evaluate();
  return LockedFeaturesConfig::IsLocked(feature);
}

void LockedFeatureAnimatorBased::OnEnable() {
  Listen();
  SetState();
}

void LockedFeatureAnimatorBased::OnDisable() { StopListening(); }

void LockedFeatureAnimatorBased::SetState() {
  try {
    if (animator) animator->SetBool("Locked", IsLocked());
    // The texts come from the configured lock even when a custom condition decides the locked
    // state.
    if (const auto lock = LockedFeaturesConfig::LockOf(feature)) FillTexts(*lock, {});
  } catch (...) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
  }
}

void LockedFeatureAnimatorBased::OnClick() {
  // Asks for the lock afresh at each tap, without relying on what the animator was last told.
  if (!IsLocked()) {
    onClickUnlocked.Raise();
    return;
  }
  if (!balloon) return;
  balloon->FadeIn(0);
  // Comes after this balloon's own fade in and leaves it out, so one tap swaps any other open
  // balloon for this one.
  DismissAllOtherBalloons(balloon->GetNode());
}

}  // namespace tresk::ftue
