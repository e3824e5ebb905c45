#pragma once

#include "platform/base/date_time.h"
#include "platform/base/ref.h"

namespace tresk {

/// A clock. The one that the player cannot turn is `ServiceLocator::NowProvider()`.
class INowProvider {
 public:
  virtual ~INowProvider() = default;

  virtual DateTime UtcNow() const = 0;
  virtual DateTime LocalNow() const { return UtcNow().ToLocalTime(); }
};

/// The trusted clock's time, or the device's while there is no trusted clock.
DateTime TrustedUtcNow();
/// The same in the device's time zone.
DateTime TrustedLocalNow();

/// The device's own clock.
class SystemNowProvider : public RefCounted, public INowProvider {
 public:
  DateTime UtcNow() const override { return DateTime::UtcNow(); }
};

}  // namespace tresk
