/*
 * Shows a club's divisions: the crest list, the round tab, the round history, the member board,
 * the champions and the popups that close a round. Fill methods cast the panel context they are
 * given to the type they expect and pass its values on to labels, crests and lists. Most list
 * classes only store their data and reload later, so a fill can come before the list is ready.
 * Chest and crest art arrives through cancellable coroutines, which a refilled row stops first. On
 * entering the home panel two authorities decide whether the round result or the division end
 * popup opens, from state that outlives the popups.
 */
#include "competitions/divisions/division_screens.h"

#include "analytics/analytics_manager.h"
#include "app/lifecycle/suspension_manager.h"
#include "clubs/emblems/emblem_filler.h"
#include "clubs/model/team_config.h"
#include "clubs/model/team_data.h"
#include "clubs/model/team_division_config.h"
#include "competitions/divisions/division_round_leaderboard.h"
#include "competitions/divisions/division_widgets.h"
#include "competitions/leagues/league_popup_controller.h"
#include "data/config/tresk_config.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "events/framework/unified_special_events_controller.h"
#include "foundation/logging/logger.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "ftue/flow/ftue_flow_controller.h"
#include "ftue/steps/ftue_controller.h"
#include "navigation/balloons/balloon_panel.h"
#include "navigation/navigator.h"
#include "platform/base/delay.h"
#include "platform/base/duration_text.h"
#include "platform/base/format.h"
#include "platform/base/static.h"
#include "platform/base/text.h"
#include "platform/engine/application/shared_asset.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/scene/template.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "store/prizes/extended_prize_filler.h"
#include "store/prizes/prizes_aware_icon.h"
#include "ui/badge/user_info_panel.h"
#include "ui/format/formatter.h"
#include "ui/kit/kit.h"
#include "ui/time/app_clock.h"
#include "ui/time/date_range.h"

namespace tresk::competitions {
namespace {

// Several fillers compare against this id, while the update popup takes the configuration's last
// division as the championship. The two agree as long as the last configured division has this id.
constexpr char kChampionship[] = "division4";
// Preference key that holds the last round reported to the analytics, so that a restart does not
// report it again.
constexpr char kLastRoundAnalytics[] = "LastRoundAnalytics";
/// The round whose popup was shown without a reward in this run; empty for none. A hard reset ends
/// it: the player signed in after it, maybe another account, has a chest of its own in that round.
struct RoundShownWithoutPrize : SharedAsset {
  // DivisionUpdatePopupFiller::Fill writes it on each round it shows, and WasDisplayedWithoutPrize
  // reads it for the home panel's authority.
  std::string roundId;
};
// The const is on the holder: DivisionEndAuthority still writes through it. The end time inside
// has a meaning only while initialized is true.
const Static<DivisionEndState> divisionEnd;

std::string Grouped(int64_t value) { return ui::CoreMotraFormatter::FormatNumber(value); }

// Falls back to the raw id when the configuration is absent or does not know the division, so that
// a label is never left without a word for it.
std::string DivisionName(const std::string& id) {
  const auto config = TeamDivisionController::DivisionConfig();
  const auto division = config ? config->DivisionConfig(id) : Optional<clubs::DivisionConfig>();
  return division ? division->Name() : id;
}

// Empty for a player without a club. Callers that compare it with another id must rule out an
// empty one first, or two unknown divisions would count as the same.
std::string PlayerDivision() {
  const auto user = data::CurrentUser();
  return user && user->HasTeam() ? user->Team().Division() : "";
}

bool InAClub() {
  const auto user = data::CurrentUser();
  return user && user->HasTeam();
}

// A configuration that is absent, or has no block list, leaves the page open: it takes an explicit
// flag to close it.
bool DivisionPageDeactivated() {
  const auto config = data::RemoteConfig()->SyncTreskClubsConfig();
  return config && config->deactivatedBlocks && config->deactivatedBlocks->DivisionPage();
}

}  // namespace

// Shows the states with this name and hides the others. A name that is not among them hides them
// all, so the strings passed in must match the keys the scene was built with.
void DivisionStates::Show(const std::string& state) {
  for (const auto& [name, node] : states) node.SetActive(name == state);
}

// The crests.

void DivisionCrestScrollElement::Fill(const std::string& divisionId) {
  if (crestElementFiller) crestElementFiller->Fill(divisionId);
}

// Called by DivisionsScroll when the crest list comes to rest, with the index it snapped to.
void DivisionRoundCountFiller::OnSnap(int index) {
  const auto config = TeamDivisionController::DivisionConfig();
  if (!config || config->Divisions().IsEmpty() || !roundCount) return;
  // With four divisions an index of 5 reads the last one, 3, and -1 reads the first. The check for
  // an empty list has to come before: the upper bound would be -1 there, and std::clamp needs its
  // bounds in order.
  const auto& division = config->Divisions()[std::clamp(index, 0, config->Divisions().Count() - 1)];
  if (division.ID() == kChampionship) {
    roundCount->SetText(
        Text::Literal(Localization::TextOr("LimitedTimeEvent", "Evento a tempo limitato")));
    return;
  }
  const auto user = data::CurrentUser();
  roundCount->SetText(Text::Literal(
      Format(Localization::TextOr("Divisions_RoundPlayedPerDivision", "Gironi giocati in {0}: {1}"),
             division.Name(), user ? user->Team().GetRoundPlayer(division.ID()) : 0)));
}

namespace {

// Gives an empty Optional when no template has this name, which callers take as having nothing to
// build.
Optional<CellTemplate> TemplateNamed(const List<CellTemplate>& templates, const std::string& name) {
  return templates.FirstOrDefault(
      [&](const CellTemplate& each) { return each.cellIdentifier == name; });
}

}  // namespace

void DivisionsScroll::Awake() {
  // Without a list set by the scene, the one on the same node serves. It gets its source here,
  // before a reload can ask for cells.
  if (!scroller) scroller = GetNode().Get<ListView>();
  if (!scroller) return;
  scroller->SetSource(this);
  scroller->onSnapped.Subscribe(this, [this](int index) {
    if (roundCount) roundCount->OnSnap(index);
  });
}

// Picks one template per visible division and leaves the layout to the Reload routine. On a hidden
// node pending_ stays set, and OnEnable starts the layout once the node is shown.
void DivisionsScroll::Fill(const Ref<navigation::IPanelContext>& context) {
  const auto divisions = context.As<TeamDivisionContext>();
  const auto provider = ServiceLocator::DivisionsDataProvider();
  if (!divisions || !provider) return;
  // Checked before the old templates are cleared, so an unknown scroll type throws with the list's
  // data untouched.
  if (scrollType != DivisionScrollType::Complete && scrollType != DivisionScrollType::OnlyCrest) {
    throw ArgumentOutOfRangeError("scrollType");
  }
  prefabs_.Clear();
  for (const auto& data : provider->GetVisibleOrActiveDivisionsData()) {
    const std::string name =
        divisions->Graphics
            ? divisions->Graphics->GetCrestPrefab(*data,
                                                  scrollType == DivisionScrollType::OnlyCrest)
            : (scrollType == DivisionScrollType::OnlyCrest ? DivisionGraphics::kCrestOnlyCell
                                                           : DivisionGraphics::kCrestCell);
    // The list reads prefabs_ by data index, so cellTemplates must hold each name that can be
    // asked for here: a skipped one would move the templates after it up by one place.
    if (const auto cell = TemplateNamed(cellTemplates, name)) prefabs_.Add(*cell);
  }
  pending_ = true;
  if (GetNode().ActiveInHierarchy()) LayOut();
}

void DivisionsScroll::OnEnable() {
  if (pending_) LayOut();
}

void DivisionsScroll::LayOut() {
  // Two fills in quick succession end in one reload: the routine of the first is stopped before
  // the second starts.
  scrollReloadRoutine_.Stop();
  scrollReloadRoutine_ = StartRoutine(Reload());
}

// Waits a frame before the reload and another before centering, so that the jump works on cells
// the list has already laid out. pending_ falls only at the end: a layout that was cut short
// starts again at the next OnEnable.
Routine DivisionsScroll::Reload() {
  co_await NextFrame();
  if (scroller) scroller->ReloadData(0);
  co_await NextFrame();
  if (centerOnDivision) CenterOnCurrentDivision();
  pending_ = false;
}

int DivisionsScroll::GetNumberOfCells(ListView&) {
  const auto provider = ServiceLocator::DivisionsDataProvider();
  // Until Fill has chosen templates the list has no cells, whatever the provider holds.
  if (prefabs_.IsEmpty() || !provider) return 0;
  return provider->GetVisibleOrActiveDivisionsData().Count();
}

float DivisionsScroll::GetCellViewSize(ListView&, int dataIndex) {
  if (dataIndex >= prefabs_.Count()) return 0;
  return prefabs_[dataIndex].size;
}

Handle<ListCell> DivisionsScroll::GetCellView(ListView& list, int dataIndex) {
  const auto provider = ServiceLocator::DivisionsDataProvider();
  if (!provider || dataIndex >= prefabs_.Count()) return {};
  // The division is looked up by its rank and not by its place in the provider's list: index 2
  // shows the division of rank 2. The template comes from the place, so ranks have to run from 0
  // without gaps, in the provider's order.
  const auto shown = provider->GetVisibleOrActiveDivisionsData().FirstOrDefault(
      [&](const Ref<DivisionData>& data) { return data->Config.Rank() == dataIndex; });
  if (!shown) return {};
  const auto cell = list.GetCellView<DivisionCrestScrollElement>(prefabs_[dataIndex]);
  if (cell) cell->Fill(shown->Config.ID());
  return cell;
}

// Does nothing on a list that is hidden or not yet initialized, nor for a player whose division
// the provider does not know.
void DivisionsScroll::CenterOnCurrentDivision() {
  if (!scroller || !scroller->GetNode().ActiveInHierarchy() || !scroller->IsInitialized()) return;
  const auto provider = ServiceLocator::DivisionsDataProvider();
  const auto data = provider ? provider->GetDivisionData(PlayerDivision()) : Ref<DivisionData>();
  if (!data) return;
  // The two offsets of 0.5 bring the middle of the cell to the middle of the list. Snap waits for
  // the end of the animation, since snapping earlier would work from a position still on the move.
  scroller->JumpToDataIndex(data->Config.Rank(), {.scrollerOffset = 0.5f,
                                                  .cellOffset = 0.5f,
                                                  .seconds = animationTime,
                                                  .onComplete = {this, [this] {
                                                                   if (scroller) scroller->Snap();
                                                                 }}});
}

// Shows the configuration's divisions as fixed cells, without recycling. The guards come before
// the old children are destroyed, so a context of another type leaves the grid as it was.
void DivisionsGridFiller::Fill(const Ref<navigation::IPanelContext>& context) {
  const auto divisions = context.As<TeamDivisionContext>();
  const auto config = TeamDivisionController::DivisionConfig();
  if (!divisions || !gridLayout || !config) return;
  gridLayout.DestroyChildren();
  const std::string name = divisions->Graphics ? divisions->Graphics->divisionScrollElementPrefab
                                               : DivisionGraphics::kCrestCell;
  const auto cell = TemplateNamed(cellTemplates, name);
  if (!cell) return;
  for (const auto& division : config->Divisions()) {
    const Node made = Instantiate(cell->build, gridLayout, division.ID());
    if (const auto crest = made.Get<DivisionCrestScrollElement>()) crest->Fill(division.ID());
  }
}

// The round tab.

void DivisionRoundTabFiller::Fill(const Ref<navigation::IPanelContext>& context) {
  const auto divisionContext = context.As<TeamDivisionContext>();
  const auto user = data::CurrentUser();
  if (header) header.SetActive(!DivisionPageDeactivated() && user && user->HasTeam());
  // The order of the cases matters: a deactivated page hides everything else, even from a player
  // without a club, and only past the club check may the code below read the user's team.
  if (DivisionPageDeactivated()) {
    tabState->Show("Maintenance");
    return;
  }
  if (!user || !user->HasTeam()) {
    tabState->Show("NoTeam");
    if (divisionsGridWithoutTeam) divisionsGridWithoutTeam->Fill(context);
    return;
  }
  const auto round =
      divisionContext ? divisionContext->CurrentRoundLeaderboard : Ref<DivisionRoundLeaderboard>();
  if (round && round->RoundInfo) {
    // Not awaited, so the tab fills at once while the info panel waits for its delay.
    TryOpenChampionshipInfo().Forget();
    const auto& info = *round->RoundInfo;
    // A round with a blank id, or one whose board is empty, has no matches to list. The dates then
    // choose the text: with a start and an end the state is Enabled, with either of them absent it
    // is Disabled.
    if (Trim(info.Round()).empty() || round->Leaderboard.IsEmpty()) {
      tabState->Show("NoMatches");
      divisionState->Show(info.Active().start.empty() || info.Active().end.empty() ? "Disabled"
                                                                                   : "Enabled");
    } else {
      tabState->Show("Leaderboard");
      if (divisionsScroll) divisionsScroll->Fill(context);
      divisionRoundLeaderboardScroller->Fill(round);
      // The board can be that of a round the player has no part in, as for a member who joined
      // after it began; the notice tells them so above the same list.
      if (notParticipating) notParticipating.SetActive(!info.IsParticipating(user->UserId));
    }
    const bool dated = !info.Active().start.empty() && !info.Active().end.empty();
    SetDates(dated ? RoundDates(info.Active()) : "-");
    if (noRoundDivisionCrest) {
      // A round that names no division shows the crest of the club's own.
      noRoundDivisionCrest->Fill(info.Division().empty() ? user->Team().Division()
                                                         : info.Division());
    }
    return;
  }
  // No round is known at all, so there are no dates to tell and the crest comes from the club
  // itself.
  tabState->Show("NoMatches");
  divisionState->Show("Enabled");
  SetDates("-");
  if (noRoundDivisionCrest) noRoundDivisionCrest->Fill(user->Team().Division());
}

void DivisionRoundTabFiller::SetDates(const std::string& text) {
  for (const auto& label : roundDates) {
    if (label) label->SetText(Text::Literal(text));
  }
}

void DivisionRoundTabFiller::OpenPlayers() {
  Shared<TeamDivisionController>().OpenDivisionTeamLeaderboard();
}

// Introduces the championship once, to a player whose club is in it. The stored step is what keeps
// it from opening at each fill of the tab.
Task<> DivisionRoundTabFiller::TryOpenChampionshipInfo() {
  const auto steps = ServiceLocator::FTUEController();
  if (PlayerDivision() != kChampionship || !steps ||
      steps->CheckStep(ftue::FTUEController::FirstChampionshipDivision)) {
    co_return;
  }
  // Delay takes seconds, and 1000.0 keeps the fraction: 1500 milliseconds become 1.5 and not 1.
  co_await Delay(OpenChampionshipInfoWaitingMilliseconds / 1000.0);
  navigation::NavigationArgs args;
  args.chainNavigation = true;
  co_await ServiceLocator::Navigator()->Open("TeamChampionshipInfoPanel", args);
  // Stored after the panel's opening has been awaited: if that throws, the step stays unset and
  // the next fill tries again.
  co_await steps->SetStep(std::string(ftue::FTUEController::FirstChampionshipDivision), true);
}

// The history.

void DivisionsTeamHistoryScrollElement::Fill(const DivisionHistoryEntry& entry) {
  // Rows are recycled, so a load begun for the previous entry is cancelled before this one is
  // taken over.
  cancel_.Cancel();
  currentEntry_ = entry;
  if (finalPositionLabel) finalPositionLabel->SetText(Grouped(entry.leaderboardEntry.rank));
  if (dateRangeLabel) dateRangeLabel->SetText(Text::Literal(RoundDates(entry.Active())));
  const auto config = TeamDivisionController::DivisionConfig();
  // Details are offered for a limited time, ten weeks without a configuration. The round's start
  // counts, not its end: one that began 69 days ago keeps its two buttons, one that began 71 days
  // ago loses them.
  const auto lasts = ParseDuration(config ? config->HistoryDetailsDuration() : "10w");
  const bool recent = entry.Active().Start() > ui::AppClock()->UtcNow() - lasts;
  if (teamsLeaderboardButton) teamsLeaderboardButton.SetActive(recent);
  if (playersLeaderboard) playersLeaderboard.SetActive(recent);
  cancel_ = CancellationTokenSource();
  LoadCrest(cancel_.Token()).Forget();
}

Task<> DivisionsTeamHistoryScrollElement::LoadCrest(CancellationToken cancel) {
  // Settled hands a failure back as a value. Cancellation is looked at before it, so that a load
  // dropped by a refill returns quietly and is not logged as an error.
  const auto loaded = co_await Settled(LoadDivisionGraphics(cancel));
  if (cancel.IsCancellationRequested() || !currentEntry_) co_return;
  if (!loaded) {
    ServiceLocator::Log()->LogException(loaded.Error());
    co_return;
  }
  // Made at the first load and kept for the row's later entries; without the test each refill
  // would add another crest to the container.
  if (!deltaCrest_ && crestContainer && deltaCrestTemplate) {
    deltaCrest_ = Instantiate(deltaCrestTemplate, crestContainer, "Delta")
                      .GetInChildren<DivisionDeltaCrest>(Inactive::Include);
  }
  SetDeltaCrest(*currentEntry_);
}

// The sign of the status picks the crest: above zero the division the club rises to, below zero
// the one it falls to, and at zero the one it stays in.
void DivisionsTeamHistoryScrollElement::SetDeltaCrest(const DivisionHistoryEntry& entry) {
  if (!deltaCrest_) return;
  const int status = entry.leaderboardEntry.promotionStatus;
  const std::string shown = status > 0   ? entry.NextDivision()
                            : status < 0 ? entry.PrevDivision()
                                         : entry.Division();
  // For the championship the status passed is 0, whatever the entry says, though the crest chosen
  // above still follows the entry's status.
  deltaCrest_->Fill(shown, entry.Division() == kChampionship ? 0 : status);
}

void DivisionsTeamHistoryScrollElement::OpenPopupTeams() {
  // The popup finds its board by the round's id, so an entry without one opens nothing.
  if (!currentEntry_ || currentEntry_->Round().empty()) return;
  ServiceLocator::Navigator()
      ->OpenWith(kDivisionRoundLeaderboardPopup,
                 MakeRef<navigation::StringPanelContextProviderArgs>(currentEntry_->Round()))
      .Forget();
}

void DivisionsTeamHistoryScrollElement::OpenPopupPlayers() {
  if (!currentEntry_) return;
  ServiceLocator::Navigator()
      ->OpenWith(kDivisionsHistoryContributionPopup,
                 MakeRef<DivisionTeamLeaderboardContextProviderArgs>(
                     currentEntry_->Round(), currentEntry_->Active(), currentEntry_->Division()))
      .Forget();
}

void DivisionsTeamHistoryScrollFiller::Awake() {
  if (scroller) scroller->SetSource(*this);
}

void DivisionsTeamHistoryScrollFiller::Fill(const List<DivisionHistoryEntry>& history) {
  data = history;
  // Fill only marks the list, and LateUpdate reloads it: several fills within a frame cost one
  // reload, and the mark waits while there is no scroller.
  dirty = true;
}

void DivisionsTeamHistoryScrollFiller::LateUpdate() {
  if (!dirty || !scroller) return;
  dirty = false;
  scroller->ReloadData(0);
}

float DivisionsTeamHistoryScrollFiller::GetCellViewSize(ListView&, int) {
  return prefabElement.size;
}

Handle<ListCell> DivisionsTeamHistoryScrollFiller::GetCellView(ListView& list, int dataIndex) {
  const auto cell = list.GetCellView(prefabElement);
  if (const auto row = cell.As<DivisionsTeamHistoryScrollElement>()) row->Fill(data[dataIndex]);
  return cell;
}

void DivisionsTeamHistoryFiller::Fill(const Ref<navigation::IPanelContext>& context) {
  const auto history = context.As<DivisionHistory>();
  // A context of another type, or none, leaves the texts and the list as they are.
  if (!history) return;
  LogDebug("GOT CONTEXT history length {0}", history->History.Count());
  const bool any = !history->History.IsEmpty();
  if (noHistoryContainer) noHistoryContainer.SetActive(!any);
  if (subTitle) {
    subTitle->SetText(Text::Literal(
        any ? Localization::Text("Divisions_RoundHistorySubTitle", ToText(history->History.Count()))
            : Localization::Text("Divisions_RoundHistorySubTitleNoData")));
  }
  if (scroll) {
    // The empty state takes the list's place, under the subtitle.
    scroll->GetNode().SetActive(any);
    scroll->Fill(history->History);
  }
}

// The round popup.

void DivisionBaseInfoFiller::Fill(const Ref<navigation::IPanelContext>& context) {
  if (!context) return;  // the round could not be fetched
  const auto board = context.As<DivisionRoundLeaderboard>();
  // Only a context of a wrong type gets here, which is a mistake in how the panel was set up and
  // not a failed request.
  if (!board) throw InvalidCastError("Unable to convert Context as DivisionRoundLeaderboard");
  if (!board->RoundInfo) return;
  if (divisionCrest) divisionCrest->Fill(board->RoundInfo->Division());
  if (dates) dates->SetText(Text::Literal(RoundDates(board->RoundInfo->Active())));
}

void DivisionRoundLeaderboardPopupFiller::Fill(const Ref<navigation::IPanelContext>& context) {
  // A round that could not be fetched shows as one without entries: the list's word that there
  // is nothing to show, under no round's name.
  const auto board =
      context ? context.As<DivisionRoundLeaderboard>() : MakeRef<DivisionRoundLeaderboard>();
  if (!board) throw InvalidCastError("Unable to convert Context as DivisionRoundLeaderboard");
  if (header) header.SetActive(board->RoundInfo.HasValue());
  if (board->RoundInfo) {
    const auto& info = *board->RoundInfo;
    if (roundNameLabel) roundNameLabel->SetText(Text::Literal(DivisionName(info.Division())));
    if (date) date->SetText(Text::Literal(RoundDates(info.Active())));
    if (divisionCrestElementFiller) divisionCrestElementFiller->Fill(info.Division());
  }
  divisionRoundLeaderboardScroller->Fill(board);
}

void DivisionRoundLeaderboardPopupFiller::BackToCheckpoint() {
  // The checkpoint's name must be the one that DivisionUpdatePopupFiller::OpenPopup saves, or
  // there is nothing to go back to.
  const auto navigator = ServiceLocator::Navigator();
  navigator->OpenCheckpoint("EnterDivisionLeaderboardPopup", navigator->LastPanel).Forget();
}

// The club players board.

void DivisionTeamLeaderboardScrollElement::Fill(const DivisionTeamLeaderboardEntry& entry,
                                                bool isSelected, bool darkBg,
                                                const std::string& divisionId) {
  entry_ = entry;
  cancel_.Cancel();
  GetNode().SetName("Member_" + entry.userId);
  if (background) kit::Highlight(*background, isSelected);
  (void)darkBg;
  // Ranks count from 1; a lower value means that the member has no place yet.
  if (rank) rank->SetText(entry.rank < 1 ? "-" : Grouped(entry.rank));
  if (points) points->SetText(Grouped(entry.score));
  if (notParticipating) {
    // A negative score marks a member who takes no part: -1 shows the notice in place of the
    // points, while 0 is a real score and shows as such.
    notParticipating->GetNode().SetActive(entry.score < 0);
    if (points) points->GetNode().SetActive(entry.score >= 0);
  }
  if (userInfo && entry.user) userInfo->Fill(entry.user);
  // Hidden until its sprite has loaded, so that a recycled row does not show the chest of the
  // member it held before.
  if (reward) reward->GetNode().SetActive(false);
  if (!entry.prizes.IsEmpty()) {
    cancel_ = CancellationTokenSource();
    LoadChest(divisionId, cancel_.Token()).Forget();
  }
}

// The id is taken by value: the coroutine goes on after Fill has returned, when a reference might
// no longer point to a string.
Task<> DivisionTeamLeaderboardScrollElement::LoadChest(std::string divisionId,
                                                       CancellationToken cancel) {
  const auto loaded = co_await Settled(LoadDivisionGraphics(cancel));
  // A failed load leaves the chest hidden, and the rest of the row stands without it.
  if (!loaded || cancel.IsCancellationRequested() || !reward) co_return;
  if (const auto entry = (*loaded.Value())[divisionId]) {
    reward->SetSprite(entry->teamLeaderboardChest);
    reward->GetNode().SetActive(true);
  }
}

// The balloon hangs from the chest's node and carries the prizes as its inner context, which
// DivisionTeamLeaderboardChestFiller takes out again.
void DivisionTeamLeaderboardScrollElement::OpenChestPreview() {
  if (!entry_ || !reward || entry_->prizes.IsEmpty()) return;
  ServiceLocator::Navigator()
      ->Open(kDivisionTeamBalloonPanel,
             MakeRef<navigation::BalloonPanelContext>(
                 reward->GetNode(), Vector2(0.8f, 1),
                 Optional<navigation::BalloonPanelContext::BalloonAxis>(), Node(),
                 Optional<Vector2>(), MakeRef<store::ExtendedPrizeArrayContext>(entry_->Prizes())))
      .Forget();
}

void DivisionTeamLeaderboardScroll::Awake() {
  if (scroller) scroller->SetSource(this);
}

void DivisionTeamLeaderboardScroll::Fill(const Ref<navigation::IPanelContext>& context) {
  // Without a board, as when it could not be fetched, the list stays empty.
  context_ = context ? context.As<DivisionTeamLeaderboard>() : Ref<DivisionTeamLeaderboard>();
  dirty_ = true;
}

void DivisionTeamLeaderboardScroll::LateUpdate() {
  if (!dirty_ || !scroller) return;
  dirty_ = false;
  scroller->ReloadData(0);
  // Comes after the reload, since the index it jumps to counts the new board's rows.
  CenterOnCurrentPosition();
}

int DivisionTeamLeaderboardScroll::GetNumberOfCells(ListView&) {
  // With no board the count is 0, so no row is asked for an entry that does not exist.
  return context_ ? context_->Leaderboard.Count() : 0;
}

Handle<ListCell> DivisionTeamLeaderboardScroll::GetCellView(ListView& list, int dataIndex) {
  const auto cell = list.GetCellView(rowTemplate);
  const auto row = cell.As<DivisionTeamLeaderboardScrollElement>();
  if (!row || !context_) return cell;
  const auto& entry = context_->Leaderboard[dataIndex];
  row->Fill(entry, entry.userId == data::CurrentUserId(), dataIndex % 2 == 0, context_->Division);
  return cell;
}

void DivisionTeamLeaderboardScroll::CenterOnCurrentPosition() {
  if (!context_ || !scroller || !scroller->GetNode().ActiveInHierarchy()) return;
  const std::string me = data::CurrentUserId();
  const int index = context_->Leaderboard.FindIndex(
      [&](const DivisionTeamLeaderboardEntry& entry) { return entry.userId == me; });
  // A player who is not on the board leaves the list where the reload put it.
  if (index < 0) return;
  scroller->JumpToDataIndex(index,
                            {.scrollerOffset = 0.5f, .cellOffset = 0.5f, .seconds = animationTime});
}

void DivisionTeamLeaderboardChestFiller::Fill(const Ref<navigation::IPanelContext>& context) {
  const auto around = context.As<navigation::BalloonPanelContext>();
  // Accepts the prizes both wrapped in a balloon's context and on their own, so the filler also
  // works in a panel that is not a balloon.
  const auto prizes = around ? around->Context.As<store::ExtendedPrizeArrayContext>()
                             : context.As<store::ExtendedPrizeArrayContext>();
  if (!prizes || !prizeFiller) return;
  prizeFiller->Fill(prizes->prizes, {}, false).Forget();
}

void DivisionTeamLeaderboardFiller::Fill(const Ref<navigation::IPanelContext>& context) {
  if (!context) return;  // the board could not be fetched
  const auto board = context.As<DivisionTeamLeaderboard>();
  if (!board) throw InvalidCastError("Unable to convert Context as TeamDivisionContext");
  const auto provider = ServiceLocator::DivisionsDataProvider();
  const auto data = provider ? provider->GetDivisionData(board->Division) : Ref<DivisionData>();
  if (data && !Trim(data->Config.AdditionalScheduledEventId()).empty() && textLimitedTimeOnly) {
    const auto events = ServiceLocator::UnifiedSpecialEventsController();
    const auto evt =
        events ? events->GetEvent(data->Config.AdditionalScheduledEventId(), true) : nullptr;
    // The label's parent is switched, so that what surrounds the text goes with it. The event must
    // also have the type the division names, besides being active now.
    textLimitedTimeOnly->GetNode().Parent().SetActive(
        evt && evt->EventType() == data->Config.AdditionalScheduledEventId() &&
        evt->IsActive(ui::AppClock()->UtcNow(), true));
  }
  int64_t total = 0;
  for (const auto& row : board->Leaderboard) total += row.score;
  // The club stays in prison until its members' points reach the penalty: with a penalty of 500, a
  // total of 320 shows 320/500, and exactly 500 sets it free.
  const bool inPrison = total < board->StartingPenalty;
  if (containerPrison) containerPrison.SetActive(inPrison);
  if (inPrison && textPrisonCounter) {
    textPrisonCounter->SetText(Grouped(total) + "/" + Grouped(board->StartingPenalty));
  }
  if (date) date->SetText(Text::Literal(RoundDates(board->DateRange)));
}

void DivisionsHistoryContributionPopupFiller::Fill(const Ref<navigation::IPanelContext>& context) {
  if (!context) return;  // the board could not be fetched
  const auto board = context.As<DivisionTeamLeaderboard>();
  if (!board) throw InvalidCastError("Unable to convert Context as DivisionTeamLeaderboard");
  if (date) date->SetText(Text::Literal(RoundDates(board->DateRange)));
}

// The champions.

void DivisionChampionsPopupFiller::Fill(const Ref<navigation::IPanelContext>& context) {
  if (header) header.SetActive(static_cast<bool>(context));
  if (!context) {
    // The champions could not be fetched: neither of the words for a division without champions
    // holds, so the list says only that there is nothing to show.
    for (const auto& text : {textNoDataNormal, textNoDataChampionship}) {
      if (text) text->GetNode().SetActive(false);
    }
    if (list) {
      list->GetNode().Parent().SetActive(true);
      // An empty board replaces the previous rows: the popup may have shown another division
      // before.
      list->Fill(MakeRef<DivisionRoundLeaderboard>());
    }
    return;
  }
  const auto board = context.As<DivisionRoundLeaderboard>();
  if (!board) throw InvalidCastError("Unable to convert Context as DivisionRoundLeaderboard");
  const std::string division = board->RoundInfo ? board->RoundInfo->Division() : "";
  // The test for an empty id keeps a board without round info from matching a player without a
  // club, whose division is empty too.
  if (currentDivision) currentDivision.SetActive(!division.empty() && division == PlayerDivision());
  if (totalTeams) {
    totalTeams->SetText(Text::Literal(Format(
        Localization::TextOr("Divisions_DivisionChampions_TotalTeams", "Squadre partecipanti: {0}"),
        board->RoundInfo ? board->RoundInfo->totalTeams : 0)));
  }
  const bool championship = division == kChampionship;
  const auto events = ServiceLocator::UnifiedSpecialEventsController();
  const auto evt = events ? events->GetEvent("clubDivisionChampionship", true) : nullptr;
  const bool active = evt && evt->IsActive(ui::AppClock()->UtcNow(), true);
  if (textLimitedTimeOnly) textLimitedTimeOnly->GetNode().Parent().SetActive(championship);
  if (championshipInfoButton) championshipInfoButton.SetActive(championship);
  const bool empty = board->Leaderboard.IsEmpty();
  // A division without champions says so in words, and the card keeps no room for their list.
  if (list) list->GetNode().Parent().SetActive(!empty);
  // At most one of the two texts shows. An empty ordinary division gets the normal one, and so
  // does an empty championship while its event runs; outside the event the championship has its
  // own.
  if (textNoDataNormal) textNoDataNormal->GetNode().SetActive(empty && (!championship || active));
  if (textNoDataChampionship) {
    textNoDataChampionship->GetNode().SetActive(empty && championship && !active);
  }
  if (divisionCrestElementFiller && !division.empty()) divisionCrestElementFiller->Fill(division);
  if (textActiveWindowDates) {
    // The championship shows its event's window. If the event is not found, it falls through to
    // the round's own dates like the other divisions.
    if (championship && evt) {
      textActiveWindowDates->SetText(Text::Literal(Format(
          Culture::Current(), Localization::TextOr("Divisions_RoundDates", "{0:dd/MM} - {1:dd/MM}"),
          evt->ActiveWindow().Start(), ui::LastDayOf(evt->ActiveWindow().End()))));
    } else if (board->RoundInfo && !board->RoundInfo->Active().start.empty()) {
      textActiveWindowDates->SetText(Text::Literal(RoundDates(board->RoundInfo->Active())));
    } else {
      // A division none of whose rounds has ended: no dates to tell.
      textActiveWindowDates->SetText(Text::Literal(""));
    }
  }
  if (!list) return;
  // Emptied too when there are none: the popup may have shown another division's before.
  list->Fill(board);
  // The texts above say why there are no champions.
  if (empty && list->noData) list->noData.SetActive(false);
}

// The update popup.

bool DivisionUpdatePopupFiller::WasDisplayedWithoutPrize(const std::string& roundId) {
  // Nothing recorded is an empty string too, so an empty id is turned away first: it would
  // otherwise count as already shown.
  return !roundId.empty() && Shared<RoundShownWithoutPrize>().roundId == roundId;
}

namespace {

/// Where the championship's last division ends a round: the ranks up to `medal` win its medal,
/// and from `prison` on a penalty sends the club down; none without a configuration.
struct ChampionshipLimits {
  // Ranks start at 1, so 0 gives the medal to nobody.
  int medal = 0;
  // Empty when the round has no penalties; callers then treat no rank as sent down.
  Optional<int> prison;
};

ChampionshipLimits LimitsOf(const Ref<clubs::TeamDivisionGenericConfig>& config) {
  ChampionshipLimits limits;
  if (!config || config->Divisions().IsEmpty()) return limits;
  const auto& round = config->Divisions().Last().Round();
  limits.medal = round.RankForChampionshipVanity();
  for (const auto& penalty : round.PenaltiesForNextRound()) {
    // Keeps the lowest rank, whatever the order of the rows: penalties for ranks 10, 8 and 9 give
    // 8.
    if (!limits.prison || penalty.rank < *limits.prison) limits.prison = penalty.rank;
  }
  return limits;
}

/// The analytics hear of a round's outcome once.
void ReportTheRoundOnce(const std::string& key, int outcome) {
  // Only the latest key is kept, which is enough because the popup shows the last round. Filling
  // the same popup again finds its own key and sends nothing.
  if (SelectablePrefs::GetString(kLastRoundAnalytics) == key) return;
  if (const auto analytics = ServiceLocator::Analytics()) {
    analytics->SendEvent_DivisionRankupdate(outcome, key, "");
  }
  SelectablePrefs::SetString(kLastRoundAnalytics, key);
}

/// What an ordinary division's round says of the club's next division.
std::string DivisionOutcome(const DivisionHistoryEntry& entry, int outcome) {
  if (outcome < 0) {
    return Localization::Text("Divisions_RankDownDescription", DivisionName(entry.PrevDivision()));
  }
  if (outcome > 0)
    return Localization::Text("Divisions_RankUp", DivisionName(entry.NextDivision()));
  return Localization::Text("Divisions_RankUnchangedDescription", DivisionName(entry.Division()));
}

}  // namespace

void DivisionUpdatePopupFiller::Fill(const Ref<navigation::IPanelContext>& context) {
  const auto divisionContext = context.As<TeamDivisionContext>();
  if (!divisionContext || !divisionContext->LastDivisionLeaderboard) return;
  const auto& last = *divisionContext->LastDivisionLeaderboard;
  const auto& entry = last.DivisionHistory();
  const int rank = last.Rank();
  // First place with no higher division to go to: the entry names its own division as the next
  // one. First place that leads to another division is an ordinary promotion and goes through
  // ShowOutcome.
  const bool won = rank == 1 && entry.Division() == entry.NextDivision();
  roundId_ = last.RoundId();
  // The start is put in UTC and in a fixed format, so the key stays the same when the device
  // changes time zone; otherwise the same round would be reported twice.
  ReportTheRoundOnce(entry.Active().Start().ToUniversalTime().ToString("O") + "_" + roundId_,
                     entry.leaderboardEntry.promotionStatus);
  if (emblemFiller) {
    emblemFiller->Fill(entry.leaderboardEntry.team.logo, PlayerDivision(), 0);
  }
  const auto config = TeamDivisionController::DivisionConfig();
  const bool championship = config && !config->Divisions().IsEmpty() &&
                            entry.Division() == config->Divisions().Last().ID();
  if (labelTitle) {
    labelTitle->SetText(Text::Literal(
        championship ? Localization::TextOr("Championship_Divisions_EndEvent", "EVENTO TERMINATO")
                     : Localization::TextOr("Divisions_EndRound", "GIRONE CONCLUSO")));
  }
  // Both are hidden before the outcome is known, because ShowOutcome fills at most one of them and
  // a won round neither; a popup filled again would keep the earlier one.
  if (divisionVanityFiller) divisionVanityFiller->GetNode().SetActive(false);
  if (championshipPrisonFiller) championshipPrisonFiller->GetNode().SetActive(false);
  if (rankDescription) rankDescription.SetActive(!won);
  if (divisionWon) divisionWon.SetActive(won);
  if (won) {
    if (deltaCrest) deltaCrest->GetNode().SetActive(false);
  } else {
    ShowOutcome(entry, rank, championship, config);
  }
  if (position) position->SetText(Grouped(rank));
  if (score) score->SetText(Grouped(entry.leaderboardEntry.score));
  // The two buttons exclude each other: a round with a reward can be left only by redeeming it.
  if (redeemButton) redeemButton.SetActive(last.HasReward);
  if (closeButton) closeButton.SetActive(!last.HasReward);
  // A round with a reward clears the record, so the home panel offers it again as long as its data
  // is there. One without a reward is recorded, and DivisionUpdatePopupAuthority then passes over
  // it.
  Shared<RoundShownWithoutPrize>().roundId = last.HasReward ? "" : roundId_;
}

void DivisionUpdatePopupFiller::ShowOutcome(const DivisionHistoryEntry& entry, int rank,
                                            bool championship,
                                            const Ref<clubs::TeamDivisionGenericConfig>& config) {
  const int outcome = entry.leaderboardEntry.promotionStatus;
  // With a medal limit of 3 and a prison from 8, rank 2 wins the medal, rank 5 stays and keeps the
  // crest, and rank 8 goes to prison. The crest's condition and the branches that choose the
  // description use the same bounds and must change together.
  const ChampionshipLimits limits = LimitsOf(config);
  // The championship's medal and prison take the crest's place.
  const bool crest =
      !championship || (rank > limits.medal && (!limits.prison || rank < *limits.prison));
  if (deltaCrest) {
    deltaCrest->GetNode().SetActive(crest);
    if (crest) {
      if (championship) {
        // A championship club that neither wins nor is punished gets the crest of the entry's
        // previous division, with no rise or fall marked on it.
        deltaCrest->Fill(entry.PrevDivision(), 0);
      } else {
        deltaCrest->Fill(outcome < 0   ? entry.PrevDivision()
                         : outcome > 0 ? entry.NextDivision()
                                       : entry.Division(),
                         outcome);
      }
    }
  }
  std::string description;
  if (!championship) {
    description = DivisionOutcome(entry, outcome);
  } else if (rank <= limits.medal) {
    if (divisionVanityFiller) divisionVanityFiller->Fill(0, ui::AppClock()->UtcNow());
    description = Localization::Text("Championship_Divisions_RankUp");
  } else if (!limits.prison || rank < *limits.prison) {
    description = Localization::Text("Championship_Divisions_RankUnchangedDescription");
  } else {
    int penalty = 0;
    // The configuration can be read without a check here: championship is true only if there is
    // one with at least one division.
    for (const auto& row : config->Divisions().Last().Round().PenaltiesForNextRound()) {
      if (row.rank == rank) penalty = row.penalty;
    }
    if (championshipPrisonFiller) {
      championshipPrisonFiller->GetNode().SetActive(true);
      championshipPrisonFiller->Fill(entry.PrevDivision(), 0);
    }
    description = Localization::Text("Championship_Divisions_RankDownDescription", penalty);
  }
  if (roundOutcomeDescription) roundOutcomeDescription->SetText(Text::Literal(description));
}

void DivisionUpdatePopupFiller::OpenPopup() {
  if (roundId_.empty()) return;
  navigation::NavigationArgs args;
  // Saved so that the leaderboard's BackToCheckpoint can return to this popup.
  args.saveCheckpoint = "EnterDivisionLeaderboardPopup";
  ServiceLocator::Navigator()
      ->OpenWith(kDivisionRoundLeaderboardPopup,
                 MakeRef<navigation::StringPanelContextProviderArgs>(roundId_), args)
      .Forget();
}

void DivisionUpdatePopupFiller::Redeem() { Shared<TeamDivisionController>().OpenChest(); }

void DivisionUpdatePopupFiller::Close() { Shared<TeamDivisionController>().ClosePopup(); }

void DivisionEndAuthority::ClearInitialized() { divisionEnd->initialized = false; }

void DivisionEndPopupFiller::OnClick_Continue() {
  // Cleared before the restart: an end time left behind would already be past, and the authority
  // would open this popup again if the state outlived the reset.
  DivisionEndAuthority::ClearInitialized();
  Shared<LeaguePopupController>().ResetAuthority();
  if (const auto suspension = ServiceLocator::SuspensionManager()) {
    suspension->HardResetApplication();
  }
}

// The authorities.

navigation::AuthorityDirective DivisionUpdatePopupAuthority::Execute(
    const navigation::EnterHomePanelEntryPoint&, navigation::AuthorityRunner&) {
  using enum navigation::AuthorityDirective;
  const auto flow = ServiceLocator::FTUEFlowController();
  // A new player finishes the introduction first. A flow service that is absent does not hold the
  // popup back.
  if (flow && !flow->FlowCompleted()) return Continue;
  auto& divisions = Shared<TeamDivisionController>();
  // Must come before LastRound is read, which is dereferenced below on the strength of this
  // answer.
  if (!divisions.HaveNotificationData()) return Continue;
  if (DivisionUpdatePopupFiller::WasDisplayedWithoutPrize(divisions.LastRound()->RoundId())) {
    return Continue;
  }
  ServiceLocator::Navigator()->Open(kDivisionUpdatePopup).Forget();
  // Break ends the round of authorities, so that nothing else opens over the popup; Continue
  // passes the turn to the next one.
  return Break;
}

navigation::AuthorityDirective DivisionEndAuthority::Execute(
    const navigation::EnterHomePanelEntryPoint&, navigation::AuthorityRunner&) {
  using enum navigation::AuthorityDirective;
  // Works over several visits to the home panel: one records when the current round of divisions
  // ends, and a later one finds that moment past. With an end at 12:00, a visit at 10:00 records
  // it, one at 12:00 still continues, and one at 12:01 opens the popup.
  const DateTime now = ui::AppClock()->UtcNow();
  auto& state = *divisionEnd;
  // Only a club's members take part in a round: its end has nothing to bring anyone else.
  if (!InAClub()) {
    // Forgets the recorded end, so that a player who joins a club later starts from the event as
    // it is then.
    state.initialized = false;
    return Continue;
  }
  if (state.initialized) {
    if (now <= state.divisionEndTime) return Continue;
    // The state stays initialized, so the popup opens at each entry until the player presses
    // Continue in it.
    ServiceLocator::Navigator()->Open(kDivisionEndPopup).Forget();
    return Break;
  }
  const auto events = ServiceLocator::UnifiedSpecialEventsController();
  const auto evt = events ? events->GetEvent(kDivisionEventType, false) : nullptr;
  if (evt && evt->Enabled() && !evt->EventID().empty()) {
    const DateTime end = evt->VisibleWindow().End().ToUniversalTime();
    // Only an end still to come is recorded. An event already over when first seen brings no
    // popup, since the player did not see it running.
    if (now < end) {
      state.divisionEndTime = end;
      state.initialized = true;
    }
  }
  return Continue;
}

}  // namespace tresk::competitions
