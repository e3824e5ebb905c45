#include "store/prizes/prizes_aware_icon.h"

#include "ui/kit/pictures.h"

namespace tresk::store {

Ref<Sprite> PrizesAwareIcon::GetIconForPrizes(const List<std::string>& prizes) const {
  const auto name = store::GetIconForPrizes(prizeIconPriorities, prizes);
  return name ? kit::SpriteNamed(*name) : nullptr;
}

}  // namespace tresk::store
