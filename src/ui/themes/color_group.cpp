/*
 * Tints whole subtrees by subtracting what the tint lacks of white from colours recorded
 * beforehand. `ColorGroup` searches again at each call and adds what is new, while
 * `TextMeshColorGroup` records its labels once.
 */
#include "ui/themes/color_group.h"

#include "platform/base/log.h"
#include "platform/engine/graphics/effects.h"
#include "platform/engine/text/text.h"

namespace tresk::ui {
namespace {

// A channel of 0.8 under a tint of 0.7 gives 0.8 - (1 - 0.7) = 0.5. A dark channel can fall below
// 0, as 0.2 does here.
Color Tinted(Color untinted, Color tint) { return untinted - (Color::White() - tint); }

Color Clamped(Color c) { return {Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), Clamp01(c.a)}; }

}  // namespace

template <class T>
void ColorGroup::Tint(List<Untinted<T>>& known) {
  for (const Handle<T>& item : GetNode().GetAll<T>().Concat(GetNode().GetAllInChildren<T>())) {
    // A known item keeps its first colour. Reading it again would record a tinted one, and each
    // call would darken it further. This also drops items that both searches return.
    const bool isKnown = known.Any([&](const Untinted<T>& entry) { return entry.item == item; });
    if (!isKnown && !item->GetNode().template Get<ColorGroupIgnore>())
      known.Add({item, item->color});
  }
  for (const auto& [item, untinted] : known) {
    // Items destroyed since they were recorded are skipped.
    if (item) item->color = Tinted(untinted, color);
  }
}

void ColorGroup::SetColor(Color c) {
  color = c;
  Tint(componentsColors_);
  Tint(effectsColors_);
}

void TextMeshColorGroup::Init() {
  // `SetColor` may come before `Awake`, so both call this, and only the first call records.
  // Inactive labels are included; labels added later are not tinted.
  if (std::exchange(inited_, true)) return;
  for (const auto& label : GetNode().GetAllInChildren<Text>(Inactive::Include)) {
    elements_.Add({label, label->color, label->outline.color});
  }
}

void TextMeshColorGroup::SetColor(Color c) {
  Init();
  color = c;
  for (int i = 0; i < elements_.Count(); ++i) {
    const auto& [label, face, outline] = elements_[i];
    if (!label) {
      LogError("Elements[{0}] is null", i);
      continue;
    }
    label->color = Clamped(Tinted(face, c));
    label->outline.color = Clamped(Tinted(outline, c));
  }
}

}  // namespace tresk::ui
