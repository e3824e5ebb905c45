/*
 * Carries an invitation from one player to another inside a link. On the sending side, the sharer
 * adds the player's id to the base link, has a dynamic link made from it and keeps the result in
 * the preferences. On the receiving side, the checker saves an incoming link, waits for open-app,
 * reads the id back out and sends it to the server. The saved link is removed once the server has
 * answered, so a call that failed can be repeated at a later open-app. Listeners receive the
 * promise of the answer, not the answer itself.
 */
#include "monetization/referrals/referral_links.h"

#include "analytics/analytics_manager.h"
#include "app/app_initializer.h"
#include "cloud/i_user_manager.h"
#include "cloud/operations.h"
#include "foundation/device/native_text_sharer.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "monetization/referrals/referral_records.h"
#include "platform/base/encoding.h"
#include "platform/base/text.h"
#include "platform/engine/services/localization.h"
#include "support/links/dynamic_links.h"
#include "ui/kit/kit.h"

namespace tresk::monetization {
namespace {

// Written by WithReferrer and looked up by AcceptReferral; links already sent out carry this name,
// so changing it would leave them without a referrer.
constexpr char kReferrerKey[] = "referrer_id";

// The views point into the link given to SplitLink, so that text must outlive them.
struct LinkParts {
  std::string_view base;
  std::string_view query;  // without its "?"
  std::string_view fragment;
};

LinkParts SplitLink(std::string_view link) {
  LinkParts parts;
  // The fragment is cut off first, so a "?" behind the "#" is not taken for the start of a query.
  // It keeps its "#": "invite?lang=it#top" gives "invite", "lang=it" and "#top".
  const auto hash = link.find('#');
  if (hash != std::string_view::npos) {
    parts.fragment = link.substr(hash);
    link = link.substr(0, hash);
  }
  const auto mark = link.find('?');
  // Without a "?" the mark is npos, and substr then takes the whole remaining link as the base.
  parts.base = link.substr(0, mark);
  // A query of "?" alone is no query.
  if (mark != std::string_view::npos && link.size() - mark > 1) parts.query = link.substr(mark + 1);
  return parts;
}

Promise<bool> Fulfilled(bool value) { return Promise<bool>::Fulfilled(value); }

}  // namespace

Optional<OrderedMap<std::string, Optional<std::string>>> ReadLinkQuery(std::string_view link) {
  OrderedMap<std::string, Optional<std::string>> pairs;
  const auto query = SplitLink(link).query;
  // No query is a readable, empty result, unlike the empty Optional that a repeated key returns
  // below.
  if (query.empty()) return pairs;
  for (const auto& piece : Split(query, '&')) {
    const auto equals = piece.find('=');
    const std::string key(piece.substr(0, equals));
    if (pairs.Contains(key)) return {};
    Optional<std::string> value;
    if (equals != std::string::npos) {
      const auto rest = std::string_view(piece).substr(equals + 1);
      // The value ends at a second "=", so "a=b=c" gives "b" for the key "a". Only the value is
      // unescaped; the key stays as written.
      value = UrlUnescape(rest.substr(0, rest.find('=')));
    }
    pairs.Set(key, value);
  }
  return pairs;
}

// The id goes behind an existing query and in front of the fragment: "invite?lang=it#top" with the
// user "u1" becomes "invite?lang=it&referrer_id=u1#top". Escaping keeps an "&" or "=" within the
// id from splitting the query.
std::string WithReferrer(std::string_view link, std::string_view userId) {
  const auto parts = SplitLink(link);
  std::string query(parts.query);
  if (!query.empty()) query += "&";
  query += Format("{0}={1}", kReferrerKey, UrlEscape(userId));
  return Format("{0}?{1}{2}", parts.base, query, parts.fragment);
}

void ReferralLinkSharer::OnEnable() {
  if (textSharer) textSharer->OnShareComplete.Subscribe(this, &ReferralLinkSharer::ShareComplete);
}

void ReferralLinkSharer::OnDisable() {
  if (textSharer) textSharer->OnShareComplete.Unsubscribe(this);
}

// The user id is part of the key, so a second player on the same device does not share the first
// one's link.
std::string ReferralLinkSharer::PrefsKey() const {
  return Format("ReferralLinkSharer_referralLink_FB52_{0}",
                ServiceLocator::UserManager()->CurrentUser()->UserId);
}

Promise<> ReferralLinkSharer::Share() {
  const auto log = ServiceLocator::Log();
  // Taken before the wait below, so the link is stored under the player for whom it was requested,
  // even if the current user changes meanwhile.
  const std::string key = PrefsKey();
  std::string link;
  if (SelectablePrefs::HasKey(key)) {
    log->Verbose("[ReferralLinkSharer] link from prefs");
    link = SelectablePrefs::GetString(key);
  } else {
    const auto deepLink =
        WithReferrer(baseLink, ServiceLocator::UserManager()->CurrentUser()->UserId);
    log->Verbose("[ReferralLinkSharer] link SB {0} UB QUERY: {1} URI: {2}",
                 std::string(SplitLink(baseLink).query), std::string(SplitLink(deepLink).query),
                 deepLink);
    // Settled turns a failure into a value, so it can be logged and shown here. Nothing is stored
    // in that case, and the next tap asks for a link again.
    const auto created = co_await Settled(linkCreator->CreateDynamicLink(deepLink));
    if (!created) {
      log->LogException(created.Error());
      kit::ShowToast("FriendsReferralLinkCreationError");
      co_return;
    }
    link = created.Value();
    SelectablePrefs::SetString(key, link);
    log->Info("[ReferralLinkSharer - linkCreator] link CREATED {0}", link);
  }
  log->Verbose("[ReferralLinkSharer] URI from promise: {0}", link);
  // The text key doubles as its own fallback when there is no translation.
  if (textSharer) textSharer->Share(Localization::TextOr(shareText, shareText), link);
}

// The sharer's event brings no outcome, so the analytics event counts completed share dialogs, not
// invitations known to be sent.
void ReferralLinkSharer::ShareComplete() {
  if (const auto analytics = ServiceLocator::Analytics()) analytics->SendEvent_SocialReferral();
  const std::string key = PrefsKey();
  ServiceLocator::Log()->Verbose("Link was shared (or not): {0}",
                                 SelectablePrefs::GetString(key, ""));
}

// Handles that are already set are kept. The initializer gets a second chance in OnEnable through
// the service locator.
void ReferralLinkChecker::Inject(Container& container) {
  if (!receiver) receiver = container.TryResolve<support::FirebaseDynamicLinkReceiver>();
  if (!gsi) gsi = container.TryResolve<app::AppInitializer>();
}

void ReferralLinkChecker::OnEnable() {
  if (!gsi) gsi = ServiceLocator::AppInitializer();
  if (receiver) {
    receiver->OnDynamicLinkReceived.Subscribe(this, &ReferralLinkChecker::ReferralLinkReceived);
  }
  if (gsi) gsi->OpenAppDone.Subscribe(this, &ReferralLinkChecker::Gsi_OpenAppDone);
}

void ReferralLinkChecker::OnDisable() {
  if (receiver) receiver->OnDynamicLinkReceived.Unsubscribe(this);
  if (gsi) gsi->OpenAppDone.Unsubscribe(this);
}

void ReferralLinkChecker::ReferralLinkReceived(const std::string& link) {
  if (link.empty()) return;
  // Saved before any attempt, so the invitation survives a failed call or a game closed before
  // open-app. A newer link replaces an older one.
  SelectablePrefs::SetString(REFERRAL_LINK_KEY, link);
  if (openAppDone) {
    AcceptReferral(link).Forget();
  } else {
    uri = link;
  }
}

void ReferralLinkChecker::Gsi_OpenAppDone() {
  if (uri) {
    const std::string link = *uri;
    // Emptied before the call, so the same waiting link is not taken a second time.
    uri.Reset();
    // The waiting link is also the one in the preferences, so the branches exclude each other:
    // running both would send the same invitation twice.
    AcceptReferral(link).Forget();
  } else if (SelectablePrefs::HasKey(REFERRAL_LINK_KEY)) {
    AcceptReferral(SelectablePrefs::GetString(REFERRAL_LINK_KEY)).Forget();
  }
  openAppDone = true;
}

Promise<bool> ReferralLinkChecker::AcceptReferral(std::string link) {
  const auto log = ServiceLocator::Log();
  log->Debug("AcceptReferral with URI: {0}", link);
  // An unreadable query, a missing key, a key without "=" and an empty value all end in the same
  // answer, false, without a server call.
  const auto pairs = ReadLinkQuery(link);
  const auto* referrer = pairs ? pairs->Find(kReferrerKey) : nullptr;
  if (!referrer || !*referrer || (*referrer)->empty()) {
    log->Debug("no referrer id in query");
    _referralAccept = Fulfilled(false);
  } else {
    log->Debug("Calling method AcceptReferral with {0}", **referrer);
    _referralAccept = SendAccept(**referrer);
  }
  // Runs over a copy of the list, because a listener may add another one while it is called. Each
  // gets the current promise, which may still be pending.
  for (const auto& listener : List<ReferralAccepted>(_onReferralAccept)) listener(*_referralAccept);
  return *_referralAccept;
}

Promise<bool> ReferralLinkChecker::SendAccept(std::string referrerId) {
  Referral_Accept request;
  request.referrerId = std::move(referrerId);
  const auto answer =
      co_await Settled(cloud::Call<Referral_AcceptResponse>("Referral_Accept", request));
  if (!answer) {
    ServiceLocator::Log()->LogException(answer.Error());
    // Thrown on so that holders of the promise see the failure. Leaving here also skips the
    // deletion below, which keeps the link for another try.
    answer.Error().Throw();
  }
  // The server has settled this invitation either way: the next open-app need not ask again.
  SelectablePrefs::DeleteKey(REFERRAL_LINK_KEY);
  co_return answer.Value().ReferralAccepted;
}

void ReferralLinkChecker::AddOnReferralAccept(ReferralAccepted listener) {
  // The listener is also kept for later links, so it can be called more than once.
  if (_referralAccept) listener(*_referralAccept);
  _onReferralAccept.Add(std::move(listener));
}

void ReferralLinkChecker::AddOnReferralQuery(ReferralQueried listener) {
  if (_referralQuery) listener(*_referralQuery);
  _onReferralQuery.Add(std::move(listener));
}

}  // namespace tresk::monetization
