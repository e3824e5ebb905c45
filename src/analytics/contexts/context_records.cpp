#include "analytics/contexts/context_records.h"

namespace tresk::analytics {
namespace {

bool IsTransactionKey(std::string_view name) {
  constexpr std::string_view kFood = "food.";
  constexpr std::array kKeys = {"coins",
                                "spins",
                                "tickets.extra",
                                "tickets.game",
                                "tokens",
                                "xp",
                                "tombola.freecard",
                                "tombola.paidcard",
                                "tombola.tokencard",
                                "boosters.division",
                                "golden_pass_table_tickets",
                                "warbomb",
                                "gems",
                                "pickaxes"};
  const auto has = [](const auto& keys, std::string_view key) {
    return std::ranges::any_of(keys, [&](std::string_view known) { return known == key; });
  };
  return name.starts_with(kFood) ? has(UserCtx_Food::kIngredients, name.substr(kFood.size()))
                                 : has(kKeys, name);
}

}  // namespace

void UserCtx_Food::Fields(Archive& field) {
  for (size_t i = 0; i < counts.size(); ++i) field(kIngredients[i], counts[i]);
}

TransactionCtx& TransactionCtx::With(std::string_view name, int64_t value) {
  if (!IsTransactionKey(name)) throw ArgumentError(Format("name: no such key as {0}", name));
  _map.RemoveAll([&](const Map& entry) { return entry.key == name; });
  _map.Add({std::string(name), value});
  return *this;
}

TransactionCtx& TransactionCtx::With(const List<Map>& values) {
  for (const Map& entry : values) With(entry.key, entry.value);
  return *this;
}

void TransactionCtx::Fields(Archive& field) {
  field("_map", _map);
  ConstantField(field, "_schema", "depot:com.quillfen.tresk/analytics/transaction_ctx/1-3-0");
  field("_meta", _meta);
}

}  // namespace tresk::analytics
