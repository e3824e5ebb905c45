#pragma once

#include "platform/base/event.h"
#include "platform/engine/scene/component.h"

namespace tresk::ui {

/// Merges quick clicks into one count, which it sends after a quiet moment or when it is disabled.
class ButtonClickBatcher : public Component {
 public:
  /// A batch that reaches it is sent at once; 0 or less is no limit.
  int maxBatchSize = 0;
  float batchDuration = 0;

  Event<> onBatchStarted;
  /// At every click: with the running count, and with that click's quantity.
  Event<int> onClickBatched;
  Event<int> onClickBatchedDelta;
  Event<int> onBatchCompleted;

  void BatchClick(int quantity = 1);

  void Update() override;
  void OnDisable() override { Send(); }

 private:
  void Send();

  float timer_ = 0;
  int batch_ = 0;
};

}  // namespace tresk::ui
