#pragma once

#include <cstdint>
#include <string>

#include "foundation/async/promise.h"
#include "platform/engine/math/color.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class CanvasGroup;
class Image;
class Shadow;
class Text;
}  // namespace tresk

namespace tresk::ui {

/// One digit of a spin line, in the plain style or the rich one, which keeps its own colours.
class SpinTextDigit : public Component {
 public:
  Handle<Text> simpleText;
  Handle<Text> tmpText;
  List<Handle<Shadow>> shadows;

  const std::string& Value() const;
  void SetValue(std::string value);
  void SetColor(Color text, Color shadow);
  void SetShadowColor(Color shadow);
};

/// A group of digits in one style. A slot without a digit shows a star.
class SpinTextElement : public Component {
 public:
  /// One of each for every slot. A star is shown and hidden through its parent.
  List<Handle<Image>> stars;
  List<Handle<SpinTextDigit>> digits;
  int maxLength = 3;

  /// Fills the slots from the left; "*" is a star. A text that is too long is ignored.
  void SetValue(const std::string& number);
  void Clean();
  /// A hidden amount shows its stars as plainly as digits; the stars that only fill the places
  /// an amount does not reach stay faint.
  void SetHidden(bool hidden);
  void SetColors(Color text, Color star, Color shadow);
  void SetShadowColor(Color shadow);
  void DisableLayout();

 private:
  void PaintStars();

  Color textColor_;
  Color starColor_;
  bool painted_ = false;
  bool hidden_ = false;
};

/// A group of digits in both styles, either of which may be missing, and the fade between them.
class SpinTextMono : public Component {
 public:
  enum class Type { Simple, TMP };

  Handle<SpinTextElement> simpleTextContainer;
  Handle<SpinTextElement> tmpTextContainer;
  Handle<CanvasGroup> simpleCanvasGroup;
  Handle<CanvasGroup> tmpCanvasGroup;
  /// Per second.
  float fadeSpeed = 0.5f;

  void SetValue(const std::string& value);
  void SetHidden(bool hidden);
  void SetColors(Color text, Color star, Color shadow);
  void SetShadowColor(Color shadow);
  void DisableLayout();

  void Hide() { ShowRenderings(false, false); }
  void ChangeType(Type type) { ShowRenderings(type == Type::Simple, type == Type::TMP); }
  Promise<> Show(Type type, bool animated);

 private:
  List<Handle<SpinTextElement>> Renderings() const;
  void ShowRenderings(bool simple, bool rich);
  Routine FadeIn(Type type);
};

/// A large number on the prize reel, as groups of three digits from the right, with stars wherever
/// there is no digit. A negative value is all stars.
class SpinLineMono : public Component {
 public:
  /// From left to right.
  List<Handle<SpinTextMono>> elements;
  Node fakeContainer;

  /// The value that is already shown, 0 at first, changes nothing.
  void SetValue(std::int64_t value);
  std::int64_t CurrentValue() const { return currentValue_; }
  Promise<> Show(SpinTextMono::Type type, bool animated);
  void Hide();
  void SetColors(Color text, Color star, Color shadow);
  void SetShadowColor(Color shadow);
  /// Freezes everything where it is, until the next value.
  void DisableLayout();

 private:
  std::int64_t currentValue_ = 0;
};

}  // namespace tresk::ui
