/*
 * Opens a legal page in the browser, trying the configured address first and the shipped copy
 * second. A toast tells the player when neither can be opened.
 */
#include "support/terms/legal_pages.h"

#include "platform/base/format.h"
#include "platform/engine/services/asset_files.h"
#include "platform/engine/services/localization.h"
#include "platform/net/network.h"
#include "platform/sdk/device_services.h"
#include "ui/kit/labels.h"

namespace tresk::support {
namespace {

constexpr double kProbeSeconds = 3;

// For "terms" in German it looks for support/legal/terms.de, then terms.en; the result is empty if
// neither ships.
Optional<std::string> ShippedPage(const std::string& page) {
  const auto named = [&](std::string_view language) {
    return AssetFiles::Find(Format("support/legal/{0}.{1}", page, language), ".html");
  };
  const auto local = named(Localization::LanguageCode());
  return local ? local : named("en");
}

}  // namespace

// Toasts shown close together overlap: one that cannot open says so at once, alone.
Task<> OpenLegalPage(std::string url, std::string page) {
  if (!sdk::Links().CanOpen()) {
    kit::ShowToast("Legal_Unavailable");
    co_return;
  }
  kit::ShowToast("Legal_Opening");
  if (!url.empty()) {
    // HEAD fetches no page body; it only shows whether the address answers.
    const HttpResponse probe =
        co_await net::SendHttp({.method = "HEAD", .url = url, .timeoutSeconds = kProbeSeconds});
    // An address that answers but will not open also falls through to the shipped copy.
    if (probe.IsSuccess() && sdk::Links().Open(url)) co_return;
  }
  const auto local = ShippedPage(page);
  if (!local || !sdk::Links().OpenPage(*local)) kit::ShowToast("Legal_Unavailable");
}

}  // namespace tresk::support
