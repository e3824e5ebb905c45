#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/config/config_object.h"
#include "foundation/async/promise.h"
#include "platform/base/list.h"
#include "platform/base/optional.h"
#include "platform/engine/graphics/sprite.h"
#include "ui/pictures/icon_set.h"

namespace tresk::data {

/// One cup of the catalogue; its name is also its picture's in the icon set.
struct CupsSerializationData {
  void Fields(Archive& field);

  std::string cupName;
  /// The inventory currency that counts it, as "currency.cup.NAME" or "cup.NAME".
  std::string currency;
  /// A text key.
  std::string description;
};

/// One cup as a profile shows it.
struct CupData {
  CupData() = default;
  CupData(std::string description, Ref<Sprite> sprite, int32_t quantity)
      : description(std::move(description)), sprite(std::move(sprite)), quantity(quantity) {}

  std::string description;
  Ref<Sprite> sprite;
  int32_t quantity = 0;
};

/// The cups that tournaments award, and the bundle of their pictures.
struct CupsConfig : ConfigObject {
  static constexpr ConfigTypeAttribute kConfigType{"cups"};
  void Fields(Archive& field) override;

  /// The first whose name is exactly that.
  Optional<CupsSerializationData> GetCup(std::string_view cupName) const;
  /// The first whose currency key is that: a leading "currency." is dropped, with any piece after
  /// the kind and the name.
  Optional<CupsSerializationData> GetCupWithCurrency(std::string_view currencyName) const;
  /// Each picture is named by its cup. A failure is logged, and rejects.
  Promise<ui::IconSet> LoadGraphics() const;

  const List<CupsSerializationData>& Cups() const { return cups; }

 private:
  List<CupsSerializationData> cups;
  std::string bundleUrl;
};

/// The key under which the inventory counts a configured currency.
std::string CupCurrencyKey(std::string_view currency);

}  // namespace tresk::data
