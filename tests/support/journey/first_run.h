#pragma once

#include <string>

namespace tresk {

/// Writes, into a folder of server configuration, a first-time flow that is off and feature locks
/// that spare everybody, so that a journey about something else starts at home with all unlocked.
/// A file that the folder already has is kept.
void WriteFirstRunOff(const std::string& configDirectory);

/// Writes there the week of ticketed events as it ships, which `WriteFirstRunOff` then keeps.
void WriteTicketedEventsOn(const std::string& configDirectory);

/// Writes there a first-time flow that is on, with every newcomer in that mode ("ftue_2020").
void WriteFirstRunMode(const std::string& configDirectory, const std::string& mode);

}  // namespace tresk
