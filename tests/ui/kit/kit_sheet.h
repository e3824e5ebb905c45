#pragma once

#include "platform/engine/scene/node.h"

namespace tresk::kit {

inline constexpr Vector2 kSheetSize{4 * 720, 1280};

/// Gives both languages the sheet's texts.
void AddSheetTexts();
/// Every piece of the kit, on four screens side by side.
void BuildSheet(Node sheet);

}  // namespace tresk::kit
