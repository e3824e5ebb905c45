#pragma once

#include <string>

#include "cloud/records/match_records.h"
#include "cloud/records/special_event.h"
#include "data/tables/table_config.h"
#include "data/user/tresk_user.h"
#include "platform/base/action.h"
#include "platform/engine/scene/node.h"
#include "rules/igame.h"

namespace tresk {
class Container;
}

namespace tresk::match {

class EndGameUI;

/// What a settled match hands to the features at its end.
struct SettledMatch {
  Ref<data::TableConfig> table;
  rules::TreskEndGame endGame;
  /// Empty for a match without invite.
  std::string inviteUserId;
  bool won = false;
  /// The player before the end was paid.
  Ref<data::TreskUser> oldUser;
  cloud::KorvexEndMatchResult response;
};

/// What a feature above match adds to the course of a match, registered from its own `Install`:
/// `app.Add(match::MatchExtension{.settled = ...})`. The match calls every registered extension at
/// each step, in the order of `order` (then as registered); a member left empty is skipped.
struct MatchExtension {
  int order = 0;
  /// Whether a match at this table is played for the feature's event: its bot is then the events'
  /// ("specialEvent" of the bots' difficulties).
  Func<bool(const data::TableConfig&)> playsForEvent;
  /// Binds what the feature serves a table in the container of the table's scene, as it is made:
  /// `online` for a table played over a session, `tutorial` for a scripted first match.
  Func<void(Container& table, bool online, bool tutorial)> bindTable;
  /// Furnishes the table's felt (`table`, under the mode's label) once the table starts.
  Func<void(Node table, const data::TableConfig&)> dressTable;
  /// Whether the feature shows the player's balances over the table now (the top bar's coins or
  /// experience, come in for a gain), so that the table's own scores fade out meanwhile.
  Func<bool()> balancesShown;
  /// Whether the table's missions stay hidden (as while the season pass shows).
  Func<bool()> hidesMissions;
  /// Whether the refund of a match at this table that never ended gives back more than its stake,
  /// as the tournament's run: one at a table that cost nothing is offered back all the same.
  Func<bool(const data::TableConfig&)> refundGivesBack;
  /// A match at this table is about to be started with the server.
  Func<void(const data::TableConfig&)> starting;
  /// The server has confirmed the start; `result` is its answer, if any.
  Func<void(const cloud::TreskStartMatchResult* result)> started;
  /// The last hand is over and the end is about to be settled: what the feature notes of its state
  /// before the server pays.
  Func<void()> settling;
  /// The special event that the end of the match is settled for; the first that gives one counts.
  Func<Ref<cloud::SpecialEvent>()> settledFor;
  /// The server has paid the match and its sheet shows, with its Leave: what the feature will show
  /// before the player goes is known now, and held for here (`EndGameUI::HoldTheAdFor`).
  Func<void(EndGameUI& screen, const SettledMatch& match)> answered;
  /// One second after the sheet of a settled match shows, before the unlocks are announced.
  Func<void(EndGameUI& screen, const SettledMatch& match)> settled;
};

/// Every registered extension, by order.
List<const MatchExtension*> MatchExtensions();

}  // namespace tresk::match
