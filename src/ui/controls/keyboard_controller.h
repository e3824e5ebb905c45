#pragma once

#include <string>

#include "platform/base/ordered_map.h"
#include "platform/engine/controls/button.h"

namespace tresk::ui {

/// A label that shows whether its key of a `KeyboardController` can be pressed.
class IKeyLabel {
 public:
  virtual ~IKeyLabel() = default;
  virtual void ShowEnabled(bool enabled) = 0;
};

/// A keyboard of letters: every button below it is a key, known by its first label.
class KeyboardController : public Component {
 public:
  /// With the letter in lower case.
  Event<const std::string&> keyPressed;
  Color buttonEnabled = Color::White();
  Color buttonDisabled = Color::Hex(0x828282);

  /// What each key's button calls.
  void SendChar(const std::string& mChar);
  void ResetPopsicles();
  /// An unknown letter throws `KeyNotFoundError`.
  void SetActivePopsicle(const std::string& mChar, bool isActive);

  void Awake() override;

 private:
  void ShowKey(Button& key, bool isActive) const;

  OrderedMap<std::string, Handle<Button>> buttons_;
};

}  // namespace tresk::ui
