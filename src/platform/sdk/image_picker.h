#pragma once

#include <string>

#include "platform/base/task.h"

namespace tresk::sdk {

/// The phone's photo gallery. Its stand-in is "imagePicker": as usual it asks in a dialog whether
/// to hand over a photo of the gallery; "succeed" hands one at once, "fail" fails, and "silent"
/// never answers.
class IImagePicker {
 public:
  virtual ~IImagePicker() = default;
  /// The PNG bytes of the chosen picture; empty when the player chose none.
  virtual Task<std::string> PickImage() = 0;
};

IImagePicker& ImagePicker();

}  // namespace tresk::sdk
