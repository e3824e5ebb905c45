/*
 * Builds the node trees for the two lists' rows, the threshold bar, the balloon and the prize
 * popup, and hands their parts to the components that fill them. The club's row is the largest: a
 * landscape, a head with rank and emblem, a chest, and a track along which Bob moves with a
 * slider. Bob's animator calls back into a sync component on his own node, which sets the speed of
 * the landscape's animator. Parts are built in an order that lets later ones take handles from
 * earlier ones.
 */
#include "club_wars/fat_race/fat_race_leaderboards.h"
#include "clubs/emblems/emblem_filler.h"
#include "clubs/screens/club_screens.h"
#include "navigation/screens.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/animation/animator_controller.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/text/text.h"
#include "store/prizes/extended_prize_filler.h"
#include "ui/badge/user_info_panel.h"
#include "ui/kit/kit.h"
#include "ui/stock/stock.h"

namespace tresk::club_wars {
namespace {

constexpr float kTeamRowHeight = 150;
constexpr float kTrackWidth = 380;
constexpr float kBobSize = 84;
constexpr char kSkin[] = "server/bundles/skin_default_fatrace/";

// These are the pictures a row starts with; the skin handler swaps them once a season's skin is
// there.
std::string SkinSprite(const char* name) { return std::string(kSkin) + name; }

/// Bob in the club's shirt; the shirt is the image to tint.
Handle<Image> DressedBob(Node parent, const std::string& name, float size) {
  // The area is a tenth taller than it is wide, so a size of 84 gives 84 by 92.4. Body and shirt
  // both fill it and so stay aligned.
  const auto area = kit::Area(parent, name, {size, size * 1.1f});
  kit::Picture(area, "Body", "club_wars/fat_race/bob").Fill();
  return kit::Picture(area, "Shirt", "club_wars/fat_race/bob_shirt").Fill();
}

// Scale and tilt both last 0.3 seconds and end where they began, so repeated hops do not leave Bob
// bent or enlarged.
Clip Hop(Node bob) {
  return {anim::Scale(1).To(1.14f, 0.12f).To(1, 0.18f).Of(bob),
          anim::Rotate(0).To(-8, 0.12f).To(0, 0.18f).Of(bob)};
}

/// Tells the row's landscape of Bob's pace as he enters each of his states.
AnimatorController::StateCallback Sync(void (BobSyncLandscape::*pace)()) {
  // The sync component is looked up when a state is entered, not when the animator is built,
  // because the row adds it to Bob's node only afterwards. Without one the callback does nothing.
  return [pace](Animator& animator) {
    if (const auto sync = animator.GetNode().Get<BobSyncLandscape>()) ((*sync).*pace)();
  };
}

AnimatorController TrackBobAnimations(Node bob) {
  // Resting and running share one layer, and the step has another, so a hop can play without
  // leaving either. The trigger names must match those the row's methods and BobIdle use.
  return AnimatorController()
      .State("Idle")
      .OnEnter(Sync(&BobSyncLandscape::BobIdle))
      .On("GoToIdle")
      .Or()
      .On("StopRunCycle")
      .State("Running", {anim::Rotate(-6).To(6, 0.2f).To(-6, 0.2f).Of(bob)})
      .Loop()
      .OnEnter(Sync(&BobSyncLandscape::BobRunning))
      .On("RunCycle")
      .Layer()
      .OneShot("Step", Hop(bob))
      .OnEnter(Sync(&BobSyncLandscape::BobWalking))
      .OnExit(Sync(&BobSyncLandscape::BobStop));
}

AnimatorController LandscapeAnimations(Node flower) {
  // Speed starts at 0, so the flower stands still until Bob moves. A full turn takes 4 seconds at
  // speed 1, and 2 at speed 2. The step's pulse changes the scale only, so it does not disturb the
  // turning.
  return AnimatorController()
      .State("Scroll", {anim::Rotate(0).To(360, 4, Ease::Linear).Of(flower)})
      .Loop()
      .SpeedBy("Speed")
      .Layer()
      .OneShot("Step", {anim::Scale(1).To(1.2f, 0.1f).To(1, 0.2f).Of(flower)})
      .Float("Speed", 0);
}

void BuildLandscape(Node row, FatRaceTeamLeaderboardScrollElement& element) {
  auto& skin = row.Add<FatRaceTeamLeaderboardScrollElementSkinUIHandler>();
  const auto land = kit::Layer(row, "Landscape").Fill({.left = 4, .right = 4, .top = 4});
  auto& sky = land.node.Add<FatRaceSkyGradient>();
  sky.bottomFill = kit::Picture(land, "Sky", SkinSprite("sky")).Fill();
  sky.topFade = kit::Picture(land, "SkyFade", "club_wars/fat_race/sky_fade").Fill();
  skin.sky = sky;
  // The two kinds of skyline alternate: the first stands at 20, 240 and 460, the second at 120,
  // 340 and 560. At 140 wide they overlap into one line.
  for (int i = 0; i < 3; ++i) {
    skin.skyLineA.Add(kit::Picture(land, "CityA", SkinSprite("city_a"), 140)
                          .At(anchor::kBottomLeft, {20.0f + 220 * i, 30}));
    skin.skyLineB.Add(kit::Picture(land, "CityB", SkinSprite("city_b"), 140)
                          .At(anchor::kBottomLeft, {120.0f + 220 * i, 26}));
  }
  skin.hillsA =
      kit::Picture(land, "HillsA", SkinSprite("hills"), 340).At(anchor::kBottomLeft, {0, 22});
  skin.hillsB =
      kit::Picture(land, "HillsB", SkinSprite("hills"), 340).At(anchor::kBottomRight, {0, 22});
  skin.trees.Add(
      kit::Picture(land, "Tree", SkinSprite("tree"), 40).At(anchor::kBottomRight, {-90, 24}));
  // Kept at hand because it is used twice: the skin paints it and the landscape's animator turns
  // it.
  const auto flower =
      kit::Picture(land, "Flower", SkinSprite("flower"), 26).At(anchor::kBottomRight, {-40, 18});
  skin.flowers.Add(flower);
  // Both grounds cover the same strip, starting 114 from the top; the row shows one or the other
  // depending on whether the club is the player's.
  skin.othersGround =
      kit::Picture(land, "Ground", SkinSprite("ground")).Fill({.top = kTeamRowHeight - 36});
  skin.meGround =
      kit::Picture(land, "MyGround", SkinSprite("ground")).Fill({.top = kTeamRowHeight - 36});
  element.isMeBackground = skin.meGround->GetNode();
  element.othersBackground = skin.othersGround->GetNode();
  element.landscapeAnimator = &land.node.Add<Animator>(LandscapeAnimations(flower.node));
}

}  // namespace

void BuildFatRaceTeamRow(Node node) {
  auto& row = node.Add<FatRaceTeamLeaderboardScrollElement>();
  row.cellSize = kTeamRowHeight;
  row.teamEmblemIcons = Shared<clubs::EmblemElements>();
  // Keyed by the rank as text, just as the row looks them up. Ranks 1 to 3 get a medal, and from 4
  // on the number shows.
  for (int rank = 1; rank <= 3; ++rank) {
    row.rankIcons.icons.Add({ToText(rank), Sprite::Load("ui/things/medal_" + ToText(rank))});
  }
  const auto paper = kit::AsListRow(node, {.height = kTeamRowHeight - kit::kTight});
  row.background = kit::Layer(paper, "Alternate").Fill().node;
  // Has to come before Bob's sync is set up, which copies the landscape's animator from the row.
  BuildLandscape(paper.node, row);
  row.highlight = kit::Tag(paper, "Mine", "FatRace_MyClub", kit::Hue::Gold)
                      .At(anchor::kTopRight, {-12, -10})
                      .node;
  const auto head = kit::Row(paper, "Head", {.gap = kit::kTight}).At(anchor::kTopLeft, {12, -8});
  row.rankImage = kit::Icon(head, "RankIcon", {.size = 48});
  row.rank = kit::Number(head, "Rank").Width(48);
  auto& emblem = clubs::BuildEmblem(head, "Emblem", 52);
  row.emblem = emblem;
  kit::Tappable(emblem.GetNode(), {row, &FatRaceTeamLeaderboardScrollElement::OpenTeamBalloon});
  // A little below the middle, clear of the own club's tag above it.
  const auto chest =
      kit::Icon(paper, "Chest", {.sprite = "🎁", .size = 48}).At(anchor::kRight, {-14, -8});
  row.chestContainer = chest.node;
  kit::Tappable(chest.node, {row, &FatRaceTeamLeaderboardScrollElement::OpenPrizePreview});
  const auto track =
      kit::Area(paper, "Track", {kTrackWidth, kBobSize * 1.1f}).At(anchor::kBottomLeft, {70, 14});
  // The track is 92.4 high, so a top inset of 76.4 leaves a bar 16 high along its foot.
  const auto bar = kit::ProgressBar(track, "Progress", {.hue = kit::Hue::Green})
                       .Fill({.top = kBobSize * 1.1f - 16});
  row.slider = bar;
  const auto bob = kit::Layer(track, "Bob").Size(kBobSize, kBobSize * 1.1f).At(anchor::kBottomLeft);
  row.tShirt = DressedBob(bob, "Dressed", kBobSize);
  auto& runner = track.node.Add<FatRaceTrackRunner>();
  runner.slider = bar;
  runner.runner = bob.node;
  runner.left = 0;
  // The track's width less Bob's own, 380 - 84 = 296, so that at the highest score his right edge
  // just meets the track's end.
  runner.right = kTrackWidth - kBobSize;
  row.bobAnimator = &bob.node.Add<Animator>(TrackBobAnimations(bob.node));
  // Must sit on the same node as Bob's animator, where the state callbacks look for it.
  auto& sync = bob.node.Add<BobSyncLandscape>();
  sync.landscapeAnimator = row.landscapeAnimator;
  sync.bobAnimator = row.bobAnimator;
  sync.filler = row;
  // Both score tags hang from Bob and so travel with him; the row shows one at a time.
  const auto left = kit::Tag(bob, "ScoreLeft", {}, kit::Hue::Blue).At(anchor::kLeft, {-70, 20});
  row.balloonSX = left.node;
  row.balloonSXText = left;
  const auto right = kit::Tag(bob, "ScoreRight", {}, kit::Hue::Blue).At(anchor::kRight, {70, 20});
  row.balloonDX = right.node;
  row.balloonDXText = right;
  // The player's own row grows by 2 percent while highlighted and shrinks back when the cell is
  // reused for another club.
  row.elementAnimator = &paper.node.Add<Animator>(AnimatorController().Switch(
      "Highlighted", {anim::Scale(1).To(1.02f, 0.2f)}, {anim::Scale(1.02f).To(1, 0.2f)}));
}

void BuildFatRacePlayerRow(Node node) {
  auto& row = node.Add<FatRacePlayerLeaderboardScrollElement>();
  row.size = 104;
  // 8 less than the row's size, which leaves a gap between neighbours.
  const auto paper = kit::AsListRow(node, {.height = 96});
  row.alternateBackground = kit::Layer(paper, "Alternate").Fill().node;
  row.rank = kit::Number(paper, "Rank").Width(48);
  auto& badge = ui::BuildBadge(paper, "Badge", 64);
  row.userInfo = badge;
  // The badge takes the width the fixed parts leave, which keeps the scores lined up from row to
  // row.
  kit::place::Grow(badge.GetNode(), 1);
  row.score = kit::Number(paper, "Score").Width(80);
  // This and the tag after it share the row's end: Fill shows the first for members who take part
  // and the second for those left out.
  row.partecipating = kit::Icon(paper, "Partecipating", {.sprite = "🍅", .size = 40}).node;
  row.notPartecipating =
      kit::Tag(paper, "NotPartecipating", "FatRace_NotPartecipating", kit::Hue::Red).node;
}

void BuildFatRaceBarRow(Node node) {
  auto& bar = node.Add<FatRacePlayerLeaderboardBar>();
  bar.size = 72;
  const auto band = kit::Well(node, "Band").Fill({.left = 8, .right = 8, .top = 6, .bottom = 6});
  bar.text = kit::Caption(band, "Text").Fill({.left = 16, .right = 16});
}

void BuildFatRaceBalloonPanel(Node panel) {
  // Wide enough for the three prizes of the first place.
  const Node paper = ui::BalloonFrame(panel, 500);
  auto& filler = navigation::AddFiller<FatRaceBalloonFiller>(panel);
  // Name and prizes are both built here, and the filler hides whichever the context does not ask
  // for.
  filler.teamNameBox = kit::Heading(paper, "TeamName");
  filler.prizeFiller =
      kit::Row(paper, "Prizes", {.gap = kit::kTight}).node.Add<store::ExtendedPrizeFiller>();
}

void BuildFatRacePrizePopup(Node popup) {
  auto& filler = navigation::AddFiller<FatRaceBobPrizePopup>(popup);
  const auto card = kit::PopupCard(popup, {.title = "FatRace_Prizes_Title", .closable = true});
  const auto list = kit::ScrollList(card, "Ranks", {.gap = kit::kTight}).Height(620);
  // The popup empties this node at every fill, so nothing lasting should be placed in it.
  filler.sliderContent = list.content;
  // Run once for each rank's cell. The preview filler goes on the cell's own node, as the popup
  // looks for it there and skips a cell without one.
  filler.prizeContainerPrefab = [](Node node) {
    const auto rank = kit::AsColumn(node, {.gap = 4});
    auto& preview = node.Add<FatRaceBobPrizePreviewFiller>();
    preview.title = kit::Heading(rank, "Title");
    preview.prizeFiller =
        kit::Row(rank, "Prizes", {.gap = kit::kTight}).node.Add<store::ExtendedPrizeFiller>();
  };
}

}  // namespace tresk::club_wars
