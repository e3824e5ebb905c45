#pragma once

#include <functional>
#include <string>

#include "clubs/controller/club_events_dispatcher.h"
#include "clubs/controller/grade_dependent_authorization.h"
#include "clubs/model/team_data.h"
#include "clubs/model/team_data_filler.h"
#include "clubs/service/club_records.h"
#include "navigation/contexts/context_provider.h"
#include "navigation/contexts/panel_context.h"
#include "navigation/event_types.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Animator;
}

namespace tresk::clubs {

class ClubsConfig;

/// One club as its screens see it: the server's record and the clubs configuration, with the
/// editor's choices while it edits. The view of the record is made once, so that edits to it last.
class ClubContext : public RefCounted, public ITeamDataContext {
 public:
  ClubContext(Optional<clubs::ClubData> data, Ref<ClubsConfig> config);

  /// The empty club when there is no record.
  TeamData& ClubData() { return view_; }
  TeamData& ClubTeamData() override { return view_; }
  const Ref<ClubsConfig>& Config() const { return config; }
  /// The player's grade in this club; None when not a member.
  data::TeamGrade GetPlayerGradeInTeam() const;

  Optional<clubs::ClubData> data;
  Ref<ClubsConfig> config;
  std::string TempDescription;
  Optional<bool> TempPrivate;
  Optional<data::EmblemData> TempLogo;

 private:
  TeamData view_;
};

/// The player's club actions, with their confirmations, overlay, toasts and analytics, and the
/// context of any club by id. The club's notifications come back as its events, each after the
/// club's context has been made again.
class ClubsController : public navigation::AbstractPanelContextProvider,
                        public navigation::IContextUpdateSource {
 public:
  /// The player's own club without a club id.
  navigation::ContextPromise GetContext(Ref<navigation::IPanelContextProviderArgs> args) override;
  navigation::MotraEventPanelContext& OnContextUpdated() override { return onContextUpdate_; }

  bool IsUserInTeam(const std::string& userId);
  Promise<> UpdateMotd(std::string motd = {});
  /// Runs a change of the club whose news the server tells the club before it answers: resolves
  /// true once the answer says it is saved or a context of the club shows it (`shows`), the
  /// answer, which may be late, then changing nothing; false if it was refused; throws the
  /// failure of a call that neither answered nor was seen.
  Promise<bool> ChangeSeenSaved(std::string clubId, Promise<bool> call,
                                std::function<bool(const TeamData&)> shows);
  Promise<> ChangeGrade(GradeDependentAuthorization authorization, std::string userId,
                        data::TeamGrade targetGrade);
  Promise<> LeaveTeam();
  /// The leave itself, once confirmed. A leave whose answer did not come may have been done all
  /// the same: the club's record tells, and until it has, the leave counts as unsettled.
  Promise<> Leave(std::string clubId);
  /// Whether a leave of that club went without an answer that the club's record has not settled.
  bool LeaveUnsettled(const std::string& clubId) const {
    return !clubId.empty() && clubId == unsettledLeave_;
  }
  /// Whether the server still counts the player in that club, from the club's record; true while
  /// the record cannot be had. A departure the device had not heard of (a lost answer, a removal
  /// while offline) is taken in as any other: the device forgets the club, and the screens and
  /// controllers hear of it.
  Promise<bool> ConfirmMembership(std::string clubId);
  /// The wait shows on `button`, the one that asked.
  Promise<> CreateTeam(std::string teamName, std::string description, int minLeague, bool clubOpen,
                       data::EmblemData emblem, Node button = {});
  Promise<> SearchAndJoinTeam();

  void OnClubJoin(const ClubNotificationMessage& message);
  void OnClubLeave(const ClubNotificationMessage& message);
  void OnClubRoleChange(const ClubNotificationMessage& message);
  void RefreshClubContext(const ClubNotificationMessage& message);
  void ForceOnClubRoleChange();
  /// Hears the dispatcher's events that change what the club's screens show.
  void Listen(ClubEventsDispatcher& dispatcher);

  Ref<ClubContext> myTeamCached;
  MotraEventClubNotificationMessage OnClubJoined;
  MotraEventClubNotificationMessage OnClubOtherJoined;
  MotraEventClubNotificationMessage OnClubLeft;
  MotraEventClubNotificationMessage OnClubOtherLeft;
  Event<> OnClubCreated;
  MotraEventClubNotificationMessage OnClubRoleChanged;
  MotraEventClubNotificationMessage OnOtherClubRoleChanged;

 private:
  /// The context of a club; `fresh` reads it from the server rather than from what was seen.
  Promise<Ref<ClubContext>> ContextOf(std::string clubId, bool fresh = false);
  Promise<> Refresh(std::string clubId);
  /// Hands the screens a fresh context of a club, which may show a change of its message of the
  /// day on its way as saved.
  void Announce(const Ref<ClubContext>& context);
  Promise<> ConfirmGradeChange(GradeDependentAuthorization authorization, Ref<ClubContext> context,
                               Ref<data::TreskUser> member, data::TeamGrade targetGrade);
  /// The membership, the events of the new club and its context, after a create or a join.
  Promise<> Joined(clubs::ClubData club);
  /// A departure from the club that no notification told, taken in as one would be: the device
  /// forgets the club, and the screens and controllers hear of it.
  void TakeInDeparture(const std::string& clubId);

  navigation::MotraEventPanelContext onContextUpdate_;
  std::string unsettledLeave_;
  /// A change of the club on its way: the server tells the club of it before it answers, so a
  /// context of the club that shows it says that it is saved.
  struct AwaitedChange {
    std::string clubId;
    std::function<bool(const TeamData&)> shows;
    PromiseResolutionSource<> seen;
  };
  Optional<AwaitedChange> awaitedChange_;
};

/// A provider whose context never comes.
class TeamPanelDispatcher : public navigation::AbstractPanelContextProvider {
 public:
  navigation::ContextPromise GetContext(Ref<navigation::IPanelContextProviderArgs> args) override;

  Ref<navigation::IPanelContext> _cachedSearchContext;
};

/// The club tutorial's chest, which lights up when it is ready.
class TeamTutorialController : public Component {
 public:
  void AnimateChest();

  Handle<Animator> chestAnimator;
};

}  // namespace tresk::clubs
