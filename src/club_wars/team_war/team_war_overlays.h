#pragma once

#include <string>

#include "club_wars/team_war/team_war_controller.h"
#include "foundation/values/condition.h"
#include "navigation/authorities/authority.h"
#include "platform/base/static.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Text;
}
namespace tresk::store {
class ExtendedPrizeFiller;
class PrizeChest;
class SingleItemPriceSetter;
}  // namespace tresk::store
namespace tresk::ui {
class StateHandler;
class TimerController;
}  // namespace tresk::ui

namespace tresk::club_wars {

class TeamWarPirateController;
class IntermediateIAPPrizeFiller;

/// Announces the war on entering home, at most once a local day per event and player: the event,
/// or the enemy ship once a "TeamWar" notification waits. Entering "TeamWarPanel" by any road
/// counts as today's showing of the event, and the panel's battle with its rival as that of the
/// ship, so that home does not tell as news what the player has just seen.
class TeamWarAuthority
    : public navigation::Authority,
      public navigation::IEntryPointHandler<navigation::EnterHomePanelEntryPoint> {
 public:
  static constexpr char TEAMWAR_AUTHORITY_KEY[] = "teamWarAuthoritySeen_{0}_{1}";
  static constexpr char TEAMWARSHIP_AUTHORITY_KEY[] = "teamWarShipAuthoritySeen_{0}_{1}";

  void OnEnable() override;
  void OnDisable() override;
  float Priority() const override { return 760; }
  navigation::AuthorityDirective Execute(const navigation::EnterHomePanelEntryPoint&,
                                         navigation::AuthorityRunner& runner) override;

  /// Whether home has shown the event, or the enemy ship, today; the war's panel counts too.
  static bool IsAuthoritySeen();
  static void SetAuthoritySeen(bool seen);
  static bool IsShipAuthoritySeen();
  static void SetShipAuthoritySeen(bool seen);
  static std::string StandardAuthorityKey();
  static std::string ShipAuthorityKey();

  /// Home keeps the announcement to itself: the driver's "war-popups off".
  static const Static<bool> held;

 protected:
  List<std::string> RelatedPanelNames() const override { return {kTeamWarAuthorityPanel}; }

 private:
  /// Whether the announcement would go out now, on what the server last told of the war, if
  /// anything; which one is `Announce`'s.
  bool Announces() const;
  void Announce();
  /// Whether the announcement went out.
  Task<bool> AnnounceOnceTheServerAnswers();

  Subscription warPanel_;
  Optional<Task<bool>> asking_;
};

/// The announcement: the event (false) or the enemy ship (true).
class TeamWarAuthorityFiller : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);
  void Go();

  Node behindBeginContainer;
  Node frontBeginContainer;
  Node frontActiveContainer;
  Handle<Text> title;
  Handle<Text> description;
  Handle<Text> buttonLabel;
};

/// While the clubs are matched: the pirate searches and the texts scroll.
class TeamWarMatchmakingOverlayFiller : public Component {
 public:
  void Fill();

  Handle<TeamWarPirateController> pirateController;
};

/// The outcome of the player's last war match, once per match.
class TeamWarEndMatchFiller : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);

  Node wonLast;
  Node lostLast;
  Handle<Text> scoreLabel;
  Handle<TeamWarPirateController> pirateControllerWon;
  Handle<TeamWarPirateController> pirateControllerLost;
};

/// The outcome of the last war: the chest for those who earned it, else the consolation.
class TeamWarEndWarFiller : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);
  void RedeemChest();
  void RedeemNotification();

  Handle<ui::StateHandler> headerHandler;
  Handle<ui::StateHandler> bodyHandler;
  Handle<Text> warOutcome;
  Handle<store::PrizeChest> chestNotRedeemed;
  Handle<store::PrizeChest> chestAlreadyRedeemed;
  /// On the lost body, hidden until the consolation is paid.
  Handle<store::ExtendedPrizeFiller> consolation;
  /// The lost body's words: they promise the consolation only to a player whom it reaches.
  Handle<Text> lostText;

 private:
  Task<> Notify();

  bool notifying_ = false;
};

/// Warns that the war is about to end before the ladder is restarted.
class TeamWarAwarenessPopupFiller : public Component {
 public:
  void Fill();
  void RestartPrizes();

  Handle<ui::TimerController> timer;

 private:
  Task<> Restart();
};

/// The three steps of the war, with its chest.
class TeamWarTristepFiller : public Component {
 public:
  void Fill();

  Handle<Text> title;
  Handle<store::PrizeChest> chest;
};

/// The popup that sells the ladder's paid track: every rung's paid prize. It follows the war's
/// new status while it is open.
class TeamWarIntermediatePrizesPopupFiller : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Fill(Ref<TeamWarContext> context);
  void RedeemIap();

  Node redeemButton;
  Node content;
  Handle<store::SingleItemPriceSetter> skuPrice;
  std::function<Handle<IntermediateIAPPrizeFiller>(Node)> prefab;
  List<Handle<IntermediateIAPPrizeFiller>> localPrizeFillers;
  /// Raised once the popup has gone after a purchase.
  Event<> OnIAPBought;

 private:
  void Updated(const Ref<navigation::IPanelContext>& context);
  Task<> Buy();
};

/// Lets the war's tutorial run only where the configuration allows it.
class TeamWarTutorialCondition : public RefCounted, public ICondition {
 public:
  bool Evaluate() override;
};

/// The war's tutorial on its panel, which a shared tutorial of home may also start.
Handle<navigation::MultiSceneInteractiveTutorialController> TeamWarTutorial();

void BuildTeamWarAuthorityPopup(Node popup);
void BuildTeamWarMatchmakingOverlay(Node popup);
void BuildTeamWarEndMatchOverlay(Node popup);
void BuildTeamWarEndWarOverlay(Node popup);
void BuildTeamWarAwarenessPopup(Node popup);
void BuildTeamWarTristep(Node popup);
/// The tutorial's balloons, over the war panel's `screen`.
void BuildTeamWarTutorialSteps(Node screen);

}  // namespace tresk::club_wars
