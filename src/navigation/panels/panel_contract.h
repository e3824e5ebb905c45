#pragma once

#include <string>

#include "navigation/contexts/context_provider.h"
#include "navigation/navigation_args.h"
#include "platform/base/enum_names.h"

namespace tresk::navigation {

enum class Stackability {
  /// A full screen: every visible panel exits when it opens.
  NONE,
  /// Opens over the visible panels, which lose the focus.
  STACKABLE,
  /// The same, but it gives way to the next panel that opens over it.
  POPUP,
};
TRESK_ENUM_NAMES(Stackability, NONE, STACKABLE, POPUP);

/// What the navigator knows of a panel, also while its scene is not loaded.
struct PanelDescriptor {
  bool operator==(const PanelDescriptor& other) const { return ID == other.ID; }

  std::string ID;
  std::string Scene;
  navigation::Stackability Stackability = navigation::Stackability::NONE;
  Handle<IPanelContextProvider> ContextProvider;
  /// A panel that is opened first, unless it is visible.
  std::string OwnerID;
};

/// What a panel's entrance throws when it was given none of the parameters or the context that it
/// cannot be shown without. `Back` passes over a screen of the history that refuses so, as one
/// whose context was not kept does, to the screen that stood below it.
class MissingParametersError : public ArgumentNullError {
 public:
  explicit MissingParametersError(std::string paramName = "navigationParameters")
      : ArgumentNullError(std::move(paramName)) {}
};

/// A screen or a popup, as the navigator drives it.
class IPanel {
 public:
  virtual ~IPanel() = default;

  virtual std::string ID() const = 0;
  virtual std::string Scene() const = 0;
  /// Whether history entries and checkpoints may keep its context.
  virtual bool CacheContext() const = 0;
  virtual navigation::Stackability Stackability() const = 0;
  virtual Handle<IPanelContextProvider> ContextProvider() const = 0;
  /// Whether `Back` returns to it after a full screen has replaced it.
  virtual bool TrackHistory() const = 0;
  virtual PanelGroupSet PanelGroups() const = 0;

  /// Settles when it is shown and focused.
  virtual Promise<> Enter(Ref<IPanelContext> context, NavigationArgs args) = 0;
  virtual Promise<> Focus(bool isEntering) = 0;
  virtual Promise<> Unfocus(bool isExiting) = 0;
  /// Settles when it is hidden.
  virtual Promise<> Exit(NavigationArgs args) = 0;
  virtual void UpdateContext(Ref<IPanelContext> context) = 0;

  /// The panel that it was opened over, and the one that was opened over it.
  Handle<IPanel> Owner;
  Handle<IPanel> Owned;

 protected:
  void JoinOwner() {
    if (Owner) Owner->Owned = this;
  }
  void LeaveOwner() {
    if (Owner) Owner->Owned = nullptr;
    Owner = nullptr;
  }
};

/// The navigator's way to the panels of one scene.
class IPanelDispatcher {
 public:
  virtual ~IPanelDispatcher() = default;

  virtual Promise<> Enter(std::string ID, Ref<IPanelContext> context, Handle<IPanel> owner,
                          NavigationArgs args) = 0;
  virtual Promise<> Focus(std::string ID) = 0;
  virtual Promise<> Unfocus(std::string ID) = 0;
  virtual Promise<> Exit(std::string ID, NavigationArgs args) = 0;
  virtual void UpdateContext(const std::string& ID, Ref<IPanelContext> context) = 0;
  virtual Handle<IPanel> GetPanel(const std::string& ID) = 0;
  virtual List<PanelDescriptor> GetDescriptors() = 0;
  virtual void AddPanel(Ref<IPanel> panel) = 0;
  virtual void RemovePanel(const std::string& panelID) = 0;
  void RemovePanel(const IPanel& panel) { RemovePanel(panel.ID()); }
};

/// The scene's root and the objects directly below it.
List<Node> RootObjects(const Scene& scene);
/// That of the first root object that has one, or empty.
Handle<IPanelDispatcher> FindDispatcher(const Scene& scene);

/// Where the panel's buttons lie: on its own object, on that of the older screen that a wrapper
/// drives, or on that of the panel that a proxy has made.
Node ObjectOf(const IPanel& panel);
/// A panel that is being left takes no tap, from the moment its leaving begins until it enters
/// again or stays, so that a button tapped as it goes is not heard.
void HoldTaps(const IPanel& panel, bool held);

}  // namespace tresk::navigation
