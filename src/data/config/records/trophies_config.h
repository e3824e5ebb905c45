#pragma once

#include <string>

#include "data/config/config_object.h"
#include "foundation/async/promise.h"
#include "platform/base/list.h"
#include "platform/base/optional.h"
#include "platform/engine/graphics/sprite.h"
#include "ui/pictures/icon_set.h"

namespace tresk::data {

class TreskUser;

/// The pictures of a downloaded bundle, each named by its file without the folder or extension.
Promise<ui::IconSet> LoadIconSet(std::string bundleUrl);

/// One trophy of the catalogue.
struct TrophySerializationData {
  void Fields(Archive& field);

  std::string trophyName;
  /// The inventory currency that proves it is held.
  std::string currency;
  /// A text key.
  std::string description;
  /// The ladder.
  std::string group;
  /// From the lowest of the ladder up.
  int rank = 0;
};

/// What one tile of a trophy cabinet shows.
struct TrophyData {
  TrophyData() = default;
  TrophyData(std::string description, bool enabled, Ref<Sprite> sprite)
      : sprite(std::move(sprite)), description(std::move(description)), enabled(enabled) {}

  Ref<Sprite> sprite;
  std::string description;
  bool enabled = false;
};

/// The catalogue of trophies, grouped into ladders, and the bundle of their icons.
struct TrophiesConfig : ConfigObject {
  static constexpr ConfigTypeAttribute kConfigType{"trophies"};
  void Fields(Archive& field) override;

  using Ladder = List<TrophySerializationData>;

  /// The first whose name is exactly that.
  Optional<TrophySerializationData> GetTrophy(std::string_view trophyName) const;
  /// By rank, equal ranks in catalogue order, then by ladder in the order of each one's first.
  List<Ladder> GroupTrophies() const;
  Optional<TrophySerializationData> GetLowestTrophy(std::string_view group) const;
  /// Each icon is named by its trophy. Every call loads again.
  Promise<ui::IconSet> LoadGraphics() const;
  /// One tile per ladder: the highest trophy of it that the player holds, or else its lowest one,
  /// not enabled. A bot, or no player, holds none.
  List<TrophyData> Cabinet(const Ref<TreskUser>& user, const ui::IconSet& icons) const;

  List<TrophySerializationData> trophies;
  std::string bundleUrl;
};

}  // namespace tresk::data
