#pragma once

#include "navigation/authorities/authority.h"

namespace tresk::competitions {

/// Whether the authority below keeps out of home, as a journey about something else asks with the
/// driver's "league-popups off".
bool& LeaguePopupsHeld();

/// On entering home, asks the server for the last closed round and shows its result once the
/// leagues are ready, unless another popup holds the screen by then: the next home asks again. It
/// lets the others go first when it has nothing to wait for: before the first run is over, under
/// the lock "leagues", while its ask is under way or once it has been answered this run, and when
/// the leagues could not be loaded. Its claim holds home's moment while it asks, and an answer
/// with no round to show hands the moment on to those below it.
class LeaguesAuthority
    : public navigation::Authority,
      public navigation::IEntryPointHandler<navigation::EnterHomePanelEntryPoint> {
 public:
  float Priority() const override { return 930; }
  navigation::AuthorityDirective Execute(const navigation::EnterHomePanelEntryPoint&,
                                         navigation::AuthorityRunner& runner) override;

 protected:
  List<std::string> RelatedPanelNames() const override { return {"LeaguePrize", "LeagueNoPrize"}; }

 private:
  /// Whether a round's popup opened.
  Task<bool> ShowLastResult();
};

/// The end of a round blocks nothing: it always lets the others go.
class LeagueEndAuthority
    : public navigation::Authority,
      public navigation::IEntryPointHandler<navigation::EnterHomePanelEntryPoint> {
 public:
  float Priority() const override { return 1140; }
  navigation::AuthorityDirective Execute(const navigation::EnterHomePanelEntryPoint&,
                                         navigation::AuthorityRunner&) override {
    return navigation::AuthorityDirective::Continue;
  }
};

}  // namespace tresk::competitions
