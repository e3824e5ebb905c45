#pragma once

#include <string>

#include "platform/base/ref.h"

namespace tresk::cloud {

class IAppDetails {
 public:
  virtual ~IAppDetails() = default;

  virtual std::string BundleId() const = 0;
  virtual std::string Version() const = 0;
};

class IDeviceDetails {
 public:
  virtual ~IDeviceDetails() = default;

  virtual std::string DeviceId() const = 0;
  virtual std::string Platform() const = 0;
  virtual std::string Model() const = 0;
};

/// The running app, as the server is told about it.
class AppDetails final : public RefCounted, public IAppDetails {
 public:
  std::string BundleId() const override;
  std::string Version() const override;
};

/// The device that it runs on.
class DeviceDetails final : public RefCounted, public IDeviceDetails {
 public:
  std::string DeviceId() const override;
  std::string Platform() const override;
  std::string Model() const override;
};

}  // namespace tresk::cloud
