/*
 * Carries out the steps of the level celebration as its clip calls them: entrance, turn, change of
 * number, flight and stamp. The stamp starts a short routine whose end fulfills the promise that
 * the maker waits for.
 */
#include "social/level_up/level_up_popup.h"

#include "app/audio/app_sounds.h"
#include "app/audio/audio_controller.h"
#include "foundation/services/service_locator.h"
#include "platform/base/delay.h"

namespace tresk::social {
namespace {

void Play(const AudioClip app::AppSounds::* clip, float volume) {
  if (const auto effects = ServiceLocator::FxController()) {
    effects->Play(Shared<app::AppSounds>().*clip, volume);
  }
}

}  // namespace

void ChangeLevelValue::Show(const std::string& level) {
  for (const auto& text : texts) {
    if (text) text->SetText(level);
  }
}

void LevelUpPopup::OnEnable() {
  animator->SetBool("Visible", true);
  titleAnimator->SetBool("Visible", true);
}

void LevelUpPopup::PlayLevelUpEntrance() { Play(&app::AppSounds::levelUpEntrance, 0.3f); }

void LevelUpPopup::PlayLevelStartRotation() { Play(&app::AppSounds::levelUpStartRotation, 1); }

void LevelUpPopup::PlayLevelUpChanegeLevel() {
  levelChanger->ApplyChange();
  Play(&app::AppSounds::levelUpChangeLevel, 0.2f);
}

void LevelUpPopup::RotationFinished() { titleAnimator->SetBool("Visible", false); }

// The target is measured anew at each call, so the star follows a badge that moves. With the
// target at (300, 800) from the parent's middle, a share of 0.5 gives (150, 400). Without a target
// the star stays put, and the clip still reaches its stamp.
void LevelUpPopup::SetFlight(float share) {
  if (!starTarget) return;
  star.SetAnchoredPosition(star.Parent().WorldToLocal(starTarget.WorldRect().Center()) * share);
}

void LevelUpPopup::StampFinished() {
  Play(&app::AppSounds::smallMultiplier, 1);
  StartRoutine(Finish());
}

Routine LevelUpPopup::Finish() {
  if (userInfoAnimator) userInfoAnimator->SetTrigger("Shake");
  // A hidden badge plays nothing, so its animator is not waited for.
  co_await Delay(0.5);
  prs.Fulfill();
}

}  // namespace tresk::social
