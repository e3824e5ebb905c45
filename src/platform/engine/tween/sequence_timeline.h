#pragma once

#include <vector>

#include "platform/engine/tween/timeline.h"

namespace tresk {

/// What a `Sequence` points to.
class SequenceTimeline : public Timeline {
 public:
  SequenceTimeline() { ease = Ease::Linear; }

  /// Where the last appended thing begins.
  float joinTime = 0;

  void Insert(float time, Ref<Timeline> child);
  void Insert(float time, Action<> callback);
  void Shift(float seconds);

  bool IsOrphan() const override;
  void Kill() override;

 private:
  struct Entry {
    float time;
    Ref<Timeline> child;
    Action<> callback;
    bool passed = false;
  };

  void Add(Entry entry, double length);
  void Show(float progress, bool begun, int laps, bool notify) override;
  void Show(Entry& entry, double time, bool notify);

  std::vector<Entry> entries_;  // in order of time
  double shown_ = kBeforeStart;
};

}  // namespace tresk
