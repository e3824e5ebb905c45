#include "navigation/navigator.h"

#include "foundation/logging/simple_logger.h"
#include "navigation/panels/panel_contract.h"
#include "navigation/suppliers.h"
#include "platform/base/async/running_owner.h"
#include "platform/engine/scene/component.h"

namespace tresk::navigation {
namespace {

ILogger& Logger() { return *ServiceLocator::Log(); }

}  // namespace

void Navigator::Awake() {
  for (const PanelDescriptor& descriptor : panelDescriptors) {
    if (!panels_.TryAdd(descriptor.ID, descriptor)) {
      Logger().Error("[Navigator] Duplicate panelID: {0}", descriptor.ID);
    }
  }
}

Promise<> Navigator::Open(std::string panelID, Ref<IPanelContext> context,
                          Ref<IPanelContextProvider> contextProvider,
                          Ref<IPanelContextProviderArgs> contextProviderArgs, NavigationArgs args) {
  const PanelDescriptor target = ResolveTarget(panelID);
  if (const Handle<IPanel> asking = EnteringPanelAsking(args)) {
    co_return co_await OpenOnceIn(asking, std::move(panelID), std::move(context),
                                  std::move(contextProvider), std::move(contextProviderArgs),
                                  std::move(args));
  }
  // Other code going on after an answer, as a controller's or a screen's beneath, whose answer
  // came as a panel came in: the open waits for the entrance, as one asked a moment later would go
  // on, where it was refused and left what asked it standing.
  if (EnteringPanel(args) && AskedByOthersCode()) {
    while (locked) co_await WaitUntilUnlocked();
  }
  co_await WaitForPreload(target.Scene, args.dontWaitForPreload);
  co_await GoTo({Request{target, args, context, contextProvider, contextProviderArgs}});
}

// The navigation under way is the entrance of a panel that already shows, and takes taps, and the
// open is asked by that panel's own code going on after an answer, as a popup whose call was
// answered while it came in: refused, it would leave the popup standing, its button heard again.
Handle<IPanel> Navigator::EnteringPanelAsking(const NavigationArgs& args) const {
  const Handle<IPanel> entering = EnteringPanel(args);
  if (!entering) return nullptr;
  const auto* asker = dynamic_cast<const Component*>(tresk::detail::RunningObject());
  const Node object = ObjectOf(*entering);
  if (!asker || !object || !asker->GetNode() || !asker->GetNode().IsChildOf(object)) {
    return nullptr;
  }
  return entering;
}

// Code going on after an answer, not the navigator's own: its own opens, as of home after a
// navigation that failed, are refused while another panel comes in, as before.
bool Navigator::AskedByOthersCode() const {
  const RefCounted* running = tresk::detail::RunningObject();
  return running && running != static_cast<const RefCounted*>(this);
}

Handle<IPanel> Navigator::EnteringPanel(const NavigationArgs& args) const {
  if (!locked || args.chainNavigation || CurrentPanel != NextPanel) return nullptr;
  const Handle<IPanel> entering = ShownPanel(CurrentPanel);
  if (!entering || IndexOfVisible(CurrentPanel) >= 0) return nullptr;
  return entering;
}

// It takes no tap from the ask, waits for its entrance to end, and opens only if it is still on
// top.
Promise<> Navigator::OpenOnceIn(Handle<IPanel> asking, std::string panelID,
                                Ref<IPanelContext> context,
                                Ref<IPanelContextProvider> contextProvider,
                                Ref<IPanelContextProviderArgs> contextProviderArgs,
                                NavigationArgs args) {
  const std::string askingID = asking->ID();
  HoldTaps(*asking, true);
  while (locked) co_await WaitUntilUnlocked();
  const auto went = co_await Settled(CurrentPanel == askingID
                                         ? Open(std::move(panelID), std::move(context),
                                                std::move(contextProvider),
                                                std::move(contextProviderArgs), std::move(args))
                                         : Promise<>::Fulfilled());
  if (asking && IsOpen(askingID)) HoldTaps(*asking, false);
  if (!went) went.Error().Throw();
}

Promise<> Navigator::Open(std::string panelID, NavigationArgs args) {
  return Open(std::move(panelID), nullptr, nullptr, nullptr, std::move(args));
}

Promise<> Navigator::Open(std::string panelID, Ref<IPanelContext> context, NavigationArgs args) {
  return Open(std::move(panelID), std::move(context), nullptr, nullptr, std::move(args));
}

Promise<> Navigator::OpenWith(std::string panelID,
                              Ref<IPanelContextProviderArgs> contextProviderArgs,
                              NavigationArgs args) {
  return Open(std::move(panelID), nullptr, nullptr, std::move(contextProviderArgs),
              std::move(args));
}

Promise<> Navigator::OpenCheckpoint(std::string checkpointID, std::string fallbackPanelID,
                                    Ref<IPanelContext> context,
                                    Ref<IPanelContextProvider> contextProvider,
                                    Ref<IPanelContextProviderArgs> contextProviderArgs,
                                    NavigationArgs args) {
  Logger().Verbose("[Navigator] Request navigation to checkpoint {0}", checkpointID);
  if (checkpoints_.Contains(checkpointID)) {
    const HistoryEntry saved = checkpoints_.At(checkpointID);
    if (!context) context = saved.context;
    co_await WaitForPreload(saved.panel.Scene, args.dontWaitForPreload);
    co_await GoTo({Request{saved.panel, args, context, contextProvider, contextProviderArgs, true,
                           fallbackPanelID}});
    checkpoints_.Remove(checkpointID);
    co_return;
  }
  if (fallbackPanelID.empty()) {
    Logger().Error("[Navigator] Unknown checkpointID: {0}", checkpointID);
    throw ArgumentError("Unknown checkpointID: " + checkpointID);
  }
  Logger().Warning("[Navigator] Checkpoint {0} not found, falling back to {1}", checkpointID,
                   fallbackPanelID);
  co_await Open(fallbackPanelID, context, contextProvider, contextProviderArgs, args);
}

Promise<> Navigator::Back(NavigationArgs args) {
  Logger().Debug("[Navigator] Request navigate back");
  args.dontTrackHistory = true;
  if (locked && !args.chainNavigation) {
    Logger().Warning("[Navigator] Cannot navigate back, another open is already in progress");
    TellHolder();
    throw NavigationBusyError();
  }
  const int visible = visibilityStack_.Count();
  const List<Request> steps = visible >= 2
                                  ? List<Request>{{visibilityStack_[visible - 2].panel, args,
                                                   visibilityStack_[visible - 2].context}}
                                  : ReturnToLastHistoryGroup(args);
  if (steps.IsEmpty()) co_return;
  // The panel left takes no tap from now, before its exit: what it would send goes no second time.
  const Handle<IPanel> leaving = visible > 0 ? GetPanel(visibilityStack_.Last().panel) : nullptr;
  if (leaving) HoldTaps(*leaving, true);
  const auto went = co_await Settled(GoBackTo(steps, args));
  if (leaving && IsOpen(leaving->ID())) HoldTaps(*leaving, false);
  if (!went) went.Error().Throw();
}

Promise<> Navigator::GoBackTo(List<Request> steps, NavigationArgs args) {
  co_await WaitForPreload(steps.Last().target.Scene, args.dontWaitForPreload);
  co_await GoTo(steps);
}

Promise<> Navigator::BackFrom(const std::string& panelName, NavigationArgs args) {
  if (CurrentPanel != panelName) return Promise<>::Fulfilled();
  if (locked && !args.chainNavigation) return BackFromOnceFree(panelName, std::move(args));
  return Back(std::move(args));
}

// A panel that closes itself, as a popup when its answer comes, may meet a back press or another
// navigation that is still leaving it, or its own entrance: it waits for that one, and goes back
// only if it is still on top, so that it closes once and nothing is refused. It takes no tap from
// the moment it asks, its entrance's last frames too.
Promise<> Navigator::BackFromOnceFree(std::string panelName, NavigationArgs args) {
  const Handle<IPanel> leaving = ShownPanel(panelName);
  if (leaving) HoldTaps(*leaving, true);
  while (locked) co_await WaitUntilUnlocked();
  const auto went =
      co_await Settled(CurrentPanel == panelName ? Back(std::move(args)) : Promise<>::Fulfilled());
  if (leaving && IsOpen(panelName)) HoldTaps(*leaving, false);
  if (!went) went.Error().Throw();
}

Promise<> Navigator::WaitUntilUnlocked() {
  return PollUntil(this, [this] { return !locked; });
}

Promise<> Navigator::WaitUntilItMoves() {
  if (!locked) {
    const PromiseResolutionSource<> begun;
    const Subscription started = OnStartTransition.Subscribe(this, [begun] {
      if (begun.Promise().State() == PromiseState::Pending) begun.Fulfill();
    });
    co_await begun.Promise();
    started.Cancel();
  }
  co_await WaitUntilUnlocked();
}

List<std::string> Navigator::GetCurrentVisiblePanels() const {
  return visibilityStack_.Select([](const HistoryEntry& entry) { return entry.panel.ID; });
}

bool Navigator::PanelGroupIsActive(const std::string& panelGroup) const {
  return activePanelGroups_.Contains(panelGroup);
}

List<std::string> Navigator::HistoryStack() const {
  return historyStack_.Select([](const HistoryEntry& entry) { return entry.panel.ID; });
}

bool Navigator::WasVisited(const std::string& panelID, int within) const {
  const int last = absoluteHistory_.FindLastIndex([&](const auto& id) { return id == panelID; });
  return last >= 0 && (within < 1 || absoluteHistory_.Count() - last <= within);
}

PanelDescriptor Navigator::GetDescriptor(const std::string& panelID) const {
  if (const auto* descriptor = panels_.Find(panelID)) return *descriptor;
  throw ArgumentError("Unknown panelID: " + panelID);
}

Optional<PanelDescriptor> Navigator::GetPanelDescriptor(const std::string& panelName) const {
  if (const auto* descriptor = panels_.Find(panelName)) return *descriptor;
  return {};
}

void Navigator::AddPanel(PanelDescriptor descriptor) { panels_.TryAdd(descriptor.ID, descriptor); }

Subscription Navigator::AddPanelTransitionEvent(const std::string& panelID, TransitionType type,
                                                const TransitionEventHandler& handler) {
  return TransitionSlot(panelID, type).Subscribe(handler);
}

PanelDescriptor Navigator::ResolveTarget(std::string panelID) const {
  Logger().Verbose("[Navigator] Request navigation to {0}", panelID);
  if (panelID == kHomePanel && panels_.Contains(panelID)) {
    const auto config = Supplied<INavigationConfig>();
    if (config && config->IsHomeModeLegacy()) panelID = kLegacyHomePanel;
  }
  if (!panels_.Contains(panelID)) Logger().Error("[Navigator] Unknown panelID: {0}", panelID);
  PanelDescriptor target = GetDescriptor(panelID);
  if (const auto analytics = Supplied<INavigationAnalytics>()) {
    analytics->StartPanelFpsTracking(panelID);
  }
  return target;
}

// The steps of one request run back to back: the queue moves on, or fails, only after the last.
Promise<> Navigator::GoTo(List<Request> steps) {
  if (locked) {
    if (!steps.First().args.chainNavigation) {
      Logger().Warning("[Navigator] Cannot go to {0}, another open is already in progress",
                       steps.First().target.ID);
      TellHolder();
      throw NavigationBusyError();
    }
    co_await WaitForTurn(queue_.Count());
  }
  for (int step = 0; step < steps.Count(); ++step) {
    const auto outcome = co_await Settled(GoToAfterOwner(steps[step]));
    if (outcome) continue;
    if (!outcome.Error().Is<PassedOver>()) {
      for (const auto& turn : std::exchange(queue_, {})) turn.Reject(outcome.Error());
      outcome.Error().Throw();
    }
    // What stood over the screen passed over goes with it. Where that screen was a full one, the
    // fallback or the one below it in the history comes in its place.
    if (!visibilityStack_.IsEmpty()) break;
    const Request refused = steps[step];
    steps = refused.fallbackID.empty()
                ? ReturnToLastHistoryGroup(refused.args)
                : List<Request>{{ResolveTarget(refused.fallbackID), refused.args}};
    step = -1;
  }
  if (!locked && !queue_.IsEmpty()) queue_.RemoveFirst().Fulfill();
}

Promise<> Navigator::GoToAfterOwner(Request request) {
  if (const std::string& ownerID = request.target.OwnerID; !ownerID.empty() && !IsOpen(ownerID)) {
    const PanelDescriptor owner = ResolveTarget(ownerID);
    co_await WaitForPreload(owner.Scene, request.args.dontWaitForPreload);
    co_await GoToAfterOwner({owner, request.args});
  }
  // A listener to the end of the step before may have started a navigation of its own.
  if (locked) co_await WaitForTurn(0);
  co_await Navigate(request);
}

Promise<> Navigator::WaitForTurn(int place) {
  queue_.Insert(place, {});
  return queue_[place].Promise();
}

// The last entry and those that it stood over.
List<Navigator::HistoryEntry> Navigator::TakeLastHistoryGroup() {
  int count = 0;
  for (int at = historyStack_.Count() - 1; at >= 0 && count < historyStack_.Count(); ++count) {
    const std::string ownerID = historyStack_[at].panel.OwnerID;
    at = historyStack_.FindLastIndex([&](const auto& entry) { return entry.panel.ID == ownerID; });
  }
  const int first = historyStack_.Count() - count;
  List<HistoryEntry> group = historyStack_.Skip(first);
  historyStack_.RemoveRange(first, count);
  return group;
}

List<Navigator::Request> Navigator::ReturnToLastHistoryGroup(const NavigationArgs& args) {
  return TakeLastHistoryGroup().Select([&](const HistoryEntry& entry) {
    return Request{entry.panel, args, entry.context, {}, {}, true};
  });
}

int Navigator::IndexOfVisible(std::string_view panelID) const {
  return visibilityStack_.FindIndex([&](const auto& entry) { return entry.panel.ID == panelID; });
}

Handle<IPanel> Navigator::ShownPanel(const std::string& panelID) const {
  if (const int index = IndexOfVisible(panelID); index >= 0) {
    return GetPanel(visibilityStack_[index].panel);
  }
  // The target of the navigation under way is current from its entrance on, before it is visible.
  if (!locked || CurrentPanel != panelID || NextPanel != panelID) return nullptr;
  const auto entering = GetPanelDescriptor(panelID);
  if (!entering || !loadedScenes_.Find(entering->Scene)) return nullptr;
  return GetPanel(*entering);
}

Navigator::TransitionEvent& Navigator::TransitionSlot(const std::string& panelID,
                                                      TransitionType type) {
  return transitionEvents_[panelID].at(static_cast<size_t>(type));
}

void Navigator::Announce(Moment moment, const std::string& from, const std::string& to) {
  using enum TransitionType;
  struct Kind {
    MotraEventStringString Navigator::* event;
    TransitionType ofTarget, ofOrigin;
    std::string_view trace, failure;
  };
  static constexpr Kind kKinds[] = {
      {&Navigator::OnStartTransition, START_TRANSITION_TO, START_TRANSITION_FROM,
       "[Navigator] Start transition: {0} -> {1}",
       "[Navigator] Exception in start transition event from {0} to {1}"},
      {&Navigator::OnTransition, TRANSITION_TO, TRANSITION_FROM,
       "[Navigator] Transition: {0} -> {1}",
       "[Navigator] Exception in transition event from {0} to {1}"},
      {&Navigator::OnEndTransition, END_TRANSITION_TO, END_TRANSITION_FROM,
       "[Navigator] End transition: {0} -> {1}",
       "[Navigator] Exception in end start transition event from {0} to {1}"},
  };
  const Kind& kind = kKinds[static_cast<int>(moment)];
  const std::string origin = from.empty() ? kNoPanel : from;
  Logger().Verbose(kind.trace, origin, to);
  try {
    (this->*kind.event).Raise(origin, to);
    TransitionSlot(to, kind.ofTarget).Raise(origin, to, kind.ofTarget);
    if (!from.empty()) TransitionSlot(from, kind.ofOrigin).Raise(origin, to, kind.ofOrigin);
  } catch (...) {
    Logger().Error(kind.failure, origin, to);
    Logger().LogException(ErrorPtr::Current());
  }
}

}  // namespace tresk::navigation
