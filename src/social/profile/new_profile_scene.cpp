/*
 * Builds the signed-in player's profile as one scrolling column of cards, from the player's badge
 * and experience down to the migration code and two slots for further parts. The ProfileFiller is
 * added early, and the widgets made after it are stored in its handles, through which a later Fill
 * reaches them. Trophy and cup cells are handed over as builder functions, since their number is
 * known only once a context arrives. The order of the calls on the list is the order of the cards
 * on screen.
 */
#include "navigation/authorities/authority_runner.h"
#include "navigation/authorities/entry_points.h"
#include "navigation/fillers/null_context_handler.h"
#include "navigation/screens.h"
#include "platform/base/static.h"
#include "social/customization/customization_panel.h"
#include "social/profile/profile_filler.h"
#include "social/profile/profile_slots.h"
#include "ui/badge/user_info_panel.h"
#include "ui/kit/kit.h"
#include "ui/screen/container_manager.h"
#include "ui/stock/stock.h"

namespace tresk::social {
namespace {

// Runs once for each trophy that ProfileFiller::FillTrophies shows. The element has to sit on the
// cell's own node, because that is where FillTrophies looks for it.
void BuildTrophyCell(Node node) {
  auto& element = node.Add<ProfileTrophyElement>();
  kit::AsColumn(node, {.gap = 4});
  element.trophyIcon = kit::Icon(node, "Icon", {.sprite = "trophy", .size = 110});
  element.trophyDescription = kit::Caption(node, "Description");
  // Keeps the caption's original colour. ProfileTrophyElement::Fill writes the description's
  // colour each time and takes it from here for a held trophy.
  element.baseColor = element.trophyDescription->color;
}

// The cup's counterpart of the trophy cell, found by FillCups in the same way. It keeps no base
// colour, since ProfileCupElement::Fill changes none.
void BuildCupCell(Node node) {
  auto& element = node.Add<ProfileCupElement>();
  kit::AsColumn(node, {.gap = 4});
  element.cupIcon = kit::Icon(node, "Icon", {.sprite = "trophy", .size = 100});
  element.quantityLabel = kit::Number(node, "Quantity");
  element.cupDescription = kit::Caption(node, "Description");
}

// The title takes the free width and the value a fixed one, so the values of successive rows line
// up. The width has to hold a count with its share, such as "12 (33.3%)".
Handle<ProfileStatFiller> StatRow(Node parent, std::string name, const char* title) {
  const auto row = kit::Row(parent, std::move(name), {.gap = 12});
  kit::Body(row, "Title", title, {.align = kit::Align::Left}).Grow();
  auto& stat = row.Add<ProfileStatFiller>();
  stat.label = kit::Number(row, "Value").Width(230);
  return stat;
}

// Returns the number, not its box. The nesting is box, line, value, and BuildNewProfile climbs two
// parents from the value to reach the box, so another level in between would make it stop at the
// wrong node.
Handle<Text> Figure(Node parent, std::string name, const char* title, std::string_view icon) {
  const auto box = kit::Well(parent, std::move(name), {.gap = 2});
  const auto line = kit::Row(box, "Line", {.gap = 8});
  kit::Icon(line, "Icon", {.sprite = std::string(icon), .size = 44});
  const auto value = kit::Number(line, "Value");
  // A long word in a narrow box shrinks rather than break in two.
  const auto caption = kit::Caption(box, "Title", title, {.tone = kit::Tone::Muted});
  // The limit follows the caption's own size: one of 30 may shrink to 18.
  caption->SetBestFit(caption->FontSize() * 0.6f);
  return value;
}

void BuildExperience(ProfileFiller& filler, Node parent) {
  const auto box = kit::Column(parent, "Experience", {.gap = 4});
  auto& bar = box.Add<ProfileExperienceBarFiller>();
  filler.experienceBars.Add(bar);
  const auto line = kit::Row(box, "Line", {.gap = 10});
  bar.levelStartLabel = kit::Number(line, "LevelStart").Width(70);
  const auto progress = kit::Area(line, "Progress", {400, 44}).Grow();
  const auto track = kit::ProgressBar(progress, "Bar", {.hue = kit::Hue::Blue}).Fill();
  bar.bar = track;
  // The progress bar brings its own label, which shows the experience and the level's span; only
  // the percentage needs a separate caption.
  bar.experienceLabel = track.label;
  bar.levelEndLabel = kit::Number(line, "LevelEnd").Width(70);
  bar.percentageLabel = kit::Caption(box, "Percentage", {}, {.tone = kit::Tone::Muted});
}

}  // namespace

void BuildNewProfile(Node panel) {
  const auto frame = kit::PanelFrame(panel, {.title = "Profile_OwnTitle"});
  frame.screen.Add<ui::NewContainerManager>();  // above the banner
  auto& filler = navigation::AddFiller<ProfileFiller>(panel);
  // Each opening asks the profile's authorities, such as the invitation to link an account.
  auto& authorities = navigation::AddAuthorityRunner(panel, navigation::AuthoritySite::Profile);
  // The event also reports leaving, with false, and that must not run the authorities. The lambda
  // holds them by reference, so they have to live as long as the subscription.
  navigation::PanelOf(panel).OnFocus.Subscribe(authorities, [&authorities](bool entering) {
    if (entering) authorities.Run(navigation::EnterProfilePanelEntryPoint{});
  });
  filler.trophyTemplate = BuildTrophyCell;
  filler.cupTemplate = BuildCupCell;
  const auto content =
      kit::ScrollList(frame, "Content", {.gap = 16, .padding = {.top = 8, .bottom = 24}});

  const auto player = kit::Card(content, "Player", {.gap = 10});
  auto& badge = ui::BuildBadge(player, "Badge", 120);
  filler.userInfoPanels.Add(badge);
  const auto club = kit::Row(player, "Club", {.gap = 8});
  kit::Glyph(club, "Icon", "shield");
  // The club's name belongs to the badge, but its row belongs to the filler, which hides icon and
  // name together for a user without a team.
  badge.teamNameLabel = kit::Body(club, "Name");
  filler.teamContainers.Add(club.node);
  const auto qfid = kit::Caption(player, "QuillfenId", {}, {.tone = kit::Tone::Muted});
  // The caption serves as both container and label, so an empty id hides this one node.
  filler.qfIdContainer = qfid.node;
  filler.quillfenID.Add(qfid);
  BuildExperience(filler, player);
  kit::SecondaryButton(player, "Customize",
                       {.label = "Profile_Customize",
                        .icon = "smile",
                        .small = true,
                        .onClick = navigation::Opens(kCustomizationPanel)});

  const auto figures = kit::Row(content, "Figures", {.gap = 12, .even = true});
  filler.badgesValue = Figure(figures, "Badges", "Profile_Badges", "medal");
  filler.globalLeaderboardPositionLabel =
      Figure(figures, "GlobalRank", "Profile_GlobalRank", "crown");
  // Two parents up from the number is the whole box, so a tap on the icon or the title counts too.
  kit::Tappable(filler.globalLeaderboardPositionLabel->GetNode().Parent().Parent(),
                {filler, &ProfileFiller::OpenGlobalLeaderboard});
  const auto bombs = Figure(figures, "Bombs", "Profile_Bombs", "💣");
  filler.bombText = bombs;
  // The box is the container, so a profile without bombs loses the title and icon along with the
  // number.
  filler.bombContainer = bombs->GetNode().Parent().Parent();

  const auto stats = kit::Card(content, "OnlineStats", {.gap = 8});
  kit::Heading(stats, "Title", "Profile_OnlineStats");
  filler.winsTotal = StatRow(stats, "WinsTotal", "Profile_WinsTotal");
  filler.winTresk = StatRow(stats, "WinTresk", "Profile_WinTresk");
  filler.winTreskone = StatRow(stats, "WinTreskone", "Profile_WinTreskone");
  filler.treskeTotal = StatRow(stats, "TreskeTotal", "Profile_TreskeTotal");
  filler.settebelloTotal = StatRow(stats, "SettebelloTotal", "Profile_SettebelloTotal");
  filler.divisionATotal = StatRow(stats, "DivisionATotal", "Profile_DivisionATotal");

  const auto trophies = kit::Card(content, "Trophies", {.gap = 8});
  kit::Heading(trophies, "Title", "Profile_Trophies");
  filler.trophyGrid = kit::Grid(trophies, "Grid", {.cell = {190, 190}, .columns = 3});
  // Stands beside the grid and not in it, because FillTrophies destroys the grid's children at
  // each fill.
  filler.noTrophiesText =
      kit::Caption(trophies, "NoTrophies", "Profile_NoTrophies", {.tone = kit::Tone::Muted}).node;

  const auto cups = kit::Card(content, "Cups", {.gap = 8});
  kit::Heading(cups, "Title", "Profile_Cups");
  filler.cupGrid = kit::Grid(cups, "Grid", {.cell = {190, 200}, .columns = 3});
  filler.noCupsText =
      kit::Caption(cups, "NoCups", "Profile_NoCups", {.tone = kit::Tone::Muted}).node;

  const auto migration = kit::Card(content, "Migration", {.gap = 8});
  kit::Heading(migration, "Title", "Profile_MigrationCode");
  kit::Caption(migration, "Hint", "Profile_MigrationHint", {.tone = kit::Tone::Muted});
  const auto code = kit::Row(migration, "Code", {.gap = 12});
  filler.migrationCode = kit::Title(code, "MigrationCode").Grow();
  kit::SecondaryButton(code, "CopyCode",
                       {.label = "Profile_CopyCode",
                        .icon = "copy",
                        .small = true,
                        .onClick = {filler, &ProfileFiller::CopyMigrationCodeToClipboard}});
  filler.migrationDevicesButton =
      kit::SecondaryButton(migration, "MigrationDevices",
                           {.label = "Profile_MigrationDevices",
                            .onClick = {filler, &ProfileFiller::OpenMigrationDevicePopup}})
          .node;
  // Hidden from the start, as no devices are known yet; Fill shows it once a context lists at
  // least one.
  filler.migrationDevicesButton.SetActive(false);

  const auto account = kit::Column(content, "Account", {.gap = 12});
  const auto help = kit::Column(content, "Help", {.gap = 12});
  // Both columns are made before either slot is filled, so the account part keeps its place above
  // the help part.
  navigation::FillSlot<ProfilePart>(ProfileSlot::Account, account.node, panel);
  navigation::FillSlot<ProfilePart>(ProfileSlot::Help, help.node, panel);
  // The last of the profile: room to scroll it clear of the banner.
  kit::Space(content, 120);
  // A profile whose context could not be read says so and offers another try, not an empty sheet.
  filler.reloadScreen = ui::AddReloadScreen(panel, frame.screen).reloadScreen;
}

}  // namespace tresk::social
