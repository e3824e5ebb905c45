#pragma once

namespace tresk {

/// Something that its holder ends explicitly; letting go of it is not enough.
class IDisposable {
 public:
  virtual ~IDisposable() = default;

  virtual void Dispose() = 0;
};

}  // namespace tresk
