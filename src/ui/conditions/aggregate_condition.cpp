/*
 * Joins several conditions into one answer. The first handler to register connects it to its
 * updatable parts; a change in one of them evaluates the whole again and raises the result, even
 * when it is the same as before.
 */
#include "ui/conditions/aggregate_condition.h"

namespace tresk::ui {

void AggregateCondition::RegisterConditionChanged(const Action<bool>& handler) {
  Connect();
  onConditionChanged_.Subscribe(handler);
}

void AggregateCondition::UnregisterConditionChanged(const Owner& owner) {
  onConditionChanged_.Unsubscribe(owner);
}

void AggregateCondition::Connect() {
  // Connecting twice would announce each change twice.
  if (std::exchange(connected_, true)) return;
  for (const Ref<ICondition>& condition : conditions) {
    if (const auto updatable = condition.As<IUpdatableCondition>()) {
      updatable->RegisterConditionChanged(
          {this, [this] { onConditionChanged_.Raise(Evaluate()); }});
    }
  }
}

bool AndCondition::Evaluate() {
  return conditions.All([](const auto& condition) { return condition->Evaluate(); });
}

bool OrCondition::Evaluate() {
  return conditions.Any([](const auto& condition) { return condition->Evaluate(); });
}

}  // namespace tresk::ui
