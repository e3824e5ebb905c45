#pragma once

#include <string>

#include "club_wars/medieval_war/medieval_war_controller.h"
#include "food_truck/food_truck_records.h"
#include "platform/base/time_span.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/routine.h"

namespace tresk {
class Image;
class Text;
class Toggle;
}  // namespace tresk
namespace tresk::ui {
class AnimatorProxy;
class SetAnimatorVisible;
class TimerController;
}  // namespace tresk::ui
namespace tresk::clubs {
class EmblemFiller;
}
namespace tresk::store {
class CurrencyPanel;
}

namespace tresk::club_wars {

inline constexpr char kMedievalWarDragonAttackInfoScroll[] = "MedievalWarDragonAttackInfoScroll";
inline constexpr char kMedievalWarDragonChoicePopup[] = "MedievalWarDragonChoicePopup";
inline constexpr char kMedievalWarDragonChooseTargetPopup[] = "MedievalWarDragonChooseTargetPopup";
inline constexpr char kMedievalWarDragonFeedPopup[] = "MedievalWarDragonFeedPopup";
inline constexpr char kMedievalWarDragonAttackPopup[] = "MedievalWarDragonAttackPopup";

/// Whether the player's grade in the club lets them choose what the club does with the dragon.
bool EnoughGradeForDragon();

/// What a choice raises when its toggle is switched on.
using MotraEventDragonChoice = Event<MedievalWarDragonChoice>;

/// One way to meet the dragon, on a toggle.
class MedievalWarDragonSingleChoiceFiller : public Component {
 public:
  void OnToggleValueChanged(bool value);
  MedievalWarDragonChoice Choice() const { return choice; }

  Handle<tresk::Toggle> toggleReference;
  MedievalWarDragonChoice choice = MedievalWarDragonChoice::none;
  MotraEventDragonChoice OnChoiceSelected;
};

/// The club's choice while the dragon attacks its castle: fight it or feed it. Members whose grade
/// does not allow the choice see the same figures without it.
class MedievalWarDragonChoicePopupFiller : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Fill(Ref<MedievalWarContext> context);
  void OnChoiceChange(MedievalWarDragonChoice choice);
  void OnChoiceButtonClick();
  bool EnoughGrade() const { return EnoughGradeForDragon(); }

  Handle<ui::TimerController> timer;
  Node highRankChoiceSection;
  Handle<Image> tributeHighRankIcon;
  Handle<Text> tributeHighRankValue;
  Handle<Text> dragonLifeHighRankValue;
  Handle<Text> lifeRewardHighRankValue;
  Node highRankFooterSection;
  Node lowRankChoiceSection;
  Handle<Image> tributeLowRankIcon;
  Handle<Text> tributeLowRankValue;
  Handle<Text> dragonLifeLowRankValue;
  Handle<Text> lifeRewardLowRankValue;
  Node lowRankFooterSection;
  List<Handle<MedievalWarDragonSingleChoiceFiller>> choices;
  MedievalWarDragonChoice currentChoice = MedievalWarDragonChoice::none;

 private:
  Routine LoadIcons(std::string ingredientId, int request);
  Task<> Confirm();
  int iconRequest_ = 0;
};

/// One rival that the fed dragon may be sent at.
class MedievalWarDragonChoseTargetSingleElementFiller : public Component {
 public:
  void Fill(const std::string& teamId, const data::EmblemData& logo, const std::string& name,
            int currentLife);
  void OnToggleValueChanged(bool value);
  const std::string& CurrentTeamId() const { return currentTeamId; }

  Handle<clubs::EmblemFiller> emblem;
  Handle<Text> teamName;
  Handle<Text> teamLife;
  Handle<tresk::Toggle> toggleReference;
  Event<const std::string&> OnChoiceSelected;
  std::string currentTeamId;
};

/// Which rival the fed dragon goes to.
class MedievalWarDragonChoseTargetPopupFiller : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Fill(Ref<MedievalWarContext> context);
  void OnChoiceChange(const std::string& teamId);
  void OnChoiceButtonClick();
  void MakeChoice();
  void OnBackClicked();

  Handle<ui::TimerController> eventTimer;
  List<Handle<MedievalWarDragonChoseTargetSingleElementFiller>> fillers;

 private:
  void Updated(const Ref<navigation::IPanelContext>& context);
  Task<> Confirm();
  Task<> SendTarget();

  std::string _currentId;
  Ref<MedievalWarContext> _currentContext;
};

/// The tribute: how much of it the club has given, and the player's own ingredient to give.
class MedievalWarDragonFeedPopupFiller : public Component {
 public:
  static constexpr char MEDIEVALWAR_FEED_SLIDER[] = "MedievalWarFeedImageLastValue_{0}";

  void OnEnable() override;
  void OnDisable() override;
  void Fill(Ref<MedievalWarContext> context);
  void ButtonOnClick();
  void EvaluateAutomaticClose(const MedievalWarDragonData& dragon);
  bool EnoughGrade() const { return EnoughGradeForDragon(); }
  float LastSliderValue() const;

  Handle<ui::TimerController> eventTimer;
  Handle<Text> ingredientsOwnedValue;
  Handle<Text> ingredientsDonationValue;
  Handle<Text> donationCounter;
  List<Handle<Image>> ingredientIcons;
  Handle<Image> feedDragonFillImage;
  Node highRankArea;
  Node blocker;
  Handle<Image> ingredientToAnimate;
  Node startingPoint;
  Node endPoint;
  Node dragonContainer;

  Ref<MedievalWarContext> currentContext;
  Optional<food_truck::IngredientData> currentIngredient;
  int currentDonated = 0;

 private:
  void Updated(const Ref<navigation::IPanelContext>& context);
  Routine LoadIcons(std::string ingredientId, int request);
  Routine Animate(float previous, float next, bool donated);
  Task<> Donate();
  void Settle(float next);
  int iconRequest_ = 0;
  RoutineHandle animation_;
  /// The club-mates' feedings come as a push: the status is asked again.
  Subscription hooks_;
};

/// The fight: the dragon's health and the dragon table's price.
class MedievalWarDragonAttackPopupFiller : public Component {
 public:
  static constexpr char MEDIEVALWAR_ATTACK_SLIDER[] = "MedievalWarAttackImageLastValue_{0}";

  void OnEnable() override;
  void OnDisable() override;
  void Fill(Ref<MedievalWarContext> context);
  void StartMatch();
  void EvaluateAutomaticClose(const MedievalWarDragonData& dragon);

  Handle<ui::TimerController> eventTimer;
  Handle<Text> bombCost;
  Handle<store::CurrencyPanel> tokenCost;
  Handle<Text> life;
  Handle<Image> attackDragonFillImage;
  Ref<MedievalWarContext> currentContext;

 private:
  void Updated(const Ref<navigation::IPanelContext>& context);
  Routine Animate(float previous, float next);
  RoutineHandle animation_;
};

/// The present dragon's looks on its popups.
class MedievalWarDragonPopupCustomization : public Component {
 public:
  void Fill(Ref<MedievalWarContext> context);

  Handle<Image> dragonIcon;
  List<Handle<Image>> cornerImages;
};

/// The dragon's rules: how much it takes from the castle, and how often. Seen once, it does not
/// open by itself again.
class MedievalWarDragonInfoFiller : public Component {
 public:
  static constexpr char TextDDHH[] = "{0:D2} {1} {2:D2} h";
  static constexpr char TextDD[] = "{0:D2} {1}";
  static constexpr char TextHHMM[] = "{0:D2} h {1:D2} m";
  static constexpr char TextHH[] = "{0:D2} h";
  static constexpr char TextMMSS[] = "{0:D2} m {1:D2} s";
  static constexpr char TextMM[] = "{0:D2} m";

  void Fill(Ref<MedievalWarContext> context);
  static std::string ParseTimespan(TimeSpan difference);
  void ToggleScroll(bool open);
  void CloseScroll();

  Handle<ui::AnimatorProxy> animator;
  Handle<Text> ruleDLabelScroll;
  Handle<Text> ruleDLabelInfo;

 private:
  Routine GoBack();
  Routine Close();
};

void BuildMedievalWarDragonAttackInfoScroll(Node popup);
void BuildMedievalWarDragonChoicePopup(Node popup);
void BuildMedievalWarDragonChooseTargetPopup(Node popup);
void BuildMedievalWarDragonFeedPopup(Node popup);
void BuildMedievalWarDragonAttackPopup(Node popup);

}  // namespace tresk::club_wars
