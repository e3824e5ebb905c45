#pragma once

#include "foundation/preferences/persistent_property.h"
#include "platform/engine/scene/component.h"

namespace tresk::home {

/// Sets the game up as its player left it. The settings that a match reads are lower down, in
/// `data::PlaySettings` and `data::RuleSettings`, and the sound's are with the audio controllers.
class SettingsController : public Component {
 public:
  static constexpr char TUTORIAL_DECK[] = "TutorialDeck";

  /// Copies the settings of the older store, once in the life of a profile.
  void MapOldPrefs();

  void Awake() override { MapOldPrefs(); }
  void Start() override;

  BetterPersistentString Theme{"SettingTheme", "Theme0"};
  BetterPersistentString DeckBackground{"SettingDeckBackground", "Default"};
  BetterPersistentBool Notifications{"SettingNotifications", true};
  BetterPersistentBool HintSystem{"SettingHintSystem", true};
  /// Always 0, which is portrait.
  BetterPersistentInt Orientation{"SettingOrientation"};
  int targetFramerate = 60;

 private:
  void OnOrientationValueChanged(const PropertyChangedEventArgs<int>& change);
  void OnMusicTrackChanged(const PropertyChangedEventArgs<int>& change);
};

}  // namespace tresk::home
