#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "data/currency/currency.h"
#include "data/user/team_user_data.h"
#include "data/user/user.h"
#include "platform/base/ordered_set.h"

namespace tresk::data {

/// How the signed-in player is told that a currency falls short: the folder of that popup registers
/// one from its `Install`, `app.Add(NotEnoughCurrencyTeller{...})`.
struct NotEnoughCurrencyTeller {
  std::function<void(CurrencyType)> tell;
};

/// Whether the id is that of one of the server's bots.
bool IsBotId(const std::string& userId);

/// The light record of another player, as leaderboards and draws carry it.
class BaseTreskUser : public User {
 public:
  void Fields(Archive& field) override;

  std::string avatarUrl;
  /// 1 for a player whose name is shown in gold.
  int goldenPass = 0;
  int Scudetti = 0;
  LeagueUserData league;
  TeamUserData team;
};

/// A player of Tresk. Since the signed-in player's record is live, a copy of it changes along with
/// it: keep a `Snapshot()` to compare before and after.
class TreskUser : public BaseTreskUser {
 public:
  static constexpr std::string_view kGuestMarker = "$GUEST$";

  /// The name to show for a stored one.
  static std::string FormatUserName(std::string_view userName);

  TreskUser() = default;
  explicit TreskUser(const BaseTreskUser& light) : BaseTreskUser(light) {}
  /// Another player, from the JSON text of their flat user data.
  TreskUser(std::string userId, std::string_view userdata);

  /// A player of an online match, from the custom data that they joined with.
  static Ref<TreskUser> FromMatchPlayer(std::string userId, std::string name,
                                        const Json& customData);
  /// What `FromMatchPlayer` reads on the other devices.
  Json ToMatchCustomData() const;

  void Fields(Archive& field) override;
  /// Writes the live values into the fields, so that the saved record holds them.
  void OnBeforeSerialize();
  void SetFromDictionary(const FlatUserdata& userdata);

  /// A copy that keeps every value as it is now.
  Ref<TreskUser> Snapshot() const;
  bool Equals(const Ref<TreskUser>& other) const { return other && other->UserId == UserId; }

  // The account.

  const std::string& DisplayName() const { return name; }
  void SetDisplayName(std::string displayName) { name = std::move(displayName); }
  std::string Timezone() const;
  /// The id by which the push service knows the player.
  std::string PlatformId() const;
  std::string QFID() const { return LiveData("qfid", qfid); }
  Optional<KorvexAccountTypes> SocialNetwork() const;
  std::string SocialNetworkId() const { return social.FB.empty() ? social.AP : social.FB; }
  /// -1, 0 or 1, as the player joined before, with or after that version.
  int CompareJoinVersion(std::string_view version) const;
  int FlowStep() const { return LiveData("flowStep", flowStep); }
  int FlowSeasonPassStep() const { return LiveData("flowSeasonPassStep", 0); }
  /// The global progress on the ladder of milestones that the server serves now.
  int Milestone() const;
  bool AdsDisabled() const { return LiveData("adsDisabled", false); }

  // What the player owns.

  int64_t Tokens() const { return LiveBalance("tokens", tokens); }
  int64_t Pickaxe() const { return GetCurrency("pickaxe"); }
  int64_t GoldenPassTableTickets() const { return GetCurrency("seasonpass"); }
  int64_t WordGameConsonants() const { return GetCurrency("guessTheWord.consonant"); }
  /// By server id. Of another player, only what the record holds is known.
  int64_t GetCurrency(std::string_view currencyId) const;
  Currency GetUserCurrency(CurrencyType type) const;
  Currency GetUserCurrency(const Currency& ofKind) const { return GetUserCurrency(ofKind.type); }
  /// Whether the balance covers the price. If not, the signed-in player can be told so.
  bool CheckCurrency(const Currency& price, bool openNotEnoughCurrencyPopup = false) const;
  /// Those that have not expired.
  int GetItemCount(std::string_view itemType) const;
  /// That of the first item of the type; the latest date when there is none.
  DateTime GetItemExpiration(std::string_view itemType) const;
  /// How often the reward has been redeemed.
  int HasReward(std::string_view rewardId) const;
  /// Quantities by currency key.
  OrderedMap<std::string, int64_t> Cups() const;
  bool HasTrophy(std::string_view currencyName) const;
  bool HasGoldenName() const;
  int Badges() const { return LiveData("scudetti", Scudetti); }
  bool HasBadges() const { return Badges() > 0; }
  /// The rounds of Division A that the player's club won with the player scoring in it.
  int DivisionAWon() const { return LiveData("divisionAWon", divisionAWon); }
  int TreskAnimation() const { return LiveData("treskAnimation", treskAnimation); }

  // Progress.

  int StartMatches() const { return LiveData("startMatches", startMatches); }
  int EndMatches() const { return LiveData("endMatches", endMatches); }
  /// 0 before any progress.
  int GetUnlockActionValue(std::string_view parameter) const;
  /// The present values of the parameters that have changed since a snapshot.
  List<UnlockActionValue> GetUnlockActionDelta(const TreskUser& oldUser) const;
  /// These three are in UTC, and the earliest date for what has never happened.
  DateTime LastRefundTable() const { return LiveDate("lastRefundTable"); }
  DateTime LastChest() const { return LiveDate("dailyChest.lastDate"); }
  DateTime LastResourceRequest() const { return LiveDate("club.lastResourceRequest"); }
  bool LastChestReduced() const { return LiveData("dailyChest.lastReduced", false); }
  /// The ladder of rewarded videos.
  int RewardedVideosToOpen() const { return LiveData("rewardedVideos.toOpen", 0); }
  int RewardedVideosWatched() const { return LiveData("rewardedVideos.watched", 0); }
  std::string RewardedVideosNextTime() const {
    return LiveData("rewardedVideos.nextTime", std::string());
  }
  /// The video safe, as the player's data has it now.
  int OpenedSafes() const { return LiveData("safesOpened", SafesOpened); }
  int SafeVideos() const { return LiveData("safeVideosWatched", SafeVideosWatched); }
  virtual LeagueUserData League() const;
  /// The run at the super table; the signed-in player's is read afresh from the user data.
  SuperMission CurrentSuperMission() const;

  // Among other players.

  /// Empty without a club.
  TeamUserData& Team() { return IsCurrentUser() ? myTeam : team; }
  const TeamUserData& Team() const { return IsCurrentUser() ? myTeam : team; }
  bool HasTeam() const { return Team().Valid(); }
  bool ChatBanned() const { return LiveFlag("ban.chat", chatBanned); }
  bool AppBanned() const { return LiveFlag("ban.app", appBanned); }
  bool HelpDeskBanned() const { return LiveFlag("ban.hd", helpDeskBanned); }
  /// Those whose chat is muted on this device.
  static OrderedSet<std::string> BlockedUsersChat();
  static void BlockUserChat(const std::string& userId);
  static void UnblockUserChat(const std::string& userId);

  /// Of the first notification hook of that type; 0 and empty without one.
  int GetNotificationCount(std::string_view type) const;
  int GetNotificationCount(std::string_view type, DateTime now) const;
  std::string GetNotificationData(std::string_view type) const;

  /// The player's id on the previous backend.
  std::string AWSUserId;
  bool GSMigrated = false;
  bool IsCurrenciesUser = false;
  /// The material of the table that was presented last.
  std::string LastUnlockedTable;
  int SafesOpened = 0;
  int SafeVideosWatched = 0;
  int milestone = 0;
  SuperMission superMission;
  /// The signed-in player's club.
  TeamUserData myTeam;
  bool InvitedToTeam = false;
  List<KorvexExperimentsData> variants;
  List<std::string> audiences;

  // What the getters above answer for a player who is not the signed-in one.
  int64_t tokens = 0;
  int divisionAWon = 0;
  int treskAnimation = 0;
  int startMatches = 0;
  int endMatches = 0;
  int flowStep = 0;
  std::string timezone;
  std::string platformId;
  std::string qfid;
  bool chatBanned = false;
  bool appBanned = false;
  bool helpDeskBanned = false;
  /// Cups and trophies, with their currency keys as ids.
  List<backend::BaseAmount> awards;

 protected:
  virtual const OrderedMap<std::string, int64_t>& Rewards() const;

 private:
  /// A flag that is missing or unreadable is not set.
  bool LiveFlag(std::string_view key, bool stored) const;
  DateTime LiveDate(std::string_view key) const;
};

/// The signed-in player as saved on the device, which stands in until the app has opened.
class LocalKorvexUser final : public TreskUser {};

struct UserChangedEventArgs {
  Ref<TreskUser> oldValue;
  Ref<TreskUser> newValue;
};

}  // namespace tresk::data
