#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "platform/base/date_time.h"
#include "support/journey/player.h"
#include "support/journey/server_process.h"

namespace tresk {

/// Names `player`, who is running, on the server's developer list: her game is quit and the
/// server started again, so that her next start is a developer's.
void MakeDeveloper(ServerProcess& server, Player& player);
/// From home, through the settings, to the developer page.
void OpenTheDeveloperPage(Player& player);
/// Scrolls the developer page from its top down until it shows that object, or one to tap.
void ScrollTheDeveloperPageTo(Player& player, const std::string& name, bool tap);
/// On the developer page, picks that language ("English", "Italian") in its list.
void ChooseTheLanguage(Player& player, const std::string& language);

/// Has the stopped `server` seat weak bots at every kind of table, so that a journey that must
/// win is not left to the luck of the draws against the shipped ones.
void MeetWeakBots(ServerProcess& server);
/// Has the stopped `server` seat bots in every match, and in place of anyone who does not come in
/// time.
void BotsAlwaysCome(ServerProcess& server);
/// Has the stopped `server` play each of `tables` (its id, then its fields as JSON) against a
/// weak bot that always comes, and no one else.
void PlayAgainstWeakBots(ServerProcess& server,
                         std::initializer_list<std::pair<std::string, std::string_view>> tables);
/// Has the stopped `server` give a new player that many tokens.
void NewPlayersGetTokens(ServerProcess& server, int tokens);
/// Has the stopped `server` show full-screen ads once a player has played a match.
void AdsAfterTheFirstMatch(ServerProcess& server);
/// The same from a player's first match on, its own way out too.
void AdsInTheFirstMatch(ServerProcess& server);
/// Starts `server` and `player`, sets the player's clock by the driver's `clock` command, and
/// starts the game again at home, so that the events of its open-app are those of the new date.
void StartAtHomeOnDate(ServerProcess& server, Player& player, const std::string& clock);

/// Opens the chest that the chest panel shows, with the answer of its redeem, the call `call`,
/// lost on the way, and closes the panel: whether the chest opened with no toast, revealing its
/// prizes, of which the first is `coins` coins, or, with `coins` empty, standing opened and saying
/// that it was opened.
[[nodiscard]] bool OpenTheChestWithItsAnswerLost(Player& player, const std::string& coins,
                                                 const std::string& call = "RedeemReward");
/// Taps `redeem` for the chest panel, opens its chest as above, and checks that the chest is not
/// offered again at `redeem`.
[[nodiscard]] bool RedeemTheChestWithItsAnswerLost(Player& player, const std::string& redeem,
                                                   const std::string& coins,
                                                   const std::string& call = "RedeemReward");

/// Chooses `table` from the chooser with its "StartMatch" answer lost: the game gives the start up
/// and calls it off, and the player never sits at the table.
void ChooseWithTheStartsAnswerLost(Player& player, const std::string& table);

/// Leaves the table's end screen for `panel`, and lets that panel settle for `seconds`, closing
/// the popup of a chooser's table that a win may have opened.
void LeaveTheTableTo(Player& player, const std::string& panel, double seconds);
/// Plays out the hand of the table the player sits at, then leaves it as `LeaveTheTableTo` does.
/// Whether the hand was won.
bool PlayTheHandAndLeaveTo(Player& player, const std::string& panel, double seconds);

/// Closes, one after the other, the popups of the tables that the last wins opened, as they
/// celebrate themselves over the chooser.
void CloseTheTablesUnlocked(Player& player);
/// From the chooser, once the tables that the last wins opened have celebrated themselves and a
/// rating asked for is closed, home.
void HomeFromTheChooser(Player& player);

/// Plays out the match of the table the player sits at, at most `mostHands` hands, each ended by
/// the sheet's Continue: what the driver's `hand` told of the last, its end screen showing.
Json PlayTheMatchOut(Player& player, int mostHands);

/// A notification tapped at the table opens the store over it.
void TapANotificationToTheStore(Player& player);
/// The store opened over the table by a notification, and back there the table is built again.
void BuildTheTableAgain(Player& player);

/// Plays the player's cards until the hand is over, the sheet or not; fails where it never ends.
void PlayUntilTheHandIsOver(Player& player);
/// Plays a won hand (`kWonDeal`) at "Table_1" to its end while the `EndMatch` fault holds the
/// answer, and sees that two seconds later the sheet's `button` has not come.
void WinAtTheFirstTableWithTheEndHeld(Player& player, const std::string& button);
/// The end of the hand just played held by the `EndMatch` fault: either a notification takes the
/// player to the store, the end is healed there and she comes back (`answeredAway`), or the table
/// is built again, the end still held for `heldFor` seconds, and healed; then the sheet's `button`
/// comes.
void HealTheHeldEnd(Player& player, bool answeredAway, double heldFor, const std::string& button);

/// The answer of `call`, which the driver's `late` holds, is let through just as the player's
/// socket drops, and it cannot connect again. She waits while `waiting` holds, half a second at a
/// time, for at most 40 s, and checks that it ended well within the table's search limit of 5 s:
/// what the toasts shown meanwhile said, as `Player::ToastsWithin` tells them.
std::string DropTheSocketAsTheAnswerComes(Player& player, const std::string& call,
                                          const std::function<bool()>& waiting);
/// The network back for good after `DropTheSocketAsTheAnswerComes`, and ten seconds on: checks
/// that the player holds no online match; whether she sits at a table.
[[nodiscard]] bool SitsAtATableOnceTheSocketIsBack(Player& player);

/// Opens the chest whose panel comes: waits for it, taps its stage, and lets the chest open and
/// pay for `frames` frames.
void OpenTheChest(Player& player, int frames = 3);

/// Home's offer of a match's refund: waits for it to come and rest, its Refund in sight.
void AtTheRefundsOffer(Player& player);
/// Takes the refund that home offers with its Refund, and lets home settle once the offer is gone.
void TakeTheRefund(Player& player);

/// A deal, for the driver's `deal`, of a one-hand table that its play wins against a weak bot.
constexpr int kWonDeal = 2;

/// Plays at "Table_1" (one hand to win, best) until a match is won, and stays on its end screen;
/// each is dealt `kWonDeal`, so the first is won.
void WinAtTheFirstTable(Player& player);

/// Takes the player's clock around a round's `end`, the game started again at home at each stop:
/// an hour before it, a week on, a day back, an hour after it, a day back into the round and a week
/// on. At each stop `offered` takes what the round's end shows there and says whether it offered
/// the round's prize. Where it was offered, as " at 167h;" for each stop.
std::string AroundTheRoundsEnd(Player& player, DateTime end, const std::function<bool()>& offered);

/// Taps through an open chest's prizes, "Next" on each and "Collect" on the last, while its screen
/// shows, at most `most` taps, letting `seconds` pass after each; returns the taps made.
int CollectTheChest(Player& player, int most = 4, double seconds = 2);

}  // namespace tresk
