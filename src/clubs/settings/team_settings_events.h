#pragma once

#include <string>

#include "navigation/contexts/updating_context_provider.h"
#include "navigation/event_types.h"
#include "platform/base/archive.h"
#include "platform/engine/scene/component.h"
#include "support/badges/notification_source.h"

namespace tresk {
class Animator;
class AppBuilder;
class Slider;
class Text;
}  // namespace tresk

namespace tresk::ui {
class AnimatorProxy;
}

namespace tresk::clubs {

struct ClubNotificationMessage;

/// One club event's setting, as the server sends it.
struct TeamSettingsEvent {
  void Fields(Archive& field);

  std::string id;
  std::string eventId;
  int value = 0;
  std::string updateTime;
  bool editable = false;
  bool enabled = false;
  int max = 0;
  int min = 0;
};

struct TeamSettingsEventsContext : RefCounted, navigation::IPanelContext {
  void Fields(Archive& field);

  List<TeamSettingsEvent> events;
};

/// The settings that have rows on the screen, by name.
enum class EventIds {
  fatRace_redeem_thresold,
  medievalWar_redeem_thresold,
  teamWar_redeem_thresold,
  clubChest_redeem_thresold
};
TRESK_ENUM_NAMES(EventIds, fatRace_redeem_thresold, medievalWar_redeem_thresold,
                 teamWar_redeem_thresold, clubChest_redeem_thresold);

struct Club_SettingsToSave_Events {
  void Fields(Archive& field);

  std::string id;
  int value = 0;
};

struct Club_SettingsToSave {
  void Fields(Archive& field);
  bool HasChanges() const { return events && !events->IsEmpty(); }

  Optional<List<Club_SettingsToSave_Events>> events;
};

struct TeamSettingsEventsConfirmContext : RefCounted, navigation::IPanelContext {
  Club_SettingsToSave SettingsToSave;
};

/// The player's club's event settings: loads and saves them, and counts 1 for its badge while
/// any of them has changed since the player last looked.
class TeamSettingsEventsController
    : public navigation::UpdatingCachingPanelContextProvider<TeamSettingsEventsContext,
                                                             navigation::NoArgs>,
      public support::INotificationSource {
 public:
  void Init();
  void OnClubLeft(const ClubNotificationMessage& message);
  void OnLoginLogout();
  Promise<> EditTeamSettingsEvents();
  Promise<> UpdateEventSettingData(Club_SettingsToSave dataToSave);
  std::string GetLastUpdateSettingEvents(const std::string& id) const;
  void SetLastUpdateSettingEvents(const std::string& id, const std::string& time) const;

  navigation::MotraEventInt& OnNotificationUpdated() override { return onNotificationUpdated; }
  int GetNotificationCount() override;

  navigation::MotraEventInt onNotificationUpdated;

 protected:
  std::string FeatureName() const override { return "teamSettings"; }
  Promise<Ref<TeamSettingsEventsContext>> DoGetContext(Ref<navigation::NoArgs> args) override;

 private:
  bool initialized_ = false;
};

/// One setting that the grade may change, with its slider.
class TeamSettingsEventsEditElement : public Component {
 public:
  void Fill(const TeamSettingsEvent& settings);
  void OnSliderChanged(float value);

  EventIds id = EventIds::fatRace_redeem_thresold;
  Handle<Text> sliderMaxValueLabel;
  Handle<Text> sliderMinValueLabel;
  Handle<Text> oldValueLabel;
  Handle<Text> newValueLabel;
  Handle<Slider> slider;
  /// Over the slider: the value chosen, which fades in at each change.
  Handle<Text> balloonValue;
  Handle<Animator> balloonFadeAnimator;
  Node editable;
  Node notEditable;
  /// Plays "show" on a setting changed since the player last saw it.
  Handle<ui::AnimatorProxy> notificationAnimator;
  int NewValue = 0;
};

/// One setting as every member sees it, with the date of its last change.
class TeamSettingsEventsViewElement : public Component {
 public:
  void Fill(const TeamSettingsEvent& settings);

  EventIds id = EventIds::fatRace_redeem_thresold;
  Handle<Text> valueLabel;
  Handle<Text> dateLabel;
  Handle<ui::AnimatorProxy> notificationAnimator;
};

class TeamSettingsEventsPopupFiller : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);
  Optional<Club_SettingsToSave> GetDataToSave() const;
  void OnClick_Close();
  void OnClick_Apply();

  Node editContainer;
  List<Handle<TeamSettingsEventsEditElement>> editElements;
  Node viewContainer;
  List<Handle<TeamSettingsEventsViewElement>> viewElements;

 private:
  Ref<TeamSettingsEventsContext> context_;
};

class TeamSettingsEventsConfirmPopupFiller : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);
  void OnClick_Close();
  void OnClick_Apply();

 private:
  Ref<TeamSettingsEventsConfirmContext> context_;
};

/// The entry to the settings: highlighted until its first use, then with the badge.
class TeamSettingsEventsButton : public Component {
 public:
  static constexpr char kFtueStep[] = "TEAM_SETTINGS_EVENTS_FTUE_02";
  static constexpr char kFtueFirstStep[] = "TEAM_SETTINGS_EVENTS_FTUE_00";

  void OnEnable() override;
  void OnDisable() override;
  void Fill();
  void OnClick();

  Node notification;
  Node highlight;

 private:
  void OnCount(int count);
};

/// The settings' button, gear and words, for the club's menu.
TeamSettingsEventsButton& BuildTeamSettingsEventsButton(Node parent);
void InstallTeamSettingsEvents(AppBuilder& app);

}  // namespace tresk::clubs
