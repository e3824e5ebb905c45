#pragma once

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

}  // namespace tresk::match::video_multiplier
