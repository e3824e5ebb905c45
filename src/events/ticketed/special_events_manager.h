#pragma once

#include <map>
#include <string>

#include "navigation/authorities/authority.h"
#include "navigation/panels/panel_proxy.h"
#include "platform/engine/application/shared_asset.h"

namespace tresk::events {

class MultiSpecialEventsUI;
class SpecialEventsController;

inline constexpr char kSpecialEventsUIProxy[] = "SpecialEventsUIProxy";
inline constexpr char kSpecialEventsJoinProxy[] = "SpecialEventsJoinProxy";
inline constexpr char kSpecialEventsStartedProxy[] = "SpecialEventsStartedProxy";
inline constexpr char kSpecialEventsCongratsProxy[] = "SpecialEventsCongratsProxy";

/// Builds a ticketed event's panel from its template under its parent, with the services of the
/// parent's container, and gives its panel.
struct InstantiateFactory {
  Handle<navigation::IPanel> Create(const Template& build, Node parent) const;
};

/// Makes the ticketed event's screen and popups from the templates of the current event's bundle,
/// each once, when its proxy is first entered, and keeps the seen marks of the join and started
/// popups. A request made before the controller's first load waits for it.
class SpecialEventsManager : public SharedAsset, public navigation::PanelProxy::IPanelCreator {
 public:
  static bool GetJoinSeen(const std::string& eventId);
  static void SetJoinSeen(const std::string& eventId, bool value);
  static bool GetStartedSeen(const std::string& eventId);
  static void SetStartedSeen(const std::string& eventId, bool value);

  void Inject(Container& container) override;
  void Initialize(Handle<SpecialEventsController> controller);
  /// Focuses that tab at the multi-phase screen's next entry, also when that screen is yet to be
  /// made.
  void FocusOnNavigation(int tabId);
  Promise<Ref<navigation::IPanel>> CreatePanel(std::string proxyPanelID) override;

  /// Where each proxy's panel is built: its own object.
  std::map<std::string, Node> placeholders;
  InstantiateFactory joinFactory;
  InstantiateFactory mainFactory;
  InstantiateFactory congratsFactory;
  InstantiateFactory startedFactory;
  /// The panels made, by proxy; each is made once.
  std::map<std::string, Handle<navigation::IPanel>> panels;

  /// The main screen when it was made as the multi-phase one.
  Handle<MultiSpecialEventsUI> MultiMainPanel() const;

 private:
  Task<Ref<navigation::IPanel>> Create(std::string id);
  void OnEventsLoaded() { eventsLoaded_ = true; }

  Handle<SpecialEventsController> controller_;
  bool eventsLoaded_ = false;
  /// A tab asked for before the main screen was made, for its first entry.
  int pendingFocus_ = -1;
};

/// Claims home for the ticketed event's join, started or congratulations popup, and the event's
/// screen for the congratulations.
class SpecialEventsAuthority
    : public navigation::Authority,
      public navigation::IEntryPointHandler<navigation::EnterHomePanelEntryPoint>,
      public navigation::IEntryPointHandler<navigation::EnterSpecialEventEntryPoint> {
 public:
  float Priority() const override { return 400; }
  navigation::AuthorityDirective Execute(const navigation::EnterHomePanelEntryPoint&,
                                         navigation::AuthorityRunner& runner) override;
  navigation::AuthorityDirective Execute(const navigation::EnterSpecialEventEntryPoint&,
                                         navigation::AuthorityRunner& runner) override;
  bool CheckRedeem() const;

  Handle<SpecialEventsController> controller;

 private:
  bool shownCongrats_ = false;
};

/// Builds a proxy that the manager fills.
void BuildSpecialEventsProxy(Node node, const std::string& id);

}  // namespace tresk::events
