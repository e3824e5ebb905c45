#pragma once

#include "home/choose_table/choose_table_button.h"

namespace tresk::match {
class EndGameUI;
}

namespace tresk::home {

/// Hears, while it is enabled, of the progress that a match has made towards a locked table.
class TableUnlockListener : public Component {
 public:
  virtual void OnMatchWon(Ref<data::TableConfig> table, int oldValue, int newValue) = 0;

  void OnEnable() override;
  void OnDisable() override { progress_.Cancel(); }

  Handle<match::EndGameUI> endGameUI;

 private:
  Subscription progress_;
};

/// Slides in over the end screen, and fills the bar of the table that a win has brought nearer.
class TableUnlockingSmallPopup : public TableUnlockListener {
 public:
  void OnMatchWon(Ref<data::TableConfig> table, int oldValue, int newValue) override;

  /// With the triggers "Show", "Shake" and "Hide".
  Handle<Animator> animator;
  Handle<Image> element;
  Handle<Text> tableName;
  /// The bar moves for `1 / sliderSpeed` seconds.
  float sliderSpeed = 1;
  UnlockBar unlockSlider;
  Node completedSlider;
  /// What slides in; it keeps clear of the end screen's choices.
  Node card;

 private:
  Routine Play(int newValue, int threshold);
  /// Lifts the card above the end screen's buttons when a long sheet brings them down to it.
  void KeepClearOfChoices() const;
  void SetBar(int current, int maximum) const;
};

/// Furnishes an empty object of the end screen.
TableUnlockingSmallPopup& BuildTableUnlockingSmallPopup(Node node);

}  // namespace tresk::home
