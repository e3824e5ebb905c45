#pragma once

#include <string>

#include "foundation/services/located.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/text/text.h"

namespace tresk::app {

/// A cover over the whole game that says what it is waiting for. `Show` takes the text to show,
/// already in the player's language.
class LoadingScreenWithText : public Component {
 public:
  void Show(std::string text);
  void Hide();

  Node cover;
  Handle<Text> caption;
};

void BuildLoadingScreenWithText(Node node);

}  // namespace tresk::app

TRESK_LOCATED(LoadingScreenWithText, app::LoadingScreenWithText)
