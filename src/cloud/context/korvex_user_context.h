/*
 * Builds the game's user context in two layers. The base holds the user, the app details and the
 * version check, and offers player lookups and friend requests; the final class adds matches,
 * refunds, bots, friends' profiles and the calls that prepare the account. Both reach the server
 * through `Client()`. Operations of `IUserContext` that neither layer overrides keep their
 * throwing defaults.
 */
#pragma once

#include "cloud/context/details.h"
#include "cloud/context/i_tresk_novrise_user_context.h"

namespace tresk::cloud {

/// The part of `IUserContext` that the game server offers.
class KorvexCloudUserContext : public RefCounted, public ITreskNovriseUserContext {
 public:
  KorvexCloudUserContext(User currentUser, Ref<IAppDetails> app, cloud::VersionCheck versionCheck);

  Ref<backend::IKorvexClient> Client() const override;
  // Hands out the shared record, not a copy: a change made through it is seen by everyone who
  // holds this user. Open-app relies on that when it fills in the team and audiences after the
  // context has been made.
  User CurrentUser() const override { return currentUser; }
  cloud::VersionCheck VersionCheck() const override { return versionCheck; }
  // Always empty in this context. Profiles of friends are loaded by id with
  // `Friends_LoadUserData`.
  List<User> Friends() const override { return {}; }

  Promise<User> GetUserProfile(Text targetUserId) override;
  Promise<SearchPlayersResponse> FindPlayers(Text query, int entryCount, Text cursor) override;
  Promise<> AcceptFriendRequest(Text userId) override;
  Promise<> DeclineFriendRequest(Text userId) override;

 protected:
  // Null when the context was built without a saved user to start from.
  User currentUser;
  Ref<IAppDetails> app;
  // Set once, when the context is built; a new verdict of the server arrives with a new context.
  cloud::VersionCheck versionCheck;
};

/// The user context of the running game: each operation is one call by id.
class KorvexUserContext final : public KorvexCloudUserContext {
 public:
  KorvexUserContext(User currentUser, cloud::VersionCheck versionCheck, Ref<IAppDetails> app);

  Promise<TreskStartMatchResult> TreskStartMatch(Text matchConfigKey, Text matchId,
                                                 const List<std::string>& playerIds,
                                                 Text invitedUserId,
                                                 const TreskStartMatchOptions& options) override;
  // `spEvent` has no effect in this implementation.
  Promise<KorvexEndMatchResult> TreskEndMatchNonDurable(
      const cloud::TreskEndMatchNonDurable& endMatch, EventRef spEvent) override;
  Promise<ConsumeRefundTableResult> ConsumeRefundTable(Text matchId) override;
  Promise<ConsumeRefundTableResult> CallOffMatch(Text matchId) override;
  Promise<User> GetBotProfile(const backend::GetBotProfile<User>& getBot) override;
  Promise<List<User>> Friends_LoadUserData(const List<std::string>& userIds) override;
  Promise<> SetDeviceAuthed(Text deviceId) override;
  Promise<> InventoryForceInit() override;
  Promise<> UserdataForceInit() override;
};

}  // namespace tresk::cloud
