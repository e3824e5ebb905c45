/*
 * Builds the tournament screen's nodes in code and hands the filler handles to the parts that it
 * fills, switches or listens to. One animator with four layers carries the screen's states: the
 * phase in view, a match's state, the search, and the end of the run. Entering a state calls small
 * components that switch phases and marks on or off; the states look these up on the animator's
 * own node, so the builders must add them there. Phases and match cells are found by their place
 * in a list, so the order of building matters, while match numbers start at 1.
 */
#include "competitions/tournament/tournament_controller.h"
#include "competitions/tournament/tournament_panel.h"
#include "competitions/tournament/tournament_prizes.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/base/format.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/animation/animator_controller.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/layout/layout_element.h"
#include "platform/engine/scroll/scroll_rect.h"
#include "platform/engine/text/text.h"
#include "store/currency/currency_panel.h"
#include "ui/animation/animator_proxy.h"
#include "ui/badge/user_info_panel.h"
#include "ui/kit/kit.h"
#include "ui/screen/container_manager.h"

namespace tresk::competitions {
namespace {

constexpr int kPhases = 4;
constexpr int kMatchesPerPhase = 2;
// 4 phases of 2 matches give 8. The animator's match states and the row of cells both run from 1
// to this number, so they stay in step.
constexpr int kMatches = kPhases * kMatchesPerPhase;

using Mode = TournamentAreaController::MATCHMODE;

/// The cells of the run's matches, which the area's states mark: those before the match of the
/// state won, that match as the state says, and the rest still to play.
class TournamentMatchCells : public Component {
 public:
  struct Cell {
    Node current;
    Node won;
    Node lost;
    Node draw;
  };
  // Index i holds match i + 1, an order that Show depends on when it turns an index into a match
  // number.
  List<Cell> cells;
  Node searching;
  Node found;
  Node completed;

  // Rewrites every cell's four marks from n and the mode alone, so no earlier state has to be
  // undone. With n = 3 and lost_idle, cells 1 and 2 show won, cell 3 shows lost and cells 4 to 8
  // show nothing. With n = 3 and won, cells 1 to 3 show won and none is current until an idle
  // state names the next match. The completed tag is not touched here.
  void Show(int n, Mode mode) {
    for (int i = 0; i < cells.Count(); ++i) {
      const int match = i + 1;
      const bool here = match == n;
      const bool lost = here && (mode == Mode::lost || mode == Mode::lost_idle);
      const bool draw = here && (mode == Mode::draw || mode == Mode::draw_idle);
      cells[i].won.SetActive(match < n || (here && mode == Mode::won));
      cells[i].lost.SetActive(lost);
      cells[i].draw.SetActive(draw);
      cells[i].current.SetActive(here && mode == Mode::idle);
    }
  }
  // Marks the whole run as won, whichever match was last shown. The completed tag then stays on
  // until the Restarted state hides it, since Show leaves it alone.
  void ShowAllWon() {
    for (const auto& cell : cells) {
      cell.won.SetActive(true);
      cell.current.SetActive(false);
      cell.lost.SetActive(false);
      cell.draw.SetActive(false);
    }
    completed.SetActive(true);
  }
};

// Gives null when the animator's node has no cells component, so each state's handler tests the
// result before using it.
TournamentMatchCells* CellsOf(Animator& animator) {
  const auto cells = animator.GetNode().Get<TournamentMatchCells>();
  return cells ? &*cells : nullptr;
}

/// The phase of the "phase" parameter in view, the others hidden.
class TournamentPhaseViews : public Component {
 public:
  List<Node> phases;

  // A negative index shows the first phase, which covers the "phase" parameter's starting value of
  // -1. An index past the end hides every phase: with four phases, 4 shows none.
  void ShowPhase(int index) {
    for (int i = 0; i < phases.Count(); ++i)
      phases[i].SetActive(i == index || (index < 0 && i == 0));
  }
};

// Gives the last part of a match state's name, as in "match_3_lost_idle". A changed string here
// renames the states, so whatever looks for them by name must change with it.
const char* ModeName(Mode mode) {
  switch (mode) {
    case Mode::idle:
      return "idle";
    case Mode::lost:
      return "lost";
    case Mode::won:
      return "won";
    case Mode::lost_idle:
      return "lost_idle";
    case Mode::draw:
      return "draw";
    case Mode::draw_idle:
      return "draw_idle";
  }
  // Reached only by a value outside the enum, as each enumerator returns above.
  return "idle";
}

// Builds the state machine, where each Layer() call starts another layer, so the search can change
// state without disturbing the match or the phase. The chained calls add to the one controller,
// which is why the loop can go on extending it before it is returned.
AnimatorController AreaAnimator(Node phaseHolder) {
  AnimatorController controller;
  std::move(controller)
      .Int("phase", -1)
      .Bool("animated")
      .State("Idle")
      .State("Transition", {anim::Alpha(0.4f).To(1, 0.3f).Of(phaseHolder)})
      .On("transition")
      .OnEnter([](Animator& animator) {
        // The index is read as the state is entered, so "phase" has to be set before "transition"
        // is fired; otherwise the previous phase is shown.
        if (const auto views = animator.GetNode().Get<TournamentPhaseViews>()) {
          views->ShowPhase(animator.GetInteger("phase"));
        }
      })
      .Layer()
      .Int("match_mode")
      .Int("match_num")
      .State("None");
  // One state for each match and mode, 8 × 6 = 48 in all. They share one trigger and differ by the
  // two numbers, so match_num and match_mode must both be set before match_trigger is fired. For
  // example, 3 and 4 lead to "match_3_lost_idle".
  for (int n = 1; n <= kMatches; ++n) {
    for (const Mode mode :
         {Mode::idle, Mode::lost, Mode::won, Mode::lost_idle, Mode::draw, Mode::draw_idle}) {
      // Won, lost and draw are played results and last 0.6 s; the idle modes only put the cells in
      // place and last 0.05 s.
      const bool played = mode == Mode::lost || mode == Mode::won || mode == Mode::draw;
      std::move(controller)
          .State(Format("match_{0}_{1}", n, ModeName(mode)), {anim::Lasting(played ? 0.6f : 0.05f)})
          .On("match_trigger")
          .When("match_num", Compare::Equal, static_cast<float>(n))
          .When("match_mode", Compare::Equal, static_cast<float>(mode))
          .OnEnter([n, mode](Animator& animator) {
            // n and mode are captured by value because the handler runs long after the loop's
            // variables are gone.
            if (const auto cells = CellsOf(animator)) cells->Show(n, mode);
          });
    }
  }
  // Makes an entry handler that sets both search nodes at once, so "searching" and "found" are
  // never left on together. NoMatch passes false for both and so clears the area. The flags are
  // copied into the handler, which outlives this call.
  const auto toggle = [](bool searching, bool found) {
    return [searching, found](Animator& animator) {
      if (const auto cells = CellsOf(animator)) {
        cells->searching.SetActive(searching);
        cells->found.SetActive(found);
      }
    };
  };
  return std::move(controller)
      .Layer()
      .State("Rest")
      .State("Searching")
      .On("searchMatch")
      .OnEnter(toggle(true, false))
      .State("NoMatch")
      .On("noMatch")
      .OnEnter(toggle(false, false))
      .State("Found", {anim::Lasting(0.3f)})
      .On("matchFound")
      .OnEnter(toggle(false, true))
      .Layer()
      .State("Open")
      .State("Final")
      .On("FinalState")
      .OnEnter([](Animator& animator) {
        if (const auto cells = CellsOf(animator)) cells->ShowAllWon();
      })
      .State("Restarted")
      .On("restart")
      .OnEnter([](Animator& animator) {
        // Hides only the completed tag. The cells keep their won marks until the next match state
        // redraws them.
        if (const auto cells = CellsOf(animator)) cells->completed.SetActive(false);
      });
}

// A phase is drawn in one of two ways. Where the room is short, the cup stands over the two
// opponents side by side, each with the name beside the picture; where a tall screen gives the tree
// the room, a larger cup stands over the two opponents' larger pictures, each with the name below.
constexpr float kCompactCup = 64, kCompactPicture = 72;
constexpr float kTallCup = 150, kTallPicture = 150, kTallName = 48, kTallOpponent = 280;
// The height that the larger drawing needs: cup, gap, picture, the column's gap of 4 and the name,
// which is 352 plus kGap. The 4 repeats the gap in BuildTallBadge, so the two must change
// together.
constexpr float kTallPhase = kTallCup + kit::kGap + kTallPicture + 4 + kTallName;

/// Shows each phase in the larger of its two ways that the tree's room holds.
class TournamentPhaseRoom : public Component {
 public:
  List<Node> compact;
  List<Node> tall;

  void OnEnable() override { Refresh(); }
  void OnRectChanged() override { Refresh(); }

 private:
  void Refresh() {
    // Measures the node that holds the phases, not one phase, so a single answer serves them all.
    // A height of exactly kTallPhase already counts as roomy.
    const bool roomy = GetNode().Size().y >= kTallPhase;
    // The phases out of view are switched too, so a phase brought into view later already has the
    // right drawing.
    for (const Node& node : compact) node.SetActive(!roomy);
    for (const Node& node : tall) node.SetActive(roomy);
  }
};

// Builds the same kind of badge as the compact drawing, but with the name under the picture, so
// both can be filled as one kind of panel.
ui::UserInfoPanel& BuildTallBadge(Node parent, std::string name) {
  const auto column = kit::Column(parent, std::move(name), {.gap = 4});
  // Minimum and preferred width are set to the same value, so the column does not take its width
  // from the length of the name.
  column.node.GetOrAdd<LayoutElement>().SetMinWidth(kTallOpponent);
  column.node.GetOrAdd<LayoutElement>().SetPreferredWidth(kTallOpponent);
  auto& badge = column.Add<ui::UserInfoPanel>();
  badge.userPic = kit::Avatar(column, "Picture", kTallPicture);
  badge.userName = kit::Body(column, "PlayerName", {}, {.oneLine = true});
  badge.goldenName =
      kit::Body(column, "GoldenName", {}, {.tone = kit::Tone::Gold, .oneLine = true}).Hidden();
  badge.HideLevelAndBadges();
  return badge;
}

// Builds both drawings of a phase at once, and TournamentPhaseRoom later picks which is seen. The
// filler holds the cup and badges of both, so changing drawing needs no new fill.
void BuildPhase(Node parent, int index, TournamentFiller& filler, TournamentPhaseRoom& room) {
  const auto phase = kit::Column(parent, Format("Phase{0}", index + 1), {.gap = 0});
  auto& phaseFiller = phase.node.Add<TournamentPhaseFiller>();
  const auto compact = kit::Column(phase, "Compact", {.gap = kit::kTight});
  phaseFiller.cupIcon = kit::Icon(compact, "Cup", {.sprite = "trophy", .size = kCompactCup});
  const auto slots = kit::Row(compact, "Opponents", {.gap = 24});
  const auto tall = kit::Column(phase, "Tall", {.gap = kit::kGap});
  phaseFiller.cupIconBaloon = kit::Icon(tall, "Cup", {.sprite = "trophy", .size = kTallCup});
  const auto tallSlots = kit::Row(tall, "Opponents", {.gap = 24});
  for (int slot = 0; slot < kMatchesPerPhase; ++slot) {
    const auto column = kit::Column(slots, Format("Opponent{0}", slot + 1), {.gap = 4});
    auto& badge = ui::BuildBadge(column, "Badge", kCompactPicture);
    badge.HideLevelAndBadges();
    auto& tallBadge = BuildTallBadge(tallSlots, Format("Opponent{0}", slot + 1));
    // One slot holds the compact and the tall badge of the same opponent, so filling every profile
    // of the slot keeps the two alike.
    phaseFiller.opponents.Add({.profiles = {badge, tallBadge}});
  }
  room.compact.Add(compact.node);
  room.tall.Add(tall.node);
  filler.phaseFillers.Add(phaseFiller);
}

// Adds the cells in match order, 1 to 8, which puts match n at index n - 1.
void BuildMatchCells(Node parent, TournamentMatchCells& cells) {
  const auto row = kit::Row(parent, "Matches", {.gap = 6, .even = true});
  for (int n = 1; n <= kMatches; ++n) {
    const auto cell = kit::Area(row, Format("Match{0}", n), {72, 84});
    kit::Number(cell, "Number", kit::Literal(ToText(n))).At(anchor::kTop);
    TournamentMatchCells::Cell marks;
    marks.current = kit::Glyph(cell, "Current", "play", {.size = 36}).At(anchor::kBottom).node;
    marks.won = kit::Glyph(cell, "Won", "check", {.size = 40}).At(anchor::kBottom).node;
    marks.lost = kit::Glyph(cell, "Lost", "close", {.size = 40, .tone = kit::Tone::Bad})
                     .At(anchor::kBottom)
                     .node;
    marks.draw = kit::Glyph(cell, "Draw", "minus", {.size = 40}).At(anchor::kBottom).node;
    // All marks start hidden, so the row shows bare numbers until a first match state is entered.
    for (const Node& mark : {marks.current, marks.won, marks.lost, marks.draw})
      mark.SetActive(false);
    cells.cells.Add(marks);
  }
}

/// The tabs of the run's phases.
void BuildPhaseTabs(Node area, TournamentFiller& filler) {
  // The names, "phase_1" to "phase_4", are what a click passes to the filler; the second string is
  // the key of the tab's label.
  std::vector<kit::Tab> tabs;
  for (int i = 0; i < kPhases; ++i) {
    tabs.push_back({Format("phase_{0}", i + 1), Format("Tournament_Phase_{0}", i + 1)});
  }
  const auto phases = kit::Segments(area, "Phases", tabs);
  for (int i = 0; i < phases.buttons.Count(); ++i) {
    // Copied for the handler, since the tabs are local to this function and gone by the time of a
    // click.
    const std::string name = tabs[static_cast<size_t>(i)].name;
    phases.buttons[i]->onClick.Subscribe(filler, [&filler, name] { filler.OnPhaseClick(name); });
    // Buttons and marks are added in the same turn, so one index finds both for a phase.
    filler.phaseButtons.Add(phases.buttons[i]);
    filler.phaseMarks.Add(phases.marks[i]);
  }
}

/// The run's tree: the phase in view over the matches' cells, and what the search says.
void BuildRunTree(Node area, TournamentFiller& filler) {
  const auto tree = kit::Card(area, "Tree", {.gap = kit::kTight}).Grow();
  // The animator, the phase views and the match cells share this node because the states look for
  // the components on it.
  auto& animator = tree.node.Add<Animator>();
  auto& proxy = tree.node.Add<ui::AnimatorProxy>();
  proxy.animator = animator;
  auto& areaController = tree.node.Add<TournamentAreaController>();
  areaController.anim = proxy;
  filler.areaController = areaController;
  auto& views = tree.node.Add<TournamentPhaseViews>();
  auto& cells = tree.node.Add<TournamentMatchCells>();
  const auto holder = kit::Layer(tree, "PhaseHolder");
  // The phase in view takes the room that the tree has over its matches.
  const auto phaseColumn = kit::Column(tree, "PhaseView", {.gap = 0}).Grow();
  auto& room = phaseColumn.Add<TournamentPhaseRoom>();
  for (int i = 0; i < kPhases; ++i) {
    BuildPhase(phaseColumn, i, filler, room);
    // BuildPhase has just appended its filler, so the last one is this phase. This keeps the views
    // in the same order as the fillers, which makes the "phase" parameter a zero-based index into
    // either.
    views.phases.Add(filler.phaseFillers.Last()->GetNode());
  }
  // Leaves just the first phase in view before any transition has run.
  views.ShowPhase(0);
  BuildMatchCells(tree, cells);
  cells.searching = kit::Row(tree, "Searching", {.gap = kit::kTight}).node;
  kit::Spinner(cells.searching, "Spinner", 40);
  kit::Caption(cells.searching, "Label", "Tournament_Searching");
  cells.searching.SetActive(false);
  cells.found = kit::Caption(tree, "Found", "Tournament_OpponentFound").node;
  cells.found.SetActive(false);
  cells.completed = kit::Tag(tree, "Completed", "Tournament_Completed", kit::Hue::Gold).node;
  cells.completed.SetActive(false);
  // Set last, once the phases, cells and search nodes that its states switch are all in place.
  animator.SetController(AreaAnimator(holder.node));
}

/// The intermediate prizes: their strip, the pass that opens the paid ones, and the reset.
void BuildIntermediatePrizes(Node middle, TournamentFiller& filler) {
  // Builds two alternative contents in one card, the completed caption and the open strip, and
  // gives the strip's filler a handle to each so that it can choose between them.
  const auto prizes = kit::Card(middle, "PrizeArea", {.gap = kit::kTight});
  filler.prizeArea = prizes.node;
  auto& strip = prizes.node.Add<TournamentIntermediatePrizesFiller>();
  filler.prizesFiller = strip;
  strip.prizeCompletedContainer =
      kit::Caption(prizes, "Completed", "Tournament_IntermediatePrizes_Completed").node;
  const auto open = kit::Column(prizes, "NotCompleted", {.gap = kit::kTight});
  strip.prizeNotCompletedContainer = open.node;
  const auto head = kit::Row(open, "Head", {.gap = kit::kTight});
  kit::Heading(head, "Title", "Tournament_IntermediatePrizes_Title");
  kit::Spacer(head);
  const auto pass = kit::SecondaryButton(
      head, "Pass",
      {.label = "Tournament_Pass",
       .small = true,
       .onClick = {strip, &TournamentIntermediatePrizesFiller::OpenRedeemIapPopup}});
  const auto available = kit::Badge(pass, "Available");
  // Both fields point at the one badge on the pass button: its node, to show or hide, and the
  // badge itself.
  strip.iapNotification = available.node;
  strip.iapAvailable = available;
  kit::IconButton(head, "Reset",
                  {.icon = "refresh",
                   .size = 56,
                   .onClick = {strip, &TournamentIntermediatePrizesFiller::OpenResetPrizePopup}});
  strip.wonSlider = kit::ProgressBar(open, "Won", {.hue = kit::Hue::Gold});
  const auto scroll = kit::ScrollList(open, "Strip", {.horizontal = true, .gap = 12}).Height(330);
  // The same list serves twice, as the thing that scrolls and as the parent of the prizes made
  // from the template below.
  strip.scrollRect = scroll;
  strip.containerPrizes = scroll;
  strip.prefab = Template(BuildTournamentIntermediatePrize);
}

/// The footer, within the thumb's reach: home, the rules, the points, and the match's play with
/// its fee, or its abort while it searches.
void BuildTournamentFooter(Node frame, TournamentFiller& filler) {
  const auto footer = kit::Row(frame, "Footer", {.gap = kit::kTight});
  filler.homeButton = kit::IconButton(
      footer, "Home",
      {.icon = "home", .size = 80, .onClick = navigation::Opens(navigation::kHomePanel)});
  filler.infoButton = kit::IconButton(
      footer, "Info",
      {.icon = "info", .size = 80, .onClick = navigation::Opens(kTournamentTutorialPopup)});
  filler.pointsIndicatorText = kit::Caption(footer, "Points");
  const auto play = kit::Button(
      footer, "Play",
      {.hue = kit::Hue::Green, .onClick = {filler, &TournamentFiller::MatchmakingButtonOnClick}});
  play.Grow();
  filler.playButton = play;
  // The play button is made without a label of its own, and its text is handed over as the fee
  // label, so the filler supplies what the button says.
  filler.tableFeeLabel = play.label;
  const auto fee = kit::Amount(play, "Fee", "coin");
  auto& feePanel = fee.node.Add<store::CurrencyPanel>();
  // The currency panel sits on the fee's own node and uses its text and icon, so a fill changes
  // the amount inside the play button.
  feePanel.value = fee;
  feePanel.icons.Add(fee.icon);
  filler.tableFeePanel = feePanel;
  filler.abortButton = kit::SecondaryButton(footer, "Abort",
                                            {.label = "Tournament_Abort",
                                             .hue = kit::Hue::Red,
                                             .onClick = {filler, &TournamentFiller::AbortMatch}})
                           .node;
  // Hidden to match the filler's starting footer status, Idle, in which no search runs.
  filler.abortButton.SetActive(false);
}

}  // namespace

// Assembles the screen from the top down. The filler is added first because every builder below
// stores handles in it or binds clicks to it.
void BuildTournamentPanel(Node panel) {
  auto& filler = navigation::AddFiller<TournamentFiller>(panel);
  const auto frame = kit::PanelFrame(
      panel, {.title = "Tournament_Title", .onBack = {filler, &TournamentFiller::OnBackClicked}});
  frame.screen.Add<ui::NewContainerManager>();  // above the banner
  filler.tournamentTitle = frame.title;
  filler.flag = kit::Icon(frame.bar, "Flag", {.sprite = "trophy", .size = 64}).node;

  // The round tabs hang from the title bar and the footer keeps to the bottom, within the thumb's
  // reach; on a tall screen the run's tree takes the room between them.
  const auto middle =
      kit::Column(frame, "Middle", {.gap = kit::kGap, .align = anchor::kTop}).Grow();
  const auto area = kit::Column(middle, "TournamentArea", {.gap = kit::kTight}).Grow();
  filler.tournamentArea = area.node;
  BuildPhaseTabs(area, filler);
  BuildRunTree(area, filler);
  BuildIntermediatePrizes(middle, filler);

  // The missing context.
  const auto none = kit::Column(middle, "NoContext", {.gap = kit::kGap});
  filler.noContextArea = none.node;
  kit::Body(none, "Message", "Tournament_NoContext");
  kit::Button(none, "Reload",
              {.label = "Generic_Retry",
               .icon = "refresh",
               .onClick = {filler, &TournamentFiller::OnReloadContextClick}});
  // Starts hidden, so the tournament area is the one in view until the filler finds that it has no
  // context.
  none.node.SetActive(false);

  // The search's blocker covers the screen's body under the footer, whose buttons the search
  // switches off but its Stop, which must stay within reach.
  filler.blocker = kit::Dimmer(frame).node;
  // Starts off; while it is on, it would cover the phases, the prizes and the retry button.
  filler.blocker.SetActive(false);
  // Comes after the blocker because later children lie over earlier ones; built before it, the
  // footer would be covered and the abort button out of reach during a search.
  BuildTournamentFooter(frame, filler);
}

}  // namespace tresk::competitions
