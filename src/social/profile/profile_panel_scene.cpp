/*
 * Builds the node tree of the profile screen and hands its widgets to the components that fill
 * them later. BuildProfilePanel makes the frame, the player's card and two tab pages, then leaves
 * the first page to BuildStatsTab and wires the second to the achievements list. StatRow supplies
 * the statistics rows, while BuildAchievementRow is only stored here as the template for a row. No
 * player data is read here: the tree carries titles and empty values until the components' fill
 * methods run.
 */
#include "navigation/authorities/authority_runner.h"
#include "navigation/screens.h"
#include "platform/engine/scroll/scroll_rect.h"
#include "social/achievements/achievements_ui.h"
#include "social/profile/profile_panel.h"
#include "ui/badge/user_info_panel.h"
#include "ui/kit/kit.h"
#include "ui/screen/container_manager.h"
#include "ui/tabs/tabs_controller.h"

namespace tresk::social {
namespace {

// Makes a title and value on one line with a bar beneath, and returns the component that owns
// both, ready to be kept in a StatsUI field.
Handle<ui::StatValueUI> StatRow(Node parent, std::string name, const char* title) {
  const auto row = kit::Column(parent, std::move(name), {.gap = 2});
  const auto line = kit::Row(row, "Line", {.gap = 8});
  kit::Body(line, "Title", title, {.align = kit::Align::Left}).Grow();
  auto& stat = row.Add<ui::StatValueUI>();
  stat.value = kit::Number(line, "Value");
  const auto track = kit::Well(row, "Track").Height(14);
  stat.bar = kit::Picture(track, "Bar", "ui/shapes/rounded_small").Fill().node;
  stat.bar.Get<Image>()->color = kit::color::kGreen;
  // Overrides the stretch set by Fill(): both anchors have x at 0 and y runs from 0 to 1, so the
  // bar starts with no width at the left edge and takes the track's full height.
  stat.bar.SetAnchors({0, 0}, {0, 1});
  return stat;
}

void BuildAchievementRow(Node node) {
  auto& element = node.Add<AchievementScrollviewElement>();
  element.alternateImage = kit::AsListRow(node);
  // Must follow the line above, because the default is read from the image that AsListRow has just
  // made.
  element.defaultColor = element.alternateImage->color;
  const auto line = kit::AsRow(node, {.gap = 12, .padding = Insets::Symmetric(12, 8)});
  const auto icon = kit::Area(line, "Achievement Icon", {80, 80});
  element.icon = kit::Icon(icon, "Picture", {.size = 72}).Fill();
  // Sits in the same area as the picture, docked to its lower edge, so the threshold belongs to
  // the icon and not to the words.
  element.threshold = kit::Caption(icon, "Achievement Threshold").DockBottom();
  const auto words = kit::Column(line, "Words", {.gap = 4, .align = anchor::kLeft}).Grow();
  element.description =
      kit::Body(words, "Achievement Description", {}, {.align = kit::Align::Left});
  const auto bar = kit::Well(words, "Achievement Bar").Height(14);
  element.bar = bar.node;
  element.valueFill =
      kit::Picture(bar, "Achievement Bar Filler", "ui/shapes/rounded_small").Fill().node;
  element.valueFill.Get<Image>()->color = kit::color::kGold;
  element.completed = kit::Glyph(line, "Achievement Completed", "check").node;
  // The button is the row's own node, so the whole row answers a tap, not just the icon.
  element.button = kit::Tappable(node);
}

void BuildStatsTab(ProfilePanel& panel, Node page) {
  // StatsUI fills itself in OnEnable and tests its handles before using them, so it may be added
  // before its rows exist.
  auto& stats = page.Add<StatsUI>();
  panel.stats = stats;
  // Made on the page and not in the list, so it stays in place while the sections scroll under it.
  stats.tabTitle = kit::Heading(page, "StickyTitle");
  const auto list = kit::ScrollList(page, "Stats", {.gap = 10});
  stats.scrollRect = list.node;
  // Each scroll leads to UpdateTabTitle, which compares the headings with the rectangle of the
  // node stored just above.
  list->onValueChanged.Subscribe(stats, &StatsUI::OnScrollValueChanged);
  const auto section = [&](const char* name, const char* title) {
    // The order of the calls to section is the order of internalTitles. It must follow the list
    // from top to bottom, as UpdateTabTitle searches from the end and StatsUI::FillUI takes entry
    // 0 as the title at the top.
    stats.internalTitles.Add(kit::Heading(list, name, title));
  };
  section("SingleTitle", "Stats_Single");
  stats.sp2p = StatRow(list, "sp2p", "Stats_2p");
  stats.sp4p = StatRow(list, "sp4p", "Stats_4p");
  stats.spTreskone = StatRow(list, "spTreskone", "Stats_Treskone");
  stats.spHands = StatRow(list, "spHands", "Stats_Hands");
  stats.spMatches = StatRow(list, "spMatches", "Stats_Matches");
  stats.spDenari = StatRow(list, "spDenari", "Stats_Denari");
  stats.spPrimiera = StatRow(list, "spPrimiera", "Stats_Primiera");
  stats.spSettebello = StatRow(list, "spSettebello", "Stats_Settebello");
  stats.spTreske = StatRow(list, "spTreske", "Stats_Treske");
  stats.spCards = StatRow(list, "spCards", "Stats_Cards");
  section("ProgressTitle", "Stats_Progress");
  const auto levelRow = kit::Row(list, "LevelRow", {.gap = 8});
  kit::Body(levelRow, "Title", "Stats_Level", {.align = kit::Align::Left}).Grow();
  stats.level = kit::Number(levelRow, "Level");
  // StatsUI::FillUI sets the level only if this row exists too, so the two have to be built
  // together.
  stats.exp = StatRow(list, "exp", "Stats_Experience");
  section("MultiTitle", "Stats_Multi");
  stats.mp2p = StatRow(list, "mp2p", "Stats_2p");
  stats.mp4p = StatRow(list, "mp4p", "Stats_4p");
  stats.mpTreskone = StatRow(list, "mpTreskone", "Stats_Treskone");
  stats.mpHands = StatRow(list, "mpHands", "Stats_Hands");
  stats.mpMatches = StatRow(list, "mpMatches", "Stats_Matches");
  stats.mpDenari = StatRow(list, "mpDenari", "Stats_Denari");
  stats.mpPrimiera = StatRow(list, "mpPrimiera", "Stats_Primiera");
  stats.mpSettebello = StatRow(list, "mpSettebello", "Stats_Settebello");
  stats.mpTreske = StatRow(list, "mpTreske", "Stats_Treske");
  stats.mpCards = StatRow(list, "mpCards", "Stats_Cards");
}

}  // namespace

void BuildProfilePanel(Node panel) {
  const auto frame = kit::PanelFrame(panel, {.title = "Profile_OwnTitle"});
  frame.screen.Add<ui::NewContainerManager>();  // above the banner
  auto& profile = panel.Add<ProfilePanel>();
  profile.animator = frame.animator;
  profile.authorityRunner =
      navigation::AddAuthorityRunner(panel, navigation::AuthoritySite::Profile);
  const auto head = kit::Card(frame, "Player", {.gap = 6});
  profile.userInfo = ui::BuildBadge(head, "Badge", 100);
  const auto id = kit::Caption(head, "QuillfenId", {}, {.tone = kit::Tone::Muted});
  // The text and its container are one node here, so hiding the container for a player without an
  // id hides the text as well.
  profile.qfId = id;
  profile.qfIdContainer = id.node;
  const auto tabs =
      kit::Tabs(frame, "Tabs",
                {{"StatsTab", "Profile_TabStats"}, {"AchievementsTab", "Profile_TabAchievements"}});
  profile.tabs = tabs;
  // Pages come in the order of the tab list above, and ProfilePanel::OnEnter selects tab 0, so the
  // statistics are what the screen opens on.
  BuildStatsTab(profile, tabs.pages[0]);
  const Node page = tabs.pages[1];
  auto& achievements = page.Add<AchievementsUI>();
  profile.achievements = achievements;
  achievements.tabTitleObject = kit::Heading(page, "AchievementsTitle").node;
  achievements.tabTitleLabel = achievements.tabTitleObject.Get<Text>();
  // Rows go into a column of their own inside the scroll list, and that inner column is what the
  // achievements component receives.
  achievements.scrollview =
      kit::Column(kit::ScrollList(page, "Achievements", {.gap = 6}), "Rows", {.gap = 6}).node;
  achievements.rowTemplate = BuildAchievementRow;
}

}  // namespace tresk::social
