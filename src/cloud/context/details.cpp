/*
 * Answers the app and device queries by forwarding to the platform's Application and Device.
 * Nothing is cached, and callers receive their own string copies, free of the platform's storage.
 */
#include "cloud/context/details.h"

#include "platform/engine/application/application.h"
#include "platform/engine/services/device.h"

namespace tresk::cloud {

std::string AppDetails::BundleId() const { return std::string(Application::kIdentifier); }
std::string AppDetails::Version() const { return std::string(Application::Version()); }

std::string DeviceDetails::DeviceId() const { return Device::UniqueId(); }
std::string DeviceDetails::Platform() const { return std::string(Device::kPlatform); }
std::string DeviceDetails::Model() const { return std::string(Device::kModel); }

}  // namespace tresk::cloud
