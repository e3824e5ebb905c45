#pragma once

#include <string>

#include "foundation/services/service_locator.h"
#include "platform/base/list.h"
#include "platform/engine/scene/node.h"

namespace tresk::navigation {
class MultiChoice;
class NullContextHandler;
}  // namespace tresk::navigation

// The looks of the navigator's stock screens and widgets, made of the kit: navigation holds their
// behaviour, and the folders that show them build them with these.
namespace tresk::ui {

/// The looks of a confirm popup, to register under any id: with a green button, or a red one.
void BuildModalPopup(Node popup);
void BuildNegativeModalPopup(Node popup);

/// An inactive cover that, once activated, takes every touch and the back key.
void BuildLoadingScreen(Node cover, LoadingScreenKind kind);

/// Gives a panel the stock reload screen. Call it last, with the frame's `screen`.
navigation::NullContextHandler& AddReloadScreen(const Node& panel, const Node& screen);

/// Furnishes the object of a registered popup as a paper balloon, which a tap beside it closes.
/// Returns the column for its content. Call it before `AddFiller`.
Node BalloonFrame(const Node& panel, float width = 420);

/// Makes a row of two arrows around the label. It shows the first value, and follows the language.
navigation::MultiChoice& AddMultiChoice(const Node& parent, std::string name,
                                        List<std::string> values, bool valuesAreLean = true);

}  // namespace tresk::ui
