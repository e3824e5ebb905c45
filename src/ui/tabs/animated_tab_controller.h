#pragma once

#include "ui/tabs/tabs_controller.h"

namespace tresk::ui {

/// Tabs whose buttons are animators, with the bools "Selected" and "Animate". It waits for the main
/// animator by itself, so the hiding clip needs no event. Changes play one after the other.
class AnimatedTabController : public TabsController {
 public:
  /// Either animator may be unset.
  struct TabSelector {
    Handle<Animator> portraitAnimators;
    Handle<Animator> landscapeAnimators;

    void Select(bool value, bool animated) const;
  };

  /// The index that was last asked for.
  int selected = 0;
  List<TabSelector> selectors;

  void SelectTab(int tabIndex) override;
  void SelectTabInstant(int tabIndex) override;
  void OnOrientation() { SelectTabInstant(selected); }

  void OnEnable() override;
  void OnDisable() override { changing_.Stop(); }

 private:
  int MarkSelected(int tabIndex, bool animated);
  Routine PlayChanges();

  List<int> changes_;
  RoutineHandle changing_;
};

}  // namespace tresk::ui
