/*
 * Shows the tables that can be played in a chosen mode, or offered to an invited player, and joins
 * the one pressed. Entering the panel settles on a flow, from the navigation parameters or else
 * from the last join, and rebuilds the buttons only if that flow differs from the remembered one.
 * The rebuild picks the tables, loads them, lays out their buttons and scrolls to one while the
 * list is hidden. A press then goes through the balance and guest checks to the join, whose
 * outcome selects an event or shows a toast. The current flow is shared by all these steps, and a
 * build counter stops a rebuild that a newer one has overtaken.
 */
#include "home/legacy/new_choose_table_panel.h"

#include "cloud/i_user_manager.h"
#include "data/tables/tables_service.h"
#include "events/ticketed/special_events_controller.h"
#include "foundation/async/promise_timer.h"
#include "home/choose_table/centring.h"
#include "home/choose_table/table_checks.h"
#include "home/legacy/new_multiplayer_panel.h"
#include "match/join/join_room_controller.h"
#include "navigation/navigator.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/scene/scenes.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "ui/kit/labels.h"
#include "ui/snap/snapped_scroll.h"
#include "ui/themes/color_group.h"

namespace tresk::home {
namespace {

using Table = Ref<data::TableConfig>;

constexpr float kLayoutSeconds = 0.5f;
constexpr float kSnapSeconds = 0.02f;

Ref<data::TreskUser> Me() { return ServiceLocator::UserManager()->CurrentUser(); }

bool IsLocked(const Table& table) { return ServiceLocator::TablesManager()->IsLocked(table); }

// Gives null when there is no last join; OnEnter then builds no tables.
Ref<ChooseTableFlow> FlowOfLastJoin() {
  const auto last = ServiceLocator::JoinRoomController()->LastJoinOperation();
  return last ? MakeRef<ChooseTableFlow>(last->JoinArgs.table) : nullptr;
}

Handle<events::SpecialEventsController> Events() {
  return ServiceLocator::SpecialEventsController();
}

bool CanStillPlay(const events::EventRef& event) {
  const auto events = Events();
  return event && events && (events->ValidateCanJoin(event) || events->ValidateCanPlay(event));
}

/// What the event asks to sit at its tables: a fixed fee and bet, or nothing.
void ApplyMatchFee(const data::MatchFee& fee, data::TableConfig& table) {
  // Amounts go by position, fee first and bet second, and a missing one has only its value zeroed:
  // a single amount of 100 gives a fee of 100 and a bet of value 0. A regular fee leaves the
  // table's own amounts as they are.
  switch (fee.Type()) {
    case data::MatchFee::FeeType::Fixed: {
      const auto amounts = fee.Value();
      if (amounts.Count() > 0) {
        table.fee = amounts[0];
      } else {
        table.fee.value = 0;
      }
      if (amounts.Count() > 1) {
        table.bet = amounts[1];
      } else {
        table.bet.value = 0;
      }
      break;
    }
    case data::MatchFee::FeeType::Free:
      table.free = true;
      break;
    case data::MatchFee::FeeType::Regular:
      break;
  }
}

/// The chooser's tables: the selected event's, with its fee; or the mode's, with the running
/// event's before "Table_I". `eventTableId` names the running event's last one.
TableList AvailableTables(const ChooseTableFlow& flow, std::string& eventTableId) {
  eventTableId.clear();
  const auto service = Services::Get<data::ITreskKorvexTablesService>();
  const int league = Me()->League().CurrentLeague();
  const auto ofMode = [&](bool onlyVisible) {
    return service->GetFromMode(league, data::PlayMode::Multiplayer, flow.table->maxPlayers,
                                flow.table->rules.Treskone, onlyVisible, true);
  };
  const auto events = Events();
  const auto selected = events ? events->SelectedEvent : nullptr;
  TableList tables;
  if (selected && !flow.invite) {
    tables = ofMode(false).Where(
        [&](const Table& table) { return selected->tables.Contains(table->id); });
    for (const auto& table : tables) ApplyMatchFee(selected->matchFee, *table);
  }
  // Reached with no selected event, with an invite, or when none of the selected event's tables
  // belongs to this mode and league.
  if (tables.IsEmpty()) {
    tables = ofMode(true);
    const auto current = events ? events->CurrentEvent : nullptr;
    if (CanStillPlay(current) && !flow.invite) {
      // Without a "Table_I" the search gives -1, which becomes 0, the front of the list. Each
      // insertion uses the same index, so later tables push earlier ones right: with the index at
      // 2, event tables A and B end up as B at 2 and A at 3, and eventTableId names B.
      const int at = std::max(
          0, tables.FindIndex([](const Table& table) { return table->material == "Table_I"; }));
      for (const auto& table : ofMode(false)) {
        if (!current->tables.Contains(table->id)) continue;
        // A table that the mode already lists keeps its place and leaves eventTableId alone, so
        // the scroll doesn't favour it as the event's.
        if (tables.Any([&](const Table& shown) { return shown->id == table->id; })) continue;
        tables.Insert(at, table);
        eventTableId = table->id;
      }
    }
  }
  tables.RemoveAll([&](const Table& table) {
    if (!table) return true;
    if (flow.invite && (!table->canInvite || IsLocked(table))) return true;
    return Me()->IsCurrenciesUser && IsTableZero(table);
  });
  // An event that the player joined and can no longer play leaves with its tables.
  for (const auto& event : {selected, events ? events->CurrentEvent : nullptr}) {
    // A non-null event implies a controller, since without one both entries are null. When both
    // are the same event, the second pass finds nothing left to remove.
    if (!event || !event->isJoined || events->ValidateCanPlay(event)) continue;
    tables.RemoveAll([&](const Table& table) { return event->tables.Contains(table->id); });
  }
  return tables;
}

/// One that fails merely gets no button.
Promise<> LoadTables(TableList tables) {
  const auto loads = tables.Select(
      [](const Table& table) { return ServiceLocator::TablesManager()->LoadTable(table); });
  // Settled hands back a failure as a result, so one failed load doesn't keep the loop from
  // waiting for the others.
  for (const auto& load : loads) static_cast<void>(co_await Settled(load));
}

// The first rule that finds a table wins: just unlocked, the running event's, milestone, league,
// then the last unlocked one, and page 0 if all are locked. The index counts within the list
// passed in, so that list must match the buttons on screen.
int PageToCentre(const TableList& tables, const std::string& eventTableId) {
  const int justUnlocked = CenterOnUnlockedTable().GetCenteredTableId(tables);
  if (justUnlocked >= 0) return justUnlocked;
  if (!eventTableId.empty()) {
    const int event =
        tables.FindIndex([&](const Table& table) { return table->id == eventTableId; });
    if (event >= 0) return event;
  }
  const int milestone = CenterOnMilestoneTable().GetCenteredTableId(tables);
  if (milestone >= 0) return milestone;
  const int league = CenterOnLeagueTable().GetCenteredTableId(tables);
  if (league >= 0) return league;
  const auto highest = tables.FindLast([](const Table& table) { return !IsLocked(table); });
  return highest ? tables.IndexOf(*highest) : 0;
}

}  // namespace

Promise<> NewChooseTablePanel::OnEnter() {
  RunGuarded([this] {
    auto flow = navigationParameters.As<ChooseTableFlow>();
    if (!flow) flow = FlowOfLastJoin();
    FillInviteData(flow);
    const auto events = Events();
    const std::string eventId = events ? events->SelectedEventId() : std::string();
    // This must precede the assignments below, because FlowEquals reads the values remembered from
    // the previous entry; after them it would compare the flow with itself.
    const bool rebuild = flow && !FlowEquals(*flow, Me()->UserId, eventId);
    // Replaced even when the buttons stay, so that a press on one of them uses the new flow's
    // invite.
    currentFlow = flow;
    currentUserId = Me()->UserId;
    currentEventId = eventId;
    if (rebuild) CreateTables(flow).Forget();
  });
  const bool fromModes = Navigator()->LastPanel == kNewMultiplayerPanel;
  if (const auto modes = Scenes::FindComponent<NewMultiplayerPanel>(); fromModes && modes) {
    StartRoutine(WaitForConnection(modes));
  }
  return AnimatedNavPanel::OnEnter();
}

void NewChooseTablePanel::FillInviteData(const Ref<ChooseTableFlow>& flow) const {
  currentInvite.SetActive(flow && flow->invite);
  if (!flow) return;
  const char* fourPlayers = flow->table->rules.Treskone ? "Treskone" : "4Players";
  modeLabel->SetText(Localization::Text(flow->table->maxPlayers == 2 ? "2Players" : fourPlayers));
  if (!flow->invite) return;
  // Odd positions are foes and even ones allies: 1 and 3 get the foe label, 2 the ally label.
  const bool isFoe = flow->invite->position % 2 != 0;
  currentInviteModeLabel->SetText(
      Format("{0}:", Localization::Text(isFoe ? "MultiplayerInviteFoe" : "MultiplayerInviteAlly")));
  currentInviteUser->SetText(
      Text::Literal(data::TreskUser::FormatUserName(flow->invite->user->name)));
}

bool NewChooseTablePanel::FlowEquals(const ChooseTableFlow& flow, const std::string& userId,
                                     const std::string& eventId) const {
  if (forceRefreshFlow || userId != currentUserId || eventId != currentEventId || !currentFlow)
    return false;
  // Only what decides the list of tables is compared, not the table or the guest: two flows for
  // different four-player tables with the same Treskone rule count as equal. The negations compare
  // whether there is an invite, not which one.
  return flow.table->maxPlayers == currentFlow->table->maxPlayers &&
         flow.table->rules.Treskone == currentFlow->table->rules.Treskone &&
         !flow.invite == !currentFlow->invite;
}

Promise<> NewChooseTablePanel::CreateTables(Ref<ChooseTableFlow> flow) {
  // Each call takes a new number. If build 1 is still loading when a second call makes the counter
  // 2, build 1 finds the mismatch when it resumes and returns, leaving the spinner and the buttons
  // to build 2.
  const int build = ++build_;
  forceRefreshFlow = false;
  // Hidden through alpha rather than deactivated, so that the buttons can still be laid out and
  // scrolled before they show; presses are kept off them meanwhile.
  tablesHider->alpha = 0;
  tablesHider->blocksRaycasts = false;
  tablesSpinner.SetActive(true);
  buttons_.HideAll();

  std::string eventTableId;
  const TableList tables = AvailableTables(*flow, eventTableId);
  co_await LoadTables(tables);
  if (build != build_) co_return;
  const auto shown = buttons_.Show(tables, tablesContainer, static_cast<bool>(flow->invite),
                                   {this, &NewChooseTablePanel::ChosenTable});
  const auto events = Events();
  // With one of the selected event's tables listed, the coming soon notice stays hidden even for
  // two players or Treskone, the modes that otherwise show it.
  const bool eventTables =
      events && events->SelectedEvent && !flow->invite && tables.Any([&](const Table& table) {
        return events->SelectedEvent->tables.Contains(table->id);
      });
  comingSoon.SetActive(!eventTables &&
                       (flow->table->maxPlayers == 2 || flow->table->rules.Treskone));
  // The controller is fetched anew at each check, and the wait also ends if there is none.
  co_await ServiceLocator::PromiseTimer()->WaitWhile(kNoOwner, [] {
    const auto events = Events();
    return events && !events->IsReady;
  });
  if (build != build_) co_return;

  // The new buttons need time to be laid out before the scroll can snap to the right page.
  co_await Delay(kLayoutSeconds);
  if (build != build_) co_return;
  // Pages are counted from the buttons shown, not from the tables requested: if B of A, B and C
  // failed to load, C is page 1, not 2.
  snapScroll->SnapInstant(PageToCentre(
      shown.Select([](const auto& button) { return button->TableConfig(); }), eventTableId));
  co_await Delay(kSnapSeconds);
  for (const auto& group : tablesContainer.GetAllInChildren<ui::ColorGroup>()) group->SetColor();
  tablesSpinner.SetActive(false);
  tablesHider->alpha = 1;
  tablesHider->blocksRaycasts = true;
}

void NewChooseTablePanel::ChosenTable(Table table) {
  // Stored before the checks, so even a refused table stays in the flow. The invite popup is given
  // this same flow object.
  currentFlow->table = table;
  const auto invite = currentFlow->invite;
  if (!CheckBalances(table) || (invite && !CanInvite(table, invite->user))) return;
  Join(table, invite).Forget();
}

bool NewChooseTablePanel::CanInvite(const Table& table, const Ref<data::TreskUser>& guest) const {
  if (!CheckGuest(table, guest)) return false;
  // This refusal has its own toast because it depends on the guest's league, not on that of the
  // player who invites.
  if (IsClassicTable(table) && guest->IsCurrenciesUser &&
      table->inactiveForLeagues.Contains(guest->League().CurrentLeague())) {
    kit::ShowToast("InviteBlockedCurrencies");
    return false;
  }
  return IsRealPlayer(*guest);
}

Promise<> NewChooseTablePanel::Join(Table table, Ref<match::InviteData> invite) {
  if (invite) {
    Navigator()->Open(kInviteSentPopup,
                      MakeRef<navigation::NavigationParametersWrapper>(currentFlow));
  }
  // An invite has its popup open instead of the spinner. The Cancel is shown again here because
  // CancelMatch may have hidden it during an earlier join.
  spinner.SetActive(!invite);
  cancelMatch.SetActive(true);
  const auto joined =
      co_await Settled(ServiceLocator::JoinRoomController()->Join(JoinArgs(table, invite)));
  spinner.SetActive(false);
  if (joined) {
    SelectEventAfterJoin(*table, invite != nullptr);
    co_return;
  }
  // An invite's end has its own toast, a join that was called off has none, and other failures get
  // the general one.
  if (const char* toast = InviteEndToast(joined.Error())) {
    kit::ShowToast(toast);
  } else if (!WasCalledOff(joined.Error())) {
    kit::ShowToast("JoinRoomError");
  }
  if (invite) CancelInvite();
}

void NewChooseTablePanel::SelectEventAfterJoin(const data::TableConfig& table, bool invited) {
  const auto events = Events();
  if (!events) return;
  // A game by invite is played outside events, so the selection is cleared. Otherwise the running
  // event is selected only if none is yet, it can be played and the joined table is one of its
  // own.
  if (invited) {
    events->SelectEvent(nullptr, false);
    return;
  }
  const auto current = events->CurrentEvent;
  if (events->SelectedEvent || !current || !current->canPlay) return;
  if (current->tables.Contains(table.id)) events->SelectEvent(current, true);
}

// The start of the match found, on its way to the server, is never called back, and its table
// opens whatever the player does: the Cancel goes, and the spinner stays until the table opens or
// the start fails, so that no table opens over a screen the player went on to.
void NewChooseTablePanel::CancelMatch() {
  const auto joins = ServiceLocator::JoinRoomController();
  if (joins->StartOnItsWay()) {
    cancelMatch.SetActive(false);
    return;
  }
  joins->AbortCurrent();
  spinner.SetActive(false);
}

Routine NewChooseTablePanel::WaitForConnection(Handle<NewMultiplayerPanel> modes) {
  if (modes->HasLoaded) co_return;
  connectionSpinner.SetActive(true);
  // The modes panel may go away during the wait, so the handle is tested before it is read, and
  // its loss ends the wait too.
  co_await WaitUntil([modes] { return !modes || modes->HasLoaded; });
  connectionSpinner.SetActive(false);
}

void NewChooseTablePanel::CancelInvite() {
  // The invite came from the choice of kinds, which is where this goes back to.
  if (const auto modes = Scenes::FindComponent<NewMultiplayerPanel>()) modes->CancelInvite();
  Navigator()->Back({.chainNavigation = true});
}

void NewChooseTablePanel::CancelConnection() {
  Navigator()->Open(navigation::kHomePanel, navigation::NavigationArgs{.clearHistory = true});
  // WaitForConnection may still be waiting for the modes to load, so the spinner is hidden here
  // rather than left to it.
  connectionSpinner.SetActive(false);
}

}  // namespace tresk::home
