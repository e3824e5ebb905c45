#pragma once

#include <string>

#include "navigation/authorities/authority_runner.h"

namespace tresk::navigation {

class NavPanel;

/// Turns each opening of home into runs of its entry points, through the runner on the same
/// object. It also serves home's buttons that lead out of the game.
class HomeDispatcherAuthority : public Authority,
                                public IEntryPointHandler<FirstTimeHomeEntryPoint> {
 public:
  /// True until the first opening of home has been dispatched.
  static const Static<bool> firstTime;
  /// Set when the help desk sends the player to the tutorial; cleared at home.
  static const Static<bool> fromHelpDesk;
  /// Set at each opening of home: an advert is due at the next start of a match.
  static const Static<bool> interstitialOnStartMatch;

  float Priority() const override { return 0; }
  AuthorityDirective Execute(const FirstTimeHomeEntryPoint&, AuthorityRunner&) override;

  /// Whether home is still asking its authorities for the popups of its last opening, so that one
  /// may yet come over it. What should be seen at home waits for this, and for home on top.
  static bool OfferingPopups();
  /// Home is on top, with no navigation under way, and has offered the popups of its last opening:
  /// a popup that home's authorities would have opened may still open over it. A pass that waits
  /// for the ask of the authority that claimed it leaves home free for that ask. A new level's
  /// star over it holds it, as a popup would, and so does a `ScreenOverlay` over it, as the new
  /// table's celebration.
  static bool Free();
  /// Ends once the navigation under way, the passes asking home's authorities, a new level's star
  /// and the overlays over home have ended; a pass that waits for an authority's ask does not hold
  /// it.
  static Task<> UntilAuthoritiesAsked();
  /// For a popup that home's authorities open only once an answer has come, while other passes of
  /// home's authorities may have opened theirs meanwhile: whether, once the navigation under way
  /// and the pass being offered have ended, a popup other than `own` holds the screen. Opened then,
  /// the late popup would take that one's place, or have its own taken by the pass: it is left for
  /// the next opening of home, which asks for it again.
  static Task<bool> AnotherPopupHolds(List<std::string> own);

  void OnFocus(bool entering);
  void Quit();
  void FacebookHome();
  void TwitterHome() { OpenSocialPage("twitter"); }
  void GooglePlusHome() { OpenSocialPage("googlePlus"); }

  void OnApplicationPause(bool paused) override { leftApp_ |= paused; }

 private:
  AuthorityRunner& Runner() const { return *GetNode().Get<AuthorityRunner>(); }
  Routine EnterHomeRoutine();
  void OpenSocialPage(const std::string& network);
  Routine AppCallback(std::string url);

  BetterPersistentBool shownChangelog_{"shownChangelog6_2", true};
  bool leftApp_ = false;
};

/// Raises `ExitGamePanelEntryPoint` when the match table has been left, not only covered.
class ExitGamePanelListener : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override { transitions_.Cancel(); }

  Handle<AuthorityRunner> authorityRunner;

 private:
  void OnTableLeft(const std::string& from, const std::string& to);

  Subscription transitions_;
};

/// Silences the lesser popups of home for the rest of the run, once the player has set out for one
/// of its checkpoint panels.
class CheckpointAuthority : public Authority, public IEntryPointHandler<EnterHomePanelEntryPoint> {
 public:
  static const Static<std::string> checkpoint;

  float Priority() const override { return 1000; }
  AuthorityDirective Execute(const EnterHomePanelEntryPoint&, AuthorityRunner&) override;
  void SetCheckpoint(std::string from, std::string to);

  void Awake() override;

  List<Handle<NavPanel>> checkpointPanels;
  List<std::string> checkpointPanelsIds;
};

/// Gives the object of the home panel its runner with every authority registered for home, the
/// dispatcher, and the listener to the table's exit. Home's scene must stay loaded.
HomeDispatcherAuthority& AddHomeDispatch(const Node& homePanel);

}  // namespace tresk::navigation
