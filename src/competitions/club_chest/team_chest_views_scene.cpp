/*
 * Builds the node trees of the club chest's panel, button, popups and points badge, and stores the
 * nodes that change later in the public fields of the components that drive them. The builders fix
 * layout, text keys, click handlers and which nodes start hidden; data comes later, through those
 * components. List rows and bars are written as functions on a bare node, so that they can be
 * wrapped in a Template and run once for each instance. A node left out of its component's field
 * can't be reached by that component, so a new field needs its line here too.
 */
#include "clubs/emblems/emblem_filler.h"
#include "clubs/screens/club_screens.h"
#include "competitions/club_chest/team_chest_controller.h"
#include "competitions/club_chest/team_chest_views.h"
#include "navigation/screens.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/animation/animator_controller.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/layout/layout_element.h"
#include "platform/engine/text/text.h"
#include "store/catalogue/price_labels.h"
#include "store/currency/currency_panel.h"
#include "ui/badge/user_info_panel.h"
#include "ui/kit/kit.h"
#include "ui/screen/container_manager.h"
#include "ui/time/timer_controller.h"
#include "ui/time/timer_views.h"

namespace tresk::competitions {
namespace {

// The popup's rows are made ahead of the data, so this is also the length of the filler's
// `pointsFiller` list. A fifth point value would have no row to go to unless this grows.
constexpr int kPointRows = 4;

void BuildMemberRow(Node node) {
  auto& row = node.Add<TeamChestV2TeamScrollElement>();
  // Each row is a card of its own on the felt, so none goes without one: `underlay` stays unset,
  // where it would hide every other member.
  const auto line = kit::AsListRow(node, {});
  // Nothing here switches the tag off, so each fill has to set it both ways, for the player and
  // for everyone else.
  row.highlight = kit::Tag(line, "Me", "TeamChest_You", kit::Hue::Gold).node;
  row.rank = kit::Number(line, "Rank");
  auto& badge = ui::BuildBadge(line, "Player", 64);
  badge.HideLevelAndBadges();
  row.user = badge;
  kit::Spacer(line);
  row.score = kit::Number(line, "Score");
}

// One bar serves the members list, the division's board and the bar above the board's message.
// Both glyphs are therefore built into each bar, and the choice between them is left to the fill.
void BuildBar(Node node) {
  auto& bar = node.Add<TeamChestV2TeamScrollBar>();
  const auto row = kit::AsRow(node, {.gap = kit::kTight});
  bar.thresholdSprite = kit::Glyph(row, "Threshold", "flag", {.size = 32}).node;
  bar.exMembersSprite = kit::Glyph(row, "ExMembers", "people", {.size = 32}).node;
  bar.text = kit::Caption(row, "Text", {}, {.align = kit::Align::Left});
}

// Used for the board's rows and also for the player's own row under the list, so the two look
// alike when one stands in for the other. A change here shows in both.
void BuildClubRow(Node node) {
  auto& row = node.Add<TeamChestV2DivisionScrollElement>();
  const auto line = kit::AsListRow(node, {});  // a card of its own, as a member's row
  row.highlight = kit::Tag(line, "Mine", "TeamChest_YourClub", kit::Hue::Gold).node;
  row.rank = kit::Number(line, "Rank");
  row.emblem = clubs::BuildEmblem(line, "Emblem", 56);
  row.name = kit::Body(line, "Name", {}, {.align = kit::Align::Left, .oneLine = true});
  row.score = kit::Number(line, "Score");
  // The percentage sits inside `bonus`, so hiding that node takes the number with it. `noBonus` is
  // a sibling, to be shown in its place.
  row.bonus = kit::Row(line, "Bonus", {.gap = 4}).node;
  row.bonusPercentage = kit::Caption(row.bonus, "Percentage");
  row.noBonus = kit::Glyph(line, "NoBonus", "minus", {.size = 28}).node;
}

// Hands its controls back through the reference parameters. The left and right handles have the
// same types, so swapping the two sides in a call still compiles and only shows on screen.
void BuildTiers(Node parent, Handle<Image>& leftIcon, Handle<Text>& leftText,
                Handle<Image>& rightIcon, Handle<Text>& rightText, Handle<Slider>& slider) {
  const auto row = kit::Row(parent, "Tiers", {.gap = kit::kTight});
  const auto left = kit::Column(row, "Left", {.gap = 0});
  leftIcon = kit::Icon(left, "Icon", {.sprite = "chest", .size = 64});
  leftText = kit::Number(left, "Level");
  // The bar takes the width that the two chests leave over.
  slider = kit::ProgressBar(row, "Slider", {.hue = kit::Hue::Gold}).Grow();
  const auto right = kit::Column(row, "Right", {.gap = 0});
  rightIcon = kit::Icon(right, "Icon", {.sprite = "chest", .size = 64});
  rightText = kit::Number(right, "Level");
}

}  // namespace

void BuildTeamChestMainPanel(Node panel) {
  // The filler has to exist before the controls, because the click handlers below bind to it.
  auto& filler = navigation::AddFiller<TeamChestV2MainPanelFiller>(panel);
  const auto frame = kit::PanelFrame(panel, {.title = "TeamChest_Title"});
  frame.screen.Add<ui::NewContainerManager>();
  kit::IconButton(
      frame.bar, "Info",
      {.icon = "info", .size = 64, .onClick = {filler, &TeamChestV2MainPanelFiller::OnInfoClick}});

  const auto head = kit::Card(frame, "Level", {.gap = kit::kTight});
  const auto title = kit::Row(head, "Title", {.gap = kit::kTight});
  filler.teamEmblem = clubs::BuildEmblem(title, "Emblem", 72);
  const auto tier = kit::Column(title, "Tier", {.gap = 0});
  filler.tierIcon = kit::Icon(tier, "Icon", {.sprite = "chest", .size = 72});
  filler.tierText = kit::Number(tier, "Level");
  const auto lines = kit::Column(title, "Lines", {.gap = 0, .align = anchor::kLeft}).Grow();
  filler.levelText = kit::Heading(lines, "LevelText", {}, {.align = kit::Align::Left});
  const auto time = kit::Row(lines, "Time", {.gap = kit::kTight, .align = anchor::kLeft});
  filler.timerLabel = kit::Caption(time, "TimerLabel");
  const auto countdown = kit::Countdown(time, "Countdown");
  filler.timer = countdown;

  const auto boost = kit::Row(head, "Booster", {.gap = kit::kTight});
  const auto boostButton =
      kit::SecondaryButton(boost, "BoosterButton",
                           {.label = "TeamChest_Booster",
                            .icon = "star",
                            .small = true,
                            .onClick = {filler, &TeamChestV2MainPanelFiller::OnBoosterClick}});
  filler.boosterNotActive = kit::Caption(boost, "NotActive", "TeamChest_BoosterNotActive").node;
  filler.boosterActive = kit::Tag(boost, "Active", "TeamChest_BoosterActive", kit::Hue::Gold).node;
  // The two balloons hang on the card rather than in the booster's row, so each gets a line of its
  // own. Both stay hidden until something switches them on.
  filler.boosterGotBalloon = kit::Caption(head, "GotBalloon", "TeamChest_BoosterGot").node;
  filler.boosterGotBalloon.SetActive(false);
  filler.boosterRedeemBalloon = kit::Caption(head, "RedeemBalloon", "TeamChest_BoosterRedeem").node;
  filler.boosterRedeemBalloon.SetActive(false);
  (void)boostButton;

  filler.progressHint = kit::Caption(head, "Hint", "TeamChest_ProgressHint").node;
  const auto progress = kit::Column(head, "InProgress", {.gap = 0});
  // Both fields hold the same node, so a SetActive through one also changes the other. When they
  // are given different values, the last call wins.
  filler.inProgress = progress.node;
  filler.groupInProgress = progress.node;
  BuildTiers(progress, filler.tierIconLeft, filler.tierTextLeft, filler.tierIconRight,
             filler.tierTextRight, filler.slider);
  const auto completed = kit::Row(head, "Completed", {.gap = kit::kTight});
  // Again one node under two names, so `maxProgress` and `groupCompleted` have to agree.
  filler.maxProgress = completed.node;
  filler.groupCompleted = completed.node;
  filler.completedTierIcon = kit::Icon(completed, "Icon", {.sprite = "chest_open", .size = 72});
  filler.completedTierText = kit::Number(completed, "Level");
  kit::Caption(completed, "Label", "TeamChest_MaxLevel");
  filler.redeem = kit::Button(head, "Redeem",
                              {.label = "TeamChest_Redeem",
                               .hue = kit::Hue::Gold,
                               .onClick = {filler, &TeamChestV2MainPanelFiller::OnRedeemClick}})
                      .node;

  // The pages come in the order of this list: `pages[0]` is the members, `pages[1]` the division.
  // Moving a tab means changing the indices below.
  const auto tabs =
      kit::Tabs(frame, "Tabs",
                {{"Members", "TeamChest_Tab_Members"}, {"Division", "TeamChest_Tab_Division"}});
  const auto members = kit::ScrollList(tabs.pages[0], "MembersList", {.gap = 4});
  auto& scroller = members.node.Add<TeamChestV2TeamScroller>();
  scroller.content = members;
  scroller.scrollElement = Template(BuildMemberRow);
  scroller.scrollBar = Template(BuildBar);
  filler.teamScroller = scroller;

  const auto division = tabs.pages[1];
  auto& board = division.Add<TeamChestV2DivisionScrollFiller>();
  // The bar and the message are children of this column, so showing or hiding `noData` moves all
  // three together.
  const auto none = kit::Column(division, "NoData", {.gap = kit::kTight});
  board.noData = none.node;
  board.rowTop = Instantiate<TeamChestV2TeamScrollBar>(Template(BuildBar), none, "RowTop");
  board.message = kit::Body(none, "Message");
  const auto list = kit::ScrollList(division, "Board", {.gap = 4});
  // `list.node` is the visible area, which the anchor below also measures against, while the list
  // itself is the parent for the rows.
  board.scroll = list.node;
  board.content = list;
  board.elementPrefab = Template(BuildClubRow);
  board.barPrefab = Template(BuildBar);
  // Made on the page after the list, and not inside its content, so that it stands below the list
  // and doesn't scroll away with the rows.
  board.myClub =
      Instantiate<TeamChestV2DivisionScrollElement>(Template(BuildClubRow), division, "MyClub");
  // Sits on the page and not on the club's row, because it switches that row off and has to keep
  // getting its updates afterwards. The row to follow isn't known yet and arrives with the
  // anchor's Fill.
  auto& anchor = division.Add<TeamChestV2DivisionEntryMyClubAnchor>();
  anchor.reference = list.node;
  anchor.row = board.myClub->GetNode();
  board.anchor = anchor;
  board.myClub->GetNode().SetActive(false);
  filler.divisionScroll = board;
}

/// A countdown as a short caption, which the club's bar has room for.
Handle<ui::TimerController> SmallCountdown(Node parent) {
  const auto label = kit::Caption(parent, "Timer");
  auto& timer = label.node.Add<ui::TimerController>();
  auto& updater = label.node.Add<ui::TimerTextUpdater>();
  // The controller holds the time and the updater writes it to the caption, so the updater needs
  // both handles before the countdown can show.
  updater.timerController = timer;
  updater.text = label;
  updater.useTimerTextDays = true;
  return timer;
}

void BuildTeamChestButton(Node place) {
  // A row that fits the club's bar: the chest, and beside it the event's time and state.
  const auto button = kit::Row(place, "TeamChestButton", {.gap = 4});
  // Only as wide as what it shows: the bar's spare room goes to the title, and the countdown
  // stays beside the chest, where its captions would otherwise take a share of that room.
  button.node.GetOrAdd<LayoutElement>().SetFlexibleWidth(0);
  auto& filler = button.node.Add<TeamChestV2ButtonFiller>();
  kit::Tappable(button, {filler, &TeamChestV2ButtonFiller::OnClick});
  const auto chest = kit::Area(button, "Chest", {56, 56});
  filler.tierImage = kit::Icon(chest, "Icon", {.sprite = "chest", .size = 52});
  filler.shiny = kit::Glyph(chest, "Shiny", "star", {.size = 22}).At(anchor::kTopRight).node;
  filler.shiny.SetActive(false);
  // The number and the star are pinned to corners of the chest's area, so they lie over the icon
  // and take no width from the bar.
  filler.tierText = kit::Number(chest, "Tier").At(anchor::kBottomRight);
  filler.maintenanceEvent = kit::Glyph(button, "Maintenance", "warning", {.size = 28}).node;
  const auto info = kit::Column(button, "Info", {.gap = 0});
  filler.eventAvailable = info.node;
  filler.startingContainer = kit::Column(info, "Starting", {.gap = 0}).node;
  filler.startingTimer = SmallCountdown(filler.startingContainer);
  filler.activeContainer = kit::Column(info, "Active", {.gap = 0}).node;
  filler.levelText = kit::Caption(filler.activeContainer, "Level");
  // The caption is built so that the handle is valid to write to, but it starts hidden, leaving
  // only the countdown in the active state.
  filler.levelText->GetNode().SetActive(false);
  filler.activeTimer = SmallCountdown(filler.activeContainer);
  filler.endingContainer = kit::Column(info, "Ending", {.gap = 0}).node;
  filler.endingTimer = SmallCountdown(filler.endingContainer);
  // One line beside the countdown, smaller where the bar is narrow: "under 50 points" would wrap.
  filler.toRedeemText =
      kit::Caption(filler.endingContainer, "ToRedeem", "TeamChest_ToRedeem", {.oneLine = true})
          .node;
  filler.redeemedText = kit::Caption(filler.endingContainer, "Redeemed", "TeamChest_Redeemed").node;
  filler.noEventAvailable = kit::Column(button, "NoEvent", {.gap = 0}).node;
  filler.highDivisionContainer =
      kit::Caption(filler.noEventAvailable, "High", "TeamChest_NoEvent").node;
  filler.lowDivisionContainer = kit::Column(filler.noEventAvailable, "Low", {.gap = 0}).node;
  const auto lowest = kit::Row(filler.lowDivisionContainer, "MinDivisionRow", {.gap = 6});
  // Starts with an empty shape and hidden, so no blank square takes up room before a crest is set.
  filler.minDivisionCrest = kit::Picture(lowest, "MinDivisionCrest", "ui/shapes/empty", 40);
  filler.minDivisionCrest->GetNode().SetActive(false);
  filler.minDivisionText = kit::Caption(lowest, "MinDivision");
  // Only the three outer groups are hidden. The starting, active and ending containers keep their
  // own active flags, so whoever shows `eventAvailable` also has to pick one of them, or all three
  // appear together. The same goes for the high and low division containers.
  for (const Node& node :
       {filler.eventAvailable, filler.noEventAvailable, filler.maintenanceEvent}) {
    node.SetActive(false);
  }
}

void BuildTeamChestInfoPopup(Node popup) {
  auto& filler = navigation::AddFiller<TeamChestV2InfoPopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "TeamChest_Info_Title"});
  for (int i = 0; i < kPointRows; ++i) {
    const auto row = kit::Row(card, "Points" + ToText(i + 1), {.gap = kit::kGap});
    auto& point = row.node.Add<TeamChestV2InfoPointFiller>();
    const auto value = kit::Column(row, "Value", {.gap = 0});
    point.pointsLabel = kit::Display(value, "Points");
    point.pointsSubLabel = kit::Caption(value, "Unit");
    point.objectiveContainer =
        kit::Column(row, "Objectives", {.gap = 4, .align = anchor::kLeft}).Grow().node;
    // Captures nothing, so the template can still be run after this builder has returned. The node
    // it is given becomes the row itself.
    point.objectivePrefab = [](Node node) {
      auto& objective = node.Add<TeamChestV2InfoObjectiveFiller>();
      objective.text = kit::Body(kit::AsRow(node, {.align = anchor::kLeft}), "Text", {},
                                 {.align = kit::Align::Left});
    };
    // Added from the top down, so index 0 is the row "Points1" and index 3 is "Points4".
    filler.pointsFiller.Add(point);
  }
}

void BuildTeamChestBoosterPopup(Node popup) {
  auto& filler = navigation::AddFiller<TeamChestV2BoosterPopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "TeamChest_Booster_Title"});
  kit::Icon(card, "Art", {.sprite = "star", .size = 140});
  kit::Body(card, "Message", "TeamChest_Booster_Message");
  const auto buy = kit::Button(card, "Buy",
                               {.label = "TeamChest_Booster_Buy",
                                .hue = kit::Hue::Gold,
                                .onClick = {filler, &TeamChestV2BoosterPopupFiller::Buy}});
  const auto setter = store::ItemPrice(buy, "Price");
  const auto storePrice = kit::Body(buy, "StorePrice");
  storePrice.node.SetActive(false);
  // Points the setter's `priceText` at the caption just hidden, so text written there stays unseen
  // until the caption is activated.
  setter->priceText = storePrice;
  filler.priceSetter = setter;
}

void BuildTeamChestPointsBadge(Node place) {
  const auto row = kit::Row(place, "TeamChestPoints", {.gap = kit::kTight});
  auto& filler = row.node.Add<TeamChestV2PointsAnimationFiller>();
  // No room on the sheet until there are points to show.
  row.node.GetOrAdd<LayoutElement>().SetIgnoreLayout(true);
  auto& animator = row.node.Add<Animator>();
  const auto content = kit::Row(row, "Content", {.gap = kit::kTight});
  // Turning "Show" on activates the content and grows it from 0.6 to full size over 0.3. Turning
  // it off keeps the content active until 0.3 and then deactivates it. Both act on the child,
  // because the row carries the animator and the filler and has to stay active itself.
  animator.SetController(AnimatorController().Switch(
      "Show", {anim::Active(true).Of(content.node), anim::Scale(0.6f).To(1, 0.3f).Of(content.node)},
      {anim::Active(true).Set(false, 0.3f).Of(content.node)}));
  filler.animator = animator;
  kit::Icon(content, "Chest", {.sprite = "chest", .size = 56});
  filler.pointCounter = kit::Number(content, "Points");
  filler.booster = kit::Tag(content, "Booster", "TeamChest_BoosterActive", kit::Hue::Gold).node;
  filler.booster.SetActive(false);
}

}  // namespace tresk::competitions
