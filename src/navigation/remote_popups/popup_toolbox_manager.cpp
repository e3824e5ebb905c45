/*
 * Sets up the popup client from the settings and hands its popups to callers and panels. Start
 * must have made the client before GetPopupData is called, which Ready tells. The context provider
 * goes through the same manager, so panels share the client's cache with the other callers.
 */
#include "navigation/remote_popups/popup_toolbox_manager.h"

#include "foundation/services/service_locator.h"
#include "platform/engine/application/application.h"
#include "platform/engine/services/device.h"
#include "platform/engine/services/settings.h"
#include "platform/net/network.h"

namespace tresk::navigation {

void PopupToolboxManager::Start() {
  // An unset `isLiveServer` counts as not live and gives "dev".
  const std::string stage = isLiveServer && isLiveServer() ? "live" : "dev";
  const auto service =
      Settings::Get("popups.url", net::Network::Get().ServerUrl().Origin() + "/popups");
  // The base address ends in a slash because the client appends the key directly to it. The
  // constructor throws on an empty token; `client_` then stays empty and Ready stays false. Any
  // system language but Italian gives "en".
  client_ = MakeRef<PopupToolboxClient>(
      PopupToolboxClient::Options{.baseUrl = service + "/api/v1/client/",
                                  .apiKey = Settings::Get("popups.apiKey"),
                                  .stage = stage,
                                  .accessToken = Settings::Get("popups.accessToken"),
                                  .language = Device::SystemLanguage() == "Italian" ? "it" : "en",
                                  .osversion = std::string(Device::kOperatingSystem),
                                  .appVersion = std::string(Application::Version())});
  ServiceLocator::Log()->Debug("[PopupToolboxManager] Client ready, stage {0}", stage);
}

// Passes no player details, so the address for a class stays the same from call to call and a
// repeated request can be answered with 304. The list is returned whole: popups outside their
// active interval are in it too, and the caller has to filter them.
Promise<List<PopupData>> PopupToolboxManager::GetPopupData(std::string popupClass) {
  const auto popups = co_await client_->Fetch(popupClass, {});
  LogPopupData(popups);
  co_return popups;
}

void PopupToolboxManager::LogPopupData(const List<PopupData>& popups) const {
  if (!debug) return;
  for (const PopupData& popup : popups) {
    ServiceLocator::Log()->Debug(
        "[PopupToolboxManager] Popup {0} title {1} text {2} from: {3} to: {4} active now {5}",
        popup.name, popup.title, popup.text, popup.active.from, popup.active.to,
        popup.active.Contains(DateTime::UtcNow()));
  }
}

Promise<Ref<PopupDataPanelContext>> PopupDataContextProvider::DoGetContext(
    Ref<StringPanelContextProviderArgs> args) {
  const auto outcome =
      co_await Settled(ServiceLocator::PopupToolboxManager()->GetPopupData(args->Data));
  if (!outcome) ServiceLocator::Log()->LogException(outcome.Error());
  const auto context = MakeRef<PopupDataPanelContext>();
  context->popups = outcome.Value();
  co_return context;
}

}  // namespace tresk::navigation
