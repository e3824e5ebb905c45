/*
 * Builds the minigames' button and wires it through its lock: a tap reaches the lock first, which
 * passes it on to the filler through onClickUnlocked.
 */
#include "ftue/locks/locked_features.h"
#include "home/layout/home_buttons.h"
#include "ui/kit/kit.h"

namespace tresk::home {

/// The minigames' button, under its lock: a tap while locked tells the level that opens it.
void BuildMetaGamesButton(Node place) {
  const auto area = kit::Area(place, "MetaGamesButton", {104, 104});
  auto& filler = area.node.Add<Home_MetaGamesButtonFiller>();
  auto& lock = area.node.Add<ftue::LockedFeatureAnimatorBased>();
  lock.feature = std::string(ftue::LockedFeaturesConfig::METAGAMES_ID);
  lock.featureNameKey = "Metagames_Title";
  lock.featureUnlockFormat = "Ftue_LockedAtLevel";
  lock.onClickUnlocked.Subscribe(filler, &Home_MetaGamesButtonFiller::OnClick);
  kit::IconButton(area, "Button",
                  {.icon = "minigames",
                   .hue = kit::Hue::Blue,
                   .size = 104,
                   .onClick = {lock, &ftue::LockedFeatureAnimatorBased::OnClick}});
  const auto marks = kit::LockedButton(area);
  // The lock speaks through these marks, so they are handed to it here: the message's text, the
  // balloon's fade and the animator.
  lock.featureNameText = marks.balloon.message;
  lock.balloon = marks.balloon.fade;
  lock.animator = marks.animator;
}

}  // namespace tresk::home
