#pragma once

#include <string>

#include "competitions/leagues/league_contexts.h"
#include "competitions/leagues/league_popup_controller.h"
#include "navigation/contexts/caching_context_provider.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scroll/list_view.h"

namespace tresk {
class ParticleSystem;
class Image;
class Text;
class Animator;
}  // namespace tresk
namespace tresk::ui {
class UserInfoPanel;
}
namespace tresk::store {
class CurrencyPanel;
}

// The popups of the leagues: a closed round's result and its prize, the change of league, the
// finished round's group, a booster, a league's champions and the top league's winner.
namespace tresk::competitions {

class LeagueSpriteElement;
class LeaguePopupBackground;
class SmallLeagueCrestInstantiator;
class LeagueCrestInstantiator;
class LeagueNameText;
class LeagueRoundFrameInstantiator;
class LeagueLeaderboardElement;
class LeagueLeaderboardScroller;
class LeagueLeaderboardFiller;
class LeagueLeaderboardCategoryUI;

struct LeagueCategoryBaseUI;

/// Dresses a popup in the ribbons, laurels, motif and prize colour of a league's category.
class LeaguePopupCategoryUI : public Component {
 public:
  void Fill(const LeagueCategoryBaseUI& ui);

  List<Handle<Image>> ribbons;
  List<Handle<Image>> laurels;
  Handle<Image> backgroundMotif;
  Handle<Image> prizeBackground;
};

/// "LeagueNoPrize" and the base of "LeaguePrize": the place and score of a closed round, and the
/// ways on. It follows a redeem through the controller's three events.
class LeagueRoundOverPopupFiller : public Component {
 public:
  void Fill(Ref<LeagueRoundOverContext> context);
  void OnExit();
  void ContinueToChange();
  /// The finished round's whole group.
  void OpenLeaderboard();
  void PlayNow();
  void Close();

  /// Whether the result changes the player's league.
  bool ChangeLeague() const { return result && result->result.promotion != 0; }
  int LeagueDelta() const;

  Optional<LeaguePlayerDataResult> result;
  bool redeemed = false;
  Handle<Text> positionValue;
  Handle<Text> scoreValue;
  /// The no-prize popup's words, which tell a player who still moves up a league so.
  Handle<Text> noPrizeText;
  Node playNowButton;
  Node continueButton;
  Node closeButton;
  Node redeemSpinner;
  Handle<LeaguePopupBackground> leagueFrame;
  Handle<LeaguePopupCategoryUI> categoryUI;
  Handle<SmallLeagueCrestInstantiator> currentCrest;
  Handle<LeagueCrestInstantiator> leaderboardCrest;

 protected:
  virtual void AskRedeem();
  virtual void Redeemed();
  virtual void Failed();
  virtual void FillUI();
  virtual void SetButtons();

 private:
  /// The player leaves the popup by a button of hers.
  void Leave();

  Subscription ask_;
  Subscription done_;
  Subscription failed_;
  bool left_ = false;
};

/// "LeaguePrize": the same with the prize and the redeem button.
class LeaguePrizePopupFiller : public LeagueRoundOverPopupFiller {
 public:
  void Redeem();
  void OpenBadgesPopup();

  Handle<store::CurrencyPanel> currencyPanel;
  Node redeemButton;
  Node continueToPopup;

 protected:
  void AskRedeem() override;
  void Redeemed() override;
  void Failed() override;
  void FillUI() override;
  void SetButtons() override;
};

/// A prize popup that leads on to the change of league whatever becomes of the redeem.
class LeaguePromoted : public LeagueRoundOverPopupFiller {
 public:
  Handle<store::CurrencyPanel> currencyPanel;
  Handle<Text> prizeValue;
  Node redeemButton;

 protected:
  void AskRedeem() override;
  void Redeemed() override;
  void Failed() override;
  void FillUI() override;
};

/// "LeagueChange": the league left and the league entered.
class LeagueChangePopupFiller : public Component {
 public:
  void Fill(Ref<LeagueChangeContext> context);
  void Continue();

  Handle<LeagueRoundFrameInstantiator> currentLeagueFrame;
  Handle<LeagueRoundFrameInstantiator> previousLeagueFrame;
  Handle<LeaguePopupBackground> currentLeaguePopup;
  Handle<LeaguePopupBackground> previousLeaguePopup;
  Handle<LeagueCrestInstantiator> currentCrest;
  Handle<LeagueCrestInstantiator> previousCrest;
  Handle<LeagueNameText> currentLeagueName;
  Handle<LeagueNameText> previousLeagueName;
  Handle<Text> rankUpdateDescription;
  Handle<ui::UserInfoPanel> userPanel;
  /// The arrow between the crests, up or down.
  Node promotedMark;
  Node relegatedMark;
  Handle<Animator> animator;
};

/// "LeagueLeaderboard": the finished round's group.
class LeagueLeaderboardPopupFiller : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);
  void Back();

  Handle<Text> dateValues;
  Handle<LeagueLeaderboardFiller> leaderboard;
};

/// "Booster Popup": what the booster does, the player's row, and the purchase.
class BoosterPopupFiller : public Component {
 public:
  void Fill(Ref<LeagueBoosterContext> context);
  /// The same from a short code alone.
  void SetBooster(const std::string& booster);
  void Buy();

  List<Node> enableForPromotion;
  List<Node> enableForGuarantee;
  Handle<LeagueLeaderboardElement> leaderboardElement;
  Node leaderboardRow;

 private:
  std::string booster_;
  bool buying_ = false;
};

/// The champions of one league, kept per league. A call that is late shows an empty board, which
/// is not kept, so that the next opening asks again.
class LeaguesChampionsContextProvider
    : public navigation::ArgsAwareCachingPanelContextProvider<
          LeaguesChampionsContext, LeagueChampionsPanelContextProviderArgs> {
 public:
  static constexpr float kSeconds = 4;

  navigation::ContextPromise GetContext(Ref<navigation::IPanelContextProviderArgs> args) override;

 protected:
  Promise<Ref<LeaguesChampionsContext>> DoGetContext(
      Ref<LeagueChampionsPanelContextProviderArgs> args) override;

 private:
  Task<Ref<navigation::IPanelContext>> Get(Ref<navigation::IPanelContextProviderArgs> args);
};

/// The champions' list: each row in its simple form, the player's own highlighted. However many
/// fills come in a frame, it reloads once, at the frame's end.
class LeagueChampionsScroller : public Component, public IListSource {
 public:
  void Awake() override;
  void LateUpdate() override;

  void Fill(Ref<LeaguesChampionsContext> context);
  void CenterOnSelf();

  int GetNumberOfCells(ListView&) override { return data.Count(); }
  float GetCellViewSize(ListView&, int) override { return leaderboardElementPrefab.size; }
  Handle<ListCell> GetCellView(ListView& list, int dataIndex) override;

  Handle<ListView> scroller;
  CellTemplate leaderboardElementPrefab;
  float animationTime = 0.4f;
  LeagueLeaderboard data;
  bool dirty = false;
};

/// "League Champions Popup".
class LeaguesChampionsFiller : public Component {
 public:
  void Fill(Ref<LeaguesChampionsContext> context);

  Node currentLeagueBand;
  Handle<Text> dates;
  Handle<Text> participantText;
  Handle<LeaguePopupBackground> frame;
  Handle<LeagueCrestInstantiator> crest;
  Handle<LeagueNameText> leagueName;
  Node noScores;
  Node heroicDecorations;
  Node closePopupStandard;
  Handle<LeagueChampionsScroller> list;
};

/// "HeroicLeagueWinner": the championship badges, from the old count to the new.
class HeroicLeagueWinnerFiller : public Component {
 public:
  void Fill();
  void ShowNewBadge();
  /// The three bursts of the new count's entrance.
  void PlayPS1();
  void PlayPS2();
  void PlayPS3();
  void OnExit();

  Handle<Animator> animator;
  Handle<Text> oldValue;
  Handle<Text> newValue;
  Handle<ui::UserInfoPanel> userInfoPanel;
  Node newBadge;
  Handle<ParticleSystem> ps1;
  Handle<ParticleSystem> ps2;
  Handle<ParticleSystem> ps3;

 private:
  Task<> Appear();
};

/// The popup that would hold the game at a round's end; nothing opens it, as a round's end does
/// not block the game.
class LeagueEndPopupFiller : public Component {
 public:
  /// Starts the game afresh, for the new round.
  void OnClick_Continue();
};

inline constexpr char kLeagueEndPopup[] = "LeagueEndPopup";

void BuildLeaguePrizePopup(Node popup);
void BuildLeagueNoPrizePopup(Node popup);
void BuildLeagueChangePopup(Node popup);
void BuildLeagueLeaderboardPopup(Node popup);
void BuildBoosterPopup(Node popup);
void BuildLeagueChampionsPopup(Node popup);
void BuildHeroicLeagueWinnerPopup(Node popup);
void BuildLeagueEndPopup(Node popup);

}  // namespace tresk::competitions
