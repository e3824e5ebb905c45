/*
 * Builds the celebration's nodes and the clip that moves them. The clip's tracks run side by side
 * from one start, so their waits and call times must agree. It enters at 0 seconds, turns at 0.9,
 * flies at 2.6 and stamps at 3.05.
 */
#include "platform/engine/canvas/canvas.h"
#include "social/level_up/level_up_popup.h"
#include "ui/kit/kit.h"

namespace tresk::social {
namespace {

constexpr float kStarSize = 380;
// The moments of the clip, and how long its steps take, in seconds.
constexpr float kEntrance = 0.5f, kTurnAt = 0.9f, kHalfTurn = 0.25f, kFlyAt = 2.6f, kFlight = 0.45f;

Clip Celebration(LevelUpPopup& popup, const Node& dimmer, const Node& rays, const Node& face) {
  using Popup = LevelUpPopup;
  // The wait is 2.6 - 0.5 = 2.1 seconds, which starts the fade out just as the star sets off.
  const auto fade = [](const Node& node) {
    return anim::Alpha(0).To(1, kEntrance).Wait(kFlyAt - kEntrance).To(0, kFlight).Of(node);
  };
  // The star's scale and the turn of its face are on separate nodes, so neither track overwrites
  // the other. The face is at zero width at 0.9 + 0.25 = 1.15 seconds, and the number changes at
  // that moment, unseen. Shrinking and flight share their length and easing, so the star arrives
  // at 380 * 0.14, about 53 units wide.
  return {fade(dimmer),
          fade(rays),
          anim::Scale(0)
              .To(1, kEntrance, Ease::OutBack)
              .Wait(kFlyAt - kEntrance)
              .To(0.14f, kFlight, Ease::InCubic)
              .Of(popup.star),
          anim::Scale(1, 1)
              .Wait(kTurnAt)
              .To(Vector2{0, 1.15f}, kHalfTurn, Ease::InQuad)
              .To(Vector2{1, 1}, 2 * kHalfTurn, Ease::OutBack)
              .Of(face),
          anim::Drive({popup, &Popup::SetFlight}, 0).Wait(kFlyAt).To(1, kFlight, Ease::InCubic),
          anim::Call(0, &Popup::PlayLevelUpEntrance),
          anim::Call(kTurnAt, &Popup::PlayLevelStartRotation),
          anim::Call(kTurnAt + kHalfTurn, &Popup::PlayLevelUpChanegeLevel),
          anim::Call(kFlyAt, &Popup::RotationFinished),
          anim::Call(kFlyAt + kFlight, &Popup::StampFinished)};
}

}  // namespace

// The maker still has to set starTarget and userInfoAnimator on the result; the popup runs without
// them, but with no flight and no shake.
LevelUpPopup& BuildLevelUpPopup(Node node) {
  auto& popup = node.Add<LevelUpPopup>();
  node.Add<Canvas>(Sorting{"Over All", 900});
  kit::SetSurface(node, kit::Surface::Dark);
  // Darker than a popup's, since it comes over screens full of their own titles and numbers.
  const auto shade = kit::Dimmer(node);
  shade->color = kit::color::kDim.WithAlpha(0.9f);
  const Node dimmer = shade.node;
  const Node rays = kit::Layer(node, "Shine");
  kit::Rays(rays, 820);
  // On a ribbon of its own, so that whatever screen lies under the dimmer never reads through it.
  const auto title = kit::Ribbon(node, "Title", "LevelUp_Title").At(anchor::kCenter, {0, 330});
  popup.titleAnimator = kit::ShowHide(title);

  // Placed at the centre with no offset, which is where SetFlight puts a share of 0, so the flight
  // starts without a jump.
  popup.star = node.AddChild("Star").Place(anchor::kCenter, {}, {kStarSize, kStarSize});
  const auto face = kit::Icon(popup.star, "Face", {"xp", kStarSize});
  popup.levelChanger = face.Add<ChangeLevelValue>();
  const auto number = kit::Title(face, "NewLevel").At(anchor::kCenter, {0, -12});
  number.node.SetLocalScale(2.6f);
  popup.levelChanger->texts = {number};
  // Comes last because the clip takes the star, the face and the layers built above. It rests in
  // "Waiting" until OnEnable sets "Visible".
  popup.animator =
      node.Add<Animator>(AnimatorController()
                             .State("Waiting")
                             .State("Celebration", Celebration(popup, dimmer, rays, face))
                             .When("Visible"));
  return popup;
}

}  // namespace tresk::social
