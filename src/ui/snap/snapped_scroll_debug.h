#pragma once

#include "platform/engine/scene/template.h"
#include "ui/snap/snapped_scroll.h"

namespace tresk {
class InputField;
class Text;
}  // namespace tresk

namespace tresk::ui {

/// The developer's panel that a `SnappedScroll` shows while its `debugMode` is set.
class SnappedScrollDebug : public Component {
 public:
  Handle<SnappedScroll> scroll;
  Handle<Text> report;
  Handle<Text> lockLabel;
  Handle<InputField> testSnap;

  void ToggleLock();
  void SnapToTypedPage(bool instant);

  void Update() override;
};

void BuildSnappedScrollDebug(Node overlay, Handle<SnappedScroll> scroll);

/// Adds pages with a random number to the first scroll view that there is, to try a pager out.
class SnappedScrollExample : public Component {
 public:
  /// Its first child is a label.
  Template item;

  void AddItem();
};

}  // namespace tresk::ui
