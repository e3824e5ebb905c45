#include "ui/kit/kit.h"

#include <cstdlib>
#include <set>

#include "kit_sheet.h"
#include "platform/engine/audio/speakers.h"
#include "platform/engine/canvas/canvas.h"
#include "platform/engine/canvas/hit_test.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/layout/grid_layout_group.h"
#include "platform/engine/layout/layout_element.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/scene/scenes.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/services/screen.h"
#include "support/engine/touch_test.h"
#include "ui/toast/toast.h"

namespace tresk::kit {
namespace {

class KitTest : public TouchTest {
 protected:
  KitTest() { AddSheetTexts(); }

  static Vector2 PixelOf(const Node& node) {
    return View::WorldToScreen(node.WorldRect().Center());
  }

  /// Shows a panel whose column `build` furnishes.
  void Show(const Template& build) {
    Instantiate([&](Node panel) { build(PanelFrame(panel, {.visible = true})); });
    StepSeconds(0.5);
  }

  void SetVisible(const Node& frame, bool visible) {
    frame.Get<Animator>()->SetBool("Visible", visible);
    StepSeconds(0.5);
  }
};

// scripts/art/sheets sets the variable, to keep the pictures.
TEST_F(KitTest, TheSheetFitsInBothLanguages) {
  Screen::Resize(kSheetSize);
  const Node sheet = Instantiate(BuildSheet);
  for (const std::string language : {"en", "it"}) {
    Localization::SetLanguage(language);
    StepSeconds(0.5);
    for (const auto& label : sheet.GetAllInChildren<Text>()) {
      const bool tooLongOnPurpose = label->GetText().starts_with("Maria");
      EXPECT_TRUE(tooLongOnPurpose || !label->Overflows()) << language << label->GetNode().Path();
    }
    EXPECT_EQ(sheet.FindDescendant("Play").GetInChildren<Text>()->GetText(),
              language == "it" ? "Gioca" : "Play");
    if (const char* folder = std::getenv("TRESK_SHEETS")) {
      Renderer::SavePicture(Format("{0}/kit-{1}.png", folder, language));
    }
  }
}

TEST_F(KitTest, ALabelKeepsWhatAComponentWroteWhenTheLanguageChanges) {
  Handle<Text> label;
  Show([&](Node page) { label = Body(page, "Label", "Sheet_Play"); });
  label->SetText("Anna");
  Localization::SetLanguage("it");
  EXPECT_EQ(label->GetText(), "Anna");
}

TEST_F(KitTest, AToastStaysLongEnoughToBeRead) {
  const auto shownFor = [&](const std::string& text) {
    kit::ShowToast(kit::Literal(text));
    Step();
    double seconds = 0;
    while (Scenes::FindComponent<ui::Toast>() && seconds < 30) {
      StepSeconds(0.25);
      seconds += 0.25;
    }
    return seconds;
  };
  EXPECT_LT(shownFor("Saved"), 4.5);
  const double sentence = shownFor(
      "The disk is full, so your settings and progress could not be saved: free some room and "
      "they will be saved again.");
  EXPECT_GT(sentence, 8);
  EXPECT_LT(sentence, 12);
}

TEST_F(KitTest, AToastStandsClearOfTheButtonsAndWordsOfTheScreenItShowsOver) {
  // A screen whose foot holds a button and a figure just where a toast stands at rest.
  Node play, figure;
  Instantiate([&](Node screen) {
    screen.Add<Canvas>(Sorting{"BasePanel", 0});
    play = Button(screen, "Play", {.label = "Sheet_Play"}).At(anchor::kBottom, {0, 120}).node;
    figure = Body(screen, "Figure", Literal("1,000")).At(anchor::kBottom, {0, 220}).node;
  });
  const auto plateOf = [](const Handle<ui::Toast>& toast) {
    return toast->textComp->GetNode().Parent().WorldRect();
  };
  const auto rest = [&] {
    ShowToast(Literal("PURCHASE COMPLETE"));
    Step();
    const auto toast = Scenes::FindComponent<ui::Toast>();
    const Rect place = plateOf(toast);
    toast->GetNode().Destroy();
    return place;
  };
  ShowToast(Literal("PURCHASE COMPLETE"));
  StepSeconds(1);
  const auto toast = Scenes::FindComponent<ui::Toast>();
  const Rect plate = plateOf(toast);
  EXPECT_FALSE(plate.Overlaps(play.WorldRect()));
  EXPECT_FALSE(plate.Overlaps(figure.WorldRect()));
  EXPECT_TRUE(canvas.WorldRect().Contains(plate.Min()));
  EXPECT_TRUE(canvas.WorldRect().Contains(plate.Max()));
  StepSeconds(5);

  // What a popup's cover hides does not count: the toast keeps its place at rest over it.
  const Rect clearOfAll = plate;
  Instantiate([&](Node popup) {
    popup.Add<Canvas>(Sorting{"Popup", 0});
    Layer(popup, "Cover").Add<Image>().color = Color(0, 0, 0, 0.5f);
  });
  const Rect atRest = rest();
  EXPECT_TRUE(atRest.Overlaps(play.WorldRect()));
  EXPECT_NE(atRest.y, clearOfAll.y);
}

// Over a screen whose buttons leave no height clear below its top bar, a toast of two lines
// covers as little of them as it can, and never the player's name and balances in the bar.
TEST_F(KitTest, AToastWithNoRoomClearStaysOffTheTopBar) {
  Node bar;
  Instantiate([&](Node screen) {
    screen.Add<Canvas>(Sorting{"BasePanel", 0});
    const auto top = TopBar(screen);
    Body(top, "Name", Literal("Anna"));
    Body(top, "Coins", Literal("1,000"));
    bar = top.node;
    for (int row = 0; kTopBarHeight + 10 + row * 140 < kReferenceResolution.y; ++row) {
      Button(screen, Format("Row{0}", row), {.label = "Sheet_Play"})
          .Size(640, 120)
          .At(anchor::kTop, {0, -(kTopBarHeight + 70 + row * 140.f)});
    }
  });
  ShowToast(Literal("The disk is full, so your settings could not be saved just now."));
  StepSeconds(1);
  const auto message = Scenes::FindComponent<ui::Toast>()->textComp;
  ASSERT_EQ(message->LineCount(), 2);
  const Rect plate = message->GetNode().Parent().WorldRect();
  EXPECT_LE(plate.YMax(), bar.WorldRect().y + 0.5f) << plate.y;
  EXPECT_TRUE(canvas.WorldRect().Contains(plate.Min()));
}

// A toast is words to read, and never taken for something to tap: a dark band of light words,
// with none of the faces that the buttons and the cards are made of.
TEST_F(KitTest, AToastLooksLikeNoButtonNorCard) {
  std::set<std::string> tappable;
  Show([&](Node page) {
    for (const Hue hue : {Hue::Green, Hue::Gold, Hue::Red, Hue::Blue, Hue::Wood, Hue::Grey}) {
      tappable.insert(Button(page, "Button", {.hue = hue}).face->GetSprite()->Name());
    }
    tappable.insert(Card(page, "Card").node.Get<Image>()->GetSprite()->Name());
  });
  ShowToast(Literal("CERCA USANDO IL NUMERO GIOCATORE"));
  StepSeconds(1);
  const auto message = Scenes::FindComponent<ui::Toast>()->textComp;
  const auto plate = message->GetNode().Parent().Get<Image>();
  EXPECT_FALSE(tappable.contains(plate->GetSprite()->Name())) << plate->GetSprite()->Name();
  EXPECT_EQ(message->color, ColorOf(Tone::Normal, Surface::Dark));
  EXPECT_FALSE(message->Overflows());
}

TEST_F(KitTest, AButtonClicksOnlyWhileInteractable) {
  int clicks = 0, sounds = 0;
  Speakers::Played().Subscribe(this, [&] { ++sounds; });
  ButtonParts button;
  Show([&](Node page) { button = Button(page, "Go", {.onClick = {this, [&] { ++clicks; }}}); });
  Tap(button->GetNode());
  EXPECT_EQ(button->GetNode().LocalScale(), Vector2(1, 1));

  button->SetInteractable(false);
  Tap(button->GetNode());
  EXPECT_EQ(button.face->GetSprite()->Name(), "ui/kit/button_grey");

  button->SetInteractable(true);
  SetSoundsEnabled(false);
  Tap(button->GetNode());
  EXPECT_EQ(button.face->GetSprite()->Name(), "ui/kit/button_green");
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(sounds, 1);
}

TEST_F(KitTest, AButtonDrawsTheHueItIsAskedForAndElseItsOwn) {
  const struct {
    bool secondary;
    Optional<Hue> asked;
    std::string drawn;
  } cases[] = {{false, {}, "green"},
               {true, {}, "blue"},
               {true, Hue::Red, "red"},
               {true, Hue::Gold, "gold"},
               {false, Hue::Red, "red"}};
  for (const auto& one : cases) {
    ButtonParts button;
    Show([&](Node page) {
      const ButtonOptions options{.hue = one.asked};
      button = one.secondary ? SecondaryButton(page, "Go", options) : Button(page, "Go", options);
    });
    EXPECT_EQ(button.face->GetSprite()->Name(), "ui/kit/button_" + one.drawn)
        << one.secondary << " " << one.drawn;
  }
}

TEST_F(KitTest, ATabShowsItsPageAlone) {
  TabsParts tabs;
  Show([&](Node page) { tabs = Tabs(page, "Tabs", {{"Club"}, {"League"}}); });
  EXPECT_TRUE(tabs.pages[0].ActiveSelf());
  Tap(tabs->GetNode().Find("League"));
  EXPECT_FALSE(tabs.pages[0].ActiveSelf());
  EXPECT_TRUE(tabs.pages[1].ActiveSelf());
}

TEST_F(KitTest, ADropdownListsItsTextsOverTheScreenAndKeepsTheOneChosen) {
  Handle<DropdownControl> dropdown;
  List<int> told;
  Show([&](Node page) {
    Button(page, "Below", {.label = "Sheet_Play"});
    dropdown = Dropdown(page, "Level",
                        {.options = {"Trace", "Debug", "Info", "Warn"},
                         .value = 2,
                         .onChange = {this, [&](int value) { told.Add(value); }}});
    Button(page, "Under", {.label = "Sheet_Play"});
  });
  EXPECT_EQ(dropdown->caption->GetText(), "Info");

  Tap(dropdown->GetNode());
  Step();
  ASSERT_TRUE(dropdown->IsOpen());
  const Node list =
      dropdown->GetNode().GetInParent<Canvas>()->RootCanvas()->GetNode().FindDescendant(
          "LevelList");
  List<Node> options;
  for (const auto& row : list.GetAllInChildren<tresk::Button>()) options.Add(row->GetNode());
  ASSERT_EQ(options.Count(), 4);
  // The list covers what lies under the field, and takes its touches.
  EXPECT_TRUE(HitTest(PixelOf(options[1])).IsChildOf(options[1]));
  Tap(options[1]);
  Step();
  EXPECT_FALSE(dropdown->IsOpen());
  EXPECT_EQ(dropdown->Value(), 1);
  EXPECT_EQ(dropdown->caption->GetText(), "Debug");

  // A tap beside the list closes it and chooses nothing.
  Tap(dropdown->GetNode());
  Step();
  Tap(Vector2{0, -600});
  Step();
  EXPECT_FALSE(dropdown->IsOpen());
  EXPECT_EQ(dropdown->Value(), 1);
  EXPECT_EQ(told, List<int>{1});

  dropdown->SetValue(9);
  EXPECT_EQ(dropdown->Value(), -1);
  EXPECT_EQ(dropdown->caption->GetText(), "");
  dropdown->ClearOptions();
  dropdown->AddOptions({"coins", "gems"});
  EXPECT_EQ(dropdown->ChosenText(), "coins");
  EXPECT_EQ(told, (List<int>{1, -1}));
}

TEST_F(KitTest, AFrameIsActiveOnlyFromItsEntranceToTheEndOfItsExit) {
  FrameParts frame;
  Instantiate([&](Node popup) { frame = PopupCard(popup); });
  Step();
  EXPECT_FALSE(frame.screen.ActiveSelf());

  for (const bool visible : {true, false}) {
    frame.animator->SetBool("Visible", visible);
    Step();
    EXPECT_TRUE(frame.screen.ActiveSelf());
    EXPECT_FALSE(frame.animator->IsFinished());
    StepSeconds(0.5);
    EXPECT_TRUE(frame.animator->IsFinished());
    EXPECT_EQ(frame.screen.ActiveSelf(), visible);
  }

  frame.animator->SetBool("Animate", false);
  frame.animator->SetBool("Visible", true);
  Step();
  EXPECT_TRUE(frame.animator->IsFinished());
  EXPECT_TRUE(frame.screen.ActiveSelf());
}

TEST_F(KitTest, TheFrameShownLastTakesTheTouches) {
  const Node panel = Instantiate([](Node node) { PanelFrame(node); });
  const Node first = Instantiate([](Node node) { PopupCard(node); });
  const Node second = Instantiate([](Node node) { PopupCard(node); });
  for (const Node& frame : {second, first, panel}) {
    SetVisible(frame, true);
    EXPECT_TRUE(HitTest(PixelOf(frame)).IsChildOf(frame));
  }
  SetVisible(panel, false);
  EXPECT_TRUE(HitTest(PixelOf(first)).IsChildOf(first));
}

TEST_F(KitTest, StockAnimatorsTellWhenTheyEnd) {
  std::string told;
  const auto tell = [&](char letter) {
    return Action<>(this, [&told, letter] { told += letter; });
  };
  Node card;
  Handle<Animator> pop;
  Show([&](Node page) {
    card = Card(page, "Card");
    ShowHide(card, {.onShown = tell('s'), .onHidden = tell('h')});
    pop = Pop(Icon(page, "Icon"), tell('p'));
  });
  EXPECT_NE(HitTest(PixelOf(card)), card);
  SetVisible(card, true);
  EXPECT_EQ(HitTest(PixelOf(card)), card);
  pop->SetTrigger("Pop");
  StepSeconds(0.5);
  card.Get<Animator>()->SetBool("Animate", false);
  SetVisible(card, false);
  EXPECT_EQ(told, "sph");
}

// A still screen costs no frame, so a pulse that is not for ever rests, and comes back only when
// its bool is set again or its object shows again.
TEST_F(KitTest, APulseOfAFewBreathsRestsUntilItsBoolIsSetAgain) {
  Node icon;
  Handle<Animator> pulse;
  Show([&](Node page) {
    icon = Icon(page, "Icon").node;
    pulse = Pulse(icon, "Glow", 2);
  });
  const auto breathing = [&] {
    StepSeconds(0.3);
    return icon.LocalScale().x > 1.01f;
  };
  EXPECT_TRUE(breathing());
  StepSeconds(2.5);
  EXPECT_EQ(icon.LocalScale().x, 1);
  EXPECT_TRUE(pulse->IsFinished());
  EXPECT_FALSE(breathing());

  pulse->SetBool("Glow", false);
  StepSeconds(0.1);
  pulse->SetBool("Glow", true);
  EXPECT_TRUE(breathing());
  StepSeconds(2.5);
  icon.SetActive(false);
  icon.SetActive(true);
  EXPECT_TRUE(breathing());
  pulse->SetBool("Glow", false);
  StepSeconds(0.1);
  EXPECT_FALSE(breathing());
}

// The rays behind a prize turn as they show and rest after, so that a screen left alone with them
// costs no frame; they turn again when they show again.
TEST_F(KitTest, RaysTurnAsTheyShowAndThenRest) {
  Node rays;
  Show([&](Node page) { rays = Rays(page, 420).node; });
  const Node beams = rays.FindDescendant("Beams");
  const auto turning = [&] { return Turns(beams, 0.5); };
  EXPECT_TRUE(turning());
  StepSeconds(7);
  EXPECT_TRUE(beams.Get<Animator>()->IsFinished());
  EXPECT_FALSE(turning());
  rays.SetActive(false);
  rays.SetActive(true);
  EXPECT_TRUE(turning());
}

// A centred list stands what it holds in its middle while that is shorter than the list, and from
// its top, scrolling, once it is longer.
TEST_F(KitTest, ACentredListStandsShortContentInItsMiddleAndScrollsLongContentFromItsTop) {
  Node list, content, card;
  Show([&](Node page) {
    const auto scroll = ScrollList(page, "List", {.centred = true});
    list = scroll.node;
    content = scroll->content;
    card = kit::Area(scroll, "Card", {400, 200}).node;
  });
  const Rect view = list.WorldRect();
  ASSERT_GT(view.height, 400);
  EXPECT_NEAR(card.WorldRect().Center().y, view.Center().y, 1);
  kit::Area(content, "Tall", {400, 3 * view.height});
  StepSeconds(0.5);
  EXPECT_NEAR(card.WorldRect().YMax(), view.YMax(), 1) << "the first row at the top";
  EXPECT_GT(content.WorldRect().height, 3 * view.height);
}

// An area shown whole in its room fits it again when it is given a new size, as a grid whose
// cells grow taller: it stays within its room, where it kept the scale of its former size and
// stood out of it, over what lies above and below.
TEST_F(KitTest, AFitAreaGivenANewSizeStaysWithinItsRoom) {
  Node room, area;
  Show([&](Node page) {
    area = kit::FitArea(page, "Hill", {200, 200}).node;
    room = area.Parent();
    kit::Area(page, "Below", {200, 100});
  });
  const auto within = [&] {
    const Rect whole = room.WorldRect(), drawn = area.WorldRect();
    return drawn.y >= whole.y - 0.5f && drawn.YMax() <= whole.YMax() + 0.5f &&
           drawn.x >= whole.x - 0.5f && drawn.XMax() <= whole.XMax() + 0.5f;
  };
  ASSERT_TRUE(within());
  const float height = room.WorldRect().height;
  for (const float taller : {2.f, 4.f, 8.f}) {
    area.SetSize({200, height / room.WorldScale().y * taller});
    StepSeconds(0.1f);
    EXPECT_TRUE(within()) << "at " << taller
                          << " times its room's height: " << area.WorldRect().height << " in "
                          << room.WorldRect().height;
  }
}

// A grid in a fitted area takes, of its shapes, the one that shows its cells largest in the room
// that it has, and another as that room, the number of its cells or their size change: two by two
// where the room is about square, in a row where it is wide and low, over the column's sides in a
// window wider than the column.
TEST_F(KitTest, AFittedGridTakesTheShapeThatShowsItsCellsLargest) {
  Node above, area, grid;
  std::vector<Node> cells;
  Screen::Resize({768, 1024});
  Show([&](Node page) {
    above = kit::Area(page, "Above", {100, 0}).node;
    area = FitArea(page, "Area", {}, true).node;
    grid = FitGrid(area, "Grid", {.cell = {334, 320}, .gap = 8, .columns = {2, 4}, .margin = 2});
    for (int i = 0; i < 4; ++i) cells.push_back(kit::Area(grid, "Cell", {0, 0}).node);
  });
  const auto columns = [&] { return grid.Get<GridLayoutGroup>()->Settings().constraintCount; };
  const auto width = [&] { return cells[0].WorldRect().width; };
  const Node room = area.Parent();
  const float tall = room.WorldRect().height;
  // The room's height, by what stands above it.
  const auto roomOf = [&](float height) {
    above.Get<LayoutElement>()->SetFixedSize({100, tall - height});
    StepSeconds(0.5);
    EXPECT_NEAR(room.WorldRect().height, height, 0.5f);
  };
  const auto cellsOf = [&](float height) {
    grid.Get<GridLayoutGroup>()->SetCellSize({334, height});
    StepSeconds(0.5);
  };
  ASSERT_GT(tall, 700);
  EXPECT_EQ(columns(), 2) << "a tall room";
  const float square = width();
  roomOf(400);
  EXPECT_EQ(columns(), 4) << "a low room";
  EXPECT_GT(grid.WorldRect().width, room.WorldRect().width) << "over the column's sides";
  EXPECT_LE(grid.WorldRect().width, View::WorldRect().width);
  // Two by two, each cell would be half the room's height less the margins and the gap.
  EXPECT_GT(width(), (400 - 4 - 8) / 2.0f * 334 / 320);
  cells[3].SetActive(false);
  StepSeconds(0.5);
  EXPECT_EQ(columns(), 3) << "three cells";
  cells[3].SetActive(true);
  roomOf(600);
  EXPECT_EQ(columns(), 2) << "a room of middle height";
  cellsOf(600);
  EXPECT_EQ(columns(), 4) << "taller cells in the same room";
  cellsOf(320);
  roomOf(tall);
  EXPECT_EQ(columns(), 2) << "the tall room again";
  EXPECT_NEAR(width(), square, 0.5f);
}

// A display's big letters draw their outline past them: its box holds that outline too, so that a
// neighbour set a tight gap from it stays clear of it, whatever it reads.
TEST_F(KitTest, ADisplaysOutlineStaysWithinItsBoxClearOfATightNeighbour) {
  const List<std::string> counts = {"5", "1/5", "10", "x2", "9.999"};
  List<Node> rows;
  Show([&](Node page) {
    for (const auto& words : counts) {
      const auto row = Row(page, "Given", {.gap = kTight});
      Caption(row, "Label", Literal("Level"));
      Display(row, "Count", Literal(words));
      Icon(row, "Bar", {.sprite = "lock", .size = 48});
      rows.Add(row.node);
    }
  });
  for (const Node& row : rows) {
    const Node count = row.FindDescendant("Count");
    auto& text = *count.Get<Text>();
    SCOPED_TRACE(text.GetText());
    ASSERT_GT(text.outline.width, 0);
    const Rect box = count.LocalRect();
    const Rect letters = text.TextBounds();
    EXPECT_GE(letters.x - text.outline.width, box.x - 0.5f) << "its outline's left";
    EXPECT_LE(letters.XMax() + text.outline.width, box.XMax() + 0.5f) << "its outline's right";
    EXPECT_GE(row.FindDescendant("Bar").WorldRect().x,
              count.WorldRect().XMax() + kTight * count.WorldScale().x - 0.5f);
  }
}

}  // namespace
}  // namespace tresk::kit
