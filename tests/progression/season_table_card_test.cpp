#include "clubs/screens/team_maintenance_view.h"
#include "data/currency/graphics.h"
#include "events/framework/unified_special_event.h"
#include "foundation/services/service_locator.h"
#include "home/choose_table/choose_table_button.h"
#include "platform/base/format.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "progression/season_pass/event_conditions.h"
#include "progression/season_pass/season_pass_controller.h"
#include "progression/season_pass/season_pass_scenes.h"
#include "support/engine/canvas_test.h"
#include "support/game/currency_graphics.h"
#include "support/game/offline_data.h"
#include "ui/time/app_clock.h"

namespace tresk::progression {
namespace {

class SeasonTableCard : public CanvasTest {
 public:
  SeasonTableCard() {
    ProvideCurrencyGraphics(app);
    ServiceLocator::Provide<SeasonPassController>(Shared<SeasonPassController>());
  }

  OfflineData data;
  AppBuilder app;
};

TEST_F(SeasonTableCard, ShowsItsTicketAndTheSeasonsLastDayOnlyOnTheSeasonsTables) {
  const Node card = Instantiate(
      [](Node node) {
        home::BuildChooseTableButton(node,
                                     {.material = "Table_2", .folder = "match/tables/Table_2"});
      },
      Box("Chooser", {}, {720, 1280}));
  auto& button = *card.Get<home::ChooseTableButton>();
  auto season = MakeRef<events::UnifiedSpecialEvent>();
  // Over at the midnight that begins the 26th: its last day is the 25th.
  season->visible = {.start = "2027-01-01T00:00:00Z", .end = "2027-01-26T00:00:00Z"};
  Shared<SeasonPassController>().CurrentEvent = season;
  auto table = MakeRef<data::TableConfig>();
  table->id = "Table_SP_1";
  table->material = "Table_2";
  table->tableExtraCost = {data::Currency(data::CurrencyType::GoldenPassTableTicket, 2)};
  button.ChooseTableButton::Fill(table, false, {});
  EXPECT_TRUE(button.goldenPassTableTicket.row.ActiveSelf());
  EXPECT_EQ(button.goldenPassTableTicket.amount->GetText(), "2");
  EXPECT_TRUE(button.seasonEnd.ActiveSelf());
  // In the game's one way of writing a day, as the golden pass's offer writes it.
  EXPECT_NE(button.timerText->GetText().find("25/01"), std::string::npos)
      << button.timerText->GetText();
  StepSeconds(0.5);
  Shot("season_table_card");

  table->id = "Table_2";
  table->tableExtraCost = {};
  button.ChooseTableButton::Fill(table, false, {});
  EXPECT_FALSE(button.goldenPassTableTicket.row.ActiveSelf());
  EXPECT_FALSE(button.seasonEnd.ActiveSelf()) << "a table without the ticket";
}

// The home's banner stands in a narrow column: its title keeps inside the season's picture, in
// either language, by shrinking its letters where it must.
TEST_F(SeasonTableCard, TheHomeBannersTitleKeepsInsideItsPicture) {
  for (const char* language : {"en", "it"}) {
    Localization::SetLanguage(language);
    const Node place = Instantiate([](Node node) { BuildSeasonPassHomeButton(node); },
                                   Box(Format("Place_{0}", language), {}, {300, 300}));
    const Node button = place.Find("SeasonPassHome/SeasonPass");
    button.SetActive(true);  // no season in this test: the banner would hide
    StepSeconds(0.5);
    const Node header = button.Find("Graphics/Header");
    const Node name = header.Find("Name");
    ASSERT_TRUE(name) << language;
    auto& title = *name.Get<Text>();
    EXPECT_EQ(title.GetText(), Localization::Text("SeasonPass_Title")) << language;
    EXPECT_FALSE(title.Overflows()) << language << ": " << title.GetText();
    // Clear of the rounded corners: letters that touch the edge read as cut.
    const Rect room = header.WorldRect();
    const Rect words = name.WorldRect();
    const float margin = header.LocalToWorld({4, 0}).x - header.LocalToWorld({0, 0}).x;
    EXPECT_GE(words.x, room.x + margin) << language;
    EXPECT_LE(words.x + words.width, room.x + room.width - margin) << language;
    Shot(Format("season_pass_home_banner_{0}", language));
    place.Destroy();
  }
}

TEST_F(SeasonTableCard, TheSpecialTablesWindowShowsOnlyWhileTheirEventIsVisible) {
  ServiceLocator::Provide<SeasonPassSpecialTablesController>(
      Shared<SeasonPassSpecialTablesController>());
  auto& tables = Shared<SeasonPassSpecialTablesController>();
  const Node popup = Box("Popup", {}, {400, 200});
  popup.SetActive(false);
  const Node row = Box("Window", {}, {400, 60}, popup);
  auto& dates = row.Add<clubs::TimeWindowFiller>();
  dates.text = row.AddChild("Dates").Add<Text>();
  popup.Add<SpecialTableTimeWindowSetter>().timeWindowFiller = dates;
  tables.CurrentEvent = events::UnifiedSpecialEvent::InactiveEvent("seasonPassSpecialTables");
  popup.SetActive(true);
  EXPECT_FALSE(row.ActiveSelf()) << "no window to show";
  popup.SetActive(false);

  auto open = MakeRef<events::UnifiedSpecialEvent>();
  const DateTime now = ui::AppClock()->UtcNow();
  open->visible = open->active = {.start = now.AddDays(-1).ToString("yyyy-MM-dd'T'HH:mm:ss'Z'"),
                                  .end = now.AddDays(1).ToString("yyyy-MM-dd'T'HH:mm:ss'Z'")};
  open->controller = tables;
  tables.CurrentEvent = open;
  popup.SetActive(true);
  EXPECT_TRUE(row.ActiveSelf());
  EXPECT_EQ(dates.text->GetText(),
            Format(Culture::Current(), clubs::TimeWindowFiller::DateFormat(),
                   open->ActiveWindow().Start(), open->ActiveWindow().End()));
}

}  // namespace
}  // namespace tresk::progression
