#pragma once

#include "clubs/model/leaderboard_entries.h"
#include "navigation/contexts/caching_context_provider.h"
#include "navigation/contexts/panel_context.h"
#include "platform/base/event.h"
#include "platform/engine/scroll/list_view.h"

namespace tresk {
class Animator;
class Image;
class Text;
class Toggle;
}  // namespace tresk

namespace tresk::ui {
class UserInfoPanel;
}

// The global champions: every player, or the player's friends, ranked by the division points they
// have made for their clubs, with the player's own row brought to the middle.
namespace tresk::competitions {

inline constexpr char kNewGlobalLeaderboardPopup[] = "NewGlobalLeaderboardPopup";

struct GlobalLeaderboardContext : RefCounted, navigation::IPanelContext {
  /// In the server's order.
  List<clubs::TreskLeaderboardEntry> leaderboardEntries;
};

/// One list for each state of the friends switch, kept as long as the provider (a run, dropped at
/// sign-in and sign-out). Its argument is the switch: true for the friends alone.
class GlobalLeaderboardContextProvider
    : public navigation::ArgsAwareCachingPanelContextProvider<
          GlobalLeaderboardContext, navigation::BoolPanelContextProviderArgs> {
 public:
  void Inject(Container& container) override;

  /// The switch as the player left it.
  static bool FriendsOnly();
  static void SetFriendsOnly(bool friendsOnly);
  /// The list of the switch as it stands now, announced by `onContextUpdated`.
  Promise<> RefreshContext();

  Event<Ref<GlobalLeaderboardContext>> onContextUpdated;

 protected:
  Promise<Ref<GlobalLeaderboardContext>> DoGetContext(
      Ref<navigation::BoolPanelContextProviderArgs> args) override;
};

/// One player's row.
class GlobalLeaderboardScrollerElement : public ListCell {
 public:
  void Fill(const clubs::TreskLeaderboardEntry& entry, bool alternate, bool highlight);

  /// Lit for the player's own row where there is no animator to do it.
  Handle<Image> background;
  Handle<ui::UserInfoPanel> userInfoPanel;
  Handle<Text> positionLabel;
  Handle<Text> scoreLabel;
  Handle<Animator> animator;
  Handle<Image> alternateBackground;
  Optional<clubs::TreskLeaderboardEntry> currentEntry;
};

/// Feeds a recycling list with the rows, and brings the player's own to the middle.
class GlobalLeaderboardScrollerFiller : public Component, public IListSource {
 public:
  void Awake() override;
  void LateUpdate() override;
  void Fill(const List<clubs::TreskLeaderboardEntry>& entries);
  void CenterOnHighlighted();

  int GetNumberOfCells(ListView&) override { return data.Count(); }
  float GetCellViewSize(ListView&, int) override { return elementHeight; }
  Handle<ListCell> GetCellView(ListView& list, int dataIndex) override;

  float elementHeight = 100;
  Handle<ListView> leaderboardScroller;
  CellTemplate leaderboardElement;
  CellTemplate separator;
  /// Shown while there are no rows.
  Node noData;
  float animationTime = 0.5f;
  bool dirty = false;
  float scrollPosition = 0;
  List<clubs::TreskLeaderboardEntry> data;
};

/// "NewGlobalLeaderboardPopup": the switch and the list.
class GlobalLeaderboardFiller : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Fill(const Ref<navigation::IPanelContext>& context);
  void RefreshAndCenter(const Ref<navigation::IPanelContext>& context);
  void DoFill(const List<clubs::TreskLeaderboardEntry>& entries);
  void OnFriendsToggleChanged(bool friendsOnly);

  Handle<Toggle> friendsOnlyToggle;
  Handle<GlobalLeaderboardScrollerFiller> scrollerFiller;
  Handle<GlobalLeaderboardContextProvider> controller;
};

void BuildNewGlobalLeaderboardPopup(Node popup);

}  // namespace tresk::competitions
