/*
 * Puts the season's pieces outside its own screen on a test canvas: the table card, the home
 * banner, the special tables' dates and the golden ticket's picture. The tests reach the
 * controllers through Shared and set their current event or the tickets asked for, then fill or
 * activate a view and read what it shows. The ticket test replaces the bundle manager with one
 * that holds its loads until told, so the views can be checked both before and after a picture
 * arrives.
 */
#include "clubs/screens/team_maintenance_view.h"
#include "data/currency/graphics.h"
#include "data/services/i_asset_bundle_manager.h"
#include "events/framework/unified_special_event.h"
#include "foundation/services/service_locator.h"
#include "home/choose_table/choose_table_button.h"
#include "platform/base/format.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/scene/scenes.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "progression/season_pass/event_conditions.h"
#include "progression/season_pass/season_pass_controller.h"
#include "progression/season_pass/season_pass_graphics.h"
#include "progression/season_pass/season_pass_scenes.h"
#include "progression/season_pass/season_pass_store.h"
#include "store/prizes/generic_prizes.h"
#include "support/engine/canvas_test.h"
#include "support/game/currency_graphics.h"
#include "support/game/offline_data.h"
#include "ui/season/season_pass_looks.h"
#include "ui/time/app_clock.h"

namespace tresk::progression {
namespace {

class SeasonTableCard : public CanvasTest {
 public:
  // The views find the controller through the ServiceLocator and the tests through Shared;
  // providing the shared one makes both work on the same object.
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
  // The card takes its last day from this event, so it is set before Fill.
  Shared<SeasonPassController>().CurrentEvent = season;
  auto table = MakeRef<data::TableConfig>();
  table->id = "Table_SP_1";
  table->material = "Table_2";
  // A cost in golden tickets is what this table has and the ordinary one below lacks; the amount
  // of 2 is the number the card must print.
  table->tableExtraCost = {data::Currency(data::CurrencyType::GoldenPassTableTicket, 2)};
  // The qualified name calls the Fill of ChooseTableButton itself, whatever a derived class or
  // another overload may offer.
  button.ChooseTableButton::Fill(table, false, {});
  EXPECT_TRUE(button.goldenPassTableTicket.row.ActiveSelf());
  EXPECT_EQ(button.goldenPassTableTicket.amount->GetText(), "2");
  EXPECT_TRUE(button.seasonEnd.ActiveSelf());
  // In the game's one way of writing a day, as the golden pass's offer writes it.
  EXPECT_NE(button.timerText->GetText().find("25/01"), std::string::npos)
      << button.timerText->GetText();
  StepSeconds(0.5);
  Shot("season_table_card");

  // The same card is filled again as an ordinary table, which shows that Fill also takes away the
  // ticket row and the date it had put up.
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
    // Set before the banner is built, so that its title is written and fitted in this language.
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
    // Four local units turned into world ones: the difference of two converted points drops the
    // header's position and keeps its scale, so the margin fits any canvas size.
    const float margin = header.LocalToWorld({4, 0}).x - header.LocalToWorld({0, 0}).x;
    EXPECT_GE(words.x, room.x + margin) << language;
    EXPECT_LE(words.x + words.width, room.x + room.width - margin) << language;
    Shot(Format("season_pass_home_banner_{0}", language));
    // Frees the place for the banner in the next language, which is built at the same spot.
    place.Destroy();
  }
}

TEST_F(SeasonTableCard, TheSpecialTablesWindowShowsOverASpecialTableWhileTheirEventIsVisible) {
  ServiceLocator::Provide<SeasonPassSpecialTablesController>(
      Shared<SeasonPassSpecialTablesController>());
  auto& tables = Shared<SeasonPassSpecialTablesController>();
  const Node popup = Box("Popup", {}, {400, 200});
  // The popup stays off while its parts are wired, so its first activation finds them complete.
  // The later phases also switch it off and on, because the setter decides when the popup is
  // shown.
  popup.SetActive(false);
  const Node row = Box("Window", {}, {400, 60}, popup);
  auto& dates = row.Add<clubs::TimeWindowFiller>();
  dates.text = row.AddChild("Dates").Add<Text>();
  popup.Add<SpecialTableTimeWindowSetter>().timeWindowFiller = dates;
  // An inactive event has no dates to offer, so the row must hide.
  tables.CurrentEvent = events::UnifiedSpecialEvent::InactiveEvent("seasonPassSpecialTables");
  popup.SetActive(true);
  EXPECT_FALSE(row.ActiveSelf()) << "no window to show";
  popup.SetActive(false);

  auto open = MakeRef<events::UnifiedSpecialEvent>();
  const DateTime now = ui::AppClock()->UtcNow();
  // The window runs from a day before now to a day after, by the app's own clock, so it is open
  // whatever day the test runs. The quoted T and Z are literal letters in the format.
  open->visible = open->active = {.start = now.AddDays(-1).ToString("yyyy-MM-dd'T'HH:mm:ss'Z'"),
                                  .end = now.AddDays(1).ToString("yyyy-MM-dd'T'HH:mm:ss'Z'")};
  open->controller = tables;
  tables.CurrentEvent = open;
  // A season table's popup: that table stays open to the season's end.
  Shared<SeasonPassController>().AskTicketsFor("", false);
  popup.SetActive(true);
  EXPECT_FALSE(row.ActiveSelf()) << "a season table is not one of the special tables";
  popup.SetActive(false);

  Shared<SeasonPassController>().AskTicketsFor("", true);
  popup.SetActive(true);
  EXPECT_TRUE(row.ActiveSelf());
  // The expected text is made with the filler's own date format and the current culture, so the
  // check holds in any locale.
  EXPECT_EQ(dates.text->GetText(),
            Format(Culture::Current(), clubs::TimeWindowFiller::DateFormat(),
                   open->ActiveWindow().Start(), open->ActiveWindow().End()));
}

/// The season's bundle, whose files come when the test says, with the season's own ticket (here
/// a picture that the game has of its own); or none, for a bundle that cannot be had.
class SeasonBundles : public RefCounted, public data::IAssetBundleManager {
 public:
  bool IsReady() const override { return true; }
  Promise<> WaitManifest() override { return Promise<>::Fulfilled(); }
  bool IsAvailable(const std::string&) const override { return loads; }
  Promise<Handle<AssetBundle>> DownloadBundle(std::string) override {
    return Promise<Handle<AssetBundle>>::Rejected(InvalidOperationError("No bundles here"));
  }
  // Parks the request and hands back an open promise; it settles only when the test calls Arrive.
  Promise<std::string> Load(std::string, std::string) override {
    asked.Add({});
    return asked.Last().Promise();
  }
  void UnloadAssetBundle(const std::string&) override {}

  void Arrive() {
    // The list is taken out before the promises settle. A load asked for by a continuation goes
    // into the new, empty list, so it neither disturbs this loop nor settles before the next
    // Arrive.
    for (const auto& load : std::exchange(asked, {})) {
      if (loads) {
        load.Fulfill(std::string(R"({"tableTicket": "ui/things/crown"})"));
      } else {
        load.Reject(InvalidOperationError("No bundle"));
      }
    }
  }

  // Read both when availability is asked and when Arrive settles the loads, so a test can turn
  // later loads into failures.
  bool loads = true;
  List<PromiseResolutionSource<std::string>> asked;
};

// An absent image or sprite gives an empty name, so a failed comparison prints a text and does not
// crash on a null.
std::string SpriteOf(const Handle<Image>& image) {
  return image && image->GetSprite() ? image->GetSprite()->Name() : std::string();
}

// The season's golden ticket is one picture wherever it is counted: the chip of the player's
// tickets, the cost on a season table's card and a prize of tickets all wear the season's own, and
// each shows only once it has come, the stock ticket where it cannot.
TEST_F(SeasonTableCard, TheChipTheCardAndThePrizeWearTheSeasonsOwnTicket) {
  // Provided before the controller is first asked for its configuration, so the views' loads go to
  // this manager.
  const auto bundles = MakeRef<SeasonBundles>();
  ServiceLocator::Provide<data::IAssetBundleManager>(bundles);
  Scenes::Persistent()->GetContainer().Bind<ui::ISeasonPassLooks>(Shared<SeasonPassLooksBinding>());
  ASSERT_TRUE(Shared<SeasonPassController>().Config()) << "the shipped season";

  const Node chooser = Box("Chooser", {}, {720, 1280});
  const Node card = Instantiate(
      [](Node node) {
        home::BuildChooseTableButton(node,
                                     {.material = "Table_2", .folder = "match/tables/Table_2"});
      },
      chooser);
  auto& button = *card.Get<home::ChooseTableButton>();
  auto table = MakeRef<data::TableConfig>();
  table->id = "Table_SP_1";
  table->material = "Table_2";
  table->tableExtraCost = {data::Currency(data::CurrencyType::GoldenPassTableTicket, 1)};

  const Node bar = Box("Bar", {0, 500}, {720, 100});
  BuildGoldenPassTableTicketsChip(bar, false);
  auto& chip = *bar.GetInChildren<UserGoldenPassTableTicketsPanelFiller>(Inactive::Include);

  const Node prize =
      Instantiate(BuildSeasonPassTableTicketPrize, Box("Prizes", {0, -500}, {720, 200}));
  auto& tile = *prize.Get<SeasonPassTableTicketPrizeElement>();
  const auto tickets = MakeRef<store::GenericPrize>();
  tickets->type = "GoldenPassTableTicket";
  tickets->value = 5;

  button.ChooseTableButton::Fill(table, false, {});
  EXPECT_FALSE(button.goldenPassTableTicket.icon->Enabled()) << "not the stock one first";
  // Showing, hiding and showing again while the load is still open must not bring the chip up
  // early.
  chip.Show(false);
  chip.Hide();
  chip.Show(false);
  EXPECT_FALSE(chip.chip.ActiveSelf()) << "not the stock one first";
  tile.Fill(tickets);
  StepSeconds(0.5);
  EXPECT_FALSE(tile.icon->Enabled()) << "not the stock one first";
  // Settles the waiting loads at once; the steps after it let the views take the picture over.
  bundles->Arrive();
  StepSeconds(0.5);
  EXPECT_TRUE(chip.chip.ActiveSelf());
  for (const auto& [where, image] :
       {std::pair{"the card", button.goldenPassTableTicket.icon}, std::pair{"the chip", chip.icon},
        std::pair{"the prize", tile.icon}}) {
    EXPECT_EQ(SpriteOf(image), "ui/things/crown") << where;
    EXPECT_TRUE(image->Enabled()) << where;
  }
  // No second Arrive follows, so the chip can only come back at once if it kept the picture it
  // had.
  chip.Hide();
  chip.Show(false);
  EXPECT_TRUE(chip.chip.ActiveSelf()) << "loaded once";
  Shot("season_tickets_alike");

  // The same card and tile are filled again, now with a manager that reports nothing available and
  // rejects its loads. They must drop the crown for the stock ticket and still show an icon.
  bundles->loads = false;
  button.ChooseTableButton::Fill(table, false, {});
  tile.Fill(tickets);
  bundles->Arrive();
  StepSeconds(0.5);
  EXPECT_EQ(SpriteOf(button.goldenPassTableTicket.icon), "ui/things/ticket");
  EXPECT_TRUE(button.goldenPassTableTicket.icon->Enabled()) << "the stock one, rather than none";
  EXPECT_TRUE(tile.icon->Enabled());
}

}  // namespace
}  // namespace tresk::progression
