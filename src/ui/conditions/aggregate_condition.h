#pragma once

#include "foundation/values/condition.h"
#include "platform/base/event.h"
#include "platform/base/list.h"

namespace tresk::ui {

/// A condition made of others. From its first registration on it watches those that are updatable,
/// and announces its own answer whenever one of them changes.
class AggregateCondition : public RefCounted, public ICondition, public IUpdatableCondition {
 public:
  explicit AggregateCondition(List<Ref<ICondition>> conditions)
      : conditions(std::move(conditions)) {}

  const List<Ref<ICondition>> conditions;

  void RegisterConditionChanged(const Action<bool>& handler) override;
  void UnregisterConditionChanged(const Owner& owner) override;

 private:
  void Connect();

  Event<bool> onConditionChanged_;
  bool connected_ = false;
};

class AndCondition : public AggregateCondition {
 public:
  using AggregateCondition::AggregateCondition;
  bool Evaluate() override;
};

class OrCondition : public AggregateCondition {
 public:
  using AggregateCondition::AggregateCondition;
  bool Evaluate() override;
};

/// False when it has no condition to negate.
class NotCondition : public AggregateCondition {
 public:
  explicit NotCondition(Ref<ICondition> condition) : AggregateCondition({std::move(condition)}) {}
  bool Evaluate() override { return conditions[0] && !conditions[0]->Evaluate(); }
};

}  // namespace tresk::ui
