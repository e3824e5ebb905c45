#include "ftue/locks/locked_features.h"
#include "home/layout/home_buttons.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/animation/animator_controller.h"
#include "platform/engine/canvas/canvas_group.h"
#include "ui/animation/animator_proxy.h"
#include "ui/effects/fade_over_time.h"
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
  const Node locked = kit::Glyph(area, "Lock", "lock", {.size = 44}).At(anchor::kBottomRight).node;

  const auto layer = kit::Layer(area, "LockedBalloon");
  const auto balloon = kit::Balloon(layer, "Balloon", 320);
  balloon.At(anchor::kLeft, {-330, 0});
  lock.featureNameText = kit::Body(balloon, "Message");
  auto& group = balloon.node.Add<CanvasGroup>(0.0F);
  group.blocksRaycasts = false;
  lock.balloon = balloon.node.Add<ui::FadeOverTime>();
  lock.balloon->fadeInTime = lock.balloon->fadeOutTime = 0.25F;

  auto& animator = area.node.Add<Animator>(AnimatorController().Switch(
      "Locked", Clip{anim::Active(true).Of(locked)}, Clip{anim::Active(false).Of(locked)}));
  lock.animator = area.node.Add<ui::AnimatorProxy>();
  lock.animator->animator = animator;
}

}  // namespace tresk::home
