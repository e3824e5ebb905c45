#pragma once

#include "platform/base/date_time.h"
#include "platform/base/ref.h"

namespace tresk::backend {

/// A clock for whatever compares dates with the server's.
class ITimeProvider {
 public:
  virtual ~ITimeProvider() = default;
  virtual DateTime GetUtcNow() const = 0;
};

/// The base of a clock that can take the place of the device's.
class ScriptableNowProvider : public RefCounted, public ITimeProvider {};

/// The device's clock.
class UtcNowTimeProvider final : public RefCounted, public ITimeProvider {
 public:
  static Ref<ITimeProvider> Instance();

  DateTime GetUtcNow() const override { return DateTime::UtcNow(); }
};

}  // namespace tresk::backend
