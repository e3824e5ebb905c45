#pragma once

#include <string>

#include "foundation/services/loading_cover.h"

namespace tresk::navigation {

/// The options of one navigation: `Open("Store", {.chainNavigation = true})`.
struct NavigationArgs {
  /// The panels that a full screen replaces are not recorded for `Back`.
  bool dontTrackHistory = false;
  bool skipTransitionAnimation = false;
  bool clearHistory = false;
  /// Waits behind a running navigation, where it would otherwise be refused.
  bool chainNavigation = false;
  /// Builds the target's scene anew.
  bool reloadScene = false;
  /// Names under which to keep the top, or else the bottom, visible panel for `OpenCheckpoint`.
  std::string saveCheckpoint;
  std::string saveBaseCheckpoint;
  bool hideLoadingScreen = false;
  bool unloadCurrentScene = false;
  std::string unloadScene;
  /// The history entries and checkpoints that it makes keep no context.
  bool dontCacheContext = false;
  /// A target that is already visible is handed a new context.
  bool forceUpdateContext = false;
  /// Seconds to wait for the context, when the remote setting cannot be had.
  float navigationTimeout = 5;
  bool unloadCachedScenes = false;
  /// Waits for the preload chain only as far as the target's scene.
  bool dontWaitForPreload = false;
  /// A target that is already visible exits, and enters again with a new context.
  bool forceReenterPanel = false;
  /// With either of the two above, a visible target under other panels takes its new context where
  /// it stands, without its animations, the panels above staying open over it: the screen under a
  /// popup shows what has changed, as a multi-panel's other page, behind the popup.
  bool keepPanelsAbove = false;
  /// The cover of the call whose answer this navigation shows, lifted as its target comes in (or
  /// as it ends): no other navigation lifts a call's cover.
  LoadingCover::Handover liftsCover;
};

}  // namespace tresk::navigation
