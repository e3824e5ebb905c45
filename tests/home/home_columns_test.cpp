#include "home/layout/home_columns.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "events/framework/home_buttons.h"
#include "monetization/offers/offers_scene.h"
#include "platform/base/format.h"
#include "platform/engine/canvas/view.h"
#include "platform/engine/services/screen.h"
#include "platform/engine/text/text.h"
#include "support/engine/canvas_test.h"
#include "ui/kit/kit.h"
#include "ui/time/timer_controller.h"
#include "ui/time/timer_views.h"

namespace tresk::home {
namespace {

/// Home's place under the top bar holding seven events' buttons, between the left column under it
/// and the league's corner beside it, with corners counted from the canvas's top left.
class HomeTopLeft : public CanvasTest {
 protected:
  HomeTopLeft() {
    place = kit::Column(canvas, "TopLeft", {.align = anchor::kTopLeft}).node;
    kit::place::At(place, anchor::kTopLeft, {24, -130});
    const Node events = kit::WrapColumn(place, "Events", kit::kWide).node;
    for (int i = 0; i < 7; ++i) kit::Area(events, Format("Event{0}", i), {130, 185});
    below = kit::Area(canvas, "Below", {100, 100}).node;
    kit::place::At(below, anchor::kTopLeft, {24, -600});
    beside = kit::Area(canvas, "Beside", {100, 100}).node;
    auto& bound = canvas.Add<HomeTopLeftBound>();
    bound.place = place;
    bound.below = below;
    bound.beside = beside;
  }

  void MoveBeside(float x) {
    kit::place::At(beside, anchor::kTopLeft, {x, -130});
    StepSeconds(0.5);
  }

  /// Every button stands in the room between the place's corner, the wall and the floor.
  void ExpectInside() const {
    const Rect room = place.WorldRect();
    for (const Node& button : place.FindDescendant("Events").Children()) {
      const Rect rect = button.WorldRect();
      EXPECT_GE(rect.x, room.x - 0.5f) << button.Name();
      EXPECT_LE(rect.XMax(), beside.WorldRect().x + 0.5f) << button.Name();
      EXPECT_GE(rect.y, below.WorldRect().YMax() - 0.5f) << button.Name();
    }
  }

  Node place, below, beside;
};

// With room for four columns of two, the buttons are not shrunk into two columns of four; they
// shrink where the wall comes closer, and grow back when it goes away again.
TEST_F(HomeTopLeft, TheButtonsTakeTheLargestSizeThatFitsAndGrowBackWithTheRoom) {
  MoveBeside(524);
  const float roomy = place.LocalScale().y;
  EXPECT_NEAR(roomy, 0.79f, 0.02f);
  ExpectInside();
  MoveBeside(324);
  EXPECT_NEAR(place.LocalScale().y, 0.63f, 0.02f);
  ExpectInside();
  MoveBeside(524);
  EXPECT_FLOAT_EQ(place.LocalScale().y, roomy);
  ExpectInside();
  MoveBeside(1000);
  EXPECT_FLOAT_EQ(place.LocalScale().y, 1);
  ExpectInside();
}

// On a screen wider than a phone's the buttons keep left of the logo too, where they stay a
// finger wide there and keep most of their size; where they would not, they stand above it, and
// the logo grows smaller about its foot to stand below them.
TEST_F(HomeTopLeft, TheButtonsKeepClearOfTheLogoWhileTheyStayAFingerWide) {
  Screen::Resize({960, 1280});  // a tablet's
  const Node emblem = kit::Area(canvas, "Emblem", {480, 400}).node;
  const Node logo = kit::Area(emblem, "Logo", {480, 400}).Fill().node;
  canvas.Get<HomeTopLeftBound>()->logo = logo;
  const auto moveLogo = [&](float x) {
    kit::place::At(emblem, anchor::kTopLeft, {x, -140});
    emblem.SetPivot(anchor::kBottom);
    emblem.SetAnchoredPosition({x + 240, -540});
    StepSeconds(0.5);
  };
  const auto expectClear = [&](const char* where) {
    for (const Node& button : place.FindDescendant("Events").Children()) {
      const Rect rect = button.WorldRect();
      EXPECT_FALSE(rect.Expanded(-0.5f).Overlaps(logo.WorldRect())) << where << button.Name();
      EXPECT_GE(std::min(rect.width, rect.height) * View::PixelsPerUnit(), kit::kFingerPixels)
          << where << button.Name();
    }
  };
  MoveBeside(1000);
  moveLogo(340);
  expectClear("beside: ");
  EXPECT_FLOAT_EQ(emblem.LocalScale().y, 1);
  for (const Node& button : place.FindDescendant("Events").Children()) {
    EXPECT_LE(button.WorldRect().XMax(), logo.WorldRect().x + 0.5f) << button.Name();
  }
  moveLogo(150);
  expectClear("above: ");
  EXPECT_LT(emblem.LocalScale().y, 0.9f) << "too narrow beside the logo";
  EXPECT_GT(emblem.LocalScale().y, 0.4f);
  // Without the buttons it takes its whole size again.
  place.FindDescendant("Events").SetActive(false);
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(emblem.LocalScale().y, 1);
}

TEST(HomeTopLeftFit, TheScaleIsTheBestOfEveryCountOfRows) {
  struct Case {
    Vector2 room;
    Vector2 above;
    int count;
    float scale;
  };
  const Case cases[] = {
      {{484, 454}, {}, 7, 484.f / 604},         // four columns of two
      {{284, 454}, {}, 7, 284.f / 446},         // three of three
      {{2000, 2000}, {}, 7, 1},                 // never larger than its own size
      {{484, 454}, {}, 0, 1},                   // nothing to fit
      {{484, 454}, {600, 80}, 0, 484.f / 600},  // an entry above, too wide alone
      {{484, 454}, {0, 100}, 1, 1},             // one button under another entry
      {{484, 200}, {0, 100}, 1, 200.f / 285},   // which leaves it too little height
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(HomeTopLeftBound::Fit(c.room, c.above, c.count, {130, 185}, 28), c.scale, 0.001f)
        << c.room.x << "x" << c.room.y << " " << c.count;
  }
}

// The right column grows smaller to fit its room, but not below a finger's size.
TEST(HomeRightFit, TheColumnShrinksToItsRoomButStaysAFingerWide) {
  struct Case {
    float room;
    float height;
    float smallest;
    float pixelsPerUnit;
    float scale;
  };
  const Case cases[] = {
      {800, 600, 104, 1, 1},               // room enough
      {480, 600, 104, 1, 0.8f},            // shrunk to the room
      {300, 600, 104, 1, 60.f / 104},      // not below a finger
      {300, 600, 104, 0.625f, 60.f / 65},  // on a small screen
      {300, 600, 104, 0.5f, 1},            // never grown past its own size
      {-20, 600, 104, 1, 1},               // no room: left as it is
      {300, 600, 0, 1, 0.5f},              // nothing to tap
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(HomeRightBound::Fit(c.room, c.height, c.smallest, c.pixelsPerUnit), c.scale, 0.001f)
        << c.room << " " << c.smallest << " " << c.pixelsPerUnit;
  }
}

/// Home's corner on the screens of a phone, a tablet, tall phones and a tablet held sideways, as
/// the game lays it out there, in pixels from the top left: the place under the top bar, the top
/// of the store's button under it, the league's corner beside it, the logo's area and its picture
/// in the middle of it, and Play.
struct HomeScreen {
  Vector2 size;
  Rect place, store, league, emblem, logo, play;
};

constexpr HomeScreen kHomeScreens[] = {
    {{450, 800},
     {15, 82, 294, 283},
     {15, 376, 65, 68},
     {329, 82, 106, 211},
     {38, 97, 375, 300},
     {75, 129, 300, 236},
     {81, 441, 288, 80}},
    {{720, 1280},
     {24, 132, 470, 454},
     {24, 602, 104, 108},
     {526, 132, 170, 338},
     {60, 156, 600, 480},
     {120, 206, 480, 377},
     {130, 706, 460, 128}},
    {{768, 1024},
     {19, 106, 496, 349},
     {19, 467, 83, 86},
     {613, 106, 136, 270},
     {144, 110, 480, 384},
     {192, 151, 384, 302},
     {200, 546, 368, 102}},
    {{1080, 2400},
     {36, 198, 692, 920},
     {36, 1142, 156, 162},
     {789, 198, 255, 507},
     {90, 473, 900, 720},
     {180, 549, 720, 566},
     {195, 1379, 690, 192}},
    {{1200, 1920},
     {36, 198, 820, 672},
     {36, 894, 156, 162},
     {909, 198, 255, 507},
     {150, 224, 900, 720},
     {240, 300, 720, 566},
     {255, 1047, 690, 192}},
    {{1024, 768},
     {14, 79, 332, 248},
     {14, 336, 62, 65},
     {908, 79, 102, 203},
     {332, 69, 360, 288},
     {368, 99, 288, 226},
     {374, 391, 276, 77}},
};

/// That corner with events' buttons as home makes them, a picture over a two-line time chip.
std::string Describe(const Rect& r) {
  return Format("[{0} {1} {2} {3}]", r.x, r.y, r.width, r.height);
}

class HomeEvents : public CanvasTest {
 protected:
  /// With `offer`, the special offer's place stands in the place before the events', holding its
  /// own button as home's offer makes it. The banner `down` pixels less high than the one that the
  /// game plans home for moves the store's button and the logo down by half of it. Unless
  /// `settled`, no frame has run since it was built.
  void Build(HomeScreen screen, bool offer, float down = 0, bool settled = true) {
    if (root) root.DestroyNow();
    for (Rect* moved : {&screen.store, &screen.emblem, &screen.logo}) moved->y += down;
    Screen::Resize(screen.size);
    root = canvas.AddChild("Home").Stretch();
    StepSeconds(0.1);
    const float ppu = View::PixelsPerUnit();
    const auto at = [&](Node node, const Rect& pixels, Vector2 pivot) {
      node.SetAnchors(anchor::kTopLeft, anchor::kTopLeft);
      node.SetPivot(pivot);
      node.SetSizeDelta(pixels.Size() / ppu);
      node.SetAnchoredPosition(
          Vector2{pixels.x + pixels.width * pivot.x, -(pixels.y + pixels.height * (1 - pivot.y))} /
          ppu);
    };
    place = kit::Column(root, "TopLeft", {.align = anchor::kTopLeft}).node;
    at(place, screen.place, anchor::kTopLeft);
    special = offer ? kit::Area(place, "SpecialOffer", {170, 170}).node : Node();
    if (special) {
      // The offer's own button, over its countdown of days and hours, with no offer to count to.
      const Node button =
          Instantiate(monetization::BuildGenericOfferHomeButton, special, "SpecialOfferButton");
      const Node chip = button.FindDescendant("Countdown");
      chip.Get<ui::TimerController>()->SetEnabled(false);
      chip.Get<ui::TimerTextUpdater>()->SetEnabled(false);
      chip.FindDescendant("Time").Get<Text>()->SetText("41 g 12 h");
    }
    events::BuildUnifiedSpecialEventsFiller(place);
    events = place.FindDescendant("SpecialEvents");
    below = root.AddChild("Store");
    at(below, screen.store, anchor::kTopLeft);
    beside = root.AddChild("League");
    at(beside, screen.league, anchor::kTopLeft);
    play = root.AddChild("Play");
    at(play, screen.play, anchor::kTopLeft);
    // The war's bombs hang under the top bar at the right, as wide as the bar's other items.
    bombs = kit::Area(root, "Bombs", {220, kit::kTopBarHeight})
                .At(anchor::kTopRight, {-kit::kGap, -kit::kTopBarHeight})
                .node;
    // The logo shrinks about its foot.
    emblem = root.AddChild("Emblem");
    at(emblem, screen.emblem, anchor::kBottom);
    logo = kit::Area(emblem, "Logo", screen.logo.Size() / ppu).At(anchor::kCenter).node;
    auto& bound = root.Add<HomeTopLeftBound>();
    bound.place = place;
    bound.below = below;
    bound.beside = beside;
    bound.logo = logo;
    bound.aside = [this] { return List<Rect>{bombs.WorldRect()}; };
    bound.lifted = [lifted = 2 * down / ppu] { return lifted; };
    if (settled) StepSeconds(0.5);
  }

  /// Its time chip in `italian` or in English, whose words are narrower.
  void AddEvent(int i, bool italian) {
    // Made asleep, as from its template, and with a time of its own, with no event to count to.
    const Node button = events.AddChild(Format("Event{0}", i));
    button.SetActive(false);
    events::BuildUnifiedSpecialEventHomeButton(button, "club_wars/team_war/home_button", {});
    button.Get<ui::TimerController>()->SetEnabled(false);
    button.Get<ui::TimerTextUpdater>()->SetEnabled(false);
    button.SetActive(true);
    const char* const chips[2][2] = {{"Ends in:\n23 h 59 m", "Ends in:\n02 d 11 h"},
                                     {"Finisce tra:\n23 h 59 m", "Finisce tra:\n02 g 11 h"}};
    button.FindDescendant("Time").Get<Text>()->SetText(chips[italian][i % 2]);
  }

  /// Each button, the offer's within its place and the events' with their pictures and time chips,
  /// stays whole on the screen and at least `finger` pixels wide, clear of the logo at `art`, of
  /// the buttons around, of the war's bombs and of the others.
  void ExpectTheButtonsClear(const std::string& where, const Rect& art, float finger) {
    List<Rect> taken;
    List<Node> buttons;
    if (special) buttons.Add(special);
    for (const Node& button : events.Children()) buttons.Add(button);
    for (const Node& button : buttons) {
      Rect whole = button.WorldRect();
      for (const char* part : {"Art", "Open", "Countdown"}) {
        if (const Node found = button.FindDescendant(part)) whole = whole.Union(found.WorldRect());
      }
      const std::string name = Format("{0}: {1} {2}", where, button.Name(), Describe(whole));
      if (button == special) {
        // The offer's picture and countdown stand in the place that the rows give it.
        EXPECT_GE(whole.y, button.WorldRect().y - 0.01f) << name << " hangs under its place";
      }
      EXPECT_GE(std::min(whole.width, whole.height) * View::PixelsPerUnit(), finger) << name;
      EXPECT_EQ(View::WorldRect().Intersection(whole), whole) << name;
      const Rect inner = whole.Expanded(-0.5f);
      EXPECT_FALSE(inner.Overlaps(art)) << name << " over the logo " << Describe(art);
      for (const Node& other : {below, beside, play, bombs}) {
        EXPECT_FALSE(inner.Overlaps(other.WorldRect())) << name << " over " << other.Name();
      }
      for (const Rect& other : taken) {
        EXPECT_FALSE(inner.Overlaps(other)) << name << " over " << Describe(other);
      }
      taken.Add(whole);
    }
  }

  Node root, place, special, events, below, beside, play, emblem, logo, bombs;
};

// On every screen, with any count of events up to eight, or up to six and the special offer's
// button, each button, an event's with its picture and its time chip, stays whole on the screen
// and a finger wide, clear of the logo, of the buttons around, of the war's bombs under the top
// bar and of the others; the logo, which
// grows smaller where they need its room, stays clear of Play and the store's button and keeps
// some of its size, in both languages.
TEST_F(HomeEvents, TheEventsButtonsKeepClearOfTheLogoAndOfEachOther) {
  for (const bool italian : {false, true}) {
    for (const HomeScreen& screen : kHomeScreens) {
      for (const bool offer : {false, true}) {
        Build(screen, offer);
        // Beside the offer, up to six: on a phone, seven and the offer leave no way a finger wide.
        for (int count = 0; count <= (offer ? 6 : 8); ++count) {
          if (count > 0) AddEvent(count - 1, italian);
          StepSeconds(1);
          const std::string where =
              Format("{0}x{1}, {2} events{3}{4}", screen.size.x, screen.size.y, count,
                     offer ? " and the offer" : "", italian ? ", in Italian" : "");
          const Rect art = logo.WorldRect();
          for (const Node& other : {play, below}) {
            EXPECT_FALSE(art.Overlaps(other.WorldRect()))
                << where << ": the logo " << Describe(art) << " over " << other.Name();
          }
          EXPECT_GE(art.width, 0.3f * screen.logo.width / View::PixelsPerUnit()) << where;
          ExpectTheButtonsClear(where, art, kit::kFingerPixels);
          if (HasFailure()) return;
        }
      }
    }
  }
}

// The offer's countdown, wider than the place that home's rows give its button beside the events',
// keeps within that place on every screen, however many events stand beside it: the gap to the
// next button's chip is that between their places, as between the events' chips.
TEST_F(HomeEvents, TheOffersCountdownKeepsWithinItsButtonsPlace) {
  for (const HomeScreen& screen : kHomeScreens) {
    Build(screen, true);
    for (int count = 0; count <= 6; ++count) {
      if (count > 0) AddEvent(count - 1, true);
      StepSeconds(1);
      const Rect slot = special.WorldRect();
      const Rect chip = special.FindDescendant("Countdown").WorldRect();
      const std::string where =
          Format("{0}x{1}, {2} events: the chip {3} in its place {4}", screen.size.x, screen.size.y,
                 count, Describe(chip), Describe(slot));
      EXPECT_GE(chip.x, slot.x - 0.01f) << where;
      EXPECT_LE(chip.XMax(), slot.XMax() + 0.01f) << where;
    }
  }
}

// With the most buttons home shows, seven events' and the special offer's, the logo still keeps a
// third of its height on every phone and the tablet, the buttons taking the room from their own
// size down to a finger's, and none stands over it, over another or off the screen.
TEST_F(HomeEvents, TheLogoKeepsAThirdOfItsHeightUnderTheMostButtons) {
  for (const bool italian : {false, true}) {
    for (const Vector2 size :
         {Vector2{450, 800}, Vector2{720, 1280}, Vector2{768, 1024}, Vector2{1080, 2400}}) {
      const HomeScreen& screen =
          *std::find_if(std::begin(kHomeScreens), std::end(kHomeScreens),
                        [&](const HomeScreen& one) { return one.size == size; });
      Build(screen, true);
      for (int i = 0; i < 7; ++i) AddEvent(i, italian);
      StepSeconds(1);
      const std::string where = Format("{0}x{1}{2}", size.x, size.y, italian ? ", in Italian" : "");
      const Rect art = logo.WorldRect();
      EXPECT_GE(art.height * View::PixelsPerUnit(), screen.logo.height / 3) << where;
      for (const Node& other : {play, below}) {
        EXPECT_FALSE(art.Overlaps(other.WorldRect())) << where << ": over " << other.Name();
      }
      ExpectTheButtonsClear(where, art, kit::kFingerPixels - 0.5f);
    }
  }
}

// A phone, however tall, lays the events' buttons in the rows that a small one does, above the
// logo: more height leaves the logo more room, and does not stand them beside it or in more rows.
TEST_F(HomeEvents, EveryPhoneLaysTheEventsButtonsInTheSameRows) {
  const auto rowsOf = [&] {
    std::map<int, int, std::greater<>> rows;  // by the top, from the screen's top down
    for (const Node& button : events.Children())
      ++rows[static_cast<int>(button.WorldRect().YMax())];
    std::vector<int> counts;
    for (const auto& [top, count] : rows) counts.push_back(count);
    return counts;
  };
  const std::vector<int> oneRow = {4};
  for (int count = 1; count <= 7; ++count) {
    std::vector<int> small;
    for (const Vector2 size : {Vector2{450, 800}, Vector2{720, 1280}, Vector2{1080, 2400}}) {
      const HomeScreen& screen =
          *std::find_if(std::begin(kHomeScreens), std::end(kHomeScreens),
                        [&](const HomeScreen& one) { return one.size == size; });
      Build(screen, false);
      for (int i = 0; i < count; ++i) AddEvent(i, false);
      StepSeconds(1);
      const std::vector<int> rows = rowsOf();
      if (small.empty()) small = rows;
      EXPECT_EQ(rows, small) << size.x << "x" << size.y << ", " << count << " events";
      if (count == 4) EXPECT_EQ(rows, oneRow) << size.x << "x" << size.y;
    }
  }
}

// Home lays up to four events' buttons and the offer's out by what it shows and the room it has,
// not by the order in which its room grew: the advertising banner, which comes some time after
// home does at a start and is gone at another, moves the store's button and the logo down by half
// its height, and the buttons grow no smaller where that leaves them more room: on a tablet they
// do not give their two columns beside the logo for one narrow column behind the offer's.
TEST_F(HomeEvents, TheBannerGoneLeavesTheButtonsNoSmaller) {
  for (const Vector2 size : {Vector2{768, 1024}, Vector2{1080, 2400}}) {
    const HomeScreen& shown =
        *std::find_if(std::begin(kHomeScreens), std::end(kHomeScreens),
                      [&](const HomeScreen& one) { return one.size == size; });
    for (int count = 1; count <= 4; ++count) {
      float up = 0;
      // The banner is up, then gone, then up again, as over a visit and a start without it.
      for (const float down : {0.f, 0.05f * size.y, 0.f, 0.025f * size.y}) {
        Build(shown, true, down);
        for (int i = 0; i < count; ++i) AddEvent(i, true);
        StepSeconds(1);
        const float width = events.Children()[0].WorldRect().width;
        if (down == 0) up = std::max(up, width);
        EXPECT_GE(width, up - 0.5f) << Format("{0}x{1}, {2} events and the offer, {3} px lower",
                                              size.x, size.y, count, down);
      }
    }
  }
}

// The advertising banner, up at one visit and gone at another, moves the store's button and the
// logo down by up to half its height: that changes the size of the events' buttons, never their
// arrangement, on a phone and on a tablet, for up to eight of them or six and the offer's, so that
// a player finds them where they were.
TEST_F(HomeEvents, TheBannerChangesTheButtonsSizeButNotTheirArrangement) {
  // The buttons by rows, from the top, each row from the left, and whether they stand beside the
  // logo or above it.
  const auto shape = [&] {
    List<Node> buttons;
    if (special) buttons.Add(special);
    for (const Node& button : events.Children()) buttons.Add(button);
    // A button whose top is within half a button of a row's stands in it.
    std::map<float, std::map<float, std::string>, std::greater<>> rows;
    const Rect art = logo.WorldRect();
    bool beside = false;
    for (const Node& button : buttons) {
      const Rect rect = button.WorldRect();
      float top = rect.YMax();
      for (const auto& [other, row] : rows) {
        if (std::abs(other - top) < rect.height / 2) top = other;
      }
      rows[top][rect.x] = button == special ? "O" : button.Name().substr(5);
      if (rect.y < art.YMax() - 0.5f) beside = true;
    }
    std::string text = beside ? "beside" : "above";
    for (const auto& [top, row] : rows) {
      text += " [";
      for (const auto& [x, name] : row) text += (text.back() == '[' ? "" : " ") + name;
      text += "]";
    }
    return text;
  };
  for (const Vector2 size : {Vector2{450, 800}, Vector2{720, 1280}, Vector2{768, 1024},
                             Vector2{1080, 2400}, Vector2{1200, 1920}, Vector2{1024, 768}}) {
    const HomeScreen& shown =
        *std::find_if(std::begin(kHomeScreens), std::end(kHomeScreens),
                      [&](const HomeScreen& one) { return one.size == size; });
    for (const bool offer : {false, true}) {
      for (int count = 1; count <= (offer ? 6 : 8); ++count) {
        std::string up;
        // Up to half of the 152 pixels that the banner's first height keeps, where ads are off,
        // and more; and a banner taller than that.
        for (const float down : {0.f, 20.f, 40.f, 76.f, 0.05f * size.y, -20.f, 0.f}) {
          Build(shown, offer, down);
          for (int i = 0; i < count; ++i) AddEvent(i, false);
          StepSeconds(1);
          const std::string now = shape();
          if (down == 0 && up.empty()) up = now;
          EXPECT_EQ(now, up) << Format("{0}x{1}, {2} events{3}, {4} px lower", size.x, size.y,
                                       count, offer ? " and the offer" : "", down);
        }
      }
    }
  }
}

// The frame that first shows home shows its corner as planned: the logo and the events' buttons at
// the sizes at which they rest, not first at others for a frame, which would draw their pictures
// at those sizes too.
TEST_F(HomeEvents, TheFirstFrameShowsTheLogoAndTheButtonsAtTheirPlannedSizes) {
  for (const Vector2 size : {Vector2{720, 1280}, Vector2{450, 800}, Vector2{768, 1024}}) {
    const HomeScreen& screen =
        *std::find_if(std::begin(kHomeScreens), std::end(kHomeScreens),
                      [&](const HomeScreen& one) { return one.size == size; });
    for (const int count : {0, 3, 6}) {
      Build(screen, true, 0, false);
      for (int i = 0; i < count; ++i) AddEvent(i, false);
      Step();
      const Vector2 first = logo.WorldRect().Size();
      const float buttons = place.LocalScale().y;
      StepSeconds(1);
      const std::string where = Format("{0}x{1}, {2} events", size.x, size.y, count);
      EXPECT_NEAR(first.x, logo.WorldRect().width, 0.5f) << where;
      EXPECT_NEAR(first.y, logo.WorldRect().height, 0.5f) << where;
      EXPECT_NEAR(buttons, place.LocalScale().y, 0.005f) << where;
    }
  }
}

// As home leaves, the column that holds the logo slides down as it fades, while the events'
// buttons and the store's stand where they are: the logo keeps the size that it has at rest, and
// so does it as home comes back and the column slides up into its place.
TEST_F(HomeEvents, TheLogoKeepsItsSizeWhileItsColumnSlides) {
  for (const Vector2 size : {Vector2{720, 1280}, Vector2{450, 800}, Vector2{768, 1024}}) {
    const HomeScreen& screen =
        *std::find_if(std::begin(kHomeScreens), std::end(kHomeScreens),
                      [&](const HomeScreen& one) { return one.size == size; });
    Build(screen, true);
    const Node body = root.AddChild("Body").Stretch();
    emblem.SetParent(body, true);
    root.Get<HomeTopLeftBound>()->slides = body;
    for (int i = 0; i < 6; ++i) AddEvent(i, false);
    StepSeconds(1);
    const Vector2 rest = logo.WorldRect().Size();
    ASSERT_LT(emblem.LocalScale().y, 0.95f) << size.x << "x" << size.y;
    for (const float down : {10.f, 30.f, 60.f, 90.f, 45.f, 0.f}) {
      body.SetAnchoredPosition({0, -down});
      StepSeconds(0.02);
      const Vector2 now = logo.WorldRect().Size();
      EXPECT_NEAR(now.x, rest.x, 0.5f) << size.x << "x" << size.y << ", " << down << " lower";
      EXPECT_NEAR(now.y, rest.y, 0.5f) << size.x << "x" << size.y << ", " << down << " lower";
    }
  }
}

}  // namespace
}  // namespace tresk::home
