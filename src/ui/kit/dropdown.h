#pragma once

#include <string>
#include <vector>

#include "platform/base/action.h"
#include "platform/base/event.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/text/text.h"
#include "ui/kit/piece.h"

namespace tresk::kit {

/// A field that shows the chosen one of its texts; a tap on it lays out all of them, over
/// everything else, and a tap on one chooses it. A tap beside the list, or the back key, closes it
/// unchanged.
class DropdownControl : public Component {
 public:
  /// The texts offered, as they stand: names of levels, languages, currencies.
  std::vector<std::string> options;
  Event<int> onValueChanged;
  /// Shows the chosen text.
  Handle<Text> caption;

  /// The chosen index, or -1 for none.
  int Value() const { return value_; }
  /// Any index outside the options chooses none.
  void SetValue(int value) { Set(value, true); }
  void SetValueWithoutNotify(int value) { Set(value, false); }
  /// The chosen text; empty for none.
  std::string ChosenText() const;

  void ClearOptions();
  void AddOptions(const std::vector<std::string>& texts);

  bool IsOpen() const { return static_cast<bool>(list_); }
  void Open();
  void Close();
  void Toggle() { IsOpen() ? Close() : Open(); }

  void OnEnable() override { RefreshShownValue(); }
  void OnDisable() override { Close(); }
  void OnDestroy() override { Close(); }

 private:
  void Set(int value, bool notify);
  void RefreshShownValue();
  void Choose(int index);

  int value_ = -1;
  Node list_;
};

struct DropdownOptions {
  std::vector<std::string> options;
  int value = 0;
  Action<int> onChange;
};
/// Takes the width of its column, as a text field does.
PieceOf<DropdownControl> Dropdown(Node parent, std::string name,
                                  const DropdownOptions& options = {});

}  // namespace tresk::kit
