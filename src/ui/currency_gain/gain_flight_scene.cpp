/*
 * Gives a gain its overlay canvas, then the amount label and the animator that flies the icons on
 * a trigger. The flight clip is made from the icon nodes it is handed, so they have to exist
 * before the flight is built.
 */
#include "platform/engine/animation/animator.h"
#include "platform/engine/animation/animator_controller.h"
#include "platform/engine/canvas/canvas.h"
#include "ui/currency_gain/currency_gained_animation.h"
#include "ui/currency_gain/gain_flight.h"
#include "ui/kit/labels.h"

namespace tresk::ui {

void CoverForGain(Node gain) {
  auto& canvas = gain.Add<Canvas>(Sorting{"Over All", 800});
  canvas.overrideSorting = true;
  canvas.receivesTouches = false;
}

void BuildGainFlight(Node gain, CurrencyGainedAnimation& animation, const List<Node>& icons,
                     GainFlightOptions options) {
  const Node delta = animation.content.AddChild("Delta");
  delta.SetAnchors({0, 0}, {0, 0});
  animation.deltaLabel = kit::Title(delta, "Label", {}, {.tone = kit::Tone::Gold});
  Clip flight = CurrencyGainedAnimation::FlightClip(icons);
  if (options.amountRises) {
    flight.Add(anim::Move(0, 40).To({0, 190}, 1.1f, Ease::OutCubic).Of(delta));
  }
  // In 0.15 s, held 0.7 s, out 0.3 s: 1.15 s in all, so the amount is still fading when its 1.1 s
  // rise ends.
  flight.Add(anim::Alpha(0).To(1, 0.15f).Wait(0.7f).To(0, 0.3f).Of(delta));
  gain.Add<Animator>(AnimatorController()
                         .State("Waiting", {anim::Alpha(0).Of(delta)})
                         .State("Flight", std::move(flight))
                         .On(animation.animationTrigger));
}

}  // namespace tresk::ui
