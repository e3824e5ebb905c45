/*
 * Switches between the layouts of an advertisement, paints the chosen one and drives its
 * animation. The layout's number is shared by all such objects, so a new object carries on where
 * the last one stopped.
 */
#include "ui/pictures/native_ad_object.h"

#include "platform/base/random.h"
#include "platform/base/static.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/graphics/image.h"
#include "ui/objects/game_object_extension.h"

namespace tresk::ui {
namespace {

constexpr double kHideSeconds = 0.5;

// Starts at -1 so that the first step of 1 lands on layout 0. With three layouts the sequence is
// 0, 1, 2, 0.
const Static<int> currentVariant([] { return -1; });

void PaintAtRandom(const Handle<Image>& image, const List<Color>& colors) {
  // With a single colour or none, the image keeps the colour it has.
  if (colors.Count() > 1) image->color = Random::Shared().Pick(colors);
}

}  // namespace

void NativeAdObject::RandomVariant(int increment) {
  if (variants.IsEmpty()) throw InvalidOperationError("A native ad needs a variant.");
  // An increment of 0 keeps the layout and only draws new colours.
  if (increment > 0) *currentVariant = (*currentVariant + increment) % variants.Count();
  for (int i = 0; i < variants.Count(); ++i) {
    GameObjectExtension::SetActiveIfNot(variants[i].container, i == *currentVariant);
  }
  const NativeAdElements& shown = variants[*currentVariant];
  PaintAtRandom(shown.buttonImage, shown.buttonColors);
  PaintAtRandom(shown.background, shown.backgroundColors);
}

void NativeAdObject::Show() { animator->SetBool("Visible", true); }

void NativeAdObject::Hide(bool destroy) {
  animator->SetBool("Visible", false);
  if (destroy) DestroyOnceHidden().Forget();
}

Task<> NativeAdObject::DestroyOnceHidden() {
  // Leaves the hiding animation time to play before the object goes.
  co_await Delay(kHideSeconds);
  GetNode().Destroy();
}

}  // namespace tresk::ui
