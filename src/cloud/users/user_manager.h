#pragma once

#include <memory>

#include "cloud/i_user_manager.h"
#include "foundation/preferences/persistent_property.h"
#include "platform/base/task.h"
#include "platform/engine/scene/component.h"

namespace tresk::cloud {

/// The one `IUserManager`. Its match operations are in user_manager_matches.cpp, and those of
/// links into the game in user_manager_links.cpp.
class UserManager final : public Component, public IUserManager {
 public:
  /// Subscribes here, so as to hear of open-app before whoever subscribes on waking.
  void Inject(Container& container) override;

  User CurrentUser() const override;
  bool GSIsDone() const override { return gsIsDone_; }

  Promise<> Login(data::KorvexAccountTypes network, bool shouldGenerateUser, bool shouldCheckGSAuth,
                  bool shouldTriggerLoginLogout, std::string param) override;
  Promise<> Logout() override;
  void SetDeviceAuthed(Text deviceId) override;
  Promise<> RefreshSocialNetworkToken() override { return Promise<>::Fulfilled(); }
  Promise<List<User>> GetQFIDPlayers(Text deviceId) override;

  void SaveUserBeforeDeltaOperation() override;
  User BeforeDeltaOperation() const override;
  void AfterDeltaOperation(const User& oldUser) override { AfterDeltaOperation(oldUser, false); }
  Promise<RewardRedeemResponse<NoData>> RedeemRewardKorvex(Text reward) override;
  Promise<> InventoryForceInit() override;
  Promise<> UserdataForceInit() override;

  Promise<TreskStartMatchResult> StartMatch(cloud::StartMatch startMatch,
                                            Ref<data::TableConfig> table, std::string invitedUserId,
                                            List<std::string> players,
                                            TreskStartMatchOptions options) override;
  void StartMatch_AfterDeltaOperation() override;
  Promise<KorvexEndMatchResult> EndMatch(const rules::TreskEndGame& endMatch,
                                         const EndedMatchRoom& room, Text inviteUserId,
                                         const Ref<SpecialEvent>& specialEvent,
                                         const List<GameCaptures>& captures) override;
  Promise<KorvexEndMatchResult> EndMatchAgain(TreskEndMatchNonDurable end) override;
  List<TreskEndMatchNonDurable> EndsUnanswered() const override;
  Promise<ConsumeRefundTableResult> ConsumeRefundTable(Text matchId) override;
  Promise<> CallOffMatch(Text matchId) override;

  int MatchesRow() const override { return persistentMatchesRow.Value(); }
  void SetMatchesRow(int value) override { persistentMatchesRow.SetValue(value); }
  void UpdateMatchesRow(int delta) override;
  bool ShouldForceBot() const override;

  Promise<List<PiggyBank>> GetPiggyBanks() override;
  Promise<Optional<PiggyBank>> GetPiggyBank(Text type) override;
  Optional<PiggyBank> GetCachedPiggyBank(Text type) const override;
  Promise<RewardRedeemResponse<PiggyBank>> OpenPiggyBank(Text type) override;
  void ClearCachedPiggy(Text id) override;

  Promise<User> LoadUserProfile(Text userId) override;
  Promise<User> LoadBotProfile(const User& user) override;
  Promise<List<User>> Friends_LoadUserData(const List<std::string>& userIds) override;
  Promise<SearchPlayersResponse> FindPlayers(Text name, int entryCount, Text cursor) override;

  Promise<GiftShop_ApproveGiftResponse> GiftShop_ApproveGift(Text receiverId, Text shortcode,
                                                             Text message) override;
  Promise<RewardRedeemResponse<List<Ref<data::IExtendedPrize>>>> GiftShopRewardRedeem(
      Text purchaseId, Text notificationId, DateTime expiry) override;

  Promise<Ref<DynamicLinkData>> GetDynamicLinkData(Text url) override;
  Promise<bool> DynamicLinkRedeem(Text reward) override;

 private:
  /// The piggy banks by id, in user_manager_piggy.cpp.
  struct PiggyCache;

  struct CountedMatch {
    std::string matchId;
    CloudOpsMatchResult result;
  };

  void OnOpenAppDone();
  Task<> OnSocketConnected();
  Task<> UpdateProfilePicture();

  void AfterDeltaOperation(User oldUser, bool callUserChanged);
  void AutomaticAfterDeltaOperation() { AfterDeltaOperation(korvexOldUser, true); }
  void AfterUserDataDeltaOperation();

  Promise<Optional<PiggyBank>> LoadPiggyBank(std::string type);
  Promise<RewardRedeemResponse<PiggyBank>> OpenPiggy(std::string type);
  /// Keeps the piggies that an answer lists, as "Piggy_GetData" would give them.
  void CachePiggies(const Json& piggys);

  Task<KorvexEndMatchResult> SendEnd(TreskEndMatchNonDurable request);
  Task<> CallOff(std::string matchId);
  Task<ConsumeRefundTableResult> Consume(std::string matchId);
  /// After a refund or a call-off, which may have taken a match's share out of the piggy banks:
  /// the cached piggies are let go, and `PiggiesChanged` is raised where the server answered.
  void ForgetCachedPiggies(bool answered);
  CloudOpsMatchResult CountOnce(const rules::TreskEndGame& endMatch, const EndedMatchRoom& room);
  void CountInMatchesRow(bool won);

  bool gsIsDone_ = false;
  /// A blank record of an account signed in since the last open-app.
  mutable User signedInUser_;
  BetterPersistentInt persistentMatchesRow{"BotMatchmaking_MatchesRow", 0};
  /// What the next inventory update is compared with, if anything.
  User korvexOldUser;
  /// The user after the last update of the user data.
  User korvexDeltaOldUser;
  Optional<CountedMatch> lastCounted_;
  std::shared_ptr<PiggyCache> piggyCache_;
  /// Those of the last match start, until its delta is applied.
  Json startedPiggies_;
};

}  // namespace tresk::cloud
