#pragma once

#include "data/tables/table_config.h"
#include "foundation/preferences/better_prefs.h"

/// The two preferences by which a watched video multiplies what the next match pays.
namespace tresk::match::video_multiplier {

/// Set before a join, and used up by it.
inline constexpr char kRequested[] = "enable_video_multiplier";
/// Set from the server's confirmation until the match has ended.
inline constexpr char kConfirmed[] = "video_multiplier_confirmed";

inline bool IsSet(const char* key) {
  return BetterPrefs::HasKey(key) && BetterPrefs::GetBool(key, false);
}

/// By how much this match's winnings are multiplied, as the analytics are told.
inline double ReportedValue(const data::TableConfig& table) {
  return IsSet(kConfirmed) && table.HasVideoMultiplier() ? table.videoMultipliers.First().value : 1;
}

}  // namespace tresk::match::video_multiplier
