/*
 * Builds an animator with one state for each celebration look, which plays a clip of rays, icon,
 * words and confetti and then returns to idle.
 */
#include "match/celebrations/celebrations.h"

#include "platform/base/format.h"
#include "platform/engine/particles/particle_system.h"
#include "ui/kit/kit.h"

namespace tresk::match {
namespace {

// The scale track (0.35 + 0.9 + 0.25) and the alpha track (0.12 + 1.13 + 0.25) both add up to
// this, so the fade ends just as the node is hidden. Change them together.
constexpr float kSeconds = 1.5f;

Clip CelebrationClip(Node parent, const CelebrationLook& look) {
  const Node show = kit::Area(parent, Format("Show{0}", look.treskId), {640, 320})
                        .At(anchor::kCenter, {0, 250})
                        .Hidden();
  kit::Rays(show, 520);
  const Node icon = kit::Icon(show, "Icon", {.sprite = look.icon, .size = 200});
  kit::Display(show, "Words", look.words).DockBottom({.bottom = -30});

  ParticleSettings burst{.sprite = Sprite::Load("ui/effects/confetti"),
                         .size = {18, 30},
                         .tumble = {200, 600},
                         .gravity = 700};
  for (const auto& text : look.colors) {
    // A color that does not parse is skipped, and the others still apply.
    if (const auto color = Color::Parse(text)) burst.colors.push_back(*color);
  }
  burst.bursts = {{.count = 60}};
  burst.lifetime = {0.9f, 1.5f};
  burst.speed = {350, 950};
  burst.spin = {-300, 300};
  burst.drag = 2;
  // The burst hangs from the parent and not from the show node. It starts at 0.1 seconds and its
  // particles live for up to 1.5, so the last of them outlast that node.
  auto& particles = kit::Area(parent, Format("Burst{0}", look.treskId), {})
                        .At(anchor::kCenter, {0, 250})
                        .Add<ParticleSystem>(burst);
  return Clip{anim::Active(true).Set(false, kSeconds).Of(show),
              anim::Scale(0.2f).To(1, 0.35f, Ease::OutBack).Wait(0.9f).To(1.25f, 0.25f).Of(show),
              anim::Alpha(0).To(1, 0.12f).Wait(1.13f).To(0, 0.25f).Of(show),
              anim::Rotate(-25).To(14, 0.3f).To(-8, 0.25f).To(0, 0.25f).Of(icon),
              anim::Call(0.1f, {particles, [&particles] { particles.Play(); }})};
}

}  // namespace

Handle<Animator> BuildTreskAnimator(Node parent, const List<CelebrationLook>& looks) {
  const Node node = kit::Layer(parent, "TreskAnimations");
  AnimatorController controller = AnimatorController().Int("Index").State("Idle");
  // Each call describes the controller further, in place.
  for (const auto& look : looks) {
    // A state is entered on Show while Index equals its treskId, so Index has to be set before
    // Show is fired.
    std::move(controller)
        .State(Format("Show{0}", look.treskId), CelebrationClip(node, look))
        .On("Show")
        .When("Index", Compare::Equal, static_cast<float>(look.treskId))
        .Then("Idle");
  }
  return node.Add<Animator>(std::move(controller));
}

}  // namespace tresk::match
