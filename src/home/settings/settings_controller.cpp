/*
 * Brings the preferences of the older store into the current properties, then applies the start-up
 * settings. Awake runs the copy, which a stored marker stops from running again once it has
 * finished. Start sets the screen and the frame rate, forces the orientation to 0 and listens for
 * changes of orientation and music track.
 */
#include "home/settings/settings_controller.h"

#include <algorithm>

#include "app/audio/audio_controller.h"
#include "data/tables/play_settings.h"
#include "data/tables/rule_settings.h"
#include "foundation/preferences/better_prefs.h"
#include "foundation/services/service_locator.h"
#include "platform/base/static.h"
#include "platform/engine/application/application.h"

namespace tresk::home {
namespace {

/// A value that cannot be read must not stop the copy, or it would run again at every start.
template <class Property, class Read>
void Copy(Property& to, std::string_view key, Read read, const auto& fallback) {
  try {
    to.SetValue(read(key, fallback));
  } catch (const BetterPrefsException& error) {
    LogWarning("{0}", error.what());
    // Only a BetterPrefsException ends up here; another exception would leave MapOldPrefs before
    // its marker is written.
    to.SetValue(fallback);
  }
}

// The old store names the felt, the new one holds its page index: "table_blue" becomes 2, and an
// unknown name becomes 0 instead of a negative index. The order of the list must match that of the
// felt pages.
int FeltIndex(const std::string& name) {
  const List<std::string> felts = {"table_green", "table_cloth", "table_blue", "table_grey",
                                   "table_orange"};
  return std::max(0, felts.IndexOf(name));
}

}  // namespace

void SettingsController::MapOldPrefs() {
  BetterPersistentInt mapped("MappedPrefs");
  if (mapped.HasValue()) return;

  auto& play = Singleton<data::PlaySettings>();
  auto& rules = Singleton<data::RuleSettings>();
  Copy(ServiceLocator::MusicController()->MusicEnabled, "SoundMusic", BetterPrefs::GetBool, true);
  Copy(ServiceLocator::FxController()->FXEnabled, "SoundEffects", BetterPrefs::GetBool, true);
  play.Deck.SetValue(BetterPrefs::GetString("Deck", play.Deck.DefaultValue()));
  play.Table.SetValue(FeltIndex(BetterPrefs::GetString("Table", "table_green")));
  Orientation.SetValue(0);
  Copy(play.ReorderHand, "ReorderHand", BetterPrefs::GetBool, true);
  Copy(play.RotateOnTable, "RotateOnTable", BetterPrefs::GetBool, true);
  Copy(Notifications, "Notifications", BetterPrefs::GetBool, true);
  Copy(play.Chat, "Chat", BetterPrefs::GetBool, true);
  Copy(rules.Rebello, "ReBello", BetterPrefs::GetBool, false);
  Copy(rules.Napola, "Napola", BetterPrefs::GetBool, false);
  Copy(rules.Asso, "AssoPigliatutto", BetterPrefs::GetBool, false);
  Copy(play.AnimationsSpeed, "AnimationSpeed", BetterPrefs::GetInt, 1);
  Copy(play.Level, "AILevel", BetterPrefs::GetInt, 1);
  Copy(rules.MatchLength, "MatchLength", BetterPrefs::GetInt, 0);
  // Written last, so that a copy cut short runs again at the next start.
  mapped.SetValue(1);
}

void SettingsController::Start() {
  Application::SetKeepScreenAwake(true);
  Application::SetTargetFrameRate(targetFramerate);
  Orientation.SetValue(0);
  // Called by hand because the handler is subscribed only afterwards, and so does not hear the
  // SetValue above.
  OnOrientationValueChanged({0, Orientation});
  Orientation.OnValueChanged.Subscribe(this, &SettingsController::OnOrientationValueChanged);
  ServiceLocator::MusicController()->SelectedTrack.OnValueChanged.Subscribe(
      this, &SettingsController::OnMusicTrackChanged);
}

void SettingsController::OnOrientationValueChanged(const PropertyChangedEventArgs<int>& change) {
  ServiceLocator::Log()->Debug("OnOrientationValueChanged: {0}", change.NewValue);
}

void SettingsController::OnMusicTrackChanged(const PropertyChangedEventArgs<int>& change) {
  // Stops the track that was selected before; the new one is not touched here.
  ServiceLocator::MusicController()->StopTrack(change.OldValue);
}

}  // namespace tresk::home
