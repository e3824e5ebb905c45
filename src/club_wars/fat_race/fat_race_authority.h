#pragma once

#include <string>

#include "club_wars/fat_race/fat_race_records.h"
#include "foundation/values/condition.h"
#include "navigation/authorities/authority.h"
#include "platform/engine/application/shared_asset.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Button;
class Text;
}  // namespace tresk
namespace tresk::ui {
class TimerController;
}
namespace tresk::food_truck {
class FoodTruckCardIngredientFiller;
}

namespace tresk::club_wars {

/// The rocket mission that the server tells the player of, while it lasts.
struct OpenMission {
  FatRaceMission_HintData hint;
  DateTime end;
};
/// None without the server's word of a mission, or once its end has passed.
Optional<OpenMission> ReadOpenMission();

/// The dynamic type of the mission button's hint, which the hints' catalogue lists.
inline constexpr char kFatRaceMissionHintType[] = "FatRaceMission";

/// The mission button's hint: a rocket mission is on that the player holds every ingredient of.
class FatRaceMissionHintCondition : public SharedAsset, public ICondition {
 public:
  bool Evaluate() override;
};

/// On entering home, claims the moment for one of the race's popups: its announcement before
/// the start, while it runs or after the end, or a reminder of the rocket mission. Each kind shows
/// at most once a UTC day per player and event, and a member's start announcement once per event.
class FatRaceAuthority
    : public navigation::Authority,
      public navigation::IEntryPointHandler<navigation::EnterHomePanelEntryPoint> {
 public:
  static constexpr char fatRaceKey[] = "FatRaceAuthoritySeen_{0}";
  static constexpr char fatRaceMissionKey[] = "FatRaceMissionSeen_{0}";
  static constexpr char fatRaceMissionReadyKey[] = "FatRaceMissionReadySeen_{0}";

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  float Priority() const override { return 750; }
  navigation::AuthorityDirective Execute(const navigation::EnterHomePanelEntryPoint&,
                                         navigation::AuthorityRunner& runner) override;

  /// "{year}:{month}:{day}_{event id}", by the UTC date.
  static std::string DayMarker(DateTime utcNow, const std::string& eventId);
  /// Whether the stored marker belongs to the event, whatever its day.
  static bool SeenDuringEvent(const std::string& stored, const std::string& eventId);

  bool ingredientGraphicsReady = false;
  Optional<ui::IconSet> ingredientsIconSet;

 protected:
  List<std::string> RelatedPanelNames() const override { return {"FatRaceAuthorityPanel"}; }

 private:
  Task<> LoadIcons();
  std::string Key(const char* format) const;
  bool SeenToday(const char* format) const;
  void MarkToday(const char* format) const;
  navigation::AuthorityDirective Remind();

  Subscription racePanel_;
};

/// "FatRaceAuthorityPanel": the race's announcement.
class FatRaceAuthorityFiller : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);

  Handle<Text> popupLabel;
};

/// "FatRaceAuthorityPopup": the rocket mission's reminder over home.
class FatRaceMissionAuthorityPopupFiller : public Component {
 public:
  void Fill(Ref<FatRaceMissionPopupContext> context);
  void GoToRace();

  List<Handle<food_truck::FoodTruckCardIngredientFiller>> ingredientFillers;
  Handle<ui::TimerController> timerMission;
  Node ingredientsContainer;
  Handle<Text> balloonText;
};

/// "FatRaceMissionPopup": the rocket mission, whose button completes it.
class FatRaceMissionPopupFiller : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Fill(Ref<FatRaceMissionContext> context);
  void MissionButtonOnClick();

  Handle<Text> boosterTime;
  Handle<Text> rocketMissionDescription;
  List<Handle<food_truck::FoodTruckCardIngredientFiller>> ingredientFillers;
  Handle<ui::TimerController> timerMission;
  std::string descriptionKey = "FatRace_RocketDescription";
  Handle<Button> completeMissionButton;
  Ref<FatRaceMissionContext> currentContext;

 private:
  /// The race read again: the mission that it has now (the next, once the shown one has ended),
  /// and the stock.
  void RaceReadAgain(const Ref<navigation::IPanelContext>& context);
  /// The stock read again, as a feed's answer or a reload of the race changes it.
  void ReadTheStockAgain();
  Subscription updates_;
  Subscription balances_;
};

void BuildFatRaceAuthorityPanel(Node popup);
void BuildFatRaceAuthorityPopup(Node popup);
void BuildFatRaceMissionPopup(Node popup);

}  // namespace tresk::club_wars
