#pragma once

#include <string>

#include "navigation/legacy/page.h"
#include "platform/base/event.h"
#include "platform/base/ordered_map.h"
#include "platform/engine/application/shared_asset.h"

namespace tresk {
class ILogger;
}

namespace tresk::navigation::legacy {

/// The page navigator that came before `Navigator`. It runs its operations one at a time, from a
/// queue, and fulfils them even when a page fails to enter or exit.
class NavigationManager : public RefCounted {
 public:
  /// A stack of pages; the last is the top.
  using Pages = List<Ref<IPanel>>;

  static constexpr char EmptyPageID[] = "EMPTY";

  NavigationManager(const std::string& defaultPanelID, const Optional<Pages>& panels);

  std::string CurrentPage() const;
  /// With `ignoreParams` and no parameters, the page keeps those that it has.
  Promise<> NavigateTo(std::string pageID, Ref<INavigationParameters> navigationParameters = {},
                       bool ignoreParams = false);
  Promise<> NavigateBack();
  Promise<> NavigateBackTo(std::string panelID);
  /// Returns how many pages there are.
  int AddIPanel(const Ref<IPanel>& panel);

  /// Each of these turns the stack over, so `SetHistory(GetHistory())` changes nothing.
  Pages GetHistory() const { return history_.Reversed(); }
  void SetHistory(const Pages& pages) { history_ = pages.Reversed(); }
  void SetHistory(const List<std::string>& pageIDs);

  Event<const TransitionEventArgs&> StartTransition;
  Event<const TransitionEventArgs&> MiddleTransition;
  Event<const TransitionEventArgs&> EndTransition;

 private:
  struct NavigationOperation {
    bool isBack = false;
    std::string pageID;
    Ref<INavigationParameters> navigationParameters;
    bool ignoreParams = false;
    PromiseResolutionSource<> source;
  };

  Promise<> Enqueue(NavigationOperation operation);
  Promise<> RunQueue();
  Promise<> ExecuteNavigation(NavigationOperation operation);
  Promise<> GoForward(NavigationOperation operation);
  Promise<> ExitCurrentPanel(bool isBack, bool isNextPopup);
  Promise<> ReprocessHistory(Ref<IPanel> leftPanel, bool isBack, std::string startingPage);
  std::string HistoryText() const;

  Ref<ILogger> log_;
  OrderedMap<std::string, Ref<IPanel>> panelsMap_;
  std::string onEmptyHistoryID_;
  List<NavigationOperation> navigationQueue_;
  Pages history_;
};

class NavigationManagerFactory {
 public:
  static const Static<Handle<IPanel>> DefaultPanel;

  /// A manager whose only page is the default one.
  static Ref<NavigationManager> Create();
};

struct NavigationManagerFactoryData : SharedAsset {
  std::string Defaultpanel;
};

}  // namespace tresk::navigation::legacy
