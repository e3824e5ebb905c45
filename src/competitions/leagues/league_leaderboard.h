#pragma once

#include <string>

#include "competitions/leagues/league_boosters.h"
#include "competitions/leagues/league_contexts.h"
#include "platform/engine/scroll/list_view.h"

namespace tresk {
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

void BuildLeagueLeaderboardRow(Node node);
void BuildLeagueLeaderboardBar(Node node);
/// The list, filling its parent.
LeagueLeaderboardScroller& BuildLeagueLeaderboard(Node parent, bool followController);

}  // namespace tresk::competitions
