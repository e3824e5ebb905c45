/*
 * Builds the developer page that offers the test components one at a time. Each test gets a stage,
 * a column filling the same room, and is recorded in a list in the order it was added. The page
 * builder then walks that list, hands each node to the selector, hides it and makes the button
 * that shows it. Components are wired to their buttons and icons while the stages are built,
 * before any choice can be made.
 */
#include "app/bundles/decks_manager.h"
#include "devtools/debug_gui/test_behaviours.h"
#include "foundation/services/service_locator.h"
#include "match/cards/card_generator.h"
#include "navigation/screens.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/graphics/image.h"
#include "ui/kit/kit.h"

namespace tresk::devtools {
namespace {

// The name labels the choice button as well as the node, so the two can be matched.
struct Stage {
  std::string name;
  Node node;
};

Node AddStage(List<Stage>& stages, const Node& room, std::string name) {
  const Node node = kit::Column(room, name, {.align = anchor::kTop}).Fill().node;
  // The name is moved only now, after the column has used it. The position in the list becomes the
  // index that the selector is called with.
  stages.Add({std::move(name), node});
  return node;
}

void BuildPlainStages(List<Stage>& stages, const Node& room) {
  AddStage(stages, room, "TestAssetBundleManager").Add<TestAssetBundleManager>();
  AddStage(stages, room, "TestingManager").Add<TestingManager>();
  AddStage(stages, room, "NLogTester").Add<NLogTester>();

  const Node crash = AddStage(stages, room, "TestCrashlytics");
  kit::Body(crash, "Note", "DeveloperTests_Crashlytics");
  // This one throws on its first update, so its stage must be hidden again before a frame passes,
  // which the page builder does at the end of the same call.
  crash.Add<TestCrashlytics>();

  const Node social = AddStage(stages, room, "FacebookTestInitializer");
  kit::Body(social, "Note", "DeveloperTests_Social");
  social.Add<FacebookTestInitializer>();

  const Node banner = AddStage(stages, room, "TestTeamChallengeNotification");
  auto& challenge = banner.Add<TestTeamChallengeNotification>();
  kit::Button(banner, "TestOpen",
              {.label = "DeveloperTests_Open",
               .small = true,
               .onClick = {challenge, &TestTeamChallengeNotification::TestOpen}});

  const Node server = AddStage(stages, room, "NakamaTest");
  auto& nakama = server.Add<NakamaTest>();
  kit::Button(server, "ChangeCurrencies",
              {.label = "DeveloperTests_ChangeCurrencies",
               .small = true,
               .onClick = {nakama, &NakamaTest::ChangeCurrencies}});
  kit::Button(server, "AddTombolaTickets",
              {.label = "DeveloperTests_AddTombolaTickets",
               .small = true,
               .onClick = {nakama, &NakamaTest::AddTombolaTickets}});

  const Node piggy = AddStage(stages, room, "TestPiggyTutorial");
  auto& tutorial = piggy.Add<TestPiggyTutorial>();
  // The component needs the button back, because it disables it until the piggy manager is ready
  // and skips that step when no button is set.
  tutorial.button = kit::Button(piggy, "OpenPiggyTutorial",
                                {.label = "DeveloperTests_PiggyTutorial",
                                 .hue = kit::Hue::Gold,
                                 .small = true,
                                 .onClick = {tutorial, &TestPiggyTutorial::OpenPiggyTutorial}});
}

void BuildMovingStages(List<Stage>& stages, const Node& room) {
  const Node drag = AddStage(stages, room, "TestDragSprite");
  kit::Body(drag, "Note", "DeveloperTests_Drag");
  const auto sprite =
      kit::Icon(drag, "Sprite", {.sprite = "star", .size = 120}).At(anchor::kCenter);
  auto& dragged = sprite.node.Add<TestDragSprite>();
  // Limits in the stage's local space, around the centre where the star starts: 250 to either
  // side, 300 down and 250 up.
  dragged.min = {-250, -300, 0};
  dragged.max = {250, 250, 0};

  const Node gains = AddStage(stages, room, "TestCGA");
  auto& cga = gains.Add<TestCGA>();
  // The two coins sit 80 in from opposite bottom corners, the right one with a negative x. Play
  // does nothing without the target, so it must be assigned.
  cga.source = kit::Icon(gains, "Source", {.sprite = "coin", .size = 96})
                   .At(anchor::kBottomLeft, {80, 80})
                   .node;
  cga.target = kit::Icon(gains, "Target", {.sprite = "coin", .size = 96})
                   .At(anchor::kBottomRight, {-80, 80})
                   .node;

  const Node deal = AddStage(stages, room, "CardGeneratorTest");
  auto& installer = deal.Add<FakeInstaller>();
  // The deck is asked for once, while the page is built.
  installer.defaultDeck =
      MakeRef<match::SimpleCardGenerator>(ServiceLocator::DecksManager()->CurrentDeck());
  // The table's cards, at a size that lets the whole deck be seen.
  const Node cards = kit::Area(deal, "Cards", {0, 0}).At(anchor::kTopLeft, {90, -80}).node;
  // The scale also shrinks the spacing below: eight columns of 190 span 7 x 190 = 1330 units,
  // which show as 532, and rows of 280 show 112 apart.
  cards.SetLocalScale(0.4f);
  auto& generator = cards.Add<CardGeneratorTest>();
  // The test deals from the very object that the installer binds, so the context set by the
  // installer reaches the generator used here.
  generator.cardGenerator = installer.defaultDeck;
  generator.cardPerRow = 8;
  generator.colSpace = 190;
  generator.rowSpace = 280;

  const Node samples = AddStage(stages, room, "SamplesManager");
  auto& manager = samples.Add<SamplesManager>();
  // OnEnable hides only the areas already assigned, so all four are set here before the stage is
  // chosen. The note is not among them and stays visible.
  manager.portrait16 = kit::Area(samples, "Portrait16", {90, 160}).node;
  manager.landscape16 = kit::Area(samples, "Landscape16", {160, 90}).node;
  manager.portrait4 = kit::Area(samples, "Portrait4", {120, 160}).node;
  manager.landscape4 = kit::Area(samples, "Landscape4", {160, 120}).node;
  kit::Body(samples, "Note", "DeveloperTests_Samples");
}

}  // namespace

void BuildDeveloperTestBehavioursPanel(Node panel) {
  const auto frame = kit::PanelFrame(panel, {.title = "DeveloperTests_Title"});
  // These two sit on the panel itself because they have nothing to show, and so get no stage or
  // button.
  panel.Add<TestCompression>();
  panel.Add<PrizeSpinnerTest>();
  auto& selector = panel.Add<TestBehavioursSelector>();
  const Handle<TestBehavioursSelector> chooser(&selector);
  const auto choices = kit::Grid(frame, "Choices", {.cell = {330, 64}, .columns = 2, .gap = 8});
  const auto room = kit::Column(frame, "Stage").Grow();
  List<Stage> stages;
  BuildPlainStages(stages, room);
  BuildMovingStages(stages, room);
  // One index serves both the selector's list and the button, so they can't drift apart. The eight
  // plain stages take 0 to 7 and the moving ones follow, which makes TestDragSprite number 8.
  for (int i = 0; i < stages.Count(); ++i) {
    selector.stages.Add(stages[i].node);
    // All stages start hidden, so the room is empty until the first choice.
    stages[i].node.SetActive(false);
    kit::SecondaryButton(choices, "Show" + stages[i].name,
                         {.label = kit::Literal(stages[i].name),
                          .small = true,
                          .onClick = {chooser, [chooser, i] { chooser->Show(i); }}});
  }
}

}  // namespace tresk::devtools
