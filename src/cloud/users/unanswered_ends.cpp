#include "cloud/users/unanswered_ends.h"

#include "cloud/i_user_manager.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "platform/base/archive.h"
#include "platform/net/api_errors.h"

namespace tresk::cloud {
namespace {

constexpr const char* kKey = "UNANSWERED_END_MATCHES_";
/// Beyond these the oldest goes: a device that never reaches the server keeps no endless list.
constexpr int kMostKept = 10;

/// Empty while nobody is signed in, who has nothing kept.
std::string Key() {
  const auto users = ServiceLocator::UserManager();
  const auto user = users ? users->CurrentUser() : nullptr;
  return user ? kKey + user->UserId : std::string();
}

void Write(const List<TreskEndMatchNonDurable>& ends) {
  const std::string key = Key();
  if (key.empty()) return;
  if (ends.IsEmpty()) {
    SelectablePrefs::DeleteKey(key);
  } else {
    SelectablePrefs::SetString(key, ToJson(ends, JsonMode::Fields));
  }
  // A win must survive the game killed a moment later, which the end of the frame may not see;
  // the frame of the match's end does not wait for the disk.
  SelectablePrefs::SaveInBackground();
}

}  // namespace

List<TreskEndMatchNonDurable> UnansweredEnds::All() {
  const std::string key = Key();
  const std::string text = key.empty() ? std::string() : SelectablePrefs::GetString(key);
  if (text.empty()) return {};
  try {
    return FromJson<List<TreskEndMatchNonDurable>>(text, JsonMode::Fields);
  } catch (const Error& error) {
    ServiceLocator::Log()->Warning("[UnansweredEnds] Dropping what could not be read: {0}",
                                   error.Message());
    return {};
  }
}

void UnansweredEnds::Keep(const TreskEndMatchNonDurable& end) {
  auto ends = All();
  ends.RemoveAll([&](const TreskEndMatchNonDurable& kept) { return kept.matchId == end.matchId; });
  ends.Add(end);
  while (ends.Count() > kMostKept) ends.RemoveAt(0);
  Write(ends);
}

void UnansweredEnds::Forget(std::string_view matchId) {
  auto ends = All();
  const int removed =
      ends.RemoveAll([&](const TreskEndMatchNonDurable& kept) { return kept.matchId == matchId; });
  if (removed > 0) Write(ends);
}

bool UnansweredEnds::Refused(const ErrorPtr& failure) {
  const auto* refusal = failure.As<net::ApiResponseException>();
  if (!refusal) return false;
  const int status = refusal->StatusCode();
  // A session to renew, a call too early or too many are no word on the end itself.
  return status >= 400 && status < 500 && status != 401 && status != 408 && status != 429;
}

}  // namespace tresk::cloud
