#pragma once

#include <string>

#include "platform/engine/scene/component.h"

namespace tresk {
class CanvasGroup;
class Text;
}  // namespace tresk

namespace tresk::ui {

/// A short message over every screen: it fades in, stays, fades out and removes itself. There is
/// no queue; toasts that are shown together overlap.
class Toast : public Component {
 public:
  /// Added to its own object when unset.
  Handle<CanvasGroup> content;
  float fadeDuration = 0.75f;
  float duration = 2.5f;
  Handle<Text> textComp;

  /// Takes a translated text, and shows it literally. A negative time keeps the usual one.
  static void Show(const std::string& text, float fadeDuration = -1, float duration = -1);

  void OnEnable() override;

 private:
  Routine Animate();
};

void BuildToast(Node toast);

}  // namespace tresk::ui
