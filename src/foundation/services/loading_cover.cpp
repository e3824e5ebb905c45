#include "foundation/services/loading_cover.h"

#include <utility>

#include "foundation/async/promise_timer.h"
#include "foundation/services/service_locator.h"
#include "platform/base/list.h"
#include "platform/base/static.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/node.h"

namespace tresk {
namespace {

/// What shows the loading screen now: the calls' covers, and the navigator's own.
struct Covers {
  int up = 0;
  /// Those that show nothing, which the loading screen hides while it shows.
  int clear = 0;
  /// Those whose wait shows on their button: the calls' spinners hide meanwhile.
  int onButtons = 0;
  bool navigating = false;
};
const Static<Covers> covers;
/// The screens that others stand over now.
const Static<List<Node>> coveredScreens;

bool UnderACoveredScreen(const Node& node) {
  return coveredScreens->Any([&](const Node& screen) { return screen && node.IsChildOf(screen); });
}

void SetShown(const Node& screen, bool shown) {
  if (screen && screen.ActiveSelf() != shown) screen.SetActive(shown);
}

void Refresh() {
  const bool loading = (covers->up > 0 && covers->onButtons == 0) || covers->navigating;
  SetShown(ServiceLocator::LoadingScreen(), loading);
  SetShown(ServiceLocator::LoadingScreenEmpty(),
           !loading && covers->up + covers->clear + covers->onButtons > 0);
}

/// The name of the wait that `kit::WaitsOn` builds in a button.
constexpr std::string_view kWait = "Wait";

Node WaitIn(const Node& button) {
  if (!button || !button.ActiveInHierarchy()) return {};
  return button.Find(kWait);
}

}  // namespace

/// On a button's wait: the covers that show it, told as it goes from sight with its screen, or
/// under another, and comes back. It stays shown while any of them does.
class LoadingCover::Watch : public Component {
 public:
  void Show(const Ref<State>& state) {
    // Over whatever the button has come to hold since it was built. The new cover is counted by
    // its caller, once it knows whether the wait is in sight.
    GetNode().SetAsLastSibling();
    GetNode().SetActive(true);
    states_.Add(state);
    state->inSight = InSight();
    if (!watching->Any([this](const Handle<Watch>& watch) { return watch.Get() == this; })) {
      watching->Add(Handle<Watch>(*this));
    }
  }

  void Hide(const Ref<State>& state) {
    states_.RemoveAll([&](const Ref<State>& shown) { return shown.Get() == state.Get(); });
    if (states_.IsEmpty()) GetNode().SetActive(false);
  }

  void OnEnable() override {
    enabled_ = true;
    Sight(InSight());
  }
  void OnDisable() override {
    enabled_ = false;
    Sight(false);
  }
  void OnDestroy() override {
    watching->RemoveAll(
        [this](const Handle<Watch>& watch) { return !watch || watch.Get() == this; });
  }

  /// The waits that covers have shown, told when a screen is covered or uncovered.
  static const Static<List<Handle<Watch>>> watching;

  void LookAgain() { Sight(InSight()); }

 private:
  bool InSight() const { return enabled_ && !UnderACoveredScreen(GetNode()); }

  void Sight(bool inSight) {
    bool moved = false;
    for (const auto& state : List<Ref<State>>(states_)) {
      if (!state->shown || state->inSight == inSight) continue;
      --CountOf(*state);
      state->inSight = inSight;
      ++CountOf(*state);
      moved = true;
    }
    if (moved) Refresh();
  }

  List<Ref<State>> states_;
  bool enabled_ = false;
};

const Static<List<Handle<LoadingCover::Watch>>> LoadingCover::Watch::watching;

int& LoadingCover::CountOf(const State& state) {
  if (state.onButton && state.inSight) return covers->onButtons;
  return state.shows == Shows::Spinner ? covers->up : covers->clear;
}

LoadingCover::LoadingCover(float delay, Shows shows) : LoadingCover(delay, shows, {}) {}

LoadingCover LoadingCover::On(Node button, float delay) {
  return LoadingCover(delay, Shows::Spinner, std::move(button));
}

LoadingCover::LoadingCover(float delay, Shows shows, Node button) {
  state_->shows = shows;
  state_->button = std::move(button);
  const auto show = [](const Ref<State>& state) {
    if (state->over) return;
    state->shown = true;
    // The button is looked at as the cover shows: after a delay, it may have gone from sight.
    state->wait = WaitIn(state->button);
    state->onButton = static_cast<bool>(state->wait);
    if (state->onButton) state->wait.GetOrAdd<Watch>().Show(state);
    ++CountOf(*state);
    Refresh();
  };
  if (delay <= 0) {
    show(state_);
    return;
  }
  ServiceLocator::PromiseTimer()
      ->WaitFor(delay)
      .Then(kNoOwner, [state = state_, show] { show(state); })
      .Forget();
}

LoadingCover::~LoadingCover() { Lift(); }

void LoadingCover::Handover::Lift() const {
  if (!state_ || state_->over) return;
  state_->over = true;
  if (!std::exchange(state_->shown, false)) return;
  --CountOf(*state_);
  if (state_->wait) {
    if (const auto watch = state_->wait.Get<Watch>()) watch->Hide(state_);
  }
  Refresh();
}

bool LoadingCover::ScreenUp() {
  return covers->up > 0 || covers->clear > 0 || covers->onButtons > 0 || covers->navigating;
}

void LoadingCover::ShowForNavigation(bool shown) {
  covers->navigating = shown;
  Refresh();
}

void LoadingCover::SetCovered(Node screen, bool covered) {
  coveredScreens->RemoveAll([&](const Node& each) { return !each || each == screen; });
  if (covered) coveredScreens->Add(std::move(screen));
  for (const Handle<Watch>& watch : List<Handle<Watch>>(*Watch::watching)) {
    if (watch) watch->LookAgain();
  }
}

}  // namespace tresk
