#pragma once

#include <string>
#include <string_view>

#include "platform/base/list.h"

namespace tresk {

/// Writes, into a folder of server configuration, a first-time flow that is off and feature locks
/// that spare everybody, so that a journey about something else starts at home with all unlocked.
/// A file that the folder already has is kept.
void WriteFirstRunOff(const std::string& configDirectory);

/// Writes there the lock `lockId`, opening its feature at `level` (matches played for a "matchNum_"
/// lock), in place of the one that ships or that `WriteFirstRunOff` wrote.
void WriteUnlockAt(const std::string& configDirectory, const std::string& lockId, int level);

/// Writes there the week of ticketed events as it ships, which `WriteFirstRunOff` then keeps.
void WriteTicketedEventsOn(const std::string& configDirectory);

/// The file of server configuration that holds the week of ticketed events, and its text as it
/// ships, on or off.
inline constexpr char kTicketedEventsFile[] = "ticketed_events.json";
std::string TicketedEventsSchedule(bool enabled);

/// The same for the adventure's seasons, which `WriteFirstRunOff` writes off: a season would hang
/// its button at home and take the chooser's centre.
inline constexpr char kAdventureFile[] = "adventure.json";
std::string AdventureSchedule(bool enabled);
void WriteAdventureOn(const std::string& configDirectory);

/// The new player's file as it ships, with `currencies`, JSON members such as `"tokens": 130,
/// "warbomb": 10`, over the ones it gives.
std::string NewPlayerWith(std::string_view currencies);

/// Writes there the developer list, naming these user ids.
void WriteDevelopers(const std::string& configDirectory, const List<std::string>& ids);

/// Writes there a first-time flow that is on, with every newcomer in that mode ("ftue_2020").
void WriteFirstRunMode(const std::string& configDirectory, const std::string& mode);

}  // namespace tresk
