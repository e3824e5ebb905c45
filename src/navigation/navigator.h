#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "foundation/services/service_locator.h"
#include "navigation/panels/panel_contract.h"
#include "platform/base/ordered_map.h"
#include "platform/base/task.h"
#include "platform/engine/scene/component.h"

namespace tresk::navigation {

inline constexpr char kHomePanel[] = "New Home";
inline constexpr char kLegacyHomePanel[] = "Home_Legacy";
/// The origin of a transition that has none.
inline constexpr char kNoPanel[] = "EMPTY";

/// The `TO` moments are those of a transition's target, the `FROM` moments those of its origin.
enum class TransitionType {
  START_TRANSITION_TO,
  TRANSITION_TO,
  END_TRANSITION_TO,
  START_TRANSITION_FROM,
  TRANSITION_FROM,
  END_TRANSITION_FROM,
};

/// A navigation refused while another runs. It is called off rather than failed: the navigator
/// notes it, a caller that forgets its promise, as a tap does, logs nothing for it, and a handler
/// or routine that lets it fall logs a warning.
class NavigationBusyError : public BusyError {
 public:
  NavigationBusyError() : BusyError("Another open is already in progress") {}
};

/// Opens, stacks and closes every screen, by id: `ServiceLocator::Navigator()->Open("Store")`.
/// One navigation runs at a time; another is refused meanwhile, unless it asks to be chained. The
/// promises settle when the navigation has ended, and may be dropped: failures are logged here.
class Navigator : public Component {
 public:
  using TransitionEventHandler = Action<std::string, std::string, TransitionType>;

  /// Without a context it asks the given provider, or else the panel's own.
  Promise<> Open(std::string panelID, Ref<IPanelContext> context = {},
                 Ref<IPanelContextProvider> contextProvider = {},
                 Ref<IPanelContextProviderArgs> contextProviderArgs = {}, NavigationArgs args = {});
  Promise<> Open(std::string panelID, NavigationArgs args);
  Promise<> Open(std::string panelID, Ref<IPanelContext> context, NavigationArgs args);
  /// Asks the panel's own provider with these arguments.
  Promise<> OpenWith(std::string panelID, Ref<IPanelContextProviderArgs> contextProviderArgs,
                     NavigationArgs args = {});
  /// Returns to the panel that a navigation saved under that name, once.
  Promise<> OpenCheckpoint(std::string checkpointID, std::string fallbackPanelID = {},
                           Ref<IPanelContext> context = {},
                           Ref<IPanelContextProvider> contextProvider = {},
                           Ref<IPanelContextProviderArgs> contextProviderArgs = {},
                           NavigationArgs args = {});
  /// Closes the top panel, or returns to the last screen of the history, or does nothing.
  Promise<> Back(NavigationArgs args = {});
  /// The same, only if that panel is the current one. While a navigation runs that panel waits for
  /// it to end, and goes back only if it is still the current one.
  Promise<> BackFrom(const std::string& panelName, NavigationArgs args = {});

  /// True from the end of the panel's entrance.
  bool IsOpen(std::string_view panelID) const { return IndexOfVisible(panelID) >= 0; }
  /// Also while a navigation to it runs: its context on the way, or the panel coming in.
  bool IsOpenOrOpening(std::string_view panelID) const {
    return IsOpen(panelID) || (locked && NextPanel == panelID);
  }
  bool IsNavigating() const { return locked; }
  /// The navigation that holds the lock, the step that it waits for and the frames since it took
  /// it; empty while none runs.
  std::string Holder() const;
  /// Fulfilled in the first later frame in which no navigation runs.
  Promise<> WaitUntilUnlocked();
  /// Fulfilled once the navigation under way has ended, or else the next one to begin. Only a
  /// navigation changes what is open, so what waits for that costs no frame while the screen
  /// stands.
  Promise<> WaitUntilItMoves();
  /// Bottom first.
  List<std::string> GetCurrentVisiblePanels() const;
  const PanelGroupSet& ActivePanelGroups() const { return activePanelGroups_; }
  bool PanelGroupIsActive(const std::string& panelGroup) const;
  /// Where `Back` leads, oldest first.
  List<std::string> HistoryStack() const;
  /// Every panel that was ever left, oldest first.
  const List<std::string>& History() const { return absoluteHistory_; }
  /// Among the last `within` panels that were left; among all of them for less than 1.
  bool WasVisited(const std::string& panelID, int within = 0) const;

  /// Throws `ArgumentError` for an unknown id.
  PanelDescriptor GetDescriptor(const std::string& panelID) const;
  Optional<PanelDescriptor> GetPanelDescriptor(const std::string& panelName) const;
  /// The first registration of an id stands.
  void AddPanel(PanelDescriptor descriptor);
  void RemovePanel(const std::string& panelID) { panels_.Remove(panelID); }
  void RemovePanel(const PanelDescriptor& descriptor) { RemovePanel(descriptor.ID); }

  /// The handler takes the origin, the target and the type, or nothing: `{this, &Banner::Hide}`.
  /// It lapses with its owner.
  Subscription AddPanelTransitionEvent(const std::string& panelID, TransitionType type,
                                       const TransitionEventHandler& handler);
  /// Removes the owner's handler of that method, or all of the owner's.
  template <class... Method>
  void RemovePanelTransitionEvent(const std::string& panelID, TransitionType type,
                                  const Owner& owner, Method... method) {
    TransitionSlot(panelID, type).Unsubscribe(owner, method...);
  }

  /// Rejected if the preload has failed.
  Promise<> WaitForPreload(std::string sceneName, bool enablePartialPreload);
  float PreloadProgress() const;
  Promise<> LoadScene(std::string sceneName, bool forceReload = false, bool canUnload = true);

  void Awake() override;
  void Start() override;
  void Update() override;

  // Settings.
  List<PanelDescriptor> panelDescriptors;
  std::string defaultPanel;
  /// Seconds that a navigation may take, after the exits, before the loading screen shows.
  float loadingScreenTimeout = 0.3f;
  /// Every so many seconds that one navigation holds the lock, the step that it waits for is
  /// logged.
  float heldNavigationLogSeconds = 10;
  bool loadSceneBeforeExit = false;
  /// How many scenes stay loaded, besides the preloaded ones and those that are showing.
  int sceneCacheSize = 8;
  List<std::string> preloadChain;
  List<std::string> alwaysUnloadedScenes;

  // Only the navigator writes these.
  bool locked = false;
  std::string CurrentPanel;
  std::string LastPanel;
  std::string NextPanel;

  /// With the origin and the target.
  MotraEventStringString OnStartTransition;
  MotraEventStringString OnTransition;
  MotraEventStringString OnEndTransition;
  /// With the old groups and the new.
  MotraEventHashSetStringHashSetString OnPanelGroupsChanged;
  MotraEventString OnSceneLoaded;
  MotraEventString OnSceneUnloaded;
  MotraEventString OnSceneActivated;

 private:
  struct HistoryEntry {
    PanelDescriptor panel;
    Ref<IPanelContext> context;
  };
  struct SceneData {
    Handle<Scene> scene;
    Handle<IPanelDispatcher> dispatcher;
    bool canUnload = false;
  };
  struct Request {
    PanelDescriptor target;
    NavigationArgs args;
    Ref<IPanelContext> context;
    Ref<IPanelContextProvider> contextProvider;
    Ref<IPanelContextProviderArgs> contextProviderArgs;
    /// Back to a screen of the history or a checkpoint, which is passed over if it cannot come
    /// back: to this panel, or with none to the history's last screen.
    bool returning = false;
    std::string fallbackID;
  };
  /// A screen of the history that refused to come back without its parameters.
  class PassedOver : public CancelledError {
   public:
    PassedOver() : CancelledError("passed over") {}
  };
  struct Navigation;
  enum class Moment { Start, Middle, End };
  using TransitionEvent = Event<std::string, std::string, TransitionType>;

  // Requests and the queue: navigator.cpp.
  PanelDescriptor ResolveTarget(std::string panelID) const;
  Promise<> GoTo(List<Request> steps);
  Promise<> GoBackTo(List<Request> steps, NavigationArgs args);
  Promise<> GoToAfterOwner(Request request);
  Promise<> WaitForTurn(int place);
  Promise<> BackFromOnceFree(std::string panelName, NavigationArgs args);
  List<HistoryEntry> TakeLastHistoryGroup();
  /// The last group of the history, taken from it, as the steps of going back to it.
  List<Request> ReturnToLastHistoryGroup(const NavigationArgs& args);
  int IndexOfVisible(std::string_view panelID) const;
  /// The panel of that id that shows: a visible one, or the one whose entrance is under way.
  Handle<IPanel> ShownPanel(const std::string& panelID) const;
  /// The panel whose entrance is under way, where it already shows and takes taps.
  Handle<IPanel> EnteringPanel(const NavigationArgs& args) const;
  /// The same, when its own code asks an open.
  Handle<IPanel> EnteringPanelAsking(const NavigationArgs& args) const;
  /// Whether the open is asked by code resumed by an answer, not the navigator's own.
  bool AskedByOthersCode() const;
  Promise<> OpenOnceIn(Handle<IPanel> asking, std::string panelID, Ref<IPanelContext> context,
                       Ref<IPanelContextProvider> contextProvider,
                       Ref<IPanelContextProviderArgs> contextProviderArgs, NavigationArgs args);
  TransitionEvent& TransitionSlot(const std::string& panelID, TransitionType type);
  void Announce(Moment moment, const std::string& from, const std::string& to);

  // One navigation: navigator_steps.cpp.
  Promise<> Navigate(Request request);
  Promise<> Perform(Ref<Navigation> navigation);
  Promise<> MakeRoomOnTop(Ref<Navigation> navigation);
  Promise<> ClearScreen(Ref<Navigation> navigation);
  Promise<> ReturnToVisible(Ref<Navigation> navigation, int index);
  bool RefreshesCovered(const Navigation& navigation) const;
  Promise<> RefreshCovered(Ref<Navigation> navigation);
  Task<> ForeseeOnceLoaded(Promise<> loaded, PanelDescriptor target);
  Promise<> Exit(int visibilityStackIndex, std::string finalTarget, NavigationArgs args);
  ContextPromise AwaitContext(Ref<Navigation> navigation);
  Promise<> Enter(HistoryEntry entry, NavigationArgs args);
  Promise<> RestoreScreen(List<HistoryEntry> wasVisible);
  void Finish(const Navigation& navigation);
  /// Names the step that the navigation under way waits for.
  void Awaiting(std::string step) { awaiting_ = std::move(step); }
  /// Once for each navigation that holds the lock, at the first request that it refuses.
  void TellHolder();
  Task<> WatchOver(int navigation, std::string target, CancellationToken ended);
  void WatchBusiness();
  void RecordDeparture(const NavigationArgs& args);
  void PushToHistory(const PanelDescriptor& destination, const NavigationArgs& args);
  bool RewindHistoryTo(const PanelDescriptor& panel);
  Ref<IPanelContext> ContextToKeep(const HistoryEntry& entry, const NavigationArgs& args) const;
  void UpdatePanelGroups();

  // Scenes: navigator_scenes.cpp.
  Task<> Initialize();
  Task<> PreloadScenes();
  Task<> LoadAndRecord(std::string sceneName, bool forceReload, bool canUnload);
  Task<> UnloadScenes(List<std::string> sceneNames);
  Task<> TakeSceneLock();
  void Record(const Handle<Scene>& scene, bool canUnload);
  List<std::string> ScenesToUnload(const NavigationArgs& args) const;
  bool IsSceneInUse(const std::string& sceneName) const;
  IPanelDispatcher& DispatcherOf(const PanelDescriptor& panel) const;
  Handle<IPanel> GetPanel(const PanelDescriptor& panel) const;

  OrderedMap<std::string, PanelDescriptor> panels_;
  List<HistoryEntry> visibilityStack_;
  List<HistoryEntry> historyStack_;
  List<std::string> absoluteHistory_;
  OrderedMap<std::string, HistoryEntry> checkpoints_;
  PanelGroupSet activePanelGroups_;
  List<PromiseResolutionSource<>> queue_;
  std::map<std::string, std::array<TransitionEvent, 6>> transitionEvents_;

  OrderedMap<std::string, SceneData> loadedScenes_;
  OrderedSet<std::string> scenePanelDescriptors_;
  List<std::string> sceneCache_;  // the least recently used first
  std::string targetScene_;       // of the navigation that holds the lock
  int navigations_ = 0;           // counts those that took the lock
  std::string awaiting_;          // the step that the one holding the lock waits for
  int watched_ = 0;               // the navigation that a watch follows, 0 for none
  std::int64_t lockedFrame_ = 0;  // the frame in which the lock was last taken
  int toldHolder_ = 0;            // the last navigation told as holding the lock
  struct Stretch {
    double since = -1;  // frame time; negative before the first frame
    double held = 0;    // of it, the seconds that the lock was held
    int navigations = 0;
  } stretch_;  // the frames since the business was last weighed
  bool loading_ = false;
  PromiseResolutionSource<> preload_;
  int preloadCount_ = 0;
};

}  // namespace tresk::navigation
