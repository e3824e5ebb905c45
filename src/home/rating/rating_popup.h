#pragma once

#include "navigation/legacy/animated_nav_panel.h"

namespace tresk {
class Button;
}

namespace tresk::home {

inline constexpr char kRatingPopup[] = "RatingPopup";
inline constexpr char kRatePopup[] = "RatePopup";

/// Asks for one to five stars. A high rating leads to the store's page. In the older flow the
/// player confirms it, and a low one leads to an e-mail to support.
class RatingPopup : public Component {
 public:
  void Fill();
  void SetState(bool isVersionOld);

  /// 0 is the first star.
  void Rate(int index);
  void Confirm();
  void Close();

  void OpenStore();
  void SendMail(int value);
  void UpdateStatistics();
  void ShowThanksToast();

  /// The first child of each is its lit picture.
  List<Node> stars;
  Node hand;
  /// Moves the hand while its bool "Visible" is set.
  Handle<Animator> animator;
  Node notNowButton;
  Node buttonsContainer;
  Handle<Button> buttonBackground;
  Node rectPopup;

 private:
  Routine TakeRating(int value);
  void LightStars(int count);
  void Finish();
  void Leave(int rating);

  int _currentValue = -1;
  bool leaving_ = false;
};

/// The oldest request, which only links to the store.
class RatePopup : public navigation::AnimatedNavPanel {
 public:
  void Rate();
};

void BuildRatingPopup(Node popup);
void BuildRatePopup(Node popup);

}  // namespace tresk::home
