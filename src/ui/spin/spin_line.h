#pragma once

#include "foundation/async/promise.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/text/text.h"

namespace tresk::ui {

/// Switches the object's layout group and size fitter, where it has them.
void SetLayoutEnabled(const Node& node, bool enabled);

class SpinTextDigit : public Component {
 public:
  std::string Value() const { return Label().GetText(); }
  void SetValue(std::string value) const { Label().SetText(std::move(value)); }
  /// A styled digit keeps its own colours.
  void SetColor(Color t, Color sh) const;
  void SetShadowColor(Color c) const { Label().shadow.color = c; }

  /// One of the two is set: the plain digit, or the styled one.
  Handle<Text> simpleText;
  Handle<Text> tmpText;

 private:
  Text& Label() const { return simpleText ? *simpleText : *tmpText; }
};

/// Three places, each of which shows a digit or a star.
class SpinTextElement : public Component {
 public:
  /// A "*", and every place beyond the text, is a star. A text that is too long is ignored.
  void SetValue(const std::string& number);
  void Clean() const;
  void SetColors(Color t, Color st, Color sh) const;
  void SetShadowColor(Color c) const;
  void DisableLayout() const { SetLayoutEnabled(GetNode(), false); }
  void TestSpinElement() { SetValue(testValue); }

  /// It is a star's parent that is shown and hidden.
  List<Handle<Image>> stars;
  List<Handle<SpinTextDigit>> digits;
  int maxLength = 3;
  std::string testValue;
};

/// One group of digits in two renderings, of which one shows at a time.
class SpinTextMono : public Component {
 public:
  enum class Type { Simple, TMP };

  void SetValue(const std::string& value) const;
  void SetColors(Color c, Color st, Color sh) const;
  void SetShadowColor(Color c) const;
  void DisableLayout() const;
  void Hide() const;
  void ChangeType(Type type) const;
  Promise<> Show(Type type, bool animated);

  /// Either may be missing.
  Handle<SpinTextElement> simpleTextContainer;
  Handle<SpinTextElement> tmpTextContainer;
  Handle<CanvasGroup> simpleCanvasGroup;
  Handle<CanvasGroup> tmpCanvasGroup;
  float fadeSpeed = 0.5f;

 private:
  List<Handle<SpinTextElement>> Renderings() const;
  Routine FadeIn(Type type);
};

/// One line of a reel: a number in groups of three digits, with stars where it has none.
class SpinLineMono : public Component {
 public:
  /// A negative value is all stars.
  void SetValue(int64_t value);
  Promise<> Show(SpinTextMono::Type type, bool animated) const;
  void Hide() const;
  void SetColors(Color t, Color st, Color sh) const;
  void SetShadowColor(Color c) const;
  void DisableLayout() const;

  /// Left to right.
  List<Handle<SpinTextMono>> elements;
  /// Room just below the line, for the one with which its reel wraps round.
  Node fakeContainer;
  int64_t currentValue = 0;
};

}  // namespace tresk::ui
