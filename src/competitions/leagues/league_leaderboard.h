#pragma once

#include <string>

#include "competitions/leagues/league_boosters.h"
#include "competitions/leagues/league_contexts.h"
#include "platform/base/ordered_map.h"
#include "platform/engine/scene/template.h"
#include "platform/engine/scroll/list_view.h"
#include "ui/lists/adaptive_scroll_view.h"

namespace tresk {
class Image;
class Text;
class Animator;
class Shadow;
class ScrollRect;
}  // namespace tresk
namespace tresk::ui {
class UserInfoPanel;
}
namespace tresk::store {
class CurrencyPanel;
}

// A round's group as a list: a row per player in the server's order, the promotion bar under the
// last promoted row, the demotion bar over the first demoted one, and the booster's bar under the
// player's own row.
namespace tresk::competitions {

class SmallLeagueCrestInstantiator;
class LeagueLeaderboardElement;

enum class LeagueLeaderboardState {
  NoPrize = 0,
  Promoted = 1,
  Demoted = 2,
  PromotionBooster = 4,
  GuaranteeBooster = 8,
  Prize = 16
};
constexpr LeagueLeaderboardState operator|(LeagueLeaderboardState a, LeagueLeaderboardState b) {
  return static_cast<LeagueLeaderboardState>(static_cast<int>(a) | static_cast<int>(b));
}
/// Every bit of the flag is set.
constexpr bool IsSet(LeagueLeaderboardState state, LeagueLeaderboardState flag) {
  return (static_cast<int>(state) & static_cast<int>(flag)) == static_cast<int>(flag);
}
/// A row's state; the boosters count on the player's own row only.
LeagueLeaderboardState StateOf(const TreskLeagueLeaderboardEntry& entry, LeagueBooster ownBooster);
/// Where the small crest of a row points: +1, -1 or 0, and whether it is locked.
struct RowCrest {
  int delta = 0;
  bool locked = false;
};
RowCrest CrestOf(LeagueLeaderboardState state);

struct LeagueLeaderboardRow {
  enum class BarType { None = 0, Top = 1, Bottom = 2, Booster = 3 };

  Optional<TreskLeagueLeaderboardEntry> entry;
  LeagueLeaderboardState state = LeagueLeaderboardState::NoPrize;
  bool alternate = false;
  bool highlight = false;
  BarType barType = BarType::None;
  LeagueBooster booster = LeagueBooster::None;
};

/// The rows and bars of a group, in order.
List<LeagueLeaderboardRow> LeaderboardRows(const LeagueLeaderboard& leaderboard,
                                           const Optional<LeagueRoundInfo>& roundInfo,
                                           LeagueBooster ownBooster);
/// The text of a booster's bar; empty for none.
std::string BoosterText(LeagueBooster booster);

class ILeagueLeaderboardElement {
 public:
  virtual ~ILeagueLeaderboardElement() = default;
  virtual float Size() const = 0;
  virtual void Fill(const LeagueLeaderboardRow& row, const Optional<LeagueRoundInfo>& info) = 0;
};

/// One player's row.
class LeagueLeaderboardElement : public ListCell, public ILeagueLeaderboardElement {
 public:
  float Size() const override { return size; }
  void Fill(const LeagueLeaderboardRow& row, const Optional<LeagueRoundInfo>& info) override;
  void SimpleFill(const TreskLeagueLeaderboardEntry& entry, bool alternate, bool highlight);
  void SetState(LeagueLeaderboardState state, int leaderboardLeague);

  float size = 112;
  Handle<Image> background;
  Handle<ui::UserInfoPanel> userInfo;
  Handle<Text> position;
  Handle<Text> score;
  Handle<store::CurrencyPanel> prize;
  Node prizeArea;
  Node prizeBackgroundDefault;
  Node prizeBackgroundPromotion;
  Node prizeBackgroundGuarantee;
  Handle<SmallLeagueCrestInstantiator> leagueCrest;
  Optional<TreskLeagueLeaderboardEntry> currentEntry;
  LeagueLeaderboardState currentState = LeagueLeaderboardState::NoPrize;
};

/// The promotion, demotion or booster bar.
class LeagueLeaderboardBarElement : public ListCell, public ILeagueLeaderboardElement {
 public:
  float Size() const override { return size; }
  void Fill(const LeagueLeaderboardRow& row, const Optional<LeagueRoundInfo>& info) override;

  float size = 64;
  Handle<Image> background;
  Handle<Text> text;
  /// By the bar's kind: "top", "bottom", "booster".
  std::string spritePrefix = "competitions/bar_";
};

/// Feeds a recycling list with the rows of a context, and fills it again when its controller
/// announces a new one.
class LeagueLeaderboardScroller : public Component, public IListSource {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override { updates_.Cancel(); }
  void LateUpdate() override;

  void Fill(Ref<navigation::IPanelContext> context);
  void CenterOnHighlighted();

  int GetNumberOfCells(ListView&) override { return data.Count(); }
  float GetCellViewSize(ListView& list, int dataIndex) override;
  Handle<ListCell> GetCellView(ListView& list, int dataIndex) override;

  Handle<ListView> scroller;
  CellTemplate leaderboardEntryPrefab;
  CellTemplate leaderboardBarPrefab;
  float animationTime = 0.4f;
  /// Whose `OnContextUpdated` refills the list; none for a finished round.
  bool followController = false;
  List<LeagueLeaderboardRow> data;
  Optional<LeagueRoundInfo> roundInfo;
  bool dirty = false;
  bool centerAfterReload = false;

 private:
  Subscription updates_;
};

struct LeagueCategoryBaseUI;

/// Dresses a group's frame in the colours and pictures of its league's category.
class LeagueLeaderboardCategoryUI : public Component {
 public:
  void Fill(const LeagueCategoryBaseUI& ui);

  /// A finished round's group, titled as such.
  bool isRoundOver = false;
  Handle<Image> titleBackground;
  Handle<Image> popupFrame;
  Handle<Text> titleText;
  Handle<Shadow> titleShadow;
  Handle<Image> datesBackground;
  Handle<Image> headerBackground;
  Handle<Image> leaderboardBackground;
  List<Handle<Text>> headerText;
};

/// Draws a group once, every row and bar made under a scroll's content, and brings the player's
/// own row into view. A group of another round clears what was drawn and draws anew.
class LeagueLeaderboardFiller : public Component {
 public:
  void OnEnable() override;

  void Fill(Ref<navigation::IPanelContext> context);
  void FillLeaderboard(const LeagueLeaderboard& leaderboard,
                       const Optional<LeagueRoundInfo>& roundInfo);
  void CenterOnSelf();
  /// The rows are drawn once; a row's state does not change afterwards.
  void RefreshLeaderboardEntryState(const std::string&, LeagueLeaderboardState, bool) {}

  Handle<LeagueLeaderboardCategoryUI> categoryUI;
  Template leaderboardElementPrefab;
  Template topBarPrefab;
  Template bottomBarPrefab;
  Template boosterPrefab;
  Handle<ScrollRect> scrollRect;
  bool disableProfilePopupButton = false;
  LeagueLeaderboard currentLeaderboard;
  Optional<LeagueRoundInfo> currentRoundInfo;
  bool filled = false;
  Node boosterText;
  float leaderboardContentHeight = 0;
  float selfHeight = 0;
  /// The player's row, from 1; 0 when the player is not in the group.
  int selfPosition = 0;
  bool centerOnEnable = false;

 private:
  float PlaceBar(const Template& bar, const std::string& text);
  Task<> Center();

  // How far down the content the middle of the player's row lies.
  float selfMiddle_ = 0;
};

/// An adaptive list of a group's entries that keeps each view's row and fills none of them.
class LeagueLeaderboardScroll : public ui::AdaptiveScrollView<TreskLeagueLeaderboardEntry> {
 public:
  /// Lays the views out again.
  void sl() { SetLayout(); }

 protected:
  void SetItem(Node row, const TreskLeagueLeaderboardEntry& entry) override;

 private:
  OrderedMap<Node, Handle<LeagueLeaderboardElement>> cache_;
};

void BuildLeagueLeaderboardRow(Node node);
void BuildLeagueLeaderboardBar(Node node);
/// The list, filling its parent.
LeagueLeaderboardScroller& BuildLeagueLeaderboard(Node parent, bool followController);
/// The drawn-once list of a finished round, with its frame dressed by the league's category.
LeagueLeaderboardFiller& BuildLeagueLeaderboardFiller(Node parent, float height,
                                                      LeagueLeaderboardCategoryUI& categoryUI);

}  // namespace tresk::competitions
