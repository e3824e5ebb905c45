/*
 * Asks the type registry for the application's IPlatform, and reads the operating system's version
 * from the device's text in the way that suits that platform.
 */
#include "foundation/device/platform.h"

#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/type_registry.h"
#include "platform/base/static.h"
#include "platform/base/text.h"
#include "platform/engine/services/device.h"

namespace tresk {
namespace {

const Static<Ref<IPlatform>> current([] {
  const TypeModule application{"Tresk", {RegisterAttribute::Of<IPlatform, AndroidPlatform>()}};
  return TypeRegistry::Get(typeid(IPlatform), application)->create().Cast<IPlatform>();
});

}  // namespace

Platform ThisPlatform::Value() { return (*current)->Value(); }

std::string PlatformHelper::GetOSVersion() {
  return GetOSVersion(ThisPlatform::Value(), Device::kOperatingSystem);
}

// iOS gets the whole text back; platforms other than Android get "Unknown" without an entry in the
// log.
std::string PlatformHelper::GetOSVersion(Platform platform, std::string_view operatingSystem) {
  if (platform == Platform::iOS) return std::string(operatingSystem);
  if (platform != Platform::Android) return "Unknown";
  // "Android OS 13 / API-33"
  const auto words = Split(operatingSystem, ' ');
  // The example splits into "Android", "OS", "13", "/" and "API-33", so index 2 holds the version
  // and needs at least three words.
  if (words.Count() > 2) return std::string(words[2]);
  ServiceLocator::Log()->Error("Error parsing OS version for: Platform={0} OS={1}. Error: {2}",
                               platform, operatingSystem, "no version after the name");
  return "Unknown";
}

}  // namespace tresk
