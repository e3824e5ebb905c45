/*
 * Reads prizes of many kinds from JSON, copies them and merges equal ones. The "type" text picks a
 * kind from a table built out of the registered prize kinds, and the new object then fills itself
 * from the same JSON. A prize that cannot be read is logged and left out, so the lists returned by
 * ReadPrizes hold no null and can go straight into AggregatePrizes.
 */
#include "data/prizes/extended_prize.h"

#include "foundation/services/service_locator.h"
#include "platform/base/static.h"
#include "platform/engine/scene/registry.h"

namespace tresk::data {
namespace {

// Built from the registered kinds the first time it is read, and again if more were added since.
struct PrizeTypes {
  TypeTable<IExtendedPrize> table;
  // How many registered kinds the table was built from.
  std::size_t kinds = 0;
};

}  // namespace

const TypeTable<IExtendedPrize>& IExtendedPrize::Types() {
  auto& types = Singleton<PrizeTypes>();
  const auto& kinds = Registry<PrizeKind>::All();
  // Only the number of kinds is compared, which relies on kinds being added and not exchanged.
  if (types.kinds != kinds.size()) {
    // Emptied first, because the loop adds every kind again and not just the new ones.
    types.table = {};
    for (const auto& kind : kinds) kind.add(types.table, kind.key);
    types.kinds = kinds.size();
  }
  return types.table;
}

void ExtendedPrizeBase::Fields(Archive& field) {
  field("type", type);
  field("value", value);
  field("min", min);
  field("max", max);
}

void ExtendedPrizeBase::SetRange(ui::LongRange range) {
  min = range.min;
  max = range.max;
}

void ExtendedPrizeBase::CopyBaseInto(ExtendedPrizeBase& target) const {
  target.type = type;
  target.value = value;
  target.min = min;
  target.max = max;
}

void VirtualGoodPrize::Fields(Archive& field) {
  ExtendedPrizeBase::Fields(field);
  field("shortCode", shortCode);
}

bool VirtualGoodPrize::CanAggregate(const IExtendedPrize& other) const {
  const auto* good = dynamic_cast<const VirtualGoodPrize*>(&other);
  // Value and range play no part: two goods with the same type and short code merge even if their
  // amounts differ.
  return good && good->type == type && good->shortCode == shortCode;
}

void VirtualGoodPrize::CopyBaseInto(ExtendedPrizeBase& target) const {
  ExtendedPrizeBase::CopyBaseInto(target);
  // The target may be of another kind, which then receives the base fields alone.
  if (auto* good = dynamic_cast<VirtualGoodPrize*>(&target)) good->shortCode = shortCode;
}

List<std::string> ExtendedPrizeMappingsHelper::Mappings() {
  List<std::string> keys;
  for (const auto& kind : Registry<PrizeKind>::All()) keys.Add(kind.key);
  return keys;
}

Ref<IExtendedPrize> ReadPrize(const Json& json) {
  // The order of the tests matters: the key is looked up only in an object, and read as text only
  // if it is text.
  const std::string key = json.IsObject() && json.Contains("type") && json["type"].IsString()
                              ? json["type"].AsString()
                              : std::string();
  const auto& types = IExtendedPrize::Types();
  if (!types.Contains(key)) {
    ServiceLocator::Log()->Error("[Prizes] No prize kind \"{0}\", skipped", key);
    return nullptr;
  }
  Ref<IExtendedPrize> prize = types.Make(key);
  try {
    FromJsonValueInto(json, *prize, JsonMode::Graph);
  } catch (const Error& error) {
    ServiceLocator::Log()->Error("[Prizes] Cannot read a prize \"{0}\": {1}", key, error.what());
    // The half-filled prize is dropped here, so no caller sees it.
    return nullptr;
  }
  return prize;
}

Optional<IExtendedPrizeProperty> IExtendedPrizeProperty::Read(const backend::BaseAmount& amount) {
  // An empty result means there were no properties at all. Properties that are present but not
  // readable, or that lack "extendedPrize", give a result whose prize is null.
  if (amount.properties.empty()) return {};
  IExtendedPrizeProperty read;
  const auto json = Json::TryParse(amount.properties);
  if (json && json->IsObject() && json->Contains("extendedPrize")) {
    read.extendedPrize = ReadPrize((*json)["extendedPrize"]);
  }
  return read;
}

List<Ref<IExtendedPrize>> ReadPrizes(const List<Json>& items) {
  List<Ref<IExtendedPrize>> prizes;
  for (const auto& item : items) {
    if (auto prize = ReadPrize(item)) prizes.Add(std::move(prize));
  }
  return prizes;
}

List<Ref<IExtendedPrize>> ReadPrizes(const Json& json) {
  // Anything but an array counts as no prizes and is not logged.
  if (!json.IsArray()) return {};
  List<Ref<IExtendedPrize>> prizes;
  for (const auto& item : json.Items()) {
    if (auto prize = ReadPrize(item)) prizes.Add(std::move(prize));
  }
  return prizes;
}

List<Ref<IExtendedPrize>> AggregatePrizes(const List<Ref<IExtendedPrize>>& prizes) {
  List<Ref<IExtendedPrize>> sum;
  for (const auto& prize : prizes) {
    // Takes the first held prize that accepts this one. Entries must not be null, as each is
    // dereferenced.
    const int at = sum.FindIndex([&](const auto& held) { return held->CanAggregate(*prize); });
    if (at >= 0) {
      sum[at]->SetQuantity(sum[at]->Quantity() + prize->Quantity());
    } else {
      // A copy, because a later match raises its quantity and the caller's prizes must stay as
      // they were. Equal prizes of 5 and 3 give one of 8, at the place of the first.
      sum.Add(prize->Clone());
    }
  }
  return sum;
}

}  // namespace tresk::data
