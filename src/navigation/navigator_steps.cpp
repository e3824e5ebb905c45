// One navigation, from taking the lock to releasing it.

#include <algorithm>

#include "foundation/logging/simple_logger.h"
#include "foundation/services/loading_cover.h"
#include "navigation/navigator.h"
#include "navigation/suppliers.h"
#include "platform/base/clock.h"
#include "platform/base/format.h"
#include "platform/base/runtime.h"
#include "platform/base/scope_guard.h"
#include "platform/base/static.h"
#include "platform/engine/render/renderer.h"

namespace tresk::navigation {
namespace {

void ReportFailure(const ErrorPtr& error, const std::string& panelID) {
  ReportIssue(error.Message(), panelID);
  ServiceLocator::Log()->LogException(error);
}

/// The remote setting, or `fallback` when that fails or is itself late.
Task<float> ContextTimeout(float fallback) {
  const auto config = Supplied<INavigationConfig>();
  if (!config) co_return fallback;
  const auto asked = Promise<>::Do([&] { return config->NavigationTimeout(); });
  const auto remote = co_await Settled(WithTimeout(asked, TimeSpan::FromSeconds(fallback)));
  co_return remote ? remote.Value() : fallback;
}

/// A navigation that the runtime drops as it shuts down, with every other wait, is not abandoned.
struct Shutdown {
  Shutdown() {
    Runtime::Exiting().Subscribe(kNoOwner, [] { shutdown->begun = true; });
  }
  static const Static<Shutdown> shutdown;
  bool begun = false;
};
const Static<Shutdown> Shutdown::shutdown;

bool ShuttingDown() {
  const Shutdown* state = Shutdown::shutdown.Peek();
  return !state || state->begun;
}

}  // namespace

struct Navigator::Navigation : RefCounted, Request {
  explicit Navigation(Request request) : Request(std::move(request)) {}

  void RequestContext() {
    const Ref<IPanelContextProvider> provider =
        contextProvider ? contextProvider : target.ContextProvider.Lock();
    requested = context || !provider
                    ? ContextPromise::Fulfilled(context)
                    : Promise<>::Do([&] { return provider->GetContext(contextProviderArgs); });
  }

  std::string origin;  // empty for none
  bool enters = true;
  ContextPromise requested = ContextPromise::Fulfilled(nullptr);
};

Promise<> Navigator::Navigate(Request request) {
  locked = true;
  const int serial = ++navigations_;
  lockedFrame_ = Clock::FrameCount();
  Shutdown::shutdown.Get();
  NextPanel = request.target.ID;
  Awaiting("the start");
  const CancellationTokenSource ended;
  WatchOver(serial, request.target.ID, ended.Token()).Forget();
  // A step whose result is abandoned takes this navigation with it, unresumed: the lock is given
  // back, or nothing could ever be opened again.
  bool settled = false;
  const ScopeGuard abandoned([this, serial, &settled, &ended, id = request.target.ID] {
    if (settled || ShuttingDown() || Owner(this).IsDestroyed()) return;
    ended.Cancel();
    if (navigations_ != serial || !locked) return;
    ServiceLocator::Log()->Error("[Navigator] The navigation to {0} was abandoned during {1}", id,
                                 awaiting_);
    locked = false;
  });
  const List<HistoryEntry> wasVisible = visibilityStack_;
  const auto navigation = MakeRef<Navigation>(request);
  const auto outcome = co_await Settled(Perform(navigation));
  if (outcome) {
    settled = true;
    ended.Cancel();
    co_return Finish(*navigation);
  }
  // A screen whose parameters the history or a checkpoint did not keep is no fault of the
  // player's: the way back goes on to the fallback or the screen below it, or, with neither, brings
  // back the one that was left.
  const bool passedOver = request.returning && outcome.Error().Is<MissingParametersError>();
  if (passedOver) {
    ServiceLocator::Log()->Info(
        "[Navigator] {0} cannot come back without its parameters: back "
        "passes over it",
        request.target.ID);
  } else {
    ReportFailure(outcome.Error(), request.target.ID);
  }
  // The screen brought back holds the lock too, and is watched and given up as the rest.
  const bool somewhereElse = !request.fallbackID.empty() || !historyStack_.IsEmpty();
  if (visibilityStack_.IsEmpty() && (!passedOver || !somewhereElse)) {
    co_await RestoreScreen(wasVisible);
  }
  settled = true;
  ended.Cancel();
  locked = false;
  if (passedOver) throw PassedOver();
  outcome.Error().Throw();
}

// What holds the lock for long is told, as a navigation that never ends is otherwise silent. The
// time counted is that of the frames, which a jump of the clock (a skip, a device that slept) does
// not pass: only a navigation that frames went by for is told as held.
Task<> Navigator::WatchOver(int navigation, std::string target, CancellationToken ended) {
  const double every = heldNavigationLogSeconds;
  if (every <= 0) co_return;
  const double since = Clock::UnscaledTime();
  watched_ = navigation;
  const ScopeGuard unwatched([this, navigation] {
    if (watched_ == navigation) watched_ = 0;
  });
  for (double next = every, held = 0;;) {
    if (!co_await Settled(DelayRealTime(std::max(next - held, 0.1), ended))) co_return;
    if (!locked || navigations_ != navigation) co_return;
    held = Clock::UnscaledTime() - since;
    if (held < next) continue;
    ServiceLocator::Log()->Info("[Navigator] The navigation to {0} has waited {1} s for {2}",
                                target, next, awaiting_);
    next += every;
  }
}

void Navigator::Update() { WatchBusiness(); }

std::string Navigator::Holder() const {
  if (!locked) return {};
  return Format("the navigation to {0}, during {1}, for {2} frames", NextPanel, awaiting_,
                Clock::FrameCount() - lockedFrame_);
}

// A refusal alone does not say what refuses it, which a navigation held for good, or one that
// comes again and again, would otherwise leave untold.
void Navigator::TellHolder() {
  if (std::exchange(toldHolder_, navigations_) == navigations_) return;
  ServiceLocator::Log()->Debug("[Navigator] The lock is held by {0}", Holder());
}

// A navigator held in nearly every frame of a stretch, by one navigation that no watch follows or
// by one after another, refuses nearly every request although no single hold is told: the stretch
// is told with the navigation that holds the lock, or held it last.
void Navigator::WatchBusiness() {
  const double every = heldNavigationLogSeconds;
  if (every <= 0) return;
  const double now = Clock::UnscaledTime();
  if (stretch_.since < 0) {
    stretch_ = {now, 0, navigations_};
    return;
  }
  if (locked) stretch_.held += Clock::UnscaledDeltaTime();
  const double length = now - stretch_.since;
  if (length < every) return;
  const int begun = navigations_ - stretch_.navigations;
  const bool unwatched = locked && watched_ != navigations_;
  if (stretch_.held >= 0.9 * length && unwatched) {
    ServiceLocator::Log()->Info(
        "[Navigator] The navigation to {0} holds the lock unwatched, during {1}: held {2:0.0} of "
        "the last {3:0.0} s, {4} navigations begun meanwhile",
        NextPanel, awaiting_, stretch_.held, length, begun);
  } else if (stretch_.held >= 0.9 * length && begun > 1) {
    ServiceLocator::Log()->Info(
        "[Navigator] The lock was held {0:0.0} of the last {1:0.0} s by {2} navigations, the last "
        "to {3}, during {4}",
        stretch_.held, length, begun, NextPanel, awaiting_);
  }
  stretch_ = {now, 0, navigations_};
}

Promise<> Navigator::Perform(Ref<Navigation> navigation) {
  const PanelDescriptor& target = navigation->target;
  const NavigationArgs& args = navigation->args;
  const CancellationTokenSource loadingTimer;
  // A call's cover is that call's to lift, whatever navigation runs meanwhile (a popup chained at a
  // screen's focus too): lifted here, it would let a second tap reach the screen and send the call
  // again. Only the one handed to this navigation goes, as its screen comes in.
  const auto hideLoadingScreen = [loadingTimer, handed = args.liftsCover] {
    loadingTimer.Cancel();
    LoadingCover::ShowForNavigation(false);
    handed.Lift();
  };
  const ScopeGuard ended(hideLoadingScreen);

  targetScene_ = target.Scene;
  if (args.clearHistory) historyStack_.Clear();
  if (RefreshesCovered(*navigation)) co_return co_await RefreshCovered(navigation);
  if (!visibilityStack_.IsEmpty()) {
    navigation->origin = visibilityStack_.Last().panel.ID;
    if (navigation->origin != target.ID) RecordDeparture(args);
  }
  Promise<> loaded;
  // A reload unloads the scene first, which would take the panels that are still to leave with it:
  // it waits for them to have left.
  if (loadSceneBeforeExit && !args.reloadScene) {
    loaded = LoadScene(target.Scene, args.reloadScene);
    if (IndexOfVisible(target.ID) < 0) ForeseeOnceLoaded(loaded, target).Forget();
  }

  if (const int index = IndexOfVisible(target.ID); index >= 0) {
    co_await ReturnToVisible(navigation, index);
  } else {
    navigation->RequestContext();
    const bool fullScreen = target.Stackability == Stackability::NONE;
    co_await (fullScreen ? ClearScreen(navigation) : MakeRoomOnTop(navigation));
  }

  if (navigation->enters && !args.hideLoadingScreen) {
    Promise<>(Delay(loadingScreenTimeout, loadingTimer.Token())).Then([] {
      LoadingCover::ShowForNavigation(true);
    });
  }
  Awaiting("the load of the scene " + target.Scene);
  co_await (loaded ? loaded : LoadScene(target.Scene, args.reloadScene));
  Scenes::SetActive(loadedScenes_.At(target.Scene).scene);
  if (navigation->enters) Announce(Moment::Middle, navigation->origin, target.ID);
  const auto context = co_await AwaitContext(navigation);

  LastPanel = std::exchange(CurrentPanel, target.ID);
  if (navigation->enters) {
    hideLoadingScreen();
    Awaiting("the entrance of " + target.ID);
    co_await Enter({target, context}, args);
  } else if (args.forceUpdateContext) {
    DispatcherOf(target).UpdateContext(target.ID, context);
  }
}

Promise<> Navigator::MakeRoomOnTop(Ref<Navigation> navigation) {
  if (visibilityStack_.IsEmpty()) co_return;
  const std::string& target = navigation->target.ID;
  const PanelDescriptor top = visibilityStack_.Last().panel;
  if (top.Stackability != Stackability::POPUP) {
    Announce(Moment::Start, top.ID, target);
    Awaiting("the unfocus of " + top.ID);
    co_await DispatcherOf(top).Unfocus(top.ID);
    co_return;
  }
  co_await Exit(visibilityStack_.Count() - 1, target, navigation->args);
  visibilityStack_.RemoveLast();
  navigation->origin = visibilityStack_.LastOrDefault().panel.ID;
  Announce(Moment::Start, navigation->origin, target);
}

Promise<> Navigator::ClearScreen(Ref<Navigation> navigation) {
  if (visibilityStack_.IsEmpty()) co_return Announce(Moment::Start, {}, navigation->target.ID);
  PushToHistory(navigation->target, navigation->args);
  co_await Exit(0, navigation->target.ID, navigation->args);
  navigation->origin = visibilityStack_.First().panel.ID;
  visibilityStack_.Clear();
}

Promise<> Navigator::ReturnToVisible(Ref<Navigation> navigation, int index) {
  const PanelDescriptor& target = navigation->target;
  const NavigationArgs& args = navigation->args;
  if (args.reloadScene) {
    // What covered the old screen would lie under the new one, and its back would leave that.
    if (index + 1 < visibilityStack_.Count()) {
      co_await Exit(index + 1, target.ID, args);
      visibilityStack_ = visibilityStack_.Take(index + 1);
    }
    visibilityStack_.RemoveAll(
        [&](const auto& entry) { return entry.panel.Scene == target.Scene; });
    co_return;
  }
  if (args.forceReenterPanel) {
    co_await Exit(index, target.ID, args);
    navigation->RequestContext();
    visibilityStack_ = visibilityStack_.Take(index);
    co_return;
  }
  navigation->enters = false;
  if (args.forceUpdateContext) navigation->RequestContext();
  if (index + 1 == visibilityStack_.Count()) co_return;
  co_await Exit(index + 1, target.ID, args);
  visibilityStack_ = visibilityStack_.Take(index + 1);
  Awaiting("the focus of " + target.ID);
  co_await DispatcherOf(target).Focus(target.ID);
}

bool Navigator::RefreshesCovered(const Navigation& navigation) const {
  const NavigationArgs& args = navigation.args;
  if (!args.keepPanelsAbove || (!args.forceReenterPanel && !args.forceUpdateContext)) return false;
  const int index = IndexOfVisible(navigation.target.ID);
  return index >= 0 && index + 1 < visibilityStack_.Count();
}

// The panels above stay open and focused, and nothing is announced: the one under them shows its
// new context, the old one staying in view until that has come.
Promise<> Navigator::RefreshCovered(Ref<Navigation> navigation) {
  navigation->enters = false;
  const PanelDescriptor target = navigation->target;
  NavigationArgs args = navigation->args;
  args.skipTransitionAnimation = true;
  navigation->RequestContext();
  const Ref<IPanelContext> context = co_await AwaitContext(navigation);
  IPanelDispatcher& dispatcher = DispatcherOf(target);
  if (args.forceReenterPanel) {
    co_await dispatcher.Exit(target.ID, args);
    const int index = IndexOfVisible(target.ID);
    const Handle<IPanel> owner = index > 0 ? GetPanel(visibilityStack_[index - 1].panel) : nullptr;
    const auto entered = co_await Settled(dispatcher.Enter(target.ID, context, owner, args));
    if (!entered) {
      // As a re-entrance that fails: nothing stays open over a panel that has gone.
      co_await Settled(Exit(index + 1, target.ID, args));
      visibilityStack_ = visibilityStack_.Take(index);
      entered.Error().Throw();
    }
    co_await dispatcher.Unfocus(target.ID);
  } else {
    dispatcher.UpdateContext(target.ID, context);
  }
  if (const int index = IndexOfVisible(target.ID); index >= 0) {
    visibilityStack_[index].context = context;
  }
}

// The screen that comes in has its pictures drawn while the old one leaves, so that its first frame
// finds them ready instead of waiting for each.
Task<> Navigator::ForeseeOnceLoaded(Promise<> loaded, PanelDescriptor target) {
  if (!co_await Settled(loaded)) co_return;
  const SceneData* record = loadedScenes_.Find(target.Scene);
  if (!record || !record->dispatcher ||
      !record->dispatcher->GetDescriptors().Any(
          [&](const PanelDescriptor& each) { return each.ID == target.ID; })) {
    co_return;
  }
  if (const auto panel = record->dispatcher->GetPanel(target.ID).As<Component>()) {
    Renderer::Foresee(panel->GetNode());
  }
}

// From the top down to that index. The entries stay in the stack.
Promise<> Navigator::Exit(int visibilityStackIndex, std::string finalTarget, NavigationArgs args) {
  for (int index = visibilityStack_.Count() - 1; index >= visibilityStackIndex; --index) {
    const PanelDescriptor panel = visibilityStack_[index].panel;
    const std::string next = index > 0 ? visibilityStack_[index - 1].panel.ID : finalTarget;
    Announce(Moment::Start, panel.ID, next);
    Awaiting("the exit of " + panel.ID);
    co_await DispatcherOf(panel).Exit(panel.ID, args);
    if (index == 0) break;
    Announce(Moment::Middle, panel.ID, next);
    Announce(Moment::End, panel.ID, next);
  }
}

// A context that fails or is late is no context.
ContextPromise Navigator::AwaitContext(Ref<Navigation> navigation) {
  Awaiting("the context of " + navigation->target.ID);
  ContextPromise context = navigation->requested;
  if (context.State() == PromiseState::Pending) {
    const float seconds = co_await ContextTimeout(navigation->args.navigationTimeout);
    context = WithTimeout(context, TimeSpan::FromSeconds(seconds));
  }
  const auto outcome = co_await Settled(context);
  if (outcome) co_return outcome.Value();
  ServiceLocator::Log()->Warning("[Navigator] No context for {0}: {1}", navigation->target.ID,
                                 outcome.Error().ToString());
  ReportIssue(outcome.Error().Message(), navigation->target.ID);
  co_return nullptr;
}

Promise<> Navigator::Enter(HistoryEntry entry, NavigationArgs args) {
  const Handle<IPanel> owner =
      visibilityStack_.IsEmpty() ? nullptr : GetPanel(visibilityStack_.Last().panel);
  co_await DispatcherOf(entry.panel).Enter(entry.panel.ID, entry.context, owner, args);
  visibilityStack_.Add(entry);
}

// A navigation that fails after its exits would leave the player with nothing to tap. This brings
// back the screen that was left, or else an earlier one, or else the default panel.
Promise<> Navigator::RestoreScreen(List<HistoryEntry> wasVisible) {
  if (wasVisible.IsEmpty()) co_return;
  List<HistoryEntry> candidates = wasVisible.Take(1).Concat(historyStack_.Reversed().Where(
      [](const HistoryEntry& entry) { return entry.panel.Stackability == Stackability::NONE; }));
  for (const std::string& id : {std::string(kHomePanel), defaultPanel}) {
    if (const auto fallback = GetPanelDescriptor(id)) candidates.Add({*fallback});
  }
  for (const auto& [panel, context] : candidates) {
    RewindHistoryTo(panel);
    NextPanel = panel.ID;
    const auto navigation = MakeRef<Navigation>(Request{panel, {}, context});
    const auto outcome = co_await Settled(Perform(navigation));
    if (outcome) {
      UpdatePanelGroups();
      co_return Announce(Moment::End, {}, panel.ID);
    }
    ReportFailure(outcome.Error(), panel.ID);
  }
}

void Navigator::Finish(const Navigation& navigation) {
  locked = false;
  UpdatePanelGroups();
  UnloadScenes(ScenesToUnload(navigation.args)).Forget();
  if (navigation.enters) Announce(Moment::End, navigation.origin, navigation.target.ID);
}

void Navigator::RecordDeparture(const NavigationArgs& args) {
  absoluteHistory_.Add(visibilityStack_.Last().panel.ID);
  const bool top = !args.saveCheckpoint.empty();
  const std::string& name = top ? args.saveCheckpoint : args.saveBaseCheckpoint;
  if (name.empty()) return;
  const HistoryEntry& entry = top ? visibilityStack_.Last() : visibilityStack_.First();
  checkpoints_.Set(name, {entry.panel, ContextToKeep(entry, args)});
}

void Navigator::PushToHistory(const PanelDescriptor& destination, const NavigationArgs& args) {
  if (RewindHistoryTo(destination) || args.dontTrackHistory) return;
  for (const HistoryEntry& entry : visibilityStack_) {
    const auto panel = GetPanel(entry.panel);
    if (!panel->TrackHistory()) break;
    PanelDescriptor recorded = entry.panel;
    recorded.OwnerID = panel->Owner ? panel->Owner->ID() : std::string();
    historyStack_.Add({std::move(recorded), ContextToKeep(entry, args)});
  }
}

// Drops the panel's entry and all later ones; false if it has none.
bool Navigator::RewindHistoryTo(const PanelDescriptor& panel) {
  const int index =
      historyStack_.FindIndex([&](const auto& entry) { return entry.panel == panel; });
  if (index >= 0) historyStack_ = historyStack_.Take(index);
  return index >= 0;
}

Ref<IPanelContext> Navigator::ContextToKeep(const HistoryEntry& entry,
                                            const NavigationArgs& args) const {
  return !args.dontCacheContext && GetPanel(entry.panel)->CacheContext() ? entry.context : nullptr;
}

void Navigator::UpdatePanelGroups() {
  PanelGroupSet groups;
  for (const HistoryEntry& entry : visibilityStack_) {
    RunGuarded([&] { groups.AddRange(GetPanel(entry.panel)->PanelGroups()); });
  }
  const PanelGroupSet before = std::exchange(activePanelGroups_, groups);
  if (before != groups) OnPanelGroupsChanged.RaiseGuarded(before, groups);
}

}  // namespace tresk::navigation
