/*
 * Asks a web service for the popups of one class and keeps the last successful answer per class.
 * AddressOf turns the options and the caller's arguments into a URL, and Fetch compares it with
 * the kept answer's URL. Where they match, Fetch sends that answer's date along, and a 304 reply
 * is then served from the cache.
 */
#include "navigation/remote_popups/popup_toolbox_client.h"

#include "platform/base/encoding.h"
#include "platform/net/network.h"

namespace tresk::navigation {
namespace {

constexpr int kNotModified = 304;
constexpr double kTimeoutSeconds = 5;

}  // namespace

PopupToolboxClient::PopupToolboxClient(Options options) : options_(std::move(options)) {
  if (options_.accessToken.empty()) throw ArgumentNullError("accessToken");
  if (options_.language.empty()) throw ArgumentNullError("language");
  if (options_.osversion.empty()) throw ArgumentNullError("osversion");
}

// No slash is put between `baseUrl` and `apiKey`, so `baseUrl` must end in one. An optional
// argument is left out when absent, not when false: `isSpender` set to false is still sent.
std::string PopupToolboxClient::AddressOf(const std::string& type, const FetchArgs& args) const {
  List<std::string> query = {
      "version=" + UrlEscape(options_.appVersion),
      options_.osname == OsName::Ios ? "osname=ios" : "osname=android",
      "osversion=" + UrlEscape(options_.osversion),
      "lang=" + UrlEscape(options_.language),
  };
  if (args.isSpender) query.Add("isSpender=" + ToJson(*args.isSpender));
  if (args.isBlocked) query.Add("isBlocked=" + ToJson(*args.isBlocked));
  if (args.joinDate) query.Add("joinDate=" + UrlEscape(Format("{0:O}", *args.joinDate)));
  if (!args.data.IsNull()) query.Add("data=" + UrlEscape(args.data.ToString()));
  return Format("{0}{1}/{2}/classes/{3}/popups?{4}", options_.baseUrl, options_.apiKey,
                options_.stage, UrlEscape(type), Join("&", query));
}

Task<List<PopupData>> PopupToolboxClient::Fetch(std::string type, FetchArgs args) {
  HttpRequest request{.url = AddressOf(type, args), .timeoutSeconds = kTimeoutSeconds};
  request.headers.Set("Authorization", "Bearer " + options_.accessToken);
  // A copy, so the popups still belong to the date sent if another Fetch of this class replaces
  // the entry during the wait.
  const CachedAnswer cached = cache_.GetOr(type);
  const bool isConditional = cached.url == request.url && !cached.lastModified.empty();
  if (isConditional) request.headers.Set("if-modified-since", cached.lastModified);

  const HttpResponse response = co_await net::SendHttp(request);
  // Tested before IsSuccess, as 304 is no 2xx status.
  if (isConditional && response.status == kNotModified) co_return cached.popups;
  if (!response.IsSuccess()) throw HttpError(response.status, response.Error());
  const auto popups = FromJsonValue<List<PopupData>>(Json::Parse(response.body)["data"]);
  // Reached only once the body has been parsed, so a failed request leaves the older entry in
  // place.
  cache_.Set(type, {request.url, response.headers.Get("Last-Modified"), popups});
  co_return popups;
}

}  // namespace tresk::navigation
