/*
 * Opens the share sheet in a task that the caller does not wait for, and signals when it closes.
 */
#include "foundation/device/native_text_sharer.h"

#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "platform/sdk/device_services.h"

namespace tresk {

void NativeTextSharer::Share(std::string text, std::string url) {
  // Logged first, because the next line moves both texts away.
  ServiceLocator::Log()->Verbose("TEXT: {0} LINK: {1}", text, url);
  ShowSheet(std::move(text), std::move(url)).Forget();
}

Task<> NativeTextSharer::ShowSheet(std::string text, std::string url) {
  const sdk::ShareResult result = co_await sdk::ShareSheet().Share(std::move(text), std::move(url));
  LogInfo("Share Sheet was closed. Result code: {0}", result);
  // The event carries no result, so listeners learn only that the sheet has closed.
  OnShareComplete.Raise();
}

}  // namespace tresk
