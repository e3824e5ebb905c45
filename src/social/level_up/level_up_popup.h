#pragma once

#include <string>

#include "foundation/async/promise.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/text/text.h"

namespace tresk::social {

/// Shows one level until `ApplyChange`, then the next.
class ChangeLevelValue : public Component {
 public:
  void ApplyChange() { Show(NextLevel); }

  void OnEnable() override { Show(CurrentLevel); }

  List<Handle<Text>> texts;
  std::string CurrentLevel;
  std::string NextLevel;

 private:
  void Show(const std::string& level);
};

/// The celebration of a new level: a star comes in, turns to the new number, and is stamped onto
/// the player's badge. Whoever makes it destroys it once `prs` is fulfilled.
class LevelUpPopup : public Component {
 public:
  // Its clip calls these.
  void PlayLevelUpEntrance();
  void PlayLevelStartRotation();
  void PlayLevelUpChanegeLevel();
  void RotationFinished();
  /// How far the star has come on its way to `starTarget`.
  void SetFlight(float share);
  void StampFinished();

  void OnEnable() override;

  Handle<Animator> animator;
  Handle<Animator> titleAnimator;
  Handle<ChangeLevelValue> levelChanger;
  /// It sets out from the middle of its parent.
  Node star;
  /// These two are the maker's.
  Node starTarget;
  Handle<Animator> userInfoAnimator;
  PromiseResolutionSource<> prs;

 private:
  Routine Finish();
};

LevelUpPopup& BuildLevelUpPopup(Node node);

}  // namespace tresk::social
