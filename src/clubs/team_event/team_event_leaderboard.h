#pragma once

#include <string>

#include "clubs/model/leaderboard_scroller.h"
#include "clubs/team_event/team_event_data.h"
#include "navigation/authorities/authority.h"
#include "navigation/contexts/caching_context_provider.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/template.h"

namespace tresk {
class CanvasGroup;
class Image;
class Slider;
class Text;
}  // namespace tresk
namespace tresk::ui {
class StateHandler;
class TimerController;
}  // namespace tresk::ui

namespace tresk::clubs {

class ClubsController;
class EnabledIfGradeDependentAuthorization;
class TeamChatController;

/// A club event and its ranking.
class TeamEventLeaderboardContext : public RefCounted, public ITreskLeaderboardContext {
 public:
  TeamEventLeaderboardContext(List<TreskLeaderboardEntry> leaderboard, TeamEventData teamEvent)
      : leaderboard_(std::move(leaderboard)), teamEvent_(std::move(teamEvent)) {}

  const List<TreskLeaderboardEntry>& Leaderboard() const override { return leaderboard_; }
  const TeamEventData& TeamEvent() const { return teamEvent_; }

 private:
  List<TreskLeaderboardEntry> leaderboard_;
  TeamEventData teamEvent_;
};

/// The club event's ranking. No server call delivers a club event, so it yields no context, and
/// the panel shows that nothing runs.
class TeamEventLeaderboardContextProvider final
    : public navigation::CachingPanelContextProvider<TeamEventLeaderboardContext>,
      public navigation::IContextUpdateSource {
 public:
  void Inject(Container& container) override;
  /// The club chat's context changed: the ranking is asked for again, and announced.
  void OnChatContextChanged(Ref<navigation::IPanelContext> context);
  navigation::MotraEventPanelContext& OnContextUpdated() override { return onContextUpdated; }

  navigation::MotraEventPanelContext onContextUpdated;

 protected:
  Promise<Ref<TeamEventLeaderboardContext>> DoGetContext(Ref<navigation::NoArgs> args) override;

 private:
  Promise<> Announce();
};

/// The event's head: its state for the player, its progress and its steps as shields.
class TeamEventFiller : public Component {
 public:
  static constexpr char kNotJoined[] = "not_joined";
  static constexpr char kJoined[] = "joined";

  void OnEnable() override;
  void OnDisable() override;
  void Fill(const TeamEventData& teamEvent);
  /// Shows `max` shields, the first `val` of them lit.
  void FillShields(int max, int val);
  void Refresh(Ref<navigation::IPanelContext> context);

  Handle<TeamChatController> controller;
  Handle<ui::StateHandler> eventState;
  Node currentChest;
  Node nextChest;
  Handle<Text> title;
  Handle<Text> subtitle;
  Handle<ui::TimerController> timer;
  Node timerContainer;
  Handle<Image> chestImage;
  Color chestGrey = Color::Hex(0x8a8a8a);
  Handle<Slider> progress;
  Handle<CanvasGroup> progressGroup;
  float inactiveAlpha = 0.5f;
  Handle<Text> previousStep;
  Handle<Text> nextStep;
  Node shieldsContainer;
  Template shieldTemplate;
  std::string shieldOff;
  std::string shieldOn;
  List<Handle<Image>> shields;
};

/// The club event's panel: the ranking, or its no-data object while no event runs.
class TeamEventLeaderboardPanelFiller : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Fill(Ref<navigation::IPanelContext> context);

  Handle<TeamEventFiller> eventFiller;
  Handle<TreskLeaderboardScroller> scroller;
  Node noData;
  List<Handle<EnabledIfGradeDependentAuthorization>> gradeDependent;
  Handle<TeamEventLeaderboardContextProvider> controller;
};

/// The club event's spot at home. No event runs, so it never claims the entry.
class TeamEventSpotAuthority
    : public navigation::Authority,
      public navigation::IEntryPointHandler<navigation::EnterHomePanelEntryPoint> {
 public:
  float Priority() const override { return priority; }
  navigation::AuthorityDirective Execute(const navigation::EnterHomePanelEntryPoint& entryPoint,
                                         navigation::AuthorityRunner& runnerInstance) override;

  float priority = 0;
  Handle<ClubsController> clubsController;
  /// The preference keys of the spot's seen event and shown step, by club.
  std::string seenEventKeyBase = "TeamEventSpot_SeenEvent_{0}";
  std::string shownStepKeyBase = "TeamEventSpot_ShownStep_{0}";
  backend::DateRange cachedRange;
};

inline constexpr char kTeamEventLeaderboardPanel[] = "TeamEventLeaderboardPanel";

}  // namespace tresk::clubs
