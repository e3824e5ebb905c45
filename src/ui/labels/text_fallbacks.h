#pragma once

#include <string>

#include "platform/engine/text/text.h"
#include "ui/objects/game_object_extension.h"

namespace tresk::ui {

/// Stands for a label on another object.
class TextWrapperTMP : public Component {
 public:
  Handle<Text> tmpText;

  const std::string& GetText() const { return tmpText->GetText(); }
  void SetText(std::string text) { tmpText->SetText(std::move(text)); }
};

struct TextMeshProHelper {
  /// Shows the text in the label, or without one in the fallback: a `SpriteText` or another label.
  template <class Fallback>
  static void SetTmpWithFallback(const std::string& value, const Handle<Text>& tmp,
                                 const Handle<Fallback>& fallback) {
    if (tmp) {
      tmp->SetText(value);
    } else if (fallback) {
      fallback->SetText(value);
    }
    GameObjectExtension::SetActiveIfNot(tmp, true);
    GameObjectExtension::SetActiveIfNot(fallback, !tmp);
  }
};

/// Shows a label when there is one, and otherwise another object.
class TextMeshProFallback : public Component {
 public:
  Handle<Text> textMeshPro;
  Node fallback;

  void Start() override {
    GameObjectExtension::SetActiveIfNot(textMeshPro, true);
    GameObjectExtension::SetActiveIfNot(fallback, !textMeshPro);
  }
};

}  // namespace tresk::ui
