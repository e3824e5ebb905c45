/*
 * Builds the prize reel: a row of tiles, and in front of it a masked window in which lines of
 * digit groups scroll. `BuildSpinPrize` gives the reel the builders of a tile, a group and a line
 * as its prefabs. Its animator drives the scroll from 0 to 1 and tells the reel when a loop or a
 * spin has ended. Tiles and groups share their width and spacing, which keeps the digits in front
 * of their tiles.
 */
#include "match/reel/spin_background_mono.h"
#include "match/reel/tresk_spin_prize.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/canvas/mask.h"
#include "platform/engine/graphics/effects.h"
#include "platform/engine/layout/fitters.h"
#include "platform/engine/layout/layout_element.h"
#include "platform/engine/layout/linear_layout_group.h"
#include "ui/counters/spin_text.h"
#include "ui/kit/kit.h"

namespace tresk::match {
namespace {

using Reel = TreskSpinPrize;

constexpr Vector2 kPlace{40, 84};
// Three places and 22 to spare, so 142 by 84.
constexpr Vector2 kGroup{3 * kPlace.x + 22, kPlace.y};
constexpr float kDigitSize = 66;
constexpr float kStarSize = 30;
constexpr LinearLayout kSideBySide{.spacing = 6};

Node Sized(Node node, Vector2 size) { return node.Place(anchor::kCenter, {}, size); }

Image& Decorate(Node node, std::string_view sprite) {
  auto& image = node.Add<Image>(sprite);
  image.raycastTarget = false;
  return image;
}

/// The stars come before the digits, so that a short group reads "**1".
Handle<ui::SpinTextElement> BuildRendering(Node group, std::string name, bool styled) {
  const Node node = group.AddChild(std::move(name)).Stretch();
  node.Add<HorizontalLayoutGroup>();
  node.Add<CanvasGroup>();
  auto& element = node.Add<ui::SpinTextElement>();
  for (int slot = 0; slot < element.maxLength; ++slot) {
    // The star sits inside a place of a digit's size, so a group keeps its columns whichever of
    // the two a slot shows.
    const Node star = Sized(node.AddChild("Star"), kPlace).AddChild("Picture");
    element.stars.Add(Decorate(Sized(star, {kStarSize, kStarSize}), "ui/icons/star"));
  }
  for (int slot = 0; slot < element.maxLength; ++slot) {
    const Node place = Sized(node.AddChild("Digit"), kPlace);
    // The negative insets let the text reach 30 beyond its place on all sides, 100 by 144 in all,
    // so that a digit of size 66 has room in a place 40 wide.
    auto& text = place.AddChild("Text")
                     .Stretch(Insets::All(-kStarSize))
                     .Add<Text>("", kDigitSize, kit::color::kCream);
    text.raycastTarget = false;
    if (styled) text.outline = {kit::color::kOutline, 6};
    // A digit gets the text of its own rendering: `tmpText` if styled, `simpleText` if plain.
    auto& digit = place.Add<ui::SpinTextDigit>();
    if (!styled) digit.shadows.Add(text.GetNode().Add<Shadow>());
    (styled ? digit.tmpText : digit.simpleText) = text;
    element.digits.Add(digit);
  }
  element.SetValue("***");
  return element;
}

// Both renderings are stretched over the same group, and each has a `CanvasGroup` of its own, so
// that one can fade while the other stays.
void BuildGroup(Node node) {
  auto& group = Sized(node, kGroup).Add<ui::SpinTextMono>();
  group.simpleTextContainer = BuildRendering(node, "Plain", false);
  group.tmpTextContainer = BuildRendering(node, "Styled", true);
  group.simpleCanvasGroup = group.simpleTextContainer->GetNode().Get<CanvasGroup>();
  group.tmpCanvasGroup = group.tmpTextContainer->GetNode().Get<CanvasGroup>();
  group.fadeSpeed = 2;
}

void BuildLine(Node node) {
  const Vector2 size{kSpinPrizeSize.x, kPlace.y};
  Sized(node, size).Add<HorizontalLayoutGroup>(kSideBySide);
  auto& line = node.Add<ui::SpinLineMono>();
  // The next line waits one line's height, 84, below this one.
  line.fakeContainer = node.AddChild("Next").Place(anchor::kCenter, {0, -size.y}, size);
  // Otherwise the row's layout would set it beside the groups, as if it were one of them.
  line.fakeContainer.Add<LayoutElement>().SetIgnoreLayout(true);
}

void BuildTile(Node node) {
  auto& tile = Sized(node, {kGroup.x, kSpinPrizeSize.y}).Add<SpinBackgroundMono>();
  tile.blue = Sprite::Load(kit::SpriteOf("ui/kit/button", kit::Hue::Blue));
  tile.gold = Sprite::Load(kit::SpriteOf("ui/kit/button", kit::Hue::Gold));
  tile.blueShadow = kit::color::kDim;
  tile.goldShadow = kit::color::kGold;
  tile.shadows = {Decorate(node.AddChild("Shadow").Stretch(Insets::All(-18)), "ui/shapes/shadow")};
  tile.bgImages = {Decorate(node.AddChild("Face").Stretch(), "ui/kit/button_blue")};
  // This takes the blue sprite and shadow at once, so the looks and the image lists must be set
  // before it.
  tile.SetBlue(0);
}

// A parameter of the reel's animator picks the state. "Loop" repeats a pass of 0.8 s at an even
// pace, so that the passes join smoothly, and it is left at the end of a pass, never in the
// middle, for "LoopEnd" to hold the scroll at 1. The other spins slow down as they land.
AnimatorController Spins(Reel& reel) {
  // "PlayNow" lands at 2.2 s, calls the reel halfway through its hold, at 2.2 + 0.9 = 3.1 s, and
  // starts again at 4 s.
  constexpr float kPass = 0.8f, kSpin = 2.2f, kHold = 1.8f;
  // The scroll only moves the lines within the reel's window.
  const auto from = [&](float start) {
    return anim::Drive({reel, &Reel::SetScroll}, start).OnlyLooks();
  };
  const auto landing = [&] { return from(0).To(1, kSpin, Ease::OutCubic); };
  // clang-format off
  return AnimatorController()
      .State("Ready", {from(0).Wait(1)}).Loop()
      .State("Loop", {from(0).To(1, kPass, Ease::Linear)}).Loop().When("Loop")
      .State("LoopEnd", {from(1), anim::Call(0, &Reel::SetLoopAnimationEnded)})
          .From("Loop").When("Loop", false).AtEnd()
      .State("Spin", {landing(), anim::Call(kSpin, &Reel::SetSpinAnimationEnded)}).When("Spin")
      .State("PlayNow", {landing().Wait(kHold), anim::Call(kSpin + kHold / 2,
                                                           &Reel::EndedPlayNowAnimation)})
          .Loop().When("PlayNow")
      .State("LoopPlayNow", {landing().Wait(kHold)}).Loop().When("LoopPlayNow")
      .State("Still", {from(1).Wait(1)}).Loop().When("FixedValue")
          .Or().From("PlayNow").When("PlayNow", false)
          .Or().From("LoopPlayNow").When("LoopPlayNow", false);
  // clang-format on
}

}  // namespace

TreskSpinPrize& BuildSpinPrize(Node node) {
  node.SetSize(kSpinPrizeSize);
  auto& reel = node.Add<Reel>();
  reel.spinBackgroundPrefab = BuildTile;
  reel.spinTextPrefab = BuildGroup;
  reel.spinLinePrefab = BuildLine;
  reel.backgroundContainer = node.AddChild("Tiles").Stretch();
  reel.backgroundContainer.Add<HorizontalLayoutGroup>(kSideBySide);

  // The tiles' lower edge is their side, so the window sits a little above their middle.
  reel.mainContainer = node.AddChild("Window").Stretch({.top = 8, .bottom = 20});
  // Hides the lines that have scrolled out of the window.
  reel.mainContainer.Add<RectMask>();
  reel.linesContainer = reel.mainContainer.AddChild("Lines");
  reel.linesContainer.Add<VerticalLayoutGroup>();
  // The container grows with its column of lines, so it can be taller than the window it scrolls
  // in.
  reel.linesContainer.Add<ContentSizeFitter>(FitMode::PreferredSize, FitMode::PreferredSize);

  reel.blueText = kit::color::kCream;
  // The stars are fainter than the digits, so that the number stands out among them.
  reel.blueStar = kit::color::kCream.WithAlpha(0.35f);
  reel.goldText = kit::color::kInk;
  reel.goldStar = kit::color::kInk.WithAlpha(0.3f);
  reel.blueShadow = reel.goldShadow = kit::color::kDim;
  reel.borderScale = {0.8f, 0.8f};
  reel.animator = node.Add<Animator>(Spins(reel));
  return reel;
}

}  // namespace tresk::match
