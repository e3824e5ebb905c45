#pragma once

#include "platform/engine/text/text.h"

namespace tresk::ui {

/// Gives a group of labels the size at which the widest of them fits, whenever its object is laid
/// out. Put it on an object above them.
class TextMeshProSizeEqualizer : public LayoutBehaviour, public ILayoutController {
 public:
  float maxFontSize = 32;
  float finalSizeMultiplier = 1;
  List<Handle<Text>> resizableElements;

  /// For labels that come and go.
  void Add(const Handle<Text>& tmp);
  void Remove(const Handle<Text>& tmp) { runtimeElements_.Remove(tmp); }
  void Clear() { runtimeElements_.Clear(); }
  void Resize();

  void SetLayout(int axis) override;

 private:
  List<Handle<Text>> runtimeElements_;
  bool isResizing_ = false;
};

/// Gives labels the largest whole size at which all of them fit: when it starts, and when asked.
class TextSizeEqualizer : public Component {
 public:
  int minSize = 10;
  int maxSize = 40;
  List<Handle<Text>> texts;
  /// Lets each shrink further if its text changes.
  bool useBestFitRange = false;

  void Resize() { Resize(texts); }
  void Resize(const List<Handle<Text>>& labels) const;

  void Start() override { Resize(); }
};

}  // namespace tresk::ui
