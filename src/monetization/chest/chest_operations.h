#pragma once

#include "foundation/async/promise.h"
#include "platform/base/enum_names.h"

namespace tresk::cloud {
struct ConsumeChestResult;
}

// The user manager's operations of the free chest.
namespace tresk::monetization {

enum class ChestType { freeCoins, starterPack };
TRESK_ENUM_NAMES(ChestType, freeCoins, starterPack);

Promise<cloud::ConsumeChestResult> ConsumeChest(ChestType type);
/// Shortens the present wait, once, after a rewarded video.
Promise<> ChangeChestHours();

}  // namespace tresk::monetization
