#pragma once

#include <string>

#include "foundation/async/promise.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/scene/node.h"

namespace tresk::clubs {

class EmblemFiller;

inline constexpr char kTeamMainPanel[] = "TeamMainPanel";
inline constexpr char kTeamInfoPanel[] = "TeamInfoPanel";
inline constexpr char kTeamEditorPanel[] = "TeamEditorPanel";
inline constexpr char kTeamInviteFriendsPopup[] = "TeamInviteFriendsPopup";

/// Registers the club screens and their confirmations.
void InstallScreens(AppBuilder& app);

/// The home's club button: the player's club emblem and name, or the way to find one.
void BuildTeamButton(Node parent);

/// Whether a screen is coming or going: a tap that would open another waits for the next.
bool NavigationBusy();
/// For an opening or a going back that a busy navigator may refuse, as it refuses a tap then.
inline void Quietly(const Promise<>&) {}

/// An emblem of that size: the shape behind, the symbol in front, in their colours.
EmblemFiller& BuildEmblem(Node parent, std::string name, float size);

}  // namespace tresk::clubs
