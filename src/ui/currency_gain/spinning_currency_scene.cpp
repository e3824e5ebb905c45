/*
 * Builds the template for spinning gains: a covering canvas, 14 icons of five stacked slices with
 * a looping spin per currency, and the shared flight over them. The icons come before the flight,
 * which takes their nodes.
 */
#include "platform/engine/animation/animator.h"
#include "platform/engine/graphics/image.h"
#include "ui/currency_gain/gain_flight.h"
#include "ui/currency_gain/spinning_currency.h"
#include "ui/kit/labels.h"

namespace tresk::ui {
namespace {

constexpr int kIconCount = 14;
constexpr Vector2 kIconSize{76, 76};
constexpr float kSecondsPerTurn = 0.7f;

SpinningCurrencyGraphics FacesOf(std::string_view spriteName) {
  const Ref<Sprite> face = Sprite::Load(spriteName);
  return {face, face, face, face, face};
}

// Five slices, each a little further across, which gives the piece its thickness when edge on.
Handle<SpinningCurrencyIcon> AddIcon(Node content) {
  const Node node = content.AddChild("Icon");
  node.SetLocalScale(0);
  auto& mono = node.Add<SpinningCurrencyMono>();
  Clip spin;
  // The slices stand at 4, 2, 0, -2 and -4 from back to front and share one turn about the upright
  // axis, so they stay together as a piece.
  float across = 4;
  for (Handle<Image>* face : {&mono.back, &mono.right, &mono.side, &mono.left, &mono.front}) {
    const Node slice = node.AddChild("Face").Place(anchor::kCenter, {across, 0}, kIconSize);
    *face = slice.Add<Image>(face == &mono.front ? Color::White() : kit::color::kGold * 0.8f);
    (*face)->color.a = 1;
    spin.Add(anim::Turn(0).To({0, 360, 0}, kSecondsPerTurn, Ease::Linear).Of(slice));
    across -= 2;
  }
  // `Still` has no clip. The kinds name both state and trigger, and must match the currency text
  // that `SpinningCurrencyMono::Init` fires.
  AnimatorController controller = AnimatorController().State("Still");
  for (const char* kind : {"Coins", "Tokens", "XP"}) {
    std::move(controller).State(kind, spin).Loop().SpeedBy("SpeedMultiplier").On(kind);
  }
  node.Add<Animator>(std::move(controller));

  auto& icon = node.Add<SpinningCurrencyIcon>();
  icon.spinningMono = mono;
  icon.coinFrames = FacesOf("ui/things/coin");
  icon.tokenFrames = FacesOf("ui/things/token");
  icon.xpFrames = FacesOf("ui/things/xp");
  return icon;
}

}  // namespace

void BuildSpinningCurrencyGain(Node gain) {
  CoverForGain(gain);
  auto& animation = gain.Add<SpinningCurrencyGainedAnimation>();
  animation.content = gain.AddChild("Content");
  for (int i = 0; i < kIconCount; ++i) animation.spinningIcons.Add(AddIcon(animation.content));

  // `content` holds just the icons here; the range is taken before the amount's node joins them.
  BuildGainFlight(gain, animation, animation.content.Children().GetRange(0, kIconCount));
}

}  // namespace tresk::ui
