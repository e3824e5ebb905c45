#pragma once

#include "foundation/localization/phrase.h"
#include "platform/engine/scene/component.h"

namespace tresk {

class Text;

/// Shows a phrase in a label, and again whenever the language changes.
class LocalizedText : public Component {
 public:
  Handle<Text> textField;
  Phrase phrase;

  void Start() override;
  /// A phrase without a text leaves the label as it is.
  void ApplyLocalization();
};

}  // namespace tresk
