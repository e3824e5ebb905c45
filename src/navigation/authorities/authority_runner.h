#pragma once

#include <functional>
#include <string>
#include <type_traits>

#include "navigation/authorities/authority.h"
#include "platform/base/optional.h"
#include "platform/base/ordered_map.h"
#include "platform/base/static.h"
#include "platform/base/task.h"

namespace tresk::navigation {

/// Counts itself in `count` while it lives, whichever way its scope ends (`count` may be gone
/// first, at exit).
class ScopedCount {
 public:
  explicit ScopedCount(const Static<int>& count) : count_(count) { ++*count_; }
  ~ScopedCount() {
    if (int* count = count_.Peek()) --*count;
  }
  ScopedCount(const ScopedCount&) = delete;
  ScopedCount& operator=(const ScopedCount&) = delete;

 private:
  const Static<int>& count_;
};

/// Offers an entry point to the authorities that handle it, highest priority first, until one
/// claims it. It asks those on its own object and above, the cross-scene ones, and those on its
/// additional containers. A player who is banned from the app gets none.
class AuthorityRunner : public Component {
 public:
  template <class T>
  void Run(T entryPoint = {}) {
    OfferNow(Erase(std::move(entryPoint)));
  }
  /// Asks one authority a frame. Start it on a component, or await it in a routine.
  template <class T>
  Routine RunAsync(T entryPoint = {}) {
    return OfferByFrame(Erase(std::move(entryPoint)), Pass::First);
  }

  /// Whether some runner is still asking its authorities one a frame, so that what they open may
  /// not have come yet. A pass that waits for the ask of the authority that claimed it counts.
  static bool AnyPassUnderWay();
  /// The same, without the passes that wait for an ask: that ask may itself wait for this.
  static bool AnyPassAsking();

  /// For an authority that claims the moment while it asks whether it has something to show:
  /// called from its `Execute` as it answers Break, it keeps the pass under way until `shown`
  /// ends, and when that answers that nothing opened, the pass goes on with the authorities below
  /// it. An ask that outlasts `kLongestHoldSeconds`, or fails, lets them go on too. A pass that
  /// is not asked by frames keeps the claim.
  void HoldPassUntil(Task<bool> shown);
  static constexpr double kLongestHoldSeconds = 10;

  /// Builds the authorities that the folders have registered for a site.
  void AddRegisteredAuthorities(AuthoritySite site);

  /// How many claims the authority's class has made, through this runner or through any.
  int GetInstanceBreakCountsBy(const Handle<IAuthority>& authority) const;
  int GetInstanceBreakCountsTotal() const;
  static int GetGlobalBreakCountsBy(const Handle<IAuthority>& authority);
  static int GetGlobalBreakCountsTotal();

  List<Node> additionalAutorityContainers;

 private:
  struct EntryPoint {
    std::string name;
    /// The screen that the moment's popups belong to, when not the runner's own: that which the
    /// match table was left for.
    std::string screen;
    bool (*isHandledBy)(const Authority&);
    std::function<AuthorityDirective(Authority&, AuthorityRunner&)> offerTo;
  };
  enum class Pass { First, Rerun };
  using Authorities = List<Handle<Authority>>;
  struct RerunTrigger;

  template <class T>
  static EntryPoint Erase(T entryPoint) {
    std::string screen;
    if constexpr (std::is_same_v<T, ExitGamePanelEntryPoint>) screen = entryPoint.TargetPanel;
    return {ShortTypeName(typeid(T)), std::move(screen),
            [](const Authority& authority) {
              return dynamic_cast<const IEntryPointHandler<T>*>(&authority) != nullptr;
            },
            [entryPoint](Authority& authority, AuthorityRunner& runner) {
              return dynamic_cast<IEntryPointHandler<T>&>(authority).Execute(entryPoint, runner);
            }};
  }

  void OfferNow(const EntryPoint& entryPoint);
  Routine OfferByFrame(EntryPoint entryPoint, Pass pass);
  Authorities GetAuthorities(const EntryPoint& entryPoint, Pass pass) const;
  bool Claims(const Handle<Authority>& authority, const EntryPoint& entryPoint, Pass pass);
  Ref<RerunTrigger> AttachTrigger(const Authorities& authorities, const EntryPoint& entryPoint,
                                  Pass pass);
  /// Offers the moment again once the navigation that came back from the claimed popup is over.
  Routine RerunOnceUnlocked(Action<> rerun);
  Task<bool> Asked(Task<bool> shown, std::string name);
  /// Waits while the popup of the last claim of a pass is open; false once its answer has led
  /// away from this screen, or a later visit has begun its own pass.
  Task<bool> UntilTheClaimedPopupCloses(std::string screen);
  void DropHold();

  OrderedMap<std::string, int> instanceBreakCounts_;
  /// The first passes offered through this runner, which a waiting rerun gives way to.
  int firstPasses_ = 0;
  /// The panel that the last claim of a pass opened.
  std::string claimedPanel_;
  /// What the authority being asked holds its claim on, if anything.
  Optional<Task<bool>> hold_;
};

/// Gives a screen its runner, with the authorities that are registered for it.
AuthorityRunner& AddAuthorityRunner(const Node& node, AuthoritySite site);

}  // namespace tresk::navigation
