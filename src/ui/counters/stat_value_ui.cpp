/*
 * Writes a statistic into a label and grows a bar to its share of the total. A new Fill drops the
 * growth still running, and disabling the object completes it.
 */
#include "ui/counters/stat_value_ui.h"

#include "platform/engine/text/text.h"
#include "ui/animation/progress.h"
#include "ui/format/formatter.h"

namespace tresk::ui {

void StatValueUI::FillParams() {
  value = GetNode().Find("Stat Value").Get<Text>();
  bar = GetNode().Find("Stat Bar/Stat Bar Filler");
}

void StatValueUI::Fill(std::int64_t statValue, std::int64_t statTotal, std::string_view format) {
  growing_.Stop();
  growingTo_.Reset();
  value->SetText(Format(format, CoreMotraFormatter::FormatNumber(statTotal == 0 ? 0 : statValue),
                        CoreMotraFormatter::FormatNumber(statTotal)));
  // 30 of 120 gives 0.25, the right anchor of the full bar.
  const float share = InverseLerp(0, static_cast<float>(statTotal), static_cast<float>(statValue));
  // An inactive object gets its final bar at once instead of a routine.
  if (statTotal == 0 || animationDuration <= 0 || !GetNode().ActiveInHierarchy())
    return ShowBar(share);
  growing_ = StartRoutine(AnimateBar(share));
}

Routine StatValueUI::AnimateBar(float share) {
  growingTo_ = share;
  co_await Progress(1, [&](float grown) { ShowBar(share * grown); });
  growingTo_.Reset();
}

// A row that is hidden halfway must not come back with half its bar.
void StatValueUI::OnDisable() {
  // Set only while the bar grows, so a finished bar is left alone.
  if (const auto share = std::exchange(growingTo_, {}); share && bar) ShowBar(*share);
}

}  // namespace tresk::ui
