#pragma once

#include <string>

#include "cloud/records/gift_shop_records.h"
#include "cloud/records/match_records.h"
#include "cloud/records/reward_records.h"
#include "data/user/tresk_user.h"
#include "foundation/async/promise.h"
#include "foundation/services/located.h"
#include "platform/base/event.h"

namespace tresk::data {
class IExtendedPrize;
class TableConfig;
}  // namespace tresk::data
namespace tresk::rules {
struct TreskEndGame;
}

namespace tresk::cloud {

struct DynamicLinkData;
struct PiggyBank;
struct SearchPlayersResponse;

/// What the user manager reads of the room of a match that ends.
struct EndedMatchRoom {
  Ref<data::TableConfig> table;
  std::string matchId;
  /// The match's own order of the local player's seat and of the seat after it.
  int localPlayerIndex = 0;
  int nextPlayerIndex = 1;
};

struct TreskEndMatchEventArgs {
  const rules::TreskEndGame& endMatch;
  const EndedMatchRoom& room;
};

/// The way to the player's state on the server: `ServiceLocator::UserManager()`. A feature adds
/// nothing here; it writes its own calls with cloud/operations.h.
class IUserManager {
 public:
  using Text = const std::string&;
  using User = Ref<data::TreskUser>;

  virtual ~IUserManager() = default;

  /// Until open-app has answered, the user whom the last run saved, or an empty record.
  virtual User CurrentUser() const = 0;
  /// Open-app is done.
  virtual bool GSIsDone() const = 0;

  // Signing in.

  /// When it fails, the player is signed in as a guest before the promise is rejected.
  virtual Promise<> Login(data::KorvexAccountTypes network, bool shouldGenerateUser,
                          bool shouldCheckGSAuth, bool shouldTriggerLoginLogout,
                          std::string param = {}) = 0;
  virtual Promise<> Logout() = 0;
  /// Tells the player's other devices that this one has taken over.
  virtual void SetDeviceAuthed(Text deviceId) = 0;
  virtual Promise<> RefreshSocialNetworkToken() = 0;
  virtual Promise<List<User>> GetQFIDPlayers(Text deviceId) = 0;

  // Changes of the player's balances.

  /// Has the next inventory update raise `OnUserChanged`, with the user as it is now.
  virtual void SaveUserBeforeDeltaOperation() = 0;
  /// A frozen copy of the current user, for the caller to hand to `AfterDeltaOperation`.
  virtual User BeforeDeltaOperation() const = 0;
  /// Reports a new level or achievement to analytics; it does not raise `OnUserChanged`.
  virtual void AfterDeltaOperation(const User& oldUser) = 0;
  virtual Promise<RewardRedeemResponse<NoData>> RedeemRewardKorvex(Text reward) = 0;
  virtual Promise<> InventoryForceInit() = 0;
  virtual Promise<> UserdataForceInit() = 0;

  // Matches. Only Multiplayer and Training tables reach the server.

  /// Holds the currency animations until `StartMatch_AfterDeltaOperation`. A start that the server
  /// does not confirm is rejected with MatchDeniedException.
  virtual Promise<TreskStartMatchResult> StartMatch(cloud::StartMatch startMatch,
                                                    Ref<data::TableConfig> table,
                                                    std::string invitedUserId,
                                                    List<std::string> players,
                                                    TreskStartMatchOptions options = {}) = 0;
  virtual void StartMatch_AfterDeltaOperation() = 0;
  /// Safe to repeat: for the same match, only the call to the server is made again.
  virtual Promise<KorvexEndMatchResult> EndMatch(const rules::TreskEndGame& endMatch,
                                                 const EndedMatchRoom& room, Text inviteUserId,
                                                 const Ref<SpecialEvent>& specialEvent,
                                                 const List<GameCaptures>& captures) = 0;
  /// Sends again an end of `EndsUnanswered`, which stays there until the server answers or
  /// refuses it. The server takes the end of one match once, and answers the same again.
  virtual Promise<KorvexEndMatchResult> EndMatchAgain(TreskEndMatchNonDurable end) = 0;
  /// The ends of matches sent without an answer yet, in this run or an earlier one, the oldest
  /// first.
  virtual List<TreskEndMatchNonDurable> EndsUnanswered() const = 0;
  virtual Promise<ConsumeRefundTableResult> ConsumeRefundTable(Text matchId) = 0;
  /// Calls off a start that no answer came for, by its id, so that what the server took for it, if
  /// it took the start, comes back once. It is kept until the server answers, so that the refund
  /// authority calls off at home one that the network cut short.
  virtual Promise<> CallOffMatch(Text matchId) = 0;

  /// Multiplayer matches won in a row or, when negative, lost in a row.
  virtual int MatchesRow() const = 0;
  virtual void SetMatchesRow(int value) = 0;
  virtual void UpdateMatchesRow(int delta) = 0;
  void ResetMatchesRow() { SetMatchesRow(0); }
  /// The next online search has to give a bot.
  virtual bool ShouldForceBot() const = 0;

  // Piggy banks, which the manager caches by id until the next sign-in, sign-out or match start.

  /// All that the server holds for the player.
  virtual Promise<List<PiggyBank>> GetPiggyBanks() = 0;
  /// From the cache when it has that id; none for an id that the server does not know.
  virtual Promise<Optional<PiggyBank>> GetPiggyBank(Text type) = 0;
  virtual Optional<PiggyBank> GetCachedPiggyBank(Text type) const = 0;
  /// Opens it without a purchase; `Redeemed` says whether the server did.
  virtual Promise<RewardRedeemResponse<PiggyBank>> OpenPiggyBank(Text type) = 0;
  /// An empty id empties the whole cache.
  virtual void ClearCachedPiggy(Text id = {}) = 0;

  // Other players. `UserDataManager` keeps what these load.

  virtual Promise<User> LoadUserProfile(Text userId) = 0;
  virtual Promise<User> LoadBotProfile(const User& user) = 0;
  virtual Promise<List<User>> Friends_LoadUserData(const List<std::string>& userIds) = 0;
  virtual Promise<SearchPlayersResponse> FindPlayers(Text name, int entryCount, Text cursor) = 0;

  // The gift shop, in user_manager_gifts.cpp.

  /// The server's leave to buy the offer `shortcode` for a friend, or for the club when
  /// `receiverId` is empty.
  virtual Promise<GiftShop_ApproveGiftResponse> GiftShop_ApproveGift(Text receiverId,
                                                                     Text shortcode,
                                                                     Text message) = 0;
  /// Opens a received gift, which also marks its notification claimed until `expiry`.
  virtual Promise<RewardRedeemResponse<List<Ref<data::IExtendedPrize>>>> GiftShopRewardRedeem(
      Text purchaseId, Text notificationId, DateTime expiry) = 0;

  // Links into the game (user_manager_links.cpp).

  /// What the server says a link stands for, and whether its reward is for this player; empty for
  /// a link of no campaign.
  virtual Promise<Ref<DynamicLinkData>> GetDynamicLinkData(Text url) = 0;
  /// Whether the link's reward was granted.
  virtual Promise<bool> DynamicLinkRedeem(Text reward) = 0;

  CloudMatchResult LastMatchOutcome = CloudMatchResult::Unfinished;

  Event<> LoginLogout;
  /// After each open-app, once the manager follows the server's updates.
  Event<> OnGSDone;
  /// Only after `SaveUserBeforeDeltaOperation`.
  Event<const data::UserChangedEventArgs&> OnUserChanged;
  Event<const data::UserChangedEventArgs&> OnUserDataChanged;
  /// Once for each match that the server counts, before the server is told.
  Event<const TreskEndMatchEventArgs&> OnEndMatch;
  Event<> NotificationsListChanged;
  /// The server changed the piggy banks beside their own calls, as a refund or a start's call-off
  /// taking its match's share back: the cached piggies are let go, to be read again.
  Event<> PiggiesChanged;
};

}  // namespace tresk::cloud

TRESK_LOCATED(UserManager, cloud::IUserManager)
