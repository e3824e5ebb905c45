#include "cloud/refunds/user_table_refund_manager.h"

#include "backend/records/date_range.h"
#include "cloud/i_user_manager.h"
#include "data/config/records/match_configs.h"
#include "data/config/tresk_config.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "platform/base/archive.h"
#include "platform/base/json.h"
#include "platform/engine/scene/registry.h"
#include "rules/config/refund_rules.h"

namespace tresk::cloud {
namespace {

constexpr const char* kCoinsKey = "LAST_MATCH_STARTED_COINS_";
constexpr const char* kTokensKey = "LAST_MATCH_STARTED_TOKENS_";
constexpr const char* kBombs = "LAST_MATCH_STARTED_BOMBS_";
constexpr const char* kMatchId = "LAST_MATCH_STARTED_MATCH_ID_";
constexpr const char* kTime = "LAST_MATCH_STARTED_TIME_";
constexpr const char* kMedievalTableType = "LAST_MATCH_MEDIEVAL_TABLE_TYPE_";
/// The last refund as the remembered match's was asked for; empty while none was.
constexpr const char* kRefundAsked = "LAST_MATCH_REFUND_ASKED_";
/// The ids of the starts to call off, as a list in JSON.
constexpr const char* kStartsToCallOff = "MATCH_STARTS_TO_CALL_OFF_";

constexpr int kMinutesBetweenOffers = 5;
/// A device cut off for long may give up on many starts: the oldest are let go.
constexpr int kMostStartsToCallOff = 16;

std::string Key(const char* prefix) {
  return prefix + ServiceLocator::UserManager()->CurrentUser()->UserId;
}

DateTime LastRefund() {
  return ServiceLocator::UserManager()->CurrentUser()->LastRefundTable().ToUniversalTime();
}

void KeepStarts(const List<std::string>& matchIds) {
  SelectablePrefs::SetString(Key(kStartsToCallOff), ToJson(matchIds));
  // A kill just after the start went must not lose it.
  SelectablePrefs::SaveInBackground();
}

void Remember(std::string_view matchId, int coins, int tokens, int bombs, std::string_view time) {
  SelectablePrefs::SetInt(Key(kCoinsKey), coins);
  SelectablePrefs::SetInt(Key(kTokensKey), tokens);
  SelectablePrefs::SetInt(Key(kBombs), bombs);
  SelectablePrefs::SetString(Key(kMatchId), matchId);
  SelectablePrefs::SetString(Key(kTime), time);
  SelectablePrefs::SetString(Key(kRefundAsked), {});
  // What is remembered here matters just when the game does not get to quit in good order. The
  // preferences reach the disk at the end of this frame without holding the match up for it.
}

}  // namespace

std::string UserTableRefundManager::ConvertDateToString(DateTime date, std::string_view format) {
  return date.ToString(format);
}

DateTime UserTableRefundManager::ParseStringToDate(std::string_view value) {
  return backend::DateRange::ParseStringToDate(value);
}

void UserTableRefundManager::StartMatch(std::string_view matchId, int coins, int tokens,
                                        int bombs) {
  Remember(matchId, coins, tokens, bombs, ConvertDateToString(DateTime::UtcNow(), "O"));
  StartShown(matchId);
}

void UserTableRefundManager::EndMatch() { Remember({}, 0, 0, 0, {}); }

void UserTableRefundManager::MatchSettled(std::string_view matchId) {
  if (!matchId.empty() && GetMatchIdToRefund() == matchId) EndMatch();
}

void UserTableRefundManager::SaveMedievalTableType(std::string_view tableType) {
  SelectablePrefs::SetString(Key(kMedievalTableType), tableType);
}

std::string UserTableRefundManager::GetMedievalTableType() const {
  return SelectablePrefs::GetString(Key(kMedievalTableType), "NORMAL");
}

std::string UserTableRefundManager::GetMatchIdToRefund() const {
  return SelectablePrefs::GetString(Key(kMatchId));
}

int UserTableRefundManager::GetCoinsToRefund() const {
  return SelectablePrefs::GetInt(Key(kCoinsKey));
}

int UserTableRefundManager::GetTokensToRefund() const {
  return SelectablePrefs::GetInt(Key(kTokensKey));
}

int UserTableRefundManager::GetWarBombsToRefund() const {
  return SelectablePrefs::GetInt(Key(kBombs));
}

DateTime UserTableRefundManager::GetMatchTime() const {
  const std::string text = SelectablePrefs::GetString(Key(kTime));
  return text.empty() ? DateTime::UtcNow() : ParseStringToDate(text);
}

void UserTableRefundManager::RefundAsked(std::string_view matchId) {
  if (matchId.empty() || GetMatchIdToRefund() != matchId) return;
  SelectablePrefs::SetString(Key(kRefundAsked), ConvertDateToString(LastRefund(), "O"));
  // A kill before the answer comes must not lose it.
  SelectablePrefs::SaveInBackground();
}

bool UserTableRefundManager::LastRefundMovedSinceAsked() const {
  const std::string asked = SelectablePrefs::GetString(Key(kRefundAsked));
  if (asked.empty() || GetMatchIdToRefund().empty()) return false;
  return LastRefund() > ParseStringToDate(asked).ToUniversalTime();
}

void UserTableRefundManager::RefundRefused(std::string_view matchId) {
  if (matchId.empty() || GetMatchIdToRefund() != matchId) return;
  SelectablePrefs::SetString(Key(kRefundAsked), {});
  SelectablePrefs::SaveInBackground();
}

void UserTableRefundManager::KeepStart(std::string_view matchId) {
  const std::string id(matchId);
  if (id.empty()) return;
  if (!onTheirWay_.Contains(id)) onTheirWay_.Add(id);
  List<std::string> matchIds = StartsKept();
  if (matchIds.Contains(id)) return;
  matchIds.Add(id);
  while (matchIds.Count() > kMostStartsToCallOff) matchIds.RemoveAt(0);
  KeepStarts(matchIds);
}

void UserTableRefundManager::StartSettled(std::string_view matchId) {
  List<std::string> matchIds = StartsKept();
  if (matchIds.Remove(std::string(matchId))) KeepStarts(matchIds);
}

void UserTableRefundManager::LetGo(std::string_view matchId) {
  onTheirWay_.Remove(std::string(matchId));
}

void UserTableRefundManager::StartShown(std::string_view matchId) {
  StartSettled(matchId);
  LetGo(matchId);
}

List<std::string> UserTableRefundManager::StartsToCallOff() const {
  return StartsKept().Where([this](const std::string& id) { return !onTheirWay_.Contains(id); });
}

List<std::string> UserTableRefundManager::StartsKept() const {
  List<std::string> matchIds;
  // What is not a list of ids, as a file spoilt on the disk, holds none.
  const auto list = Json::TryParse(SelectablePrefs::GetString(Key(kStartsToCallOff)));
  if (!list || !list->IsArray()) return matchIds;
  for (const Json& item : list->Items()) {
    if (item.IsString() && !item.AsString().empty()) matchIds.Add(item.AsString());
  }
  return matchIds;
}

bool UserTableRefundManager::Pending() const {
  const DateTime now = DateTime::UtcNow();
  if (shownAtTime.AddMinutes(kMinutesBetweenOffers) > now) return false;
  if (GetMatchIdToRefund().empty()) return false;
  // Asked for and maybe paid, its answer lost: home asks the server again, and offers nothing.
  if (LastRefundMovedSinceAsked()) return false;
  return GetMatchTime().ToUniversalTime().AddDays(rules::kRefundDaysOnOffer) >= now;
}

bool UserTableRefundManager::RefundAllowed() const {
  const auto hours = data::RemoteConfig()->SyncPrizeTimeout()->refundEndMatchFailed;
  return DateTime::UtcNow() >= LastRefund().AddHours(hours);
}

bool UserTableRefundManager::SomethingToRefund() const { return Pending() && RefundAllowed(); }

bool UserTableRefundManager::StakeLost() const {
  const bool paid = GetCoinsToRefund() > 0 || GetTokensToRefund() > 0 || GetWarBombsToRefund() > 0;
  return paid && Pending() && !RefundAllowed();
}

Promise<> RefundsSettled() {
  List<Promise<>> holds;
  for (const RefundHold& hold : Registry<RefundHold>::All()) holds.Add(hold.settled());
  return Promise<>::All(holds);
}

}  // namespace tresk::cloud
