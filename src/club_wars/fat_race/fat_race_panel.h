#pragma once

#include <string>

#include "club_wars/fat_race/fat_race_records.h"
#include "events/framework/unified_special_event.h"
#include "events/seasonality/seasonality.h"
#include "platform/engine/math/color.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Animator;
class Button;
class Image;
class ParticleSystem;
class Sprite;
class Text;
}  // namespace tresk
namespace tresk::ui {
class ButtonClickBatcher;
class FadeOverTime;
class StateHandler;
class TimerController;
}  // namespace tresk::ui
namespace tresk::ftue {
class HintBalloon;
}
namespace tresk::clubs {
class EmblemFiller;
class EmblemElements;
}  // namespace tresk::clubs
namespace tresk::food_truck {
class FoodTruckSingleIngredientFiller;
class FoodTruckStorageBalloonFiller;
}  // namespace tresk::food_truck

namespace tresk::club_wars {

class FatRaceController;
class FatRaceTeamLeaderboardScroller;
class FatRacePlayerLeaderboardScroller;

/// A picture of the skin for one named part of Bob.
struct BobGraphicElementSprite {
  std::string name;
  Ref<Sprite> sprite;
};

/// One named part of Bob on the screen, which a skin may draw anew.
struct BobGraphicElement {
  std::string name;
  Handle<Image> target;
};

/// The race's season: its home button, what lies behind the panel, Bob's hat and parts, and the
/// landscape of the track's rows.
struct FatRaceSkinUIHomeButton : events::SkinUIHomeButton {
  Template background;
  Template hat;
  List<BobGraphicElementSprite> bobGraphicElements;
  Color skyColor1;
  Color skyColor2;
  Ref<Sprite> groundSprite;
  Ref<Sprite> hills;
  Ref<Sprite> flower;
  Ref<Sprite> tree;
  Ref<Sprite> cityA;
  Ref<Sprite> cityB;
};

/// The skin that the game carries for the race, used when no season's bundle gives one.
Ref<FatRaceSkinUIHomeButton> DefaultFatRaceSkin();
/// Reads a season's bundle of the race over what every bundle holds: "<bundle>.json" names its
/// pictures, each of the bundle.
Ref<events::SkinUI> ReadFatRaceSkin(Ref<events::SkinUI> common, const Json& record,
                                    const std::string& bundle);

/// The skin handlers' way to the race controller.
class FatRaceSkinHandler : public events::AbstractSkinUIHandler {
 protected:
  events::ISeasonalityController* Controller() override;
  /// None while the skin is another feature's or absent.
  Ref<FatRaceSkinUIHomeButton> RaceSkin() const { return Skin.As<FatRaceSkinUIHomeButton>(); }
};

/// Bob in the header: he eats, gulps, flies on his rocket, and sees each ingredient fly to him.
class FatRaceBobAnimationController : public FatRaceSkinHandler {
 public:
  struct FlyingIngredient {
    Node node;
    Handle<food_truck::FoodTruckSingleIngredientFiller> filler;
    Handle<Animator> animator;
  };

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void ActivateRocket(bool status);
  void EatingControl(bool value);
  void BobResponse();
  void AnimateIngredients(int multiplier);
  void InitializePool();
  /// Puts a flown ingredient back: still, opaque, full size, hidden.
  void Release(Node cell);

  Node hat;
  List<BobGraphicElement> graphicElements;
  bool animateIngredients = false;
  Handle<Animator> headerBobAnimator;
  Template prefab;
  Node poolContainer;
  int poolSize = 4;
  Vector2 ingredientStartingPosition;
  Vector2 ingredientTargetPosition;
  List<FlyingIngredient> _pool;

 protected:
  void InternalFill() override;

 private:
  FlyingIngredient& Take();
  FlyingIngredient MakeCell();

  Subscription eat_;
};

enum class EmissionMode { Low = 0, Default = 1, High = 2, Burst = 3 };

/// The flames of Bob's rocket.
class BobRocketController : public Component {
 public:
  void Start() override;
  void SetDefaultEmission() { Apply(EmissionMode::Default); }
  void SetHighEmission() { Apply(EmissionMode::High); }
  void SetLowEmission() { Apply(EmissionMode::Low); }
  void SetBurstEmission() { Apply(EmissionMode::Burst); }
  void SetRandomEmission();
  void EmitBurts();
  void Apply(EmissionMode mode);

  Handle<ParticleSystem> flameParticle;
  Handle<ParticleSystem> flameAddParticle;
  Handle<ParticleSystem> flameSmokeParticle;
  float defaultRate = 30;
  float highRate = 200;
  float lowRate = 3;
  float secondaryDefaultRate = 20;
  float secondaryHighRate = 150;
  float secondaryLowRate = 1.5f;
  uint16_t burstParticles = 300;
  float burstInterval = 1;
  EmissionMode currentEmissionMode = EmissionMode::Default;
};

/// A Bob in a club's shirt.
class FatRaceBobTeamFiller : public Component {
 public:
  void Fill(const data::TeamUserData& club);

  Handle<Image> maglietta;
  Handle<clubs::EmblemElements> teamEmblemIcons;
};

/// "FatRacePanel": the race before its start, while it runs, after its end, and for a player
/// without a club. Every announcement of the controller redraws the whole panel.
class FatRaceFiller : public FatRaceSkinHandler {
 public:
  static constexpr char rocketActiveKey[] = "FatRace_RocketMissionB";
  static constexpr char rocketInactiveKey[] = "FatRace_RocketMissionA";

  void OnEnable() override;
  void OnDisable() override;
  void Fill(Ref<navigation::IPanelContext> context);
  void Refresh(Ref<navigation::IPanelContext> context);
  void DonateClicked(bool market) { DoDonate(1, market); }
  void OnDonatePressed(int quantity) { DoDonate(quantity, false); }
  void DoDonate(int quantity, bool market);
  void MissionButtonOnClick();
  void NoTeamPlayerLeaderboardClick();
  void RedeemTest();
  void RedeemClicked();
  void OpenPrizes();
  void ReturnHomeAfterEventEnd();
  void RefreshRocketState(const FatRaceData& state);
  /// The end of the mission's countdown, or of the wait for the next: the race reads again, so
  /// that the panel offers the mission that follows rather than standing at zero.
  void MissionCountdownEnded();

  Node background;
  Handle<ui::StateHandler> headerStateHandler;
  Handle<ui::StateHandler> bodyStateHandler;
  Handle<ui::ButtonClickBatcher> batcher;
  Handle<food_truck::FoodTruckSingleIngredientFiller> ingredient;
  Handle<food_truck::FoodTruckStorageBalloonFiller> balloon;
  Handle<FatRaceTeamLeaderboardScroller> raceInProgressTeamLeaderboard;
  Handle<FatRacePlayerLeaderboardScroller> raceInProgressPlayerLeaderboard;
  Handle<FatRacePlayerLeaderboardScroller> startRacePlayerLeaderboard;
  Handle<ui::TimerController> endActiveEventTimer;
  Handle<ui::TimerController> missionInactiveTimer;
  Handle<ui::TimerController> missionTimer;
  Handle<ui::TimerController> endEventTimer;
  Handle<ui::TimerController> startRaceTimer;
  Handle<ui::TimerController> noTeamTimer;
  Node notPartecipating;
  Node missionContainer;
  Node missionActiveContainer;
  Node missionInactiveContainer;
  Node ingredientContainer;
  Node noPrizeLabel;
  Node timerGraphics;
  Handle<Button> donateButton;
  Handle<Button> missionButton;
  Handle<Button> redeemButton;
  Handle<Button> marketButton;
  Handle<clubs::EmblemFiller> progressLeaderboardEmblem;
  Handle<clubs::EmblemFiller> startGameEmblem;
  Handle<clubs::EmblemFiller> noTeamEmblem;
  Handle<FatRaceBobAnimationController> inProgressBobAnimator;
  Handle<Animator> endGameBobAnimator;
  Handle<Animator> noTeamBobAnimator;
  Handle<Text> missionTitleLabel;
  Handle<Text> noTeamTimerLabel;
  Handle<ftue::HintBalloon> missionHintBalloon;
  Handle<ui::FadeOverTime> missionInProgressBalloon;
  Handle<Text> missionInProgressText;
  Handle<Animator> foodTruckContainer;
  Node foodTruckParent;
  List<Handle<FatRaceBobTeamFiller>> bobFillers;

 protected:
  void InternalFill() override;

 private:
  void FillWithClub(const FatRaceData& state, events::EventStatus status);
  void FillWithoutClub(events::EventStatus status);
  void FillMission(const FatRaceData& state);
  void ShowInactiveMission(DateTime when);
  void FollowTheMission(const Handle<ui::TimerController>& timer, DateTime end);
  void PlaceTruck(const FatRaceData& state);
  Task<> WalkLater();
  Task<> LeadToTheIngredient(std::string resourceId);

  Ref<FatRaceData> _currentContext;
  std::string _currentPanelState;
  Node _foodTruckBackground;
  bool _fillBackgroundOnce = false;
  bool endListened_ = false;
  /// The end that the mission's countdowns run to, and the last one after which the race was read
  /// again.
  DateTime missionCountingTo_;
  DateTime missionReadAgainAfter_ = DateTime::MinValue();
  /// A tap of Feed with none left is on its way to the market or to its message.
  bool leading_ = false;
  Subscription updates_;
  Subscription batched_;
  Subscription completed_;
};

/// The truck of the trucks' bundle standing alone, as the race shows it behind Bob.
Template BuildStandAloneTruck(const food_truck::FoodTrucksBundle::CellView& truck);
void BuildFatRacePanel(Node panel);
void BuildFatRaceHomeButton(Node node);

}  // namespace tresk::club_wars
