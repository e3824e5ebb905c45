#pragma once

#include "analytics/contexts/feature_ctx_helper.h"
#include "analytics/contexts/game_context.h"
#include "data/currency/inventory_delta.h"

namespace tresk::analytics {

/// What an event changed in the inventory: the delta if there is one, else the transaction, else
/// nothing. It only borrows them, for the length of one send.
class TransactionSource {
 public:
  TransactionSource() = default;
  TransactionSource(const Optional<data::InventoryDelta>& delta)
      : delta_(delta ? &*delta : nullptr) {}
  TransactionSource(const Optional<data::InventoryDelta>& delta,
                    const Optional<data::UserTransactionKorvex>& otherwise)
      : delta_(delta ? &*delta : nullptr), otherwise_(otherwise ? &*otherwise : nullptr) {}

  Optional<data::UserTransactionKorvex> Read() const {
    if (delta_) return data::UserTransactionKorvex(*delta_);
    if (otherwise_) return *otherwise_;
    return {};
  }

 private:
  const data::InventoryDelta* delta_ = nullptr;
  const data::UserTransactionKorvex* otherwise_ = nullptr;
};

/// The contexts that one event carries after the global ones, in this order. They are built only
/// if the event is sent.
struct EventContexts {
  TransactionSource transaction = {};
  Optional<Analytics_GameContext> game = {};
  Optional<FeatureCtxType> feature = FeatureCtxType::none;
  /// The id of the game's table decides the feature.
  bool isFeatureOfTable = false;
  Optional<std::string> offer = {};
};

/// For an optional field whose callers say "none" with a negative number.
template <class Number>
Number UnsetIfNegative(Number value) {
  return value >= 0 ? value : 0;
}

}  // namespace tresk::analytics
