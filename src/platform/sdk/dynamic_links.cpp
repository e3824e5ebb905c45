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

class LocalDynamicLinks final : public RefCounted, public IDynamicLinks {
 public:
  Task<DependencyStatus> CheckAndFixDependencies() override {
    co_return co_await standIn_.Answer() ? DependencyStatus::Available
                                         : DependencyStatus::Unavailable;
  }

  Task<std::string> GetShortLink(std::string longLink, LinkPathLength pathLength) override {
    standIn_.Record("GetShortLink " + longLink);
    if (!co_await standIn_.Answer()) throw IoError("The link service refused the link");
    const int length = pathLength == LinkPathLength::Unguessable ? 17 : 4;
    co_return Origin(longLink) + "/" + ToHex(Sha256(longLink)).substr(0, length);
  }

 private:
  StandIn standIn_{"dynamic-links"};
};

}  // namespace

IDynamicLinks& DynamicLinks() { return Singleton<LocalDynamicLinks>(); }

}  // namespace tresk::sdk
