#pragma once

#include <string>

#include "competitions/leagues/league_contexts.h"
#include "foundation/async/promise.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scroll/list_view.h"

namespace tresk {
class Text;
class Animator;
}  // namespace tresk

namespace tresk::competitions {

class LeagueLeaderboardScroller;
class LeagueTutorial;
class RoundTournamentFiller;

/// "LeaguesPanel": the player's group of the week, its dates, and the boosters.
class LeaguesPanelFiller : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);
  void SetupBoosters(bool popupEnabled);
  void OnChampionButtonSnap(int idx);
  void OnGuaranteeClicked();
  void OnPromotionClicked();
  /// The rules, over the same group.
  void OpenRules();

  Handle<Text> dates;
  Handle<Text> roundsPlayedInLeague;
  List<Node> boosterPopupEnabled;
  List<Node> boosterPopupDisabled;
  Handle<LeagueLeaderboardScroller> leaderboard;
  Handle<RoundTournamentFiller> roundTournament;
  Handle<LeagueTutorial> tutorial;
  Optional<LeagueRoundInfo> roundInfo;
};

/// "LeaguesInfoPanel": the rules of the leagues and the ladder, for a player who has no points
/// yet, or when the group could not be loaded (with a way to try again).
class LeaguesInfoPanelFiller : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override { loaded_.Cancel(); }

  void Fill(Ref<navigation::IPanelContext> context);
  void ReloadContext();
  void ExitPane();
  void FillLeaguesInfoElements();
  void SetReloadOverlayEnabled(bool enabled);
  void PlayNow();

  Node leagueElementContainer;
  Template leagueInfoPrefab;
  Node noMatches;
  Node info;
  Node reloadOverlay;
  Node reloadSpinner;
  Node reloadButton;
  Handle<Text> dateRule;
  Handle<Text> infoRule;
  Handle<Text> playersRule;
  Handle<Text> prizesRule;
  Handle<Text> scoreRule;
  Handle<Text> tablesRule;
  Handle<Text> tablesRule2;
  Handle<Text> boosterRule;
  Handle<Text> grantedRule;
  Handle<LeagueTutorial> tutorial;
  bool leaguesFilled = false;

 private:
  Task<> Reload();

  Subscription loaded_;
  Optional<PromiseResolutionSource<>> cancelReload_;
};

/// The strip of the leagues' crests; a tap opens that league's champions.
class LeagueChampionsCrestsScroller : public Component, public IListSource {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override { loaded_.Cancel(); }

  int GetNumberOfCells(ListView& list) override;
  float GetCellViewSize(ListView&, int) override { return cell.size; }
  Handle<ListCell> GetCellView(ListView& list, int dataIndex) override;
  void CenterOnCurrentLeague();

  Handle<ListView> scroller;
  CellTemplate cell;
  float animationTime = 0.4f;

 private:
  Subscription loaded_;
};

/// One crest of the strip.
class LeagueChampionElement : public ListCell {
 public:
  void Fill(int league, bool isCurrent);
  void LeagueCrestClicked();

  float size = 150;
  Node current;
  Handle<Component> crest;
  Handle<Component> leagueName;
  /// With the league of the cell; the strip hangs the champions' opening on the cells it shows.
  Event<int> onLeagueCrestClicked;
  Subscription opener;
  int currentLeague = 0;
};

/// The league's button on home: the player's place in the week's group, and an arrow in the
/// promotion or relegation zone.
class Home_LeagueButtonFiller : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Fill();

  /// Shown once the leagues are loaded: without them there is no league to show.
  Node button;
  Node promotionUp;
  Node promotionDown;
  Handle<Text> rankLabel;
  Handle<Text> noRankLabel;
  /// What carries each label.
  Node rankTag;
  Node noRankTag;

 private:
  /// Asks again for a figure whose round is over, then fills.
  Task<> AskAgain();
  void OnRoundEnded() { AskAgain().Forget(); }
  /// Wakes the button when the round of its figure ends.
  void ScheduleRoundEnd();

  Subscription loaded_;
  Subscription userChanged_;
  Subscription gsDone_;
  Subscription hooks_;
  bool asking_ = false;
};

/// "+N" over a screen when league points are earned.
class LeaguePointsAnimationFiller : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override { gained_.Cancel(); }
  void OnLeaguePointsGained(int64_t value);

  Handle<Text> valueField;
  Handle<Animator> animator;
  /// Hidden until points come.
  Node badge;

 private:
  Subscription gained_;
};

void BuildLeaguesMultiPanel(Node panel);
void BuildLeagueHomeButton(Node place);
void BuildLeaguePointsBadge(Node parent);

}  // namespace tresk::competitions
