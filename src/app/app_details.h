#pragma once

#include "cloud/context/details.h"
#include "platform/base/ref.h"

namespace tresk::app {

/// The running app, as the server is told about it.
class AppDetails final : public RefCounted, public cloud::IAppDetails {
 public:
  std::string BundleId() const override;
  std::string Version() const override;
};

/// The running application, as the help desk and the reports name it.
struct QFApplication {
  /// "it-IT" or "en-US", for the system's language.
  static std::string UserCulture();
};

/// The device that it runs on.
class DeviceDetails final : public RefCounted, public cloud::IDeviceDetails {
 public:
  std::string DeviceId() const override;
  std::string Platform() const override;
  std::string Model() const override;
};

}  // namespace tresk::app
