#pragma once

#include <string>

namespace tresk {
class Component;
}

// The scenes that come before the game proper, in order. Each shows over the splash, if it has
// anything to ask, and then gives way to the next.
namespace tresk::support {

inline constexpr char kTrackingScene[] = "TrackingExplanation";
inline constexpr char kTermsBootstrapScene[] = "TermsBootstrap";
inline constexpr char kTermsScene[] = "TermsAndConditions";
/// It is empty, and stays: once it is loaded, the game may reach outside services.
inline constexpr char kMainScene[] = "Main";

/// Unloads the scene whose root has that component, and loads the next.
void ReplaceScene(const Component& onRoot, std::string nextScene);

}  // namespace tresk::support
