#pragma once

#include <string>

#include "foundation/async/promise.h"
#include "platform/base/event.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Animator;
}

namespace tresk::ui {

/// Shows the marker and the content of one tab, and hides those of the others. An index past the
/// last tab counts as 0.
class TabsController : public Component {
 public:
  /// Optional: hides the tab area through its bool "Visible" while the tabs change. Its hiding clip
  /// must end by calling `OnDeselectTabAnimationEnd`.
  Handle<Animator> mainAnimator;
  List<Node> tabsOn;
  List<Node> tabsContents;
  bool defaultTabOnEnable = false;
  int defaultTab = 0;
  /// Remembers the tab in the preferences, and goes back to it when enabled.
  bool lastTabOnEnable = false;
  std::string lastTabPersistentKey;

  /// Both with the new index, in this order, while `CurrentTab` is still the old one.
  Event<int> OnSetContents;
  Event<int> OnTabChanged;

  /// -1 for none.
  int CurrentTab() const { return currentTab_; }
  /// Absent unless it remembers.
  Optional<int> LastTab() const;
  bool Selecting() const { return selecting_; }

  virtual void SelectTab(int tabIndex);
  virtual void SelectTabInstant(int tabIndex);
  virtual void SetContents(int tabIndex);
  void OnDeselectTabAnimationEnd();
  Promise<> Hide();

  void OnEnable() override;

 protected:
  static int Clamp(int tabIndex, int count) { return tabIndex < count ? tabIndex : 0; }
  static void ShowOnly(const List<Node>& objects, int index);

  bool selecting_ = false;

 private:
  bool Remembers() const { return lastTabOnEnable && !lastTabPersistentKey.empty(); }

  int currentTab_ = -1;
  int selectedTabIndex_ = 0;
};

/// Keeps a second row of markers, for a wide layout, in step.
class TabsControllerLandscape : public TabsController {
 public:
  List<Node> tabsOnLandscape;

  void SelectTab(int tabIndex) override;
  void SelectTabInstant(int tabIndex) override;
};

/// Leaves the contents to the special-events screen, so that it has no current tab of its own.
class TabsControllerEvent : public TabsControllerLandscape {
 public:
  Action<int> selectEvent;

  void SetContents(int tabIndex) override { selectEvent.InvokeIfSet(tabIndex); }
};

/// The same for the leaderboard screen.
class TabsControllerLeaderboard : public TabsControllerLandscape {
 public:
  Action<int> showLeaderboard;

  void SetContents(int tabIndex) override { showLeaderboard.InvokeIfSet(tabIndex); }
};

}  // namespace tresk::ui
