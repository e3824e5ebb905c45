#pragma once

#include <string>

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

}  // namespace tresk::cloud
