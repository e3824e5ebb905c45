#pragma once

#include <string>

#include "clubs/model/team_data.h"
#include "data/user/team_user_data.h"
#include "navigation/contexts/caching_context_provider.h"
#include "navigation/contexts/panel_context.h"
#include "platform/base/ordered_set.h"
#include "support/inbox/notification.h"

namespace tresk {
class Text;
}

namespace tresk::data {
class TreskUser;
}

namespace tresk::clubs {

class EmblemFiller;

/// A club invitation as the inbox shows it.
struct ClubMessage : RefCounted, navigation::IPanelContext {
  const std::string& TeamID() const { return clubId; }
  const std::string& TeamName() const { return clubName; }
  const std::string& Division() const { return clubDivision; }
  int Scudetti() const { return clubScudetti; }
  const Optional<data::EmblemData>& TeamLogo() const { return clubLogo; }
  const Ref<data::TreskUser>& Sender() const { return sender; }
  const std::string& ChallengeID() const { return transferId; }
  DateTime When() const;

  std::string clubId;
  std::string clubName;
  std::string clubDivision;
  int clubScudetti = 0;
  Optional<data::EmblemData> clubLogo;
  Ref<data::TreskUser> sender;
  std::string transferId;
  std::string when;
};

/// A received invitation into a club, in the inbox; reading it opens its popup.
class TeamInviteNotification final : public support::TreskGenericNotification {
 public:
  support::NotificationType Type() const override { return support::NotificationType::TeamInvite; }
  bool IsVisible() const override { return !deleted; }
  bool Deleted() const override { return deleted; }
  void SetDeleted(bool value) override { deleted = value; }
  bool Claimed() const override { return claimed; }
  void SetClaimed(bool value) override { claimed = value; }
  bool Read() const override { return read; }
  void SetRead(bool value) override { read = value; }
  DateTime Created() const override { return Invite ? Invite->When() : DateTime(); }
  int SortOrder() const override { return 75; }
  void Populate(support::INotificationListElement& listElement) override;
  void CleanUp(support::INotificationListElement& listElement) override;
  Promise<> OnReadNotification() override;
  bool TriggerAuthority() const override { return false; }

  void OpenPopup();
  void Dismiss();

  Ref<ClubMessage> Invite;
  bool deleted = false;
  bool read = false;
  bool claimed = false;

 private:
  support::INotificationListElement* row_ = nullptr;
};

struct TeamInviteRequestContext : RefCounted, navigation::IPanelContext {
  Ref<ClubMessage> invite;
  Ref<TeamInviteNotification> notification;
};

/// The invitation popup: who invites into which club, to look at it or to decline.
class TeamInvitePopupFiller : public Component {
 public:
  void Fill(const Ref<navigation::IPanelContext>& context);
  void Accept();
  void Decline();

  Handle<Text> description;
  Handle<EmblemFiller> emblemFiller;
  Handle<Text> teamName;
  /// Shows the join's wait.
  Node acceptButton;

 private:
  Promise<> JoinAndOpen(Ref<ClubMessage> invite, Ref<TeamInviteNotification> notification);

  Ref<ClubMessage> invite_;
  Ref<TeamInviteNotification> notification_;
};

/// The player's club, the friends to invite into it, and those already invited.
struct TeamInviteContext : RefCounted, navigation::IPanelContext {
  TeamInviteContext(Optional<clubs::TeamData> team, Optional<List<Ref<data::TreskUser>>> friends,
                    OrderedSet<std::string> pending)
      : TeamData(std::move(team)),
        PendingInvites(std::move(pending)),
        FriendList(std::move(friends)) {}

  List<Ref<data::TreskUser>> Friends() const { return FriendList.ValueOr({}); }
  /// The whole list comes at once.
  bool CanLoadMore() const { return false; }
  bool IsSearchResult() const { return false; }

  Optional<clubs::TeamData> TeamData;
  OrderedSet<std::string> PendingInvites;
  /// The player's friends, from the friends manager.
  Optional<List<Ref<data::TreskUser>>> FriendList;
};

/// Invites friends into the player's club, and keeps whom it has invited.
class TeamInviteController
    : public navigation::CachingPanelContextProvider<TeamInviteContext, navigation::NoArgs> {
 public:
  void Inject(Container& container) override;
  navigation::ContextPromise GetContext(Ref<navigation::IPanelContextProviderArgs> args) override;

  void OnClubJoined();
  void OnClubLeft();
  void RefreshClubContext();
  void InvalidateFriendList();
  void InvalidateClub();
  Promise<> Invite(Ref<data::TreskUser> user);

  /// True when the list must reload.
  Event<bool> onContextUpdated;

 protected:
  Promise<Ref<TeamInviteContext>> DoGetContext(Ref<navigation::NoArgs> args) override;

 private:
  Promise<Ref<navigation::IPanelContext>> Complete(Ref<TeamInviteContext> context);
  Promise<> Refresh();
};

}  // namespace tresk::clubs
