/*
 * Covers two settings rules: the move of older preferences into the play and rule settings, and
 * the choice of felt. The first needs a signed-in session with the audio services, since the
 * controller is added to the node of the effects service. The second is a plain function of the
 * table and a flag, checked case by case without a session.
 */
#include "home/settings/settings_controller.h"

#include "app/audio/audio_controller.h"
#include "data/tables/play_settings.h"
#include "data/tables/rule_settings.h"
#include "data/tables/table_config.h"
#include "foundation/preferences/better_prefs.h"
#include "foundation/services/service_locator.h"
#include "home/settings/settings_filler.h"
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
  // The old values must be stored before this line, because adding the component already copies
  // them and the checks follow without a frame in between.
  auto& controller = ServiceLocator::FxController()->GetNode().Add<SettingsController>();

  auto& play = Singleton<data::PlaySettings>();
  // The name "table_grey" becomes number 3. "perhaps" is no readable flag, so Chat stays on, and
  // the failure does not keep MatchLength from being copied.
  EXPECT_EQ(play.Table.Value(), 3);
  EXPECT_TRUE(play.Chat.Value());
  EXPECT_EQ(Singleton<data::RuleSettings>().MatchLength.Value(), 1);

  play.Table.SetValue(1);
  // A second run must leave the 1 alone. Copying again would bring back 3 and overwrite what was
  // chosen since.
  controller.MapOldPrefs();
  EXPECT_EQ(play.Table.Value(), 1);
}

TEST(FeltChoice, IsForOnesOwnTablesAndTheFirstOneAndNotForCurrencies) {
  using data::PlayMode;
  struct Case {
    PlayMode mode;
    std::string material;
    bool currenciesUser;
    bool allowed;
  };
  // Table_3 is allowed in both modes played alone. In multiplayer Table_0 passes and Table_1 does
  // not, and the currencies flag refuses even a Table_0 that is played alone.
  for (const Case& c : List<Case>{{PlayMode::SinglePlayer, "Table_3", false, true},
                                  {PlayMode::Training, "Table_3", false, true},
                                  {PlayMode::Multiplayer, "Table_0", false, true},
                                  {PlayMode::Multiplayer, "Table_1", false, false},
                                  {PlayMode::Tutorial, "Table_Tutorial", false, false},
                                  {PlayMode::SinglePlayer, "Table_0", true, false}}) {
    const auto table = data::TableConfig::CreateTreskBaseConfig(c.mode);
    table->material = c.material;
    EXPECT_EQ(SettingsFiller::FeltChoiceAllowed(table.Get(), c.currenciesUser), c.allowed)
        << EnumName(c.mode) << " " << c.material;
  }
  // Without a table the answer is no, so callers may ask before one is set.
  EXPECT_FALSE(SettingsFiller::FeltChoiceAllowed(nullptr, false));
}

}  // namespace
}  // namespace tresk::home
