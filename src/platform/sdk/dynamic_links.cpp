/*
 * Makes short links by hashing long ones, and turns a link that opens the game into the deep link
 * it carries. GetShortLink copies the "link" parameter in its escaped form, so that Open finds it
 * again through the same DeepLinkOf and unescapes it once. No table from short links to long ones
 * is needed for this.
 */
#include "platform/sdk/dynamic_links.h"

#include "platform/base/crypto.h"
#include "platform/base/encoding.h"
#include "platform/base/static.h"
#include "platform/sdk/stand_in.h"

namespace tresk::sdk {
namespace {

std::string Origin(const std::string& link) {
  const auto scheme = link.find("://");
  const auto path = link.find_first_of("/?#", scheme == std::string::npos ? 0 : scheme + 3);
  return link.substr(0, path);
}

/// The escaped value of the "link" parameter of a dynamic link, or nothing.
std::string_view DeepLinkOf(std::string_view link) {
  const auto query = link.find('?');
  if (query == std::string_view::npos) return {};
  // The first pair that starts with "link=" wins: "deeplink=1&link=a%2Fb" gives "a%2Fb". The
  // result is a view into the argument and must not outlive it.
  for (auto rest = link.substr(query + 1); !rest.empty();) {
    const auto end = rest.find('&');
    const auto pair = rest.substr(0, end);
    if (pair.starts_with("link=")) return pair.substr(5);
    if (end == std::string_view::npos) break;
    rest = rest.substr(end + 1);
  }
  return {};
}

class LocalDynamicLinks final : public RefCounted, public IDynamicLinks {
 public:
  Task<DependencyStatus> CheckAndFixDependencies() override {
    co_return co_await standIn_.Answer() ? DependencyStatus::Available
                                         : DependencyStatus::Unavailable;
  }

  Task<std::string> GetShortLink(std::string longLink, LinkPathLength pathLength) override {
    standIn_.Record("GetShortLink " + longLink);
    if (!co_await standIn_.Answer()) throw IoError("The link service refused the link");
    // Counted in hex digits of the hash, so the same long link gets the same code each time.
    // Default and Short are treated alike.
    const int length = pathLength == LinkPathLength::Unguessable ? 17 : 4;
    std::string shortLink = Origin(longLink) + "/" + ToHex(Sha256(longLink)).substr(0, length);
    if (const auto deepLink = DeepLinkOf(longLink); !deepLink.empty()) {
      shortLink += "?link=" + std::string(deepLink);
    }
    co_return shortLink;
  }

 private:
  StandIn standIn_{"dynamic-links"};
};

}  // namespace

void IDynamicLinks::Open(const std::string& link) {
  const auto deepLink = DeepLinkOf(link);
  // A link with no "link" parameter, or an empty one, is passed on as it came.
  LinkReceived.Raise(deepLink.empty() ? link : UrlUnescape(deepLink));
}

IDynamicLinks& DynamicLinks() { return Singleton<LocalDynamicLinks>(); }

}  // namespace tresk::sdk
