#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/user/external_ids.h"
#include "data/user/statistics.h"
#include "data/user/user_parts.h"
#include "foundation/values/int_range.h"
#include "platform/base/date_time.h"
#include "platform/base/event.h"
#include "platform/base/ref.h"

namespace tresk::data {

class Inventory;
class Userdata;

/// A player, as any game on this backend knows one. The record has two faces: that of the signed-in
/// player reads what the server owns live from the services, and any other reads its own fields.
/// A setter always writes the field.
class User : public RefCounted {
 public:
  static constexpr std::string_view kReadyStatus = "Ready";

  /// The earliest date for a text that is none.
  static DateTime ParseStringToDate(std::string_view value);
  static std::string ConvertDateToString(DateTime date, std::string_view format = "O");

  virtual void Fields(Archive& field);
  virtual void OnAfterDeserialize();
  std::string ToString() const;

  /// While nobody is signed in, that is any record without an id.
  virtual bool IsCurrentUser() const;

  const std::string& Username() const { return name; }
  int64_t Experience() const;
  int Level() const;
  int64_t Coins() const;
  /// The experience at which the present level begins and ends.
  IntRange ExperienceRange() const;
  int64_t MoneySpent() const;
  std::string Country() const;
  std::string Language() const;
  std::string LastOpenVersion() const;
  DateTime JoinDate() const;
  std::string JoinVersion() const;
  int OpenCount() const;
  int ClusterId() const;
  bool IsDeveloper() const;
  virtual TreskTimedStatistics& Statistics();
  const TreskTimedStatistics& Statistics() const { return const_cast<User*>(this)->Statistics(); }
  DateTime LastOpen() const { return ParseStringToDate(lOpen); }
  DateTime Birthday() const { return ParseStringToDate(bd); }
  DateTime LastContactFromUs() const { return ParseStringToDate(lContact); }
  /// "Ready", "Playing", or empty for offline.
  std::string OnlineStatus() const;

  void SetExperience(int64_t value) { exp = value; }
  void SetLevel(int value) { lvl = value; }
  void SetCoins(int64_t value) { coins = value; }
  void SetJoinDate(DateTime date) { joinD = ConvertDateToString(date); }
  void SetLastOpen(DateTime date) { lOpen = ConvertDateToString(date); }
  void SetBirthday(DateTime date) { bd = ConvertDateToString(date); }
  void SetLastContactFromUs(DateTime date) { lContact = ConvertDateToString(date); }
  void SetOnlineStatus(const std::string& status);

  /// With the name of the property: "OnlineStatus".
  Event<User&, std::string_view> PropertyChanged;

  std::string UserId;
  /// As stored: it may hold the guest marker.
  std::string name;
  bool IsFirstLogin = false;
  ExternalIds social;
  int VipPoints = 0;
  int Skill = 0;
  std::string Gender;
  std::string AcquisitionChannel;
  std::string AcquisitionCampaign;
  std::string Email;
  int UserFlowDay = 0;
  bool Blocked = false;
  bool ChatMute = false;
  bool PushDisabled = false;
  TreskAchievements Achievements;
  TreskPushLinks PushLinks;
  List<std::string> IgnoredSocialFriends;

  // What the getters above answer for a player who is not the signed-in one.
  int64_t exp = 0;
  IntRange xpRange;
  int lvl = 0;
  int64_t coins = 0;
  int64_t mSpent = 0;
  std::string lOpen;
  std::string co;
  std::string lang;
  std::string bd;
  std::string lVer;
  std::string joinD;
  std::string joinVer;
  int oCnt = 0;
  int clust = 0;
  std::string lContact;
  TreskTimedStatistics stats;
  bool isDev = false;

 protected:
  /// These two are the signed-in player's.
  virtual const data::Inventory& Inventory() const;
  virtual const Userdata& UserData() const;

  /// The signed-in player's balance, or else `stored`.
  int64_t LiveBalance(std::string_view currencyId, int64_t stored) const;
  /// The signed-in player's user data, or else `stored`. Defined for bool, int and text.
  template <class T>
  T LiveData(std::string_view key, const T& stored) const;

 private:
  List<StringDelta> ignoreSFD_;
  std::string onlineStatus_;
};

}  // namespace tresk::data
