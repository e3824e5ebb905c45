#pragma once

#include <string_view>

#include "cloud/records/match_records.h"

namespace tresk::cloud {

/// The ends of matches sent to the server without an answer yet, kept for each player of the
/// device until the server answers or refuses them: a match won as the game closed, or while the
/// server was away, is paid when its end is sent again at a later start.
class UnansweredEnds {
 public:
  /// Handed to the disk at once, written off the frame. The end of the same match replaces the one
  /// kept.
  static void Keep(const TreskEndMatchNonDurable& end);
  static void Forget(std::string_view matchId);
  /// The oldest first.
  static List<TreskEndMatchNonDurable> All();
  /// Whether the server's failure says that the end will never be taken: it is no longer kept.
  static bool Refused(const ErrorPtr& failure);
};

}  // namespace tresk::cloud
