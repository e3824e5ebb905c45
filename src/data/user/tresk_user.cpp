/*
 * Fills, answers for and saves player records whose getters have two sources: live service data
 * when IsCurrentUser() holds, and the record's own fields when it does not. Outside data comes in
 * as key and text pairs, which Flatten makes from JSON and FlatReader turns into typed fields.
 * Before a save, OnBeforeSerialize copies the live values into the fields that Fields writes.
 * Snapshot freezes the live sources, so that GetUnlockActionDelta has something to compare with.
 * The list of muted players belongs to no record and lives in the device's preferences.
 */
#include "data/user/tresk_user.h"

#include "data/services/notification_hooks.h"
#include "data/user/tresk_user_snapshot.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/services.h"
#include "foundation/time/now_provider.h"
#include "foundation/values/version_helper.h"
#include "platform/base/log.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "platform/engine/scene/registry.h"
#include "platform/engine/services/localization.h"

namespace tresk::data {
namespace {

constexpr std::string_view kUnlockActionPrefix = "unlockActions.";
constexpr std::string_view kBlockedUsersKey = "BlockUsersChat";

/// Flat data may give a number or a flag as itself, or as text.
FlatUserdata Flatten(const Json& object) {
  FlatUserdata texts;
  if (!object.IsObject()) return texts;
  for (const auto& [key, value] : object.Members()) {
    // A null is left out, so it reads like a missing key: {"a": 5, "b": null} gives only "a" with
    // the text "5". Nesting is not followed; an inner object becomes one text under its own key.
    if (!value.IsNull()) texts.Set(key, value.IsString() ? value.AsString() : value.ToString());
  }
  return texts;
}

/// Reads flat data leniently: what is missing or unreadable is zero, or not set.
struct FlatReader {
  std::string Text(std::string_view key) const { return values.GetOr(key); }
  int64_t Long(std::string_view key) const { return SaturateToInt<int64_t>(Number(key)); }
  int Int(std::string_view key) const { return SaturateToInt(Number(key)); }
  // Words are tried first, then any number above zero: "true" and "2" are set, while "0", "-1" and
  // a missing key are not.
  bool Flag(std::string_view key) const { return TryParseBool(Text(key)).ValueOr(Number(key) > 0); }
  double Number(std::string_view key) const { return TryParseDouble(Text(key)).ValueOr(0); }

  const FlatUserdata& values;
};

void SaveBlockedUsers(const OrderedSet<std::string>& userIds) {
  SelectablePrefs::SetString(kBlockedUsersKey, ToJson(userIds));
}

}  // namespace

bool IsBotId(const std::string& userId) { return StartsWithIgnoreCase(userId, "server-"); }

void BaseTreskUser::Fields(Archive& field) {
  User::Fields(field);
  field("avatarUrl", avatarUrl);
  field("goldenPass", goldenPass);
  field("scudetti", Scudetti);
  field("league", league);
  field("team", team);
}

std::string TreskUser::FormatUserName(std::string_view userName) {
  // A guest is "Player" and a number, in the player's own language.
  return Replace(userName, kGuestMarker, Localization::TextOr("User_Guest", "Player"));
}

TreskUser::TreskUser(std::string userId, std::string_view userdata) {
  UserId = std::move(userId);
  SetFromDictionary(userdata.empty() ? FlatUserdata() : Flatten(Json::Parse(userdata)));
}

// Overwrites rather than merges: a key missing from the data resets its field. UserId and awards
// stay as they were.
void TreskUser::SetFromDictionary(const FlatUserdata& userdata) {
  const FlatReader read{userdata};
  name = read.Text("user.displayName");
  avatarUrl = read.Text("user.avatarUrl");
  social = {.FB = read.Text("acct.facebookId"), .AP = read.Text("acct.appleId")};
  AWSUserId = read.Text("acct.gamesparksId");
  // Uses the id set just above, so the order matters: a migration flag without an id does not
  // count.
  GSMigrated = read.Flag("acct.gsMigrated") && !AWSUserId.empty();
  co = read.Text("user.country");
  lvl = read.Int("currency.level");
  exp = read.Long("currency.xp");
  coins = read.Long("currency.coins");
  tokens = read.Long("currency.tokens");
  league.currentLeague = read.Int("user.league");
  goldenPass = read.Flag("user.goldenPass");
  Scudetti = read.Int("user.scudetti");
  treskAnimation = read.Int("user.treskAnimation");
  chatBanned = read.Flag("user.ban.chat");
  appBanned = read.Flag("user.ban.app");
  helpDeskBanned = read.Flag("user.ban.hd");
  team = {};
  team.SetFromDictionary(userdata);
}

Ref<TreskUser> TreskUser::FromMatchPlayer(std::string userId, std::string name,
                                          const Json& customData) {
  const auto values = Flatten(customData);
  const FlatReader read{values};
  const auto user = MakeRef<TreskUser>();
  user->UserId = std::move(userId);
  user->name = std::move(name);
  user->lvl = read.Int("level");
  user->league.currentLeague = read.Int("league");
  user->goldenPass = read.Flag("goldenPass");
  user->treskAnimation = read.Int("treskAnimation");
  user->Scudetti = read.Int("scudetti");
  user->chatBanned = read.Flag("ban.chat");
  user->appBanned = read.Flag("appBanned");
  user->helpDeskBanned = read.Flag("helpDeskBanned");
  user->avatarUrl = read.Text("avatarUrl");
  user->social.FB = read.Text("facebookId");
  return user;
}

// Goes through getters, so the signed-in player sends live values; only the avatar and the
// Facebook id come straight from fields. A key changed here must change in FromMatchPlayer too.
// "ban.chat" is one flat key, not an object inside another.
Json TreskUser::ToMatchCustomData() const {
  return Json::Object({{"level", Level()},
                       {"league", League().CurrentLeague()},
                       {"goldenPass", HasGoldenName() ? 1 : 0},
                       {"treskAnimation", TreskAnimation()},
                       {"scudetti", Badges()},
                       {"ban.chat", ChatBanned()},
                       {"appBanned", AppBanned()},
                       {"helpDeskBanned", HelpDeskBanned()},
                       {"avatarUrl", avatarUrl},
                       {"facebookId", social.FB}});
}

void TreskUser::Fields(Archive& field) {
  BaseTreskUser::Fields(field);
  field("awsUserId", AWSUserId);
  field("gsMigrated", GSMigrated);
  field("isCurrenciesUser", IsCurrenciesUser);
  field("lastUnlockedTable", LastUnlockedTable);
  field("divisionAWon", divisionAWon);
  field("safesOpened", SafesOpened);
  field("safeVideosWatched", SafeVideosWatched);
  field("milestone", milestone);
  field("superMission", superMission);
  // The club that Team() gives for the signed-in player; the base class has already written the
  // one for anybody else.
  field("myTeam", myTeam);
  field("variants", variants);
  field("audiences", audiences);
  field("tokens", tokens);
  field("treskAnimation", treskAnimation);
  field("startMatches", startMatches);
  field("endMatches", endMatches);
  field("flowStep", flowStep);
  field("timezone", timezone);
  field("platformId", platformId);
  field("qfid", qfid);
  field("chatBanned", chatBanned);
  field("appBanned", appBanned);
  field("helpDeskBanned", helpDeskBanned);
  field("awards", awards);
}

// A record without an id is left alone, although it counts as the signed-in player while nobody is
// signed in.
void TreskUser::OnBeforeSerialize() {
  // Until the server has pushed the player's state, the fields are the best that is known.
  if (UserId.empty() || !IsCurrentUser() || UserData().Values().IsEmpty()) return;
  // Through this reader, a key that is missing or unreadable overwrites its field with zero, false
  // or empty text; Milestone() keeps the stored number when its key is missing.
  const FlatReader read{UserData().Values()};
  exp = Experience();
  lvl = Level();
  coins = Coins();
  tokens = Tokens();
  stats = Statistics();
  goldenPass = HasGoldenName();
  xpRange = {read.Int("level.rangeMin"), read.Int("level.rangeMax")};
  mSpent = read.Long("purchasing.moneySpent");
  co = read.Text("country");
  lang = read.Text("language");
  timezone = read.Text("timezone");
  lVer = read.Text("lastOpenVersion");
  joinD = read.Text("joinDate");
  joinVer = read.Text("joinVersion");
  oCnt = read.Int("openCount");
  isDev = read.Flag("isDeveloper");
  league.currentLeague = read.Int("league");
  Scudetti = read.Int("scudetti");
  divisionAWon = read.Int("divisionAWon");
  milestone = Milestone();
  startMatches = read.Int("startMatches");
  endMatches = read.Int("endMatches");
  chatBanned = ChatBanned();
  appBanned = AppBanned();
  helpDeskBanned = HelpDeskBanned();
}

Ref<TreskUser> TreskUser::Snapshot() const {
  // Chooses between two constructors: a snapshot is copied with the data it carries, while the
  // other one reads the services afresh and would turn an old snapshot into one of the present.
  if (const auto* snapshot = dynamic_cast<const TreskUserSnapshot*>(this)) {
    return MakeRef<TreskUserSnapshot>(*snapshot);
  }
  return MakeRef<TreskUserSnapshot>(*this);
}

std::string TreskUser::Timezone() const {
  return IsCurrentUser() ? UserData().Values().GetOr("timezone", timezone) : timezone;
}

int TreskUser::GetNotificationCount(std::string_view type) const {
  return GetNotificationCount(type, TrustedUtcNow());
}

int TreskUser::GetNotificationCount(std::string_view type, DateTime now) const {
  return FindHook(type).GetNotificationCount(now);
}

std::string TreskUser::GetNotificationData(std::string_view type) const {
  return FindHook(type).notification.data;
}

std::string TreskUser::PlatformId() const {
  // The stored id only backs up the signed-in player's missing key; for another player the user id
  // itself is the answer.
  return IsCurrentUser() ? UserData().Values().GetOr("platformId", platformId) : UserId;
}

Optional<KorvexAccountTypes> TreskUser::SocialNetwork() const {
  // Facebook wins when both are linked. SocialNetworkId() picks in the same order, and the two
  // must agree, or the type would be paired with the wrong id.
  if (!social.FB.empty()) return KorvexAccountTypes::Facebook;
  if (!social.AP.empty()) return KorvexAccountTypes::Apple;
  return {};
}

int TreskUser::CompareJoinVersion(std::string_view version) const {
  return VersionHelper::CompareVersions(JoinVersion(), version);
}

int64_t TreskUser::GetCurrency(std::string_view currencyId) const {
  if (IsCurrentUser()) return Inventory().GetCurrency(currencyId);
  const auto key = InventoryKey(currencyId);
  if (key == "coins") return coins;
  if (key == "tokens") return tokens;
  if (key == "xp") return exp;
  if (key == "level") return lvl;
  // The first match counts, so repeated awards are not added up.
  return awards.FirstOrDefault([&](const auto& award) { return award.id == key; }).amount;
}

Currency TreskUser::GetUserCurrency(CurrencyType type) const {
  using enum CurrencyType;
  if (type != Tickets) return {type, GetCurrency(CurrencyConversion::GetInventoryKey(type))};
  // Tickets are a total: 2, 1 and 0 of the three kinds give 3. The call back into this method ends
  // there, since none of the kinds is Tickets itself.
  const List<CurrencyType> kinds = {GameTickets, ExtraTickets, SpecialTickets};
  return {type, kinds.Sum([this](CurrencyType kind) { return GetUserCurrency(kind).value; })};
}

bool TreskUser::CheckCurrency(const Currency& price, bool openNotEnoughCurrencyPopup) const {
  if (GetUserCurrency(price).value >= price.value) return true;
  if (openNotEnoughCurrencyPopup && IsCurrentUser()) {
    for (const auto& teller : Registry<NotEnoughCurrencyTeller>::All()) teller.tell(price.type);
  }
  return false;
}

int TreskUser::GetItemCount(std::string_view itemType) const {
  return IsCurrentUser() ? Inventory().GetItemCount(itemType) : 0;
}

DateTime TreskUser::GetItemExpiration(std::string_view itemType) const {
  if (!IsCurrentUser()) return DateTime::MaxValue();
  return Inventory().GetItemsOfType(itemType).FirstOrDefault().expiration;
}

const RewardCounts& TreskUser::Rewards() const {
  return Services::Get<ITreskKorvexRewardsService>()->Rewards;
}

int TreskUser::HasReward(std::string_view rewardId) const {
  return IsCurrentUser() ? static_cast<int>(Rewards().GetOr(rewardId)) : 0;
}

OrderedMap<std::string, int64_t> TreskUser::Cups() const {
  constexpr std::string_view kCupType = "cup";
  if (IsCurrentUser()) return Inventory().GetCurrenciesOfType(kCupType);
  Balances cups;
  for (const auto& award : awards) {
    if (award.id.starts_with(kCupType)) cups.Set(award.id, award.amount);
  }
  return cups;
}

bool TreskUser::HasTrophy(std::string_view currencyName) const {
  // The substr(1) below throws on an empty text, so this check has to come first.
  if (currencyName.empty()) return false;
  // The first character is swapped for the trophy prefix: "c12" is also looked up as "trophy.t12",
  // and either balance is enough.
  return GetCurrency(currencyName) > 0 ||
         GetCurrency(Format("trophy.t{0}", currencyName.substr(1))) > 0;
}

bool TreskUser::HasGoldenName() const {
  // The signed-in player's item stops counting once it expires; for another player only the number
  // in the record decides.
  return IsCurrentUser() ? GetItemCount("purchasedPaidPass") > 0 : goldenPass > 0;
}

int TreskUser::GetUnlockActionValue(std::string_view parameter) const {
  if (!IsCurrentUser()) return 0;
  return FlatReader{UserData().Values()}.Int(Format("{0}{1}", kUnlockActionPrefix, parameter));
}

// The old user must be a Snapshot(): a live record would read the same data and show no change.
// The result holds the new value, not the difference: 3 then and 5 now gives 5. Parameters gone
// from the present data are not reported.
List<UnlockActionValue> TreskUser::GetUnlockActionDelta(const TreskUser& oldUser) const {
  List<UnlockActionValue> changed;
  if (!IsCurrentUser()) return changed;
  for (const auto& [key, text] : UserData().Values()) {
    if (!key.starts_with(kUnlockActionPrefix)) continue;
    const auto parameter = key.substr(kUnlockActionPrefix.size());
    const int value = GetUnlockActionValue(parameter);
    if (value != oldUser.GetUnlockActionValue(parameter)) changed.Add({parameter, value});
  }
  return changed;
}

int TreskUser::Milestone() const {
  // LiveData falls back on the field only for other players, not for a missing key, so the key is
  // checked here to keep the saved number until the server sends one.
  if (!IsCurrentUser() || !UserData().Values().Contains("milestone")) return milestone;
  return LiveData("milestone", milestone);
}

SuperMission TreskUser::CurrentSuperMission() const {
  if (!IsCurrentUser()) return superMission;
  const std::string text = UserData().GetDataValue("superMission");
  if (text.empty()) return {};
  try {
    // The value is itself JSON text. If it cannot be read, the error is logged and the caller gets
    // a default mission, as for an empty text.
    return FromJson<SuperMission>(text);
  } catch (const std::exception&) {
    LogException(ErrorPtr::Current());
    return {};
  }
}

LeagueUserData TreskUser::League() const {
  return {.IsCurrentUser = IsCurrentUser(), .currentLeague = league.currentLeague};
}

bool TreskUser::LiveFlag(std::string_view key, bool stored) const {
  return IsCurrentUser() ? FlatReader{UserData().Values()}.Flag(key) : stored;
}

DateTime TreskUser::LiveDate(std::string_view key) const {
  if (!IsCurrentUser()) return DateTime::MinValue();
  // A text without a zone is taken as UTC; one that is no date gives the earliest date.
  return DateTime::TryParse(UserData().GetDataValue(key), DateStyle::AssumeUniversal)
      .ValueOrDefault();
}

OrderedSet<std::string> TreskUser::BlockedUsersChat() {
  const auto stored = SelectablePrefs::GetString(kBlockedUsersKey);
  try {
    return FromJson<OrderedSet<std::string>>(stored);
  } catch (const JsonError&) {
    // Older versions wrote a bare list, and a damaged one still holds most of its ids.
    auto kept = ToCodePoints(stored);
    // Brackets, quotes and blanks go, but the comma that parts the ids and the hyphen that may
    // belong to one stay: the text [a-1, b2 becomes a-1,b2 and yields the ids a-1 and b2.
    std::erase_if(kept, [](char32_t c) { return !IsLetterOrDigit(c) && c != ',' && c != '-'; });
    return OrderedSet<std::string>(Split(ToUtf8(kept), ',', EmptyParts::Drop));
  }
}

void TreskUser::BlockUserChat(const std::string& userId) {
  auto blocked = BlockedUsersChat();
  blocked.Add(userId);
  SaveBlockedUsers(blocked);
}

void TreskUser::UnblockUserChat(const std::string& userId) {
  auto blocked = BlockedUsersChat();
  blocked.Remove(userId);
  SaveBlockedUsers(blocked);
}

}  // namespace tresk::data
