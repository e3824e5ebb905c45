#pragma once

#include "home/after_match_authority.h"

namespace tresk::home {

/// Asks a returning player for a rating after a won match, at growing intervals.
class RateAuthority : public AfterMatchAuthority {
 public:
  float Priority() const override { return 600; }
  Directive Execute() override;
  void ShowRatePopup() { StartRoutine(Show()); }

  /// Whether the player's record and the waiting time allow a request.
  static bool IsDue();

  List<std::string> _doNotOpenInThis = {"HelpDesk", "MedievalWarPanel"};

 private:
  Routine Show();
};

}  // namespace tresk::home
