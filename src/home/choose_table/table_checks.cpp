/*
 * Holds the questions a chooser asks around a join: what kind of table it is, whether the player
 * can pay, whether the guest may come, and how a failed join ended. CheckBalances and CheckGuest
 * deal with the refusal themselves, so a caller that gets false has only to stop. JoinArgs then
 * gathers what the join needs.
 */
#include "home/choose_table/table_checks.h"

#include "cloud/i_user_manager.h"
#include "competitions/championship/club_division_championship_controller.h"
#include "foundation/services/service_locator.h"
#include "match/join/invite_errors.h"
#include "match/join/join_operation_args.h"
#include "match/join/join_room_controller.h"
#include "match/table/tables_manager.h"
#include "platform/engine/services/localization.h"
#include "social/friends/friends_manager.h"
#include "ui/kit/labels.h"
#include "ui/toast/toast.h"

namespace tresk::home {

bool IsTableZero(const Ref<data::TableConfig>& table) {
  return table->material == data::TableConfig::MATERIAL_TABLE_0;
}

bool IsClassicTable(const Ref<data::TableConfig>& table) {
  return IsTableZero(table) || (table->maxPlayers == 4 && !table->rules.Treskone);
}

bool IsRealPlayer(const data::TreskUser& user) {
  return !user.UserId.empty() && !user.UserId.starts_with("server");
}

bool WasCalledOff(const ErrorPtr& error) {
  // A time-out also counts as a CancelledError, so it has to be ruled out by its own type.
  return error.Is<CancelledError>() && !error.Is<CancelledByTimeoutError>();
}

// Returns the key of a toast; test for nullptr before showing it.
const char* InviteEndToast(const ErrorPtr& error) {
  if (error.Is<match::InviteDeclinedException>()) return "InviteRefused";
  if (error.Is<match::InviteExpiredException>()) return "InviteTimedout";
  return nullptr;
}

int ChampionshipMultiplier(const Optional<std::string>& tableId, bool friendsMatch) {
  const auto championship = ServiceLocator::ClubDivisionChampionshipController();
  // With no championship the factor is 1, which changes nothing.
  return championship ? championship->MatchMultiplier(tableId, friendsMatch) : 1;
}

match::JoinOperationArgs JoinArgs(Ref<data::TableConfig> table, Ref<match::InviteData> invite) {
  auto args = match::JoinArgsFor(std::move(table), std::move(invite));
  // `table` and `invite` have been moved from, so both are read back from `args`.
  args.matchMultiplier = ChampionshipMultiplier(
      args.table ? Optional<std::string>(args.table->id) : Optional<std::string>(),
      args.inviteData != nullptr);
  // An invite rules out the forced bot, as the seat is meant for the guest.
  args.forceSinglePlayer = !args.inviteData && ServiceLocator::UserManager()->ShouldForceBot();
  return args;
}

bool CheckBalances(const Ref<data::TableConfig>& table) {
  if (table->free) return true;
  const auto user = ServiceLocator::UserManager()->CurrentUser();
  // The bet is looked at before the fee, so if both fall short only the bet is reported.
  const auto lacking = List{table->bet, table->fee}.Find(
      [&](const data::Currency& cost) { return !user->CheckCurrency(cost); });
  if (!lacking) return true;
  if (lacking->type == data::CurrencyType::Coins || lacking->type == data::CurrencyType::Tokens) {
    // The result is ignored: this second call, with true, is made for its effect on a shortage.
    user->CheckCurrency(*lacking, true);
  } else {
    kit::ShowToast("NotEnoughCurrency");
  }
  return false;
}

bool CheckGuest(const Ref<data::TableConfig>& table, const Ref<data::TreskUser>& guest) {
  const auto friends = ServiceLocator::FriendsManager();
  // The block is tested before the lock, so it is the reason shown when both apply. A null guest
  // skips this test, but the lock is still checked.
  if (guest && friends && friends->CachedBlockedUsers().Contains(guest->UserId)) {
    kit::ShowToast("InviteBlockedUserBlocked");
    return false;
  }
  if (!ServiceLocator::TablesManager()->IsLocked(table, guest)) return true;
  kit::ShowToast("InviteBlockedLockedTable");
  return false;
}

}  // namespace tresk::home
