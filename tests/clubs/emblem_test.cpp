/*
 * Draws emblems, division frames, the home screen's club button and the emblem editor, and checks
 * what is seen on them. EmblemFiller turns the names in an EmblemData into sprites and tints
 * through the shared EmblemElements catalogue. For frames and places, a small ITeamDivisions
 * written here is bound in the container before any widget is built, so a test sets the place
 * itself and can make a frame fail. The editor test signs in first, then opens the panel on a
 * temporary logo and works its scrolls and sliders.
 */
#include <set>

#include "clubs/controller/clubs_controller.h"
#include "clubs/emblems/emblem_cells.h"
#include "clubs/emblems/emblem_filler.h"
#include "clubs/install.h"
#include "clubs/model/team_divisions.h"
#include "clubs/screens/club_screens.h"
#include "clubs/screens/home_team_button.h"
#include "clubs/screens/team_editor_panel.h"
#include "platform/base/random.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/services/screen.h"
#include "platform/engine/text/text.h"
#include "support/engine/canvas_test.h"
#include "support/game/offline_data.h"
#include "support/game/signed_in_test.h"
#include "ui/snap/snapped_scroll.h"

namespace tresk::clubs {
namespace {

class Emblems : public CanvasTest {
 public:
  Emblems() { Screen::Resize({360, 640}); }
};

TEST_F(Emblems, AnEmblemTintsItsShapeAndSymbolAndFallsBackToTheDefaults) {
  // The filler is wired by hand: its two images have to be assigned before Fill, which gives them
  // their sprites and tints.
  auto& filler = Box("Emblem", {}, {300, 300}).Add<EmblemFiller>();
  filler.back = Box("Back", {}, {300, 300}, filler.GetNode()).Add<Image>(Color::White());
  filler.front = Box("Front", {}, {300, 300}, filler.GetNode()).Add<Image>(Color::White());
  filler.Fill(data::EmblemData{"round", "denari", "red", "gold"});
  StepSeconds(0.1);
  Shot("club_emblem");
  const Bitmap picture = Renderer::TakePicture();
  // The differences of red, green and blue are added up and must stay below 0.06 together, which
  // allows for rounding in the drawn picture; 0.01 in each channel gives 0.03 and passes. Alpha is
  // not compared.
  const auto near = [](Color seen, Color expected) {
    const Color off = seen - expected;
    return std::abs(off.r) + std::abs(off.g) + std::abs(off.b) < 0.06;
  };
  const auto& elements = Shared<EmblemElements>();
  // The point {0, 0} falls on the symbol and {0, 105} on the shape beside it, so each tint can be
  // read without the other.
  EXPECT_TRUE(near(ColorAt(picture, {0, 0}), elements.GetFgColorByName("gold")));
  EXPECT_TRUE(near(ColorAt(picture, {0, 105}), elements.GetBgColorByName("red")));
  EXPECT_EQ(filler.Current()->fgSprite, "denari");

  filler.Fill(Optional<data::EmblemData>());
  EXPECT_EQ(filler.Current()->fgSprite, "denari") << "drawing none keeps the last emblem";
  // Names the catalogue does not know still draw, in the default look. This differs from filling
  // with no emblem, which leaves the last one in place.
  filler.Fill(data::EmblemData{"gone", "gone", "gone", "gone"});
  StepSeconds(0.1);
  EXPECT_TRUE(
      near(ColorAt(Renderer::TakePicture(), {0, 105}), elements.GetBgColorByName("default")));
  for (int draw = 0; draw < 20; ++draw) {
    const auto random = filler.RandomEmblem();
    EXPECT_NE(random.bgSprite, "default");
    EXPECT_NE(random.fgColor, "default");
  }
}

TEST_F(Emblems, ARandomEmblemNeverTintsItsSymbolLikeItsShape) {
  auto& filler = Box("Emblem", {}, {300, 300}).Add<EmblemFiller>();
  const auto& elements = Shared<EmblemElements>();
  std::set<std::string> backs;
  for (std::uint64_t seed = 1; seed <= 2000; ++seed) {
    // The shared generator is seeded anew for each draw, so a failure can be repeated from the
    // seed in its message.
    Random::Shared() = Random(seed);
    const auto random = filler.RandomEmblem();
    backs.insert(random.bgColor);
    // The colours themselves are compared and not their names, because two names with one value
    // would still make the symbol vanish into its shape.
    ASSERT_NE(elements.GetFgColorByName(random.fgColor), elements.GetBgColorByName(random.bgColor))
        << "seed " << seed << ": " << random.fgColor << " on " << random.bgColor;
  }
  // Avoiding a clash must not be done by giving up backgrounds: with 11 in the catalogue, the 10
  // other than "default" all have to turn up within the 2000 draws.
  EXPECT_EQ(static_cast<int>(backs.size()), elements.bgColors.Count() - 1)
      << "every background stays possible";
}

/// The divisions as a test arranges them: a frame for each division but "division9", and a place.
class Divisions : public RefCounted, public ITeamDivisions {
 public:
  // "division9" gives a rejected promise, the way to play a frame that cannot be had. Any other id
  // gets the same ring.
  Promise<std::string> GetFrame(std::string divisionId) override {
    if (divisionId == "division9") return Promise<std::string>::Rejected(ArgumentError("none"));
    return Promise<std::string>::Fulfilled("ui/shapes/ring");
  }
  Optional<DivisionPlace> GetHomeData() const override { return place; }
  Promise<> FreshHomeData() override { return Promise<>::Fulfilled(); }
  Event<>& OnPlaceStale() override { return stale; }

  Optional<DivisionPlace> place;
  Event<> stale;
};

class DivisionLooks : public Emblems {
 public:
  // The binding is made in the constructor, before a test body builds its widgets, so they find
  // this object when they ask for the divisions. The member below is already created by then,
  // because members are initialised before the constructor's body runs.
  DivisionLooks() { RootContainer().Bind<ITeamDivisions>(divisions); }

  Ref<Divisions> divisions = MakeRef<Divisions>();
};

TEST_F(DivisionLooks, TheFrameComesWithTheDivisionAndStaysWhenItCannot) {
  auto& filler = BuildEmblem(Box("Parent", {}, {300, 300}), "Emblem", 200);
  // A new emblem hides its frame until a division's frame has come.
  EXPECT_FALSE(filler.frame->GetNode().ActiveSelf());
  filler.Fill(data::EmblemData{}, "division2", 0);
  // The frame arrives through a promise, so the game has to step before the result can be seen.
  StepSeconds(0.1);
  EXPECT_TRUE(filler.frame->GetNode().ActiveSelf());
  filler.FillCrest("division9");
  StepSeconds(0.1);
  EXPECT_TRUE(filler.frame->GetNode().ActiveSelf()) << "a failure leaves the frame as it was";
  EXPECT_TRUE(TakeError("none")) << "and is logged";
}

TEST_F(DivisionLooks, HomesClubButtonShowsThePlaceItsWayAndThePrison) {
  OfflineData data;
  // The button shows a place only for a player with a club, so the id must be set before the first
  // Fill.
  data.user->Team().id = "club";
  data.user->Team().name = "I Lupi";
  BuildTeamButton(Box("Home", {}, {400, 120}));
  auto& button = *Scenes::World().FindDescendant("TeamButton").Get<Home_TeamButtonFiller>();
  // Gathers what is visible into one string in a fixed order: rank or "none", then the arrows,
  // then the prison. A mark left on by mistake therefore breaks the comparison too.
  const auto seen = [&] {
    std::string text;
    if (button.noRankLabel.ActiveSelf()) text += "none";
    if (button.rankLabel->GetNode().ActiveSelf()) text += button.rankLabel->GetText();
    if (button.promotionUp.ActiveSelf()) text += " up";
    if (button.promotionDown.ActiveSelf()) text += " down";
    if (button.prison.ActiveSelf()) text += " prison";
    return text;
  };
  // The cases run in order on one button, so each also checks that the marks of the one before are
  // gone: the last shows a bare "5°" after the prison. In prison the downward arrow is hidden even
  // with a promotion status of -1.
  const struct {
    Optional<DivisionPlace> place;
    std::string shown;
  } cases[] = {
      {std::nullopt, "none"},
      {DivisionPlace{.rank = 3, .promotionStatus = 1}, "3° up"},
      {DivisionPlace{.rank = 9, .promotionStatus = -1}, "9° down"},
      {DivisionPlace{.rank = 10, .promotionStatus = -1, .isInPrison = true}, "10° prison"},
      {DivisionPlace{.rank = 5}, "5°"},
  };
  for (const auto& each : cases) {
    divisions->place = each.place;
    button.Fill();
    EXPECT_EQ(seen(), each.shown);
  }
  data.user->Team().id.clear();
  // This place would read "1° up" if it were used, so the "5°" left from the last case shows that
  // Fill did not touch the place.
  divisions->place = DivisionPlace{.rank = 1, .promotionStatus = 1};
  button.Fill();
  EXPECT_EQ(seen(), "5°") << "without a club the place keeps its last state";
  // The button's counter asks the clubs' service, which this test leaves out.
  while (!Logged(LogSeverity::Error).IsEmpty()) ASSERT_TRUE(TakeError("IKorvexClubs"));
}

/// The emblem editor needs the clubs' configuration.
class EmblemEditor : public SignedInTest {};
TRESK_OVER_BOTH_TRANSPORTS(EmblemEditor);

TEST_P(EmblemEditor, SnapsToTheChosenShapesAndCutsTheSliderToAColour) {
  StartSignedIn({Install});
  Screen::Resize({360, 640});
  const Node canvas = Node::Create("Canvas");
  canvas.Add<Canvas>();
  const Node panel =
      canvas.AddChild("TeamEmblemEditorPanel").Place(anchor::kCenter, {}, {360, 640});
  // Built hidden, and shown as the navigator opens it.
  panel.SetActive(false);
  BuildTeamEmblemEditorPanel(panel);
  panel.SetActive(true);
  panel.Find("Screen").SetActive(true);
  auto& editor = *panel.Get<TeamEmblemEditorFiller>();
  // The context holds no club, as nothing is saved here. The editor starts from TempLogo, which
  // therefore has to be set before Fill.
  const auto club = MakeRef<ClubContext>(Optional<ClubData>(), nullptr);
  club->TempLogo = data::EmblemData{"diamond", "star", "gold", "blue"};
  editor.Fill(club);
  StepSeconds(1);

  // Each scroll rests on the emblem's own shape and symbol, which alone is lit.
  const auto centred = [](const Handle<ui::SnappedScroll>& scroll) {
    return scroll->LastCenteredObject().Get<EmblemSpriteCell>();
  };
  // The handle is checked before the lines below read through it, since a scroll that has not come
  // to rest on a cell would give an empty one.
  ASSERT_TRUE(centred(editor.bgSpriteScroll));
  EXPECT_EQ(centred(editor.bgSpriteScroll)->emblemSprite.name, "diamond");
  EXPECT_EQ(centred(editor.fgSpriteScroll)->emblemSprite.name, "star");
  // A lit cell is one whose image has its active colour. Inactive cells are searched as well, so
  // one lit out of view would be counted.
  const auto lit =
      editor.fgSpriteScrollContent.GetAllInChildren<EmblemSpriteCell>(Inactive::Include)
          .Where([](const Handle<EmblemSpriteCell>& cell) {
            return cell->image->color == cell->activeColor;
          });
  ASSERT_EQ(lit.Count(), 1);
  EXPECT_EQ(lit.First()->emblemSprite.name, "star");

  // One cell per colour, the slider over them, its ends half a step in.
  const auto& elements = Shared<EmblemElements>();
  // "default" gets no cell: of 11 colours 10 are offered, and the slider runs from 0 to 9.
  const int colors = elements.bgColors.Count() - 1;
  EXPECT_EQ(
      editor.bgColorPickerContent.GetAllInChildren<EmblemColorCell>(Inactive::Include).Count(),
      colors);
  EXPECT_EQ(editor.bgColorPicker->MaxValue(), static_cast<float>(colors - 1));
  EXPECT_EQ(editor.bgColorPicker->Value(), 3.F) << "gold is the fourth colour";
  // Ten cells give nine steps between slider values. With a width of 90 a step is 10, so the
  // handle's area is drawn in by 5 on each side; the right offset is negative because it points
  // inwards.
  const float step = editor.bgColorPickerContent.Size().x / static_cast<float>(colors - 1);
  EXPECT_FLOAT_EQ(editor.bgColorPickerHandleArea.OffsetMin().x, step / 2);
  EXPECT_FLOAT_EQ(editor.bgColorPickerHandleArea.OffsetMax().x, -step / 2);

  // A value between two colours is cut to the lower one.
  editor.OnBgColorChanged(1.9F);
  // The value is cut and not rounded: 1.9 picks index 1, "red", where rounding would pick index 2.
  // Likewise 4.99 stays at 4 for the symbol's colour.
  EXPECT_EQ(editor.emblemFiller->Current()->bgColor, "red");
  editor.OnFgColorChanged(4.99F);
  EXPECT_EQ(editor.emblemFiller->Current()->fgColor, "cream");

  // Snapping another shape chooses it and dims the one before.
  editor.bgSpriteScroll->SnapInstant(0);
  StepSeconds(0.5);
  // The emblem being edited is read first and the scroll after it, to show that the snap changed
  // the choice and not just the position.
  EXPECT_EQ(editor.emblemFiller->Current()->bgSprite, "shield");
  EXPECT_EQ(centred(editor.bgSpriteScroll)->emblemSprite.name, "shield");
}

}  // namespace
}  // namespace tresk::clubs
