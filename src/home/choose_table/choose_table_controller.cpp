#include "home/choose_table/choose_table_controller.h"

#include "home/choose_table/centring.h"

#include "monetization/videos/video_multiplier.h"

#include "cloud/i_user_manager.h"
#include "data/tables/club_division_hooks.h"
#include "data/tables/tables_service.h"
#include "foundation/preferences/better_prefs.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "home/choose_table/table_checks.h"
#include "home/choose_table/table_row.h"
#include "match/anti_auto_clicker/anti_auto_clicker_manager.h"
#include "match/join/join_operation_context.h"
#include "match/join/join_room_controller.h"
#include "match/table/tables_manager.h"
#include "navigation/navigator.h"
#include "platform/engine/render/renderer.h"
#include "progression/season_pass/season_pass_controller.h"
#include "ui/kit/labels.h"

namespace tresk::home {
namespace {

using Table = Ref<data::TableConfig>;
using Extension = IChooseTableControllerExtension;

constexpr char kMultiplierKey[] = "ClubDivisionChampionshipMultiplier";
constexpr TimeSpan kGraphicsPatience = TimeSpan::FromSeconds(4);
constexpr int kAdversaryPosition = 1;
constexpr int kPartnerPosition = 2;

Ref<data::TreskUser> Me() { return ServiceLocator::UserManager()->CurrentUser(); }

List<Extension*> Extensions() {
  return List(Registry<ChooseTableExtension>::All()).Select([](const ChooseTableExtension& entry) {
    return &entry.get();
  });
}

/// Tells the player why not.
bool CanInvite(const Table& table, const Ref<data::TreskUser>& guest) {
  if (!CheckGuest(table, guest)) return false;
  if ((IsClassicTable(table) && guest->IsCurrenciesUser) ||
      table->inactiveForLeagues.Contains(guest->League().CurrentLeague())) {
    kit::ShowToast("InviteBlockedCurrencies");
    return false;
  }
  return IsRealPlayer(*guest);
}

}  // namespace

void ChooseTableController::MultiplyTableCostsAndRewards(const Table& table, int multiplier) {
  if (!table) return;
  table->bet.value *= multiplier;
  table->fee.value *= multiplier;
  for (data::Currency& cost : table->tableExtraCost) cost.value *= multiplier;
}

Promise<Ref<navigation::IPanelContext>> ChooseTableController::GetContext(
    Ref<navigation::IPanelContextProviderArgs> given) {
  auto args = given.As<ChooseTableContextProviderArgs>();
  if (!args) args = MakeRef<ChooseTableContextProviderArgs>();
  lastArgs_ = args;
  const bool modeAsked = args->treskone.HasValue();
  if (!args->treskone) args->treskone = BetterPrefs::GetBool(MODE_TRESKONE_KEY, false);
  if (!args->multiplier)
    args->multiplier = ChampionshipMultiplier({}, args->invitedUser != nullptr);

  ListTables(*args);
  // Tables asked by a filter (an event's) that the mode left last holds none of stand in the other
  // mode: the chooser opens there rather than on an empty row.
  if (!modeAsked && args->filter && tables_.IsEmpty()) {
    args->treskone = !*args->treskone;
    ListTables(*args);
    if (tables_.IsEmpty()) {
      args->treskone = !*args->treskone;
      ListTables(*args);
    }
  }
  // Back from a match without a table to show, the chooser shows the one just played; in the other
  // mode, the room of the same felt. An event's table shares a room's felt: once it has gone from
  // the list, that room (locked, maybe) is not shown in its place.
  if (const auto played = std::exchange(played_, nullptr);
      played && args->selectedTableId.empty() && args->selectedTableMaterial.empty()) {
    if (tables_.Any([&](const Table& table) { return table->id == played->id; })) {
      args->selectedTableId = played->id;
    } else if (played->visible) {
      args->selectedTableMaterial = played->material;
    }
  }
  const int snap = SetSnapTo(tables_, args->selectedTableId, args->selectedTableMaterial);
  const auto manager = ServiceLocator::TablesManager();
  const auto loads =
      tables_.Select([&](const Table& table) -> Task<> { return manager->LoadTable(table); });
  static_cast<void>(co_await Settled(WithTimeout(WhenAll(loads), kGraphicsPatience)));
  tables_.RemoveAll([&](const Table& table) {
    const auto graphic = manager->GetTable(table);
    return !graphic || !graphic->Has("card");
  });
  // The cards' pictures are drawn while the screen before this one leaves.
  for (const Table& table : tables_) {
    Renderer::ForeseePicture(manager->GetTable(table)->SpriteOf("card"), TableRow::kCardSize);
  }

  const auto context = MakeRef<ChooseTableContext>();
  context->tables = tables_;
  context->ticketsRoom = TicketsRoom(*args);
  context->snapToIndex = std::max(std::min(snap, tables_.Count() - 1), 0);
  centred_ = GetTableAtIndex(context->snapToIndex);
  context->treskone = *args->treskone;
  context->comingSoon = args->comingSoon;
  context->invitedUser = args->invitedUser;
  context->videoMultiplier = monetization::VideoMultiplierController::OfferDue();
  co_return context;
}

void ChooseTableController::ListTables(const ChooseTableContextProviderArgs& args) {
  const bool treskone = *args.treskone;
  const int players = treskone ? 4 : 2;
  const int league = Me()->League().CurrentLeague();
  const TableList regular = Services::Get<data::ITreskKorvexTablesService>()->GetFromMode(
      league, data::PlayMode::Multiplayer, players, treskone, true, false);

  TableList tables = regular;
  TableList multiplied = regular;
  for (Extension* extension : Extensions()) {
    const int before = tables.Count();
    extension->AddTables(tables, league, data::PlayMode::Multiplayer, players, treskone);
    if (extension->MultipliesCosts()) multiplied.AddRange(tables.Skip(before));
  }
  // The championship's stakes are played at its own tables only (every join asks the table's
  // multiplier), so the others show the costs that they charge.
  const bool friendsMatch = args.invitedUser != nullptr;
  for (const Table& table : multiplied) {
    if (data::ChampionshipMultiplierEnabled(table->id, friendsMatch)) {
      MultiplyTableCostsAndRewards(table, *args.multiplier);
    }
  }

  tables.RemoveAll([&](const Table& table) {
    if (args.filter && !args.filter(table)) return true;
    if (args.invitedUser && (!table->canInvite || ServiceLocator::TablesManager()->IsLocked(table)))
      return true;
    return Me()->IsCurrenciesUser && IsTableZero(table);
  });
  tables_ = tables.OrderBy(
      [](const Table& table) { return std::pair(table->sortOrder, table->bet.value); });
  nonSpecialTables_ = tables_.Where([&](const Table& table) { return regular.Contains(table); });
}

bool ChooseTableController::TicketsRoom(const ChooseTableContextProviderArgs& args) const {
  const auto takesTickets = [](const TableList& tables) {
    return tables.Any([](const Table& table) { return progression::TableTicketCost(*table) > 0; });
  };
  if (takesTickets(tables_)) return true;
  // The other mode's tables, as its list would take them (the order and the costs aside).
  const bool treskone = !*args.treskone;
  const int players = treskone ? 4 : 2;
  const int league = Me()->League().CurrentLeague();
  TableList other = Services::Get<data::ITreskKorvexTablesService>()->GetFromMode(
      league, data::PlayMode::Multiplayer, players, treskone, true, false);
  for (Extension* extension : Extensions()) {
    extension->AddTables(other, league, data::PlayMode::Multiplayer, players, treskone);
  }
  return takesTickets(other);
}

int ChooseTableController::SetSnapTo(const TableList& list, const std::string& selectedTableId,
                                     const std::string& selectedTableMaterial) const {
  const auto log = ServiceLocator::Log();
  log->Debug("Tables: {0}", Join(",", list.Select([](const Table& table) { return table->id; })));
  const int selected = list.FindIndex([&](const Table& table) {
    if (!selectedTableId.empty()) return table->id == selectedTableId;
    return !selectedTableMaterial.empty() && table->material == selectedTableMaterial;
  });
  if (selected >= 0) return selected;

  for (const auto& extension : Registry<ChooseTableExtension>::All()) {
    const int proposed = extension.get().GetCenteredTableId(list);
    if (proposed < 0) continue;
    log->Debug("Centering on index {0} (extension: {1})", proposed, extension.name);
    return proposed;
  }
  return OwnChoiceIndex(list);
}

int ChooseTableController::OwnChoiceIndex(const TableList& list) const {
  const auto log = ServiceLocator::Log();
  // With no table of its own to show, the chooser opens on that of the player's league.
  if (const int league = CenterOnLeagueTable().GetCenteredTableId(list); league >= 0) {
    log->Debug("Centering on index {0} (league)", league);
    return league;
  }
  const auto best = nonSpecialTables_.FindLast(
      [](const Table& table) { return ServiceLocator::TablesManager()->CanPlay(table); });
  const int index = best ? list.IndexOf(*best) : -1;
  log->Debug("Centering on index {0} (default)", index);
  return index;
}

Promise<> ChooseTableController::UpdateContext() {
  OnContextUpdated.Raise(co_await GetContext(lastArgs_));
}

Task<> ChooseTableController::PreloadBundles() {
  const int league = Me()->League().CurrentLeague();
  TableList tables = Services::Get<data::ITreskKorvexTablesService>()->GetFromPlayMode(
      league, data::PlayMode::Multiplayer, true);
  for (Extension* extension : Extensions()) {
    extension->AddTables(tables, league, data::PlayMode::Multiplayer, 4, true);
    extension->AddTables(tables, league, data::PlayMode::Multiplayer, 2, false);
  }
  co_await ServiceLocator::TablesManager()->LoadTables(tables);
}

void ChooseTableController::ModeChanged(const std::string& mode) {
  ServiceLocator::Log()->Debug("Setting game mode to: {0}", mode);
  lastArgs_->treskone = mode == "treskone";
  BetterPrefs::SetBool(MODE_TRESKONE_KEY, *lastArgs_->treskone);
  UpdateContext().Forget();
}

void ChooseTableController::MultiplierChanged(int multiplier) {
  if (multiplier < 1) return ServiceLocator::Log()->Error("Multiplier cannot be less than 1!");
  lastArgs_->multiplier = multiplier;
  SelectablePrefs::SetInt(kMultiplierKey, multiplier);
  UpdateContext().Forget();
}

void ChooseTableController::InviteModeChanged(const std::string& mode) {
  ServiceLocator::Log()->Debug("Setting invite mode to: {0}", mode);
  if (lastArgs_->invitedUser) BetterPrefs::SetBool(MODE_INVITE_AS_FRIEND_KEY, mode == "friend");
}

Promise<> ChooseTableController::CancelInvite() {
  lastArgs_->invitedUser = nullptr;
  // The invite often ends while its popup is on its way out: the list follows once it has gone.
  const auto navigator = ServiceLocator::Navigator();
  if (navigator->IsNavigating()) co_await navigator->WaitUntilUnlocked();
  co_await UpdateContext();
}

void ChooseTableController::SelectedTableChanged(int index) {
  const Table table = GetTableAtIndex(index);
  // The golden tickets' chip shows while a table that takes them is centred.
  auto& seasonPass = Shared<progression::SeasonPassController>();
  if (table && progression::TableTicketCost(*table) > 0) {
    seasonPass.ShowUserTableTickets();
  } else {
    seasonPass.HideUserTableTickets();
  }
  lastArgs_->selectedTableMaterial = table ? table->material : "";
}

void ChooseTableController::CentreNextOn(const Table& table) {
  if (lastArgs_ && table) lastArgs_->selectedTableMaterial = table->material;
}

Ref<match::InviteData> ChooseTableController::MakeInvite() const {
  if (!lastArgs_->invitedUser) return nullptr;
  const bool asPartner =
      *lastArgs_->treskone && BetterPrefs::GetBool(MODE_INVITE_AS_FRIEND_KEY, true);
  const auto invite = MakeRef<match::InviteData>();
  invite->user = lastArgs_->invitedUser;
  invite->position = asPartner ? kPartnerPosition : kAdversaryPosition;
  return invite;
}

void ChooseTableController::ChooseTable(Table table) {
  const auto navigator = ServiceLocator::Navigator();
  if (navigator->IsNavigating()) return;
  // A table on its way is the choice, which a tap on another does not change.
  if (ServiceLocator::JoinRoomController()->IsJoining()) return;
  if (ServiceLocator::AntiAutoClickerManager()->IsToShow()) {
    navigator->Open(match::kAntiAutoClickerPopup);
    return;
  }
  const auto invite = MakeInvite();
  joinTaken_ = false;
  if (Extensions().Any(
          [&](Extension* extension) { return extension->HandleTableClick(table, invite); })) {
    joinTaken_ = ServiceLocator::JoinRoomController()->IsJoining();
    if (joinTaken_) OnTableOnItsWay.Raise();
    return;
  }
  if (!CheckBalances(table)) return;
  if (Extensions().Any([&](Extension* extension) {
        return extension->HandleTableClickPostCurrencyCheck(table, invite);
      }))
    return;
  if (!invite || CanInvite(table, invite->user)) OpenJoin(table, invite).Forget();
}

// The start of a table cannot be called back: a chooser left meanwhile would have the table open
// over whatever screen came next.
bool ChooseTableController::TableOnItsWay() const {
  const auto joins = ServiceLocator::JoinRoomController();
  return joinTaken_ && joins && joins->IsJoining();
}

Promise<> ChooseTableController::OpenJoin(Table table, Ref<match::InviteData> invite) {
  const auto context = MakeRef<match::JoinOperationContext>(JoinArgs(table, invite));
  const auto navigator = ServiceLocator::Navigator();
  const auto opening =
      navigator->Open(invite ? kInviteSentPopup : match::kJoinRoomSpinner, context);

  const auto joined = co_await Settled(context->Result());
  for (Extension* extension : Extensions()) {
    joined ? extension->OnJoinCompleted(table, invite)
           : extension->OnJoinFailed(table, invite, joined.Error());
  }
  const ErrorPtr error = joined.Error();
  if (joined) {
    played_ = table;
    co_return;
  }
  // The failed send has closed the popup already, and a refused or expired invite is over.
  if (const char* toast = InviteEndToast(error)) {
    ServiceLocator::Log()->Debug("[CHOOSETABLE] {0}", error.Message());
    kit::ShowToast(toast);
    co_await CancelInvite();
    co_return;
  }
  if (WasCalledOff(error)) {
    ServiceLocator::Log()->Debug(error.Message());
    // So is an invite withdrawn, or one that ran out here first.
    if (invite) co_await CancelInvite();
    co_return;
  }

  // A search that ran out of time is no fault of the game, nor is a start that the server refused
  // (a price raised since the table was shown, an event's round over): the toast below tells the
  // player.
  if (error.Is<CancelledByTimeoutError>()) {
    ServiceLocator::Log()->Warning("[CHOOSETABLE] The join timed out: {0}", error.Message());
  } else if (error.Is<cloud::MatchDeniedException>()) {
    ServiceLocator::Log()->Warning("[CHOOSETABLE] The server refused the start at {0}", table->id);
  } else {
    ServiceLocator::Log()->LogException(error);
  }
  if (invite) co_return;
  kit::ShowToast("JoinRoomError");
  static_cast<void>(co_await Settled(opening));
  navigator->Open(navigation::kHomePanel, navigation::NavigationArgs{.chainNavigation = true});
}

}  // namespace tresk::home
