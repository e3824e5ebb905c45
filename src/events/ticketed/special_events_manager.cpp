/*
 * Builds the ticketed event's screen and popups on demand and decides when home or the event's
 * screen gives way to one of those popups. A proxy registers its node as a placeholder and asks
 * the manager for its panel, which waits for the controller's first load, instantiates the
 * matching template under that node and keeps the result by proxy id. The authority reads the same
 * controller, its templates and the stored seen marks, and opens at most one popup per run. The
 * seen marks live in the preferences under keys made from the event's id, so they outlast the
 * panels.
 */
#include "events/ticketed/special_events_manager.h"

#include "events/ticketed/special_events_controller.h"
#include "events/ticketed/special_events_screens.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "ftue/flow/flow_variants.h"
#include "navigation/authorities/authority_runner.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/base/delay.h"
#include "platform/engine/scene/container.h"

namespace tresk::events {
namespace {

// The id is part of the key, so a new event starts unseen: "42" gives "Seen_42" here and
// "Seen_Started_42" below.
std::string JoinKey(const std::string& id) { return "Seen_" + id; }
std::string StartedKey(const std::string& id) { return "Seen_Started_" + id; }

// The readers test whether the key exists and ignore its value, so clearing a mark has to delete
// the key: a stored "false" would still count as seen.
void SetFlag(const std::string& key, const std::string& id, bool value) {
  if (value) {
    SelectablePrefs::SetString(key, id);
  } else {
    SelectablePrefs::DeleteKey(key);
  }
}

}  // namespace

bool SpecialEventsManager::GetJoinSeen(const std::string& eventId) {
  return SelectablePrefs::HasKey(JoinKey(eventId));
}

void SpecialEventsManager::SetJoinSeen(const std::string& eventId, bool value) {
  SetFlag(JoinKey(eventId), eventId, value);
}

bool SpecialEventsManager::GetStartedSeen(const std::string& eventId) {
  return SelectablePrefs::HasKey(StartedKey(eventId));
}

void SpecialEventsManager::SetStartedSeen(const std::string& eventId, bool value) {
  SetFlag(StartedKey(eventId), eventId, value);
}

void SpecialEventsManager::Inject(Container&) {
  panels.clear();
  placeholders.clear();
  Initialize(Shared<SpecialEventsController>());
}

// The flag is cleared before subscribing because a ready controller runs the handler at once;
// cleared afterwards, it would lose that call and `Create` would wait for the next load.
void SpecialEventsManager::Initialize(Handle<SpecialEventsController> controller) {
  eventsLoaded_ = false;
  if (controller_) controller_->RemoveEventsLoaded(*this);
  controller_ = std::move(controller);
  controller_->AddEventsLoaded(this, &SpecialEventsManager::OnEventsLoaded);
}

Handle<navigation::IPanel> InstantiateFactory::Create(const Template& build, Node parent) const {
  const Node node = ContainerOf(parent).Instantiate(build, parent, parent.Name() + "_Panel");
  Handle<navigation::IPanel> panel = node.Get<navigation::AbstractPanel>();
  if (!panel) panel = navigation::PanelOf(node);
  return panel;
}

// The map holds plain panel interfaces, so the cast is needed to reach the node. The handle is
// empty while the main screen is not made, and also when the bundle's screen is the single-phase
// one.
Handle<MultiSpecialEventsUI> SpecialEventsManager::MultiMainPanel() const {
  const auto found = panels.find(kSpecialEventsUIProxy);
  if (found == panels.end() || !found->second) return {};
  const auto panel = dynamic_cast<navigation::AbstractPanel*>(&*found->second);
  return panel ? panel->GetNode().Get<MultiSpecialEventsUI>() : Handle<MultiSpecialEventsUI>();
}

// A multi-phase screen already made takes the tab directly, and one not made yet gets it from
// `pendingFocus_` in `Create`. For a single-phase screen the request is dropped, as it has no
// tabs.
void SpecialEventsManager::FocusOnNavigation(int tabId) {
  const auto multi = MultiMainPanel();
  if (multi) {
    multi->focusOnNavigation = tabId;
  } else if (const auto made = panels.find(kSpecialEventsUIProxy);
             made == panels.end() || !made->second) {
    pendingFocus_ = tabId;
  }
}

Promise<Ref<navigation::IPanel>> SpecialEventsManager::CreatePanel(std::string proxyPanelID) {
  return Promise<Ref<navigation::IPanel>>(Create(std::move(proxyPanelID)));
}

Task<Ref<navigation::IPanel>> SpecialEventsManager::Create(std::string id) {
  const auto& templates = controller_->templates;
  struct Maker {
    const Template* build;
    const InstantiateFactory* factory;
  };
  // The table points at the controller's template fields and does not copy them, so the templates
  // that a load writes during the wait below are the ones used after it.
  const std::map<std::string, Maker> byId = {
      {kSpecialEventsUIProxy, {&templates.SpecialEventUI, &mainFactory}},
      {kSpecialEventsJoinProxy, {&templates.JoinPopup, &joinFactory}},
      {kSpecialEventsStartedProxy, {&templates.StartedPopup, &startedFactory}},
      {kSpecialEventsCongratsProxy, {&templates.CongratsPopup, &congratsFactory}}};
  // Tested ahead of the wait, so an unknown id fails without a load having to finish.
  if (!byId.contains(id)) throw InvalidOperationError("Unhandled panel: " + id);
  if (const auto made = panels.find(id); made != panels.end() && made->second) {
    co_return made->second.Lock();
  }
  while (!eventsLoaded_) co_await NextFrame();
  const Maker& maker = byId.at(id);
  if (!*maker.build) {
    throw InvalidOperationError("cannot create special events panel for proxy " + id);
  }
  const auto panel = maker.factory->Create(*maker.build, placeholders[id]);
  panels[id] = panel;
  // The pending tab is handed over before the panel is returned, hence before its first filling.
  // It is cleared even when the screen turns out single-phase, so that it cannot reach a later
  // one.
  if (id == kSpecialEventsUIProxy) {
    if (const auto multi = MultiMainPanel()) multi->focusOnNavigation = pendingFocus_;
    pendingFocus_ = -1;
  }
  co_return panel.Lock();
}

// The popups are tried in the order join, started, congratulations, and the first that is due ends
// the run with `Break`. The seen marks are read but not written here: the popups and the event's
// screen set them, so a popup comes back at each entry until one of those does.
navigation::AuthorityDirective SpecialEventsAuthority::Execute(
    const navigation::EnterHomePanelEntryPoint&, navigation::AuthorityRunner&) {
  using navigation::AuthorityDirective;
  const auto flow = ServiceLocator::FTUEFlowController();
  // Without a flow controller the introduction counts as completed.
  if ((flow && !flow->FlowCompleted()) || !controller) return AuthorityDirective::Continue;
  if (!controller->IsReady || !controller->CurrentEvent) return AuthorityDirective::Continue;
  const auto& current = controller->CurrentEvent;
  const auto navigator = ServiceLocator::Navigator();
  if (controller->templates.JoinPopup && controller->ValidateCanJoin(current) &&
      !SpecialEventsManager::GetJoinSeen(current->_id)) {
    navigator->Open(kSpecialEventsJoinProxy).Forget();
    return AuthorityDirective::Break;
  }
  // Once this object has shown the congratulations, the started popup is no longer offered.
  if (!shownCongrats_ && controller->templates.StartedPopup && current->canPlay &&
      !SpecialEventsManager::GetStartedSeen(current->_id)) {
    navigator->Open(kSpecialEventsStartedProxy).Forget();
    return AuthorityDirective::Break;
  }
  if (CheckRedeem()) {
    shownCongrats_ = true;
    navigator->Open(kSpecialEventsCongratsProxy).Forget();
    return AuthorityDirective::Break;
  }
  return AuthorityDirective::Continue;
}

navigation::AuthorityDirective SpecialEventsAuthority::Execute(
    const navigation::EnterSpecialEventEntryPoint&, navigation::AuthorityRunner&) {
  // The controller is tested first because `CheckRedeem` dereferences it without a check.
  if (!controller || !controller->CurrentEvent || !CheckRedeem()) {
    return navigation::AuthorityDirective::Continue;
  }
  shownCongrats_ = true;
  ServiceLocator::Navigator()->Open(kSpecialEventsCongratsProxy).Forget();
  return navigation::AuthorityDirective::Break;
}

// Due when the bundle has the popup and the player holds a rank and an uncollected prize.
// `shownCongrats_` is not consulted, so a failed collection lets the popup come again.
bool SpecialEventsAuthority::CheckRedeem() const {
  const auto& current = controller->CurrentEvent;
  return controller->templates.CongratsPopup && current && current->canRedeem &&
         current->userData && current->userData->rank > 0 && !current->userData->redeemed;
}

void BuildSpecialEventsProxy(Node node, const std::string& id) {
  // The event's screen offers its entry from here: the runner asks only while the panel that it
  // sits on is the navigator's current one, and that is the proxy.
  if (id == kSpecialEventsUIProxy) {
    navigation::AddAuthorityRunner(node, navigation::AuthoritySite::SpecialEvent);
  }
  auto& proxy = node.Add<navigation::PanelProxy>();
  proxy.proxyPanelID = id;
  auto& manager = Shared<SpecialEventsManager>();
  // Registered before any panel can be asked for, since `Create` builds under this node.
  manager.placeholders[id] = node;
  proxy.panelCreator = manager;
}

}  // namespace tresk::events
