/*
 * Joins a table through the join spinner's panel and reduces the outcome to a bool. `Join` fills
 * the arguments, opens the panel on a context that holds them, and waits for that context's
 * result, not for the panel's opening.
 */
#include "match/join/event_table_join.h"

#include "cloud/i_user_manager.h"
#include "data/tables/club_division_hooks.h"
#include "data/user/tresk_user.h"
#include "foundation/async/promise_coroutine.h"
#include "foundation/services/service_locator.h"
#include "match/join/join_operation.h"
#include "match/join/join_operation_context.h"
#include "navigation/navigator.h"

namespace tresk::match {
namespace {

Task<bool> Join(Ref<data::TableConfig> table) {
  auto args = JoinArgsFor(table);
  args.matchMultiplier = data::ChampionshipMatchMultiplier(table->id, false);
  args.inviteData = nullptr;
  args.inviteType = InviteType::Outgoing;
  const auto users = ServiceLocator::UserManager();
  // Without a user manager the join goes on with no current user and no forced bot.
  args.currentUser = users ? users->CurrentUser() : nullptr;
  args.forceSinglePlayer = users && users->ShouldForceBot();
  navigation::NavigationArgs open;
  open.saveBaseCheckpoint = "EnterGame";
  args.openGamePanelNavigationArgs = open;
  const auto context = MakeRef<JoinOperationContext>(args);
  ServiceLocator::Navigator()->Open(kJoinRoomSpinner, context).Forget();
  // `Settled` turns a failed join into a value, so the caller gets false and not a rejection.
  const auto joined = co_await Settled(context->Result());
  if (joined) co_return true;
  // The time-out is ruled out by name, or it could pass for the player's own calling off.
  co_return joined.Error().Is<CancelledError>() && !joined.Error().Is<CancelledByTimeoutError>();
}

}  // namespace

Promise<bool> JoinEventTable(Ref<data::TableConfig> table) {
  if (!table) return Promise<bool>::Fulfilled(false);
  return Promise<bool>(Join(std::move(table)));
}

}  // namespace tresk::match
