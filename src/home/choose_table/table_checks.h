#pragma once

#include "data/tables/table_config.h"
#include "data/user/tresk_user.h"
#include "platform/base/errors.h"

namespace tresk::match {
struct InviteData;
struct JoinOperationArgs;
}  // namespace tresk::match

// What both choosers ask before a join. Those that refuse also tell the player why.
namespace tresk::home {

/// The club championship's multiplier of a table (none for the whole chooser), which a friend's
/// match never has.
int ChampionshipMultiplier(const Optional<std::string>& tableId, bool friendsMatch);

bool IsTableZero(const Ref<data::TableConfig>& table);
/// "Table_0", or four players without `Treskone`: not for the players who came with the currencies.
bool IsClassicTable(const Ref<data::TableConfig>& table);
/// A bot or a system account is not.
bool IsRealPlayer(const data::TreskUser& user);
/// The player called the join off; a time-out is a failure.
bool WasCalledOff(const ErrorPtr& error);
/// What to tell a player whose invite was refused or ran out; none for other failures.
const char* InviteEndToast(const ErrorPtr& error);

bool CheckBalances(const Ref<data::TableConfig>& table);
/// The guest is not blocked, and has unlocked the table.
bool CheckGuest(const Ref<data::TableConfig>& table, const Ref<data::TreskUser>& guest);

/// A join from a chooser: at the table, with the invite if there is one, as the current player.
match::JoinOperationArgs JoinArgs(Ref<data::TableConfig> table, Ref<match::InviteData> invite);

}  // namespace tresk::home
