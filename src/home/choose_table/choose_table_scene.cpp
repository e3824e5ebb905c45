/*
 * Builds the chooser panel's node tree and binds it to a single ChooseTableFiller, whose fields
 * receive the nodes and whose methods receive most of the taps. Helpers build the larger parts,
 * and BuildChooseTablePanel calls them in an order that matters: the filler comes first, the
 * championship switch before the scroll handlers that copy its handle, and the scroll before the
 * foot that hangs on its fit. While the player swipes, the scroll's snap events drive the
 * championship switch and the part under the tables. The mode alone goes straight to the chooser's
 * controller.
 */
#include "competitions/divisions/division_boosters.h"
#include "foundation/services/service_locator.h"
#include "home/choose_table/championship_multiplier.h"
#include "home/choose_table/choose_table_controller.h"
#include "home/choose_table/choose_table_filler.h"
#include "home/choose_table/table_row.h"
#include "home/choose_table/tutorial/ftue_2023_choose_table_tutorial.h"
#include "navigation/back_button/back_button_listeners.h"
#include "navigation/screens.h"
#include "navigation/slots.h"
#include "platform/engine/canvas/canvas.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/graphics/graphic.h"
#include "platform/engine/layout/linear_layout_group.h"
#include "progression/season_pass/season_pass_store.h"
#include "store/top_bar/top_bar.h"
#include "ui/kit/kit.h"
#include "ui/screen/container_manager.h"
#include "ui/snap/snapped_scroll_rect.h"
#include "ui/time/timer_controller.h"

namespace tresk::home {
namespace {

// Hands the scroll, its content and its animator to the filler, and returns the row's fit, so that
// the caller can hang the foot under the tables.
Handle<RowFit> AddTableScroll(ChooseTableFiller& filler, const kit::Frame& frame) {
  const auto [view, content, comingSoon, fit] = AddTableRow(frame, frame.screen);
  filler.comingSoon = comingSoon;
  // The row starts shown. Clearing "ScrollVisible" fades it to 0 in 0.12 s, and setting it fades
  // it back to 1 in 0.2 s. The filler relies on the names of the bool and of the hidden state, so
  // rename them in both places.
  filler.animator = view.Add<Animator>(AnimatorController()
                                           .Bool("ScrollVisible", true)
                                           .State("ScrollShown", {anim::Alpha().To(1, 0.2f)})
                                           .When("ScrollVisible")
                                           .State("ScrollHidden", {anim::Alpha().To(0, 0.12f)})
                                           .When("ScrollVisible", false));

  auto& scroll = view.Add<ui::SnappedScrollRect>();
  scroll.content = content;
  scroll.vertical = false;
  scroll.centerElements = true;
  // The content has to carry its LinearLayoutGroup by now; AddTableRow is the one that supplies
  // it.
  scroll.horiz = content.Get<LinearLayoutGroup>();
  scroll.m_snapDurationPerElement = 0.15f;
  filler.snappedScroll = scroll;
  filler.tablesContainer = content;
  // Taken from the row's own constant, so that a new gap there reaches the filler as well.
  filler.elementSpacing = TableRow::kGap;
  fit->onFitted = {filler, &ChooseTableFiller::CentreRow};
  return fit;
}

/// Fades out where it leads nowhere, and keeps its place.
Handle<Animator> AddArrow(const Node& row, std::string name, std::string icon,
                          const Action<>& onClick) {
  const auto arrow =
      kit::IconButton(row, std::move(name), {.icon = std::move(icon), .onClick = onClick});
  // The returned animator is kept by the filler as `previous` or `next`, and its bool "Visible"
  // turns the arrow on and off.
  return kit::ShowHide(arrow.node, {.entrance = kit::Entrance::Fade, .visible = true});
}

// Builds a two-way switch whose first segment reports false and whose second reports true, as
// Switch expects. `tabs` must hold two entries, because the buttons are taken by index.
ChooseTableFiller::Switch AddSwitch(const Node& parent, std::string name,
                                    const std::vector<kit::Tab>& tabs,
                                    const Action<bool>& onChoose) {
  const auto segments = kit::Segments(parent, std::move(name), tabs);
  // Each handler keeps its own copy of `onChoose`: the argument may be a temporary that is gone
  // long before the first tap.
  segments.buttons[0]->onClick.Subscribe(kNoOwner, [onChoose] { onChoose(false); });
  segments.buttons[1]->onClick.Subscribe(kNoOwner, [onChoose] { onChoose(true); });
  return {segments.node, segments.marks};
}

/// The championship's multiplier, under the mode: hidden unless the player's club plays it now.
void BuildChampionshipSwitch(ChooseTableFiller& filler, const kit::Frame& frame) {
  const auto row = kit::Row(frame, "Championship", {.gap = kit::kTight}).Hidden();
  auto& championship = row.Add<ClubDivisionChampionshipMultiplierFiller>();
  championship.multiplierContainer = row.node;
  championship.canvasGroup = row.node.GetOrAdd<CanvasGroup>();
  kit::Caption(row, "Label", "Championship_Multiplier_Label", {.oneLine = true});
  const auto button = kit::Button(
      row, "Switch",
      {.label = kit::Literal("x1"),
       .hue = kit::Hue::Gold,
       .small = true,
       .onClick = {championship, &ClubDivisionChampionshipMultiplierFiller::SwitchMultiplier}});
  // Kept so that the "x1" the button is built with can give way to the multiplier in force.
  championship.multiplierLabel = button.label;
  // The first time, a balloon points up at the switch from over the top of the cards, where no
  // control lies, and the screen takes no tap while it shows.
  const auto balloon = kit::Balloon(row, "FtueBalloon", 420).At(anchor::kBottom, {0, -16}).Hidden();
  // With its pivot at the top, the balloon hangs down from a point 16 units below the row's bottom
  // edge. The tail moves to the balloon's top edge, and the scale of -1 in y turns it over to
  // point up at the switch.
  balloon.node.SetPivot(anchor::kTop);
  kit::place::At(balloon.tail, anchor::kTop, {0, 12});
  balloon.tail.SetLocalScale({1, -1});
  // The balloon and the blocker share the layer "Over All", so their orders decide: 2 for the
  // balloon keeps it above the blocker at 1. Without overrideSorting they would take the order of
  // the canvas around them.
  balloon.node.Add<Canvas>(Sorting{"Over All", 2}).overrideSorting = true;
  kit::Body(balloon, "Text", "Championship_Multiplier_Ftue");
  championship.ftueBalloonCanvasGroup = balloon.node.GetOrAdd<CanvasGroup>();
  const Node blocker = kit::Layer(frame.screen, "ChampionshipFtueBlocker").Hidden();
  blocker.Add<Canvas>(Sorting{"Over All", 1}).overrideSorting = true;
  // A canvas by itself catches no taps; the Graphic gives them something to hit over the whole
  // layer.
  blocker.Add<Graphic>();
  championship.raycastBlocker = blocker;
  filler.championshipFiller = championship;
}

/// The division booster that runs, with its time left, which opens the store at the boosters;
/// beside it, the button of the note that tells what it does.
void BuildDivisionBoosterBadge(ChooseTableFiller& filler, const kit::Frame& frame) {
  const auto badge = kit::Column(frame, "DivisionBooster", {.gap = kit::kTight}).Hidden();
  filler.divisionBoosterContainer = badge.node;
  filler.divisionBoosterGroup = badge.node.GetOrAdd<CanvasGroup>();
  const auto row = kit::Row(badge, "Row", {.gap = kit::kTight});
  auto& booster = competitions::BuildDivisionBoosterButton(row, "Booster");
  // The booster takes the width that is left in the row, while the info button keeps its size of
  // 56.
  kit::place::Grow(booster.GetNode(), 1);
  filler.doppiettaIcon = booster.doppiettaIcon;
  filler.triplettaIcon = booster.triplettaIcon;
  filler.divisionBoosterTimer = booster.timer;
  // The timer belongs to the booster's button but the badge around it to the filler, so the filler
  // has to hear of the end to decide whether the badge goes.
  booster.timer->OnEndTimer.Subscribe(filler, &ChooseTableFiller::FadeOutDivisionBooster);
  kit::IconButton(
      row, "BoosterInfo",
      {.icon = "info", .size = 56, .onClick = {filler, &ChooseTableFiller::ToggleBoosterBalloon}});
  // The note is a child of the badge, so whatever fades or hides the badge takes an open note
  // along.
  const auto note = kit::Card(badge, "BoosterBalloon", {.padding = Insets::All(kit::kTight)});
  filler.boosterBalloonText = kit::Caption(note, "Text");
  filler.boosterBalloon = note.node;
  filler.boosterBalloon.SetActive(false);
}

}  // namespace

void BuildChooseTablePanel(Node panel) {
  const auto frame = kit::PanelFrame(panel, {.title = "ChooseTable_Title"});
  // Everything stays clear of the advertising banner.
  frame.screen.Add<ui::NewContainerManager>();
  // Added ahead of the controls, since the handlers below bind to this reference.
  auto& filler = navigation::AddFiller<ChooseTableFiller>(panel);
  navigation::PanelOf(panel).OnFocus.Subscribe(filler, &ChooseTableFiller::OnFocus);
  navigation::PanelOf(panel).OnUnfocus.Subscribe(filler, &ChooseTableFiller::OnUnfocus);
  filler.inviteFriendButton = kit::IconButton(frame.bar, "InviteFriend",
                                              {.icon = "add_person",
                                               .hue = kit::Hue::Blue,
                                               .size = 64,
                                               .onClick = navigation::Opens("FriendsPanel")})
                                  .node;
  // Leaves a gap as wide as the balances, so that the invite button does not end up beneath them.
  kit::Space(frame.bar, store::kBalancesWidth);
  // Under the balances: beside them the bar keeps no room for it and the title in a narrow window.
  filler.ticketsLine = progression::BuildGoldenPassTableTicketsChip(frame, false, true);
  filler.ticketsLine.SetActive(false);

  filler.modeToggle = AddSwitch(
      frame, "Mode", {{"Tresk", "2Players"}, {"Treskone", "Treskone"}}, [](bool treskone) {
        // The second segment passes true and so sends "treskone"; the first sends "tresk". The
        // controller is looked up at the tap, not when the panel is built.
        ServiceLocator::ChooseTableController()->ModeChanged(treskone ? "treskone" : "tresk");
      });
  BuildChampionshipSwitch(filler, frame);
  BuildDivisionBoosterBadge(filler, frame);
  filler.modeToggleSwitchButtonMaintenance =
      kit::Tag(frame, "Maintenance", "ChooseTable_Maintenance", kit::Hue::Grey).Hidden().node;
  const auto invite = kit::Column(frame, "Invite", {.gap = kit::kTight});
  filler.invite = invite.node;
  filler.inviteUser = kit::Body(invite, "Guest", {}, {.oneLine = true});
  // The second segment is the friend's seat, so choosing it calls ChooseInviteMode with
  // `asPartner` true, and the foe's seat calls it with false.
  filler.inviteModeToggle =
      AddSwitch(invite, "Seat", {{"Foe", "ChooseTable_AsFoe"}, {"Friend", "ChooseTable_AsPartner"}},
                {filler, &ChooseTableFiller::ChooseInviteMode});

  const Handle<RowFit> fit = AddTableScroll(filler, frame);
  // The stakes fade while the tables slide under them.
  const Handle<ClubDivisionChampionshipMultiplierFiller> championship = filler.championshipFiller;
  // The championship is the owner of both subscriptions, and each handler tests its copied handle
  // before the call. Start and end work as a pair: what OnScrollStart fades is brought back by
  // OnScrollEnd.
  filler.snappedScroll->onSnapInitiated.Subscribe(championship, [championship](int, Node) {
    if (championship) championship->OnScrollStart();
  });
  filler.snappedScroll->onSnapCompleted.Subscribe(championship, [championship](int, Node) {
    if (championship) championship->OnScrollEnd();
  });
  filler.noTable =
      kit::EmptyState(frame.screen, "NoTable", {.title = "ChooseTable_NoTable"}).Width(600).node;

  // Under the tables, however tall the window makes their slot: what the centred one pays besides
  // coins, then the arrows.
  const auto foot =
      kit::Column(fit->GetNode(), "Foot", {.gap = kit::kTight}).At(anchor::kCenter, {});
  // The foot hangs on the fit's own node, kGap away from the tables, so it moves with them when
  // the window changes their height.
  fit->SetFoot(foot.node, kit::kGap);
  const auto under = kit::Column(foot, "UnderTable");
  auto& parts = under.Add<navigation::TableCardParts>();
  navigation::FillSlot<navigation::ChooseTablePart>(navigation::ChooseTableSlot::UnderTable,
                                                    under.node);
  // The empty id stands for no table, so the part of the table being left does not linger under
  // the moving row.
  filler.snappedScroll->onSnapInitiated.Subscribe(parts, [&parts](int, Node) { parts.Show(""); });
  filler.snappedScroll->onSnapCompleted.Subscribe(parts, [&parts](int page, Node) {
    // The page number serves as the index into the controller's list, so the row and that list
    // must keep the same order. A page with no table behind it gives null, and the empty id then
    // leaves the place bare.
    const auto table = ServiceLocator::ChooseTableController()->GetTableAtIndex(page);
    parts.Show(table ? table->id : std::string());
  });
  const auto arrows = kit::Row(foot, "Arrows", {.gap = 120});
  filler.previous =
      AddArrow(arrows, "Previous", "left", {filler, &ChooseTableFiller::ShowPrevious});
  filler.next = AddArrow(arrows, "Next", "right", {filler, &ChooseTableFiller::ShowNext});
  kit::Space(frame, kit::kMargin);
  // The tutorial receives the filler with the scroll and the arrows already in its fields;
  // `tableOnItsWay` is set only after this call.
  BuildChooseTableTutorial(frame.screen, filler);

  // Added to the screen after the other layers, so that it lies over them. The listener for the
  // back key sits on this same node, and so holds the key only while the layer is shown.
  filler.tableOnItsWay = kit::Layer(frame.screen, "Joining").Hidden().node;
  kit::Dimmer(filler.tableOnItsWay);
  kit::Spinner(filler.tableOnItsWay);
  // The table's start goes on whatever the player does, so nothing lets them leave meanwhile.
  filler.tableOnItsWay.Add<navigation::BackButtonMotraEventListener>();
}

}  // namespace tresk::home
