#pragma once

#include <string>

#include "platform/base/list.h"
#include "platform/base/optional.h"

#include "data/prizes/extended_prize.h"
#include "navigation/contexts/panel_context.h"
#include "platform/engine/graphics/sprite.h"

namespace tresk::store {

/// The icon that stands for a set of prize kinds.
struct PrizesIcon {
  List<std::string> prizeTypes;
  std::string icon;
};

/// That of the first entry whose kinds are all among the prizes.
Optional<std::string> GetIconForPrizes(const List<PrizesIcon>& priorities,
                                       const List<std::string>& prizes);

/// The picture that stands for a set of prizes, by the priority of its entries.
struct PrizesAwareIcon : RefCounted {
  /// Empty when no entry fits.
  Ref<Sprite> GetIconForPrizes(const List<std::string>& prizes) const;

  List<PrizesIcon> prizeIconPriorities;
};

/// A list of prizes to preview, such as a reward chest in a balloon.
struct ExtendedPrizeArrayContext : RefCounted, navigation::IPanelContext {
  explicit ExtendedPrizeArrayContext(List<Ref<data::IExtendedPrize>> prizes)
      : prizes(std::move(prizes)) {}

  List<Ref<data::IExtendedPrize>> prizes;
};

}  // namespace tresk::store
