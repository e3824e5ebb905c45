#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "backend/records/amounts.h"
#include "platform/base/archive.h"
#include "platform/base/json.h"
#include "platform/base/type_table.h"
#include "platform/engine/application/app_builder.h"
#include "ui/format/ranges.h"

namespace tresk::store {
class ExtendedPrizeElement;
struct ExtendedPrizeTemplates;
class ExtendedPrizeElementFactory;
}  // namespace tresk::store

namespace tresk::data {

/// Anything the game hands out or sells as a reward. The server names its kind by "type"; the
/// table of kinds is closed, and each feature adds its own from its `Install` with `AddPrizeKind`.
class IExtendedPrize {
 public:
  /// Every kind that the features have added, each under its key.
  static const TypeTable<IExtendedPrize>& Types();

  virtual ~IExtendedPrize() = default;
  virtual void Fields(Archive& field) = 0;

  virtual std::string Type() const = 0;
  virtual std::int64_t Quantity() const = 0;
  virtual void SetQuantity(std::int64_t value) = 0;
  virtual ui::LongRange Range() const = 0;
  virtual void SetRange(ui::LongRange range) = 0;
  virtual bool IsRange() const = 0;
  /// The tile that shows it under `parent`; empty, and logged, when the templates have none for it.
  virtual Handle<store::ExtendedPrizeElement> CreateElement(
      const store::ExtendedPrizeTemplates& templates, store::ExtendedPrizeElementFactory& factory,
      Node parent) = 0;
  virtual Ref<IExtendedPrize> Clone() const = 0;
  /// Whether the two may be merged into one.
  virtual bool CanAggregate(const IExtendedPrize& other) const = 0;
};

/// The fields that most kinds share.
class ExtendedPrizeBase : public RefCounted, public IExtendedPrize {
 public:
  void Fields(Archive& field) override;

  std::string Type() const override { return type; }
  std::int64_t Quantity() const override { return value; }
  void SetQuantity(std::int64_t quantity) override { value = quantity; }
  ui::LongRange Range() const override { return {min, max}; }
  void SetRange(ui::LongRange range) override;
  bool IsRange() const override { return min != max; }

  std::string type;
  std::int64_t value = 0;
  std::int64_t min = 0;
  std::int64_t max = 0;

 protected:
  template <class T>
  Ref<IExtendedPrize> PopulateClonedBase(Ref<T> target) const {
    CopyBaseInto(*target);
    return target;
  }
  virtual void CopyBaseInto(ExtendedPrizeBase& target) const;
};

/// A prize that names a virtual good by its short code.
class VirtualGoodPrize : public ExtendedPrizeBase {
 public:
  void Fields(Archive& field) override;
  bool CanAggregate(const IExtendedPrize& other) const override;

  std::string shortCode;

 protected:
  void CopyBaseInto(ExtendedPrizeBase& target) const override;
};

/// One row of the table of prize kinds.
struct PrizeKind {
  std::string key;
  void (*add)(TypeTable<IExtendedPrize>& table, std::string_view key);
};

template <std::derived_from<IExtendedPrize> T>
void AddPrizeKind(AppBuilder& app, std::string key) {
  app.Add(PrizeKind{std::move(key), [](TypeTable<IExtendedPrize>& table, std::string_view name) {
                      table.Add<T>(name);
                    }});
}

struct ExtendedPrizeMappingsHelper {
  /// The keys of the table, in the order the features added them.
  static List<std::string> Mappings();
};

/// One prize from the server's JSON; empty, and logged, when its "type" is no kind of the table or
/// the rest cannot be read.
Ref<IExtendedPrize> ReadPrize(const Json& json);
/// The prizes that can be read, in order; the others are logged and skipped.
List<Ref<IExtendedPrize>> ReadPrizes(const Json& json);
List<Ref<IExtendedPrize>> ReadPrizes(const List<Json>& items);
/// The properties of a server amount that carries a prize: `{"extendedPrize": {"type": ...}}`.
struct IExtendedPrizeProperty : backend::BaseAmount::BaseAmountProperties {
  /// None for an empty text. Without a prize, or with one that cannot be read (logged), the
  /// record has an empty `extendedPrize`.
  static Optional<IExtendedPrizeProperty> Read(const backend::BaseAmount& amount);

  Ref<IExtendedPrize> extendedPrize;
};

/// The prizes summed: each that can merge with one already listed adds to it, any other is
/// copied. The prizes given are left as they are.
List<Ref<IExtendedPrize>> AggregatePrizes(const List<Ref<IExtendedPrize>>& prizes);

}  // namespace tresk::data
