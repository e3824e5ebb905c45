#pragma once

#include <string>
#include <vector>

#include "platform/base/action.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/controls/input_field.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/controls/toggle.h"
#include "ui/kit/labels.h"
#include "ui/tabs/tabs_controller.h"

namespace tresk::kit {

struct ToggleOptions {
  /// With a label it is a whole row, all of which can be tapped.
  Words label;
  /// One of ui/icons, before the label.
  std::string icon;
  bool on = false;
  Action<bool> onChange;
};
/// A sliding switch, after its label.
PieceOf<tresk::Toggle> Toggle(Node parent, std::string name, const ToggleOptions& options = {});
/// A box to tick, before its label.
PieceOf<tresk::Toggle> Checkbox(Node parent, std::string name, const ToggleOptions& options = {});

struct SliderOptions {
  float min = 0;
  float max = 1;
  float value = 0;
  bool wholeNumbers = false;
  Action<float> onChange;
};
PieceOf<tresk::Slider> Slider(Node parent, std::string name, const SliderOptions& options = {});

struct FieldOptions {
  Words placeholder;
  /// In characters; 0 for any number.
  int limit = 0;
  int lines = 1;
  Action<std::string> onChange;
};
PieceOf<InputField> TextField(Node parent, std::string name, const FieldOptions& options = {});

struct Tab {
  /// Of the tab's button.
  std::string name;
  Words label;
};

struct SegmentParts {
  List<Handle<tresk::Button>> buttons;
  /// The raised look of each segment, hidden at first: show the chosen one's.
  List<Node> marks;
};
/// The look of a row of tabs, for a component that keeps the choice itself.
Piece<SegmentParts> Segments(Node parent, std::string name, const std::vector<Tab>& tabs);

struct TabsParts : Handle<ui::TabsController> {
  /// A column for each tab, named after it with "Page". One shows at a time.
  List<Node> pages;
};
/// A row of tabs and, after it in the parent column, their pages.
Piece<TabsParts> Tabs(Node parent, std::string name, const std::vector<Tab>& tabs);

}  // namespace tresk::kit
