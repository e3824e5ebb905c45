/*
 * Answers for a player from the services or from the record's own fields, as IsCurrentUser()
 * decides at each call. LiveBalance and LiveData make that choice for the simple getters, and the
 * virtual Inventory() and UserData() let a subclass put other sources behind them. Fields lists
 * what is saved, and OnAfterDeserialize finishes a record once it has been read.
 */
#include "data/user/user.h"

#include "data/services/inventory.h"
#include "data/services/statistic_service.h"
#include "data/services/userdata.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/services/services.h"
#include "platform/base/saturate.h"
#include "platform/base/type_name.h"

namespace tresk::data {

DateTime User::ParseStringToDate(std::string_view value) {
  // The first format that fits wins: the full round-trip form, then a bare date. Only a text that
  // fits neither reaches the lenient parser.
  for (const auto* format : {"O", "yyyy-MM-dd"}) {
    if (const auto date = DateTime::TryParseExact(value, format)) return *date;
  }
  return DateTime::TryParse(value).ValueOrDefault();
}

// The default format is the first that ParseStringToDate tries, so what a date setter stores reads
// back as the same date.
std::string User::ConvertDateToString(DateTime date, std::string_view format) {
  return date.ToString(format);
}

// The keys are the saved format: after a rename, a value stored under the old key is no longer
// found.
void User::Fields(Archive& field) {
  field("id", UserId);
  field("name", name);
  field("isFirstLogin", IsFirstLogin);
  field("social", social);
  field("exp", exp);
  field("xpRange", xpRange);
  field("lvl", lvl);
  field("vipPoints", VipPoints);
  field("skill", Skill);
  field("coins", coins);
  field("mSpent", mSpent);
  field("lOpen", lOpen);
  field("co", co);
  field("lang", lang);
  field("bd", bd);
  field("gen", Gender);
  field("lVer", lVer);
  field("joinD", joinD);
  field("joinVer", joinVer);
  field("ch", AcquisitionChannel);
  field("chCa", AcquisitionCampaign);
  field("oCnt", oCnt);
  field("clust", clust);
  field("email", Email);
  field("uFlow", UserFlowDay);
  field("block", Blocked);
  field("chatM", ChatMute);
  field("lContact", lContact);
  field("achi", Achievements);
  field("ignoreSF", IgnoredSocialFriends);
  field("ignoreSFD", ignoreSFD_);
  field("pDis", PushDisabled);
  field("pLinks", PushLinks);
  field("stats", stats);
  field("isDev", isDev);
  field("onlineStatus", onlineStatus_);
}

// Needs both lists filled, since the saved changes are applied to the ignored friends.
void User::OnAfterDeserialize() { ApplyDelta(IgnoredSocialFriends, ignoreSFD_); }

std::string User::ToString() const {
  return Format("[{0}: {1}]", ShortTypeName(typeid(*this)),
                ToJsonValue(*this, JsonMode::Fields).ToIndentedString());
}

bool User::IsCurrentUser() const {
  const auto current = CurrentUser();
  // Compares ids, not objects, so a second record with the signed-in player's id also answers with
  // live data.
  return current ? UserId == current->UserId : UserId.empty();
}

const Inventory& User::Inventory() const { return *Services::Get<IKorvexInventory>(); }

const Userdata& User::UserData() const { return *Services::Get<IKorvexUserdata>(); }

int64_t User::LiveBalance(std::string_view currencyId, int64_t stored) const {
  return IsCurrentUser() ? Inventory().GetCurrency(currencyId) : stored;
}

template <class T>
T User::LiveData(std::string_view key, const T& stored) const {
  return IsCurrentUser() ? UserData().GetDataValue<T>(key) : stored;
}

// The template's body is in this source file, so other files can link only the types listed here;
// a new type needs its own line.
template bool User::LiveData(std::string_view, const bool&) const;
template int User::LiveData(std::string_view, const int&) const;
template std::string User::LiveData(std::string_view, const std::string&) const;

int64_t User::Experience() const { return LiveBalance("xp", exp); }
int User::Level() const { return static_cast<int>(LiveBalance("level", lvl)); }
int64_t User::Coins() const { return LiveBalance("coins", coins); }
std::string User::Country() const { return LiveData("country", co); }
std::string User::Language() const { return LiveData("language", lang); }
std::string User::LastOpenVersion() const { return LiveData("lastOpenVersion", lVer); }
DateTime User::JoinDate() const { return ParseStringToDate(LiveData("joinDate", joinD)); }
std::string User::JoinVersion() const { return LiveData("joinVersion", joinVer); }
int User::OpenCount() const { return LiveData("openCount", oCnt); }
int User::ClusterId() const { return LiveData("clusterId", clust); }
bool User::IsDeveloper() const { return LiveData("isDeveloper", isDev); }

IntRange User::ExperienceRange() const {
  return {LiveData("level.rangeMin", xpRange.min), LiveData("level.rangeMax", xpRange.max)};
}

int64_t User::MoneySpent() const {
  if (!IsCurrentUser()) return mSpent;
  // Read as a double, a type that LiveData is not instantiated for, so the choice of source is
  // written out here.
  return SaturateToInt<int64_t>(UserData().GetDataValue<double>("purchasing.moneySpent"));
}

TreskTimedStatistics& User::Statistics() {
  // Returns a reference, so a change made through it for the signed-in player lands in the
  // service's own statistics.
  return IsCurrentUser() ? Services::Get<ITreskKorvexStatisticService>()->Statistics : stats;
}

std::string User::OnlineStatus() const {
  if (IsCurrentUser()) return std::string(kReadyStatus);
  return KnownOnlineStatus(UserId).ValueOr(onlineStatus_);
}

void User::SetOnlineStatus(const std::string& status) {
  // An unchanged status raises no event. Otherwise the field is set first, so that listeners
  // already find the new value in it.
  if (status == onlineStatus_) return;
  onlineStatus_ = status;
  PropertyChanged.Raise(*this, "OnlineStatus");
}

}  // namespace tresk::data
