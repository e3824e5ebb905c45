/*
 * Builds the short shows for a sweep and for a gold seven: an icon with words over turning rays,
 * and a burst of particles. Both go through Build, which takes what differs as a Celebration and
 * returns an animator that waits for its trigger.
 */
#include "match/table/celebrations_scene.h"

#include "match/table/table_sounds.h"
#include "platform/engine/particles/particle_system.h"
#include "ui/kit/kit.h"

namespace tresk::match {

namespace {

struct Celebration {
  const char* icon;
  const char* words;
  ParticleSettings burst;
  AudioClip sound;
};

Handle<Animator> Build(const Node& node, Celebration celebration) {
  constexpr float kSeconds = 1.5f;
  const Node show = kit::Area(node, "Show", {640, 320}).At(anchor::kCenter, {0, 250}).Hidden();
  kit::Rays(show, 520);
  const Node icon = kit::Icon(show, "Icon", {.sprite = celebration.icon, .size = 200});
  kit::Display(show, "Words", celebration.words).DockBottom({.bottom = -30});

  // These fields are the same for every show and overwrite what the caller passed; sprite, colors,
  // size, tumble and gravity stay the caller's.
  celebration.burst.bursts = {{.count = 60}};
  celebration.burst.lifetime = {0.9f, 1.5f};
  celebration.burst.speed = {350, 950};
  celebration.burst.spin = {-300, 300};
  celebration.burst.drag = 2;
  // The burst hangs beside "Show", not under it, so the clip's scaling, fading and hiding leave it
  // alone. A particle born at 0.1 s may live 1.5 s, which is past the end of the clip.
  auto& burst = kit::Area(node, "Burst", {})
                    .At(anchor::kCenter, {0, 250})
                    .Add<ParticleSystem>(celebration.burst);
  // The tracks must add up to kSeconds: scale takes 0.35 + 0.9 + 0.25 = 1.5, and alpha 0.12 + 1.13
  // + 0.25 = 1.5, so the area is switched off just as it has faded out.
  const Clip clip{
      anim::Active(true).Set(false, kSeconds).Of(show),
      anim::Scale(0.2f).To(1, 0.35f, Ease::OutBack).Wait(0.9f).To(1.25f, 0.25f).Of(show),
      anim::Alpha(0).To(1, 0.12f).Wait(1.13f).To(0, 0.25f).Of(show),
      anim::Rotate(-25).To(14, 0.3f).To(-8, 0.25f).To(0, 0.25f).Of(icon),
      anim::Call(0.1f, {burst, [&burst, sound = celebration.sound] {
                          burst.Play();
                          // The sweep names no sound, so its clip is empty here.
                          if (sound) PlayEffect(sound);
                        }})};
  return node.Add<Animator>(AnimatorController().Int("Index").OneShot("Show", clip));
}

}  // namespace

Handle<Animator> BuildSweepCelebration(Node node) {
  using namespace kit::color;
  return Build(node, {"sweep",
                      "Celebration_Sweep",
                      {.sprite = Sprite::Load("ui/effects/confetti"),
                       .colors = {kGold, kRed, kGreen, kBlue, kCream},
                       .size = {18, 30},
                       .tumble = {200, 600},
                       .gravity = 700}});
}

Handle<Animator> BuildGoldSevenCelebration(Node node) {
  using namespace kit::color;
  return Build(
      node,
      {"gold_seven",
       "Celebration_GoldSeven",
       {.sprite = Sprite::Load("ui/effects/sparkle"), .colors = {kGold, kCream}, .size = {24, 60}},
       {"match/sounds/gold_seven"}});
}

}  // namespace tresk::match
