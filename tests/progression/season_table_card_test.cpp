#include "data/currency/graphics.h"
#include "foundation/services/service_locator.h"
#include "home/choose_table/choose_table_button.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/text/text.h"
#include "progression/season_pass/season_pass_controller.h"
#include "support/engine/canvas_test.h"
#include "support/game/offline_data.h"

namespace tresk::progression {
namespace {

class SeasonTableCard : public CanvasTest {
 public:
  SeasonTableCard() {
    ServiceLocator::AddAsset<data::Graphics>(app);
    RootContainer().Bind<data::Graphics>(&Shared<data::Graphics>());
    ServiceLocator::Provide<SeasonPassController>(Shared<SeasonPassController>());
  }

  OfflineData data;
  AppBuilder app;
};

TEST_F(SeasonTableCard, ShowsItsTicketAndTheSeasonsEndOnlyOnTheSeasonsTables) {
  const Node card = Instantiate(
      [](Node node) {
        home::BuildChooseTableButton(node,
                                     {.material = "Table_2", .folder = "match/tables/Table_2"});
      },
      Box("Chooser", {}, {720, 1280}));
  auto& button = *card.Get<home::ChooseTableButton>();
  auto season = MakeRef<events::UnifiedSpecialEvent>();
  season->visible = {.start = "2027-01-01T00:00:00Z", .end = "2027-01-25T12:00:00Z"};
  Shared<SeasonPassController>().CurrentEvent = season;
  auto table = MakeRef<data::TableConfig>();
  table->id = "Table_SP_1";
  table->material = "Table_2";
  table->tableExtraCost = {data::Currency(data::CurrencyType::GoldenPassTableTicket, 2)};
  button.ChooseTableButton::Fill(table, false, {});
  EXPECT_TRUE(button.goldenPassTableTicket.row.ActiveSelf());
  EXPECT_EQ(button.goldenPassTableTicket.amount->GetText(), "2");
  EXPECT_TRUE(button.seasonEnd.ActiveSelf());
  EXPECT_NE(button.timerText->GetText().find("25/1"), std::string::npos)
      << button.timerText->GetText();
  StepSeconds(0.5);
  Shot("season_table_card");

  table->id = "Table_2";
  table->tableExtraCost = {};
  button.ChooseTableButton::Fill(table, false, {});
  EXPECT_FALSE(button.goldenPassTableTicket.row.ActiveSelf());
  EXPECT_FALSE(button.seasonEnd.ActiveSelf()) << "a table without the ticket";
}

}  // namespace
}  // namespace tresk::progression
