#include "ui/controls/button_click_batcher.h"

#include "platform/base/clock.h"

namespace tresk::ui {

void ButtonClickBatcher::BatchClick(int quantity) {
  timer_ = batchDuration;
  if (batch_ == 0) onBatchStarted.Raise();
  batch_ += quantity;
  onClickBatched.Raise(batch_);
  onClickBatchedDelta.Raise(quantity);
  if (maxBatchSize > 0 && batch_ >= maxBatchSize) Send();
}

void ButtonClickBatcher::Update() {
  if (batch_ < 1) return;
  timer_ -= Clock::DeltaTime();
  if (timer_ <= 0) Send();
}

// Cleared first: a listener that fails, or closes the screen, must not get the batch twice.
void ButtonClickBatcher::Send() {
  if (batch_ > 0) onBatchCompleted.Raise(std::exchange(batch_, 0));
}

}  // namespace tresk::ui
