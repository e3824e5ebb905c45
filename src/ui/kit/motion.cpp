/*
 * Builds the tracks, clips and animator controllers behind the kit's movements. EnterClip and
 * LeaveClip pair a fade with a scale or a slide. ShowHide joins both under one controller and
 * Appear plays the entrance alone, while the other functions build their own short tracks. Each of
 * those functions adds a new Animator to the node and returns it.
 */
#include "ui/kit/motion.h"

#include <algorithm>

#include "platform/engine/canvas/canvas_group.h"

namespace tresk::kit {
namespace {

// The fade in takes 0.6 of the entrance, 0.168 s of 0.28 s, so the object is opaque before it
// stops moving.
constexpr float kEnterSeconds = 0.28f, kLeaveSeconds = 0.15f;
constexpr float kSmall = 0.7f;

/// Where a sliding entrance sets out from.
Vector2 OriginOf(Entrance entrance) {
  // y is up, so an entrance from the top starts at +90 and moves down to 0.
  constexpr float kDistance = 90;
  switch (entrance) {
    case Entrance::FromTop:
      return {0, kDistance};
    case Entrance::FromBottom:
      return {0, -kDistance};
    case Entrance::FromLeft:
      return {-kDistance, 0};
    case Entrance::FromRight:
      return {kDistance, 0};
    default:
      return {};
  }
}

// Without a target the track stays unbound, and then it moves the animator's own object.
Track Aim(Track track, const Node& target) {
  return target ? std::move(track).Of(target) : std::move(track);
}

// The call is placed at the length the clip has now, so this must be the last thing added: a
// longer track added later would still be running when the action is called.
void CallAtEnd(Clip& clip, const Action<>& action) {
  if (action) clip.Add(anim::Call(clip.Length(), action));
}

// The lambda keeps a reference to the group, so the group must live as long as the clip that holds
// this track.
Track Touchable(CanvasGroup& group, bool touchable) {
  return anim::Drive({group, [&group](float value) { group.blocksRaycasts = value > 0; }},
                     touchable ? 1 : 0);
}

Animator& Looping(const Node& node, std::string state, Track track) {
  return node.Add<Animator>(
      AnimatorController().State(std::move(state), {std::move(track)}).Loop());
}

}  // namespace

// The delay goes into each track, so that the fade and the movement start together. With a delay
// of 0.1 the fade ends at 0.268 s and the movement at 0.38 s.
Clip EnterClip(Entrance entrance, Node target, float delay) {
  Clip clip{Aim(anim::Alpha(0).Wait(delay).To(1, kEnterSeconds * 0.6f), target)};
  if (entrance == Entrance::Pop) {
    clip.Add(Aim(anim::Scale(kSmall).Wait(delay).To(1, kEnterSeconds, Ease::OutBack), target));
  } else if (entrance != Entrance::Fade) {
    clip.Add(Aim(anim::Move(OriginOf(entrance)).Wait(delay).To(0, kEnterSeconds, Ease::OutCubic),
                 target));
  }
  return clip;
}

// Unlike in EnterClip, the fade and the movement last equally long, and the tracks name only the
// value to reach, not one to start from.
Clip LeaveClip(Entrance entrance, Node target) {
  Clip clip{Aim(anim::Alpha().To(0, kLeaveSeconds), target)};
  if (entrance == Entrance::Pop) {
    clip.Add(Aim(anim::Scale().To(kSmall, kLeaveSeconds, Ease::InQuad), target));
  } else if (entrance != Entrance::Fade) {
    clip.Add(Aim(anim::Move().To(OriginOf(entrance), kLeaveSeconds, Ease::InQuad), target));
  }
  return clip;
}

Animator& ShowHide(Node node, const ShowHideOptions& options) {
  auto& group = node.GetOrAdd<CanvasGroup>();
  Clip enter = EnterClip(options.entrance);
  enter.Add(Touchable(group, true));
  CallAtEnd(enter, options.onShown);
  Clip leave = LeaveClip(options.entrance);
  leave.Add(Touchable(group, false));
  CallAtEnd(leave, options.onHidden);
  return node.Add<Animator>(AnimatorController()
                                .Bool("Visible", options.visible)
                                .Bool("Animate", true)
                                .Switch("Visible", enter, leave, "Animate", false));
}

Animator& Appear(Node node, Entrance entrance, float delay) {
  return node.Add<Animator>(AnimatorController().State("Appear", EnterClip(entrance, {}, delay)));
}

// The swell takes 0.09 s and the settling 0.22 s, so `onEnd` is called at 0.31 s.
Animator& Pop(Node node, const Action<>& onEnd) {
  Clip clip{anim::Scale(1).To(1.25f, 0.09f).To(1, 0.22f, Ease::OutBack)};
  CallAtEnd(clip, onEnd);
  return node.Add<Animator>(AnimatorController().OneShot("Pop", clip));
}

// The middle swing covers 16 degrees, twice the outer ones, and gets twice the time, so the
// average speed stays the same. It ends at 0, leaving no tilt.
Animator& Shake(Node node) {
  return node.Add<Animator>(AnimatorController().OneShot(
      "Shake", {anim::Rotate(0).To(8, 0.08f).To(-8, 0.16f).To(0, 0.08f)}));
}

// A breath lasts 1.2 s. With `times` at 3 the three breaths are chained into one track of 3.6 s;
// at 0 or less a single breath is built and looped.
Animator& Pulse(Node node, const std::string& flag, int times) {
  Track breath = anim::Scale(1);
  for (int i = 0; i < std::max(times, 1); ++i) {
    breath = std::move(breath).To(1.06f, 0.6f, Ease::InOutSine).To(1, 0.6f, Ease::InOutSine);
  }
  auto states = AnimatorController()
                    .Bool(flag, true)
                    .State("Still")
                    .When(flag, false)
                    .State("Pulse", {std::move(breath)});
  // Only the endless form loops. The counted one already holds its breaths, and looping would
  // repeat them without end.
  if (times <= 0) std::move(states).Loop();
  return node.Add<Animator>(std::move(states).When(flag));
}

// Each swing ends at 0, where it began, so a loop joins without a jump and a counted run rests at
// its start.
Animator& Bob(Node node, float height, int times) {
  Track swing = anim::Move(0, 0);
  for (int i = 0; i < std::max(times, 1); ++i) {
    swing = std::move(swing).To({0, height}, 0.9f, Ease::InOutSine).To(0, 0.9f, Ease::InOutSine);
  }
  if (times <= 0) return Looping(node, "Bob", std::move(swing));
  return node.Add<Animator>(AnimatorController().State("Bob", {std::move(swing)}));
}

// The time is per turn, so 24 seconds and 0.25 turns give -90 degrees over 6 s. The endless form
// is linear because easing would show as a change of speed at every turn.
Animator& Spin(Node node, float secondsPerTurn, float turns) {
  if (turns <= 0) {
    return Looping(node, "Spin", anim::Rotate(0).To(-360, secondsPerTurn, Ease::Linear));
  }
  const Track turn = anim::Rotate(0).To(-360 * turns, secondsPerTurn * turns, Ease::OutSine);
  return node.Add<Animator>(AnimatorController().State("Spin", {turn}));
}

}  // namespace tresk::kit
