/*
 * Indexes the buttons below its node by lower-cased label, then looks them up there to enable or
 * disable keys. Awake fills that index, so it must run before a key's state can be set; presses
 * don't consult it.
 */
#include "ui/controls/keyboard_controller.h"

#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "platform/base/text.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/text/text.h"

namespace tresk::ui {

void KeyboardController::SendChar(const std::string& mChar) {
  ServiceLocator::Log()->Verbose("Sending char {0}", mChar);
  keyPressed.Raise(ToLower(mChar));
}

void KeyboardController::ResetPopsicles() {
  for (const auto& [letter, key] : buttons_) ShowKey(*key, true);
}

void KeyboardController::SetActivePopsicle(const std::string& mChar, bool isActive) {
  ShowKey(*buttons_.At(ToLower(mChar)), isActive);
}

void KeyboardController::Awake() {
  for (const auto& key : GetNode().GetAllInChildren<Button>(Inactive::Include)) {
    // The label's text at this moment becomes the key; changing the text later leaves the index as
    // it was.
    buttons_.Add(ToLower(key->GetNode().GetInChildren<Text>(Inactive::Include)->GetText()), key);
  }
}

void KeyboardController::ShowKey(Button& key, bool isActive) const {
  const Node node = key.GetNode();
  key.SetInteractable(isActive);
  node.GetInChildren<Image>(Inactive::Include)->color = isActive ? buttonEnabled : buttonDisabled;
  // Optional, unlike the image above: a key without such a label just changes colour and
  // interactability.
  if (const auto label = node.GetInChildren<IKeyLabel>(Inactive::Include))
    label->ShowEnabled(isActive);
}

}  // namespace tresk::ui
