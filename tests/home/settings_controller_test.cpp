#include "home/settings/settings_controller.h"

#include "app/audio/audio_controller.h"
#include "data/tables/play_settings.h"
#include "data/tables/rule_settings.h"
#include "foundation/preferences/better_prefs.h"
#include "foundation/services/service_locator.h"
#include "support/game/signed_in_test.h"

namespace tresk::home {
namespace {

class OlderSettings : public SignedInTest {};
TRESK_OVER_BOTH_TRANSPORTS(OlderSettings);

TEST_P(OlderSettings, AreCopiedOnceThoughOneCannotBeRead) {
  StartSignedIn({[](AppBuilder& app) {
    app.AddService<app::FXController>(ServiceLocator::Provide<app::FXController>);
    app.AddService<app::MusicController>(ServiceLocator::Provide<app::MusicController>);
  }});
  BetterPrefs::SetString("Table", "table_grey");
  BetterPrefs::SetString("Chat", "perhaps");
  BetterPrefs::SetInt("MatchLength", 1);
  auto& controller = ServiceLocator::FxController()->GetNode().Add<SettingsController>();

  auto& play = Singleton<data::PlaySettings>();
  EXPECT_EQ(play.Table.Value(), 3);
  EXPECT_TRUE(play.Chat.Value());
  EXPECT_EQ(Singleton<data::RuleSettings>().MatchLength.Value(), 1);

  play.Table.SetValue(1);
  controller.MapOldPrefs();
  EXPECT_EQ(play.Table.Value(), 1);
}

}  // namespace
}  // namespace tresk::home
