#pragma once

#include "support/help_desk/help_desk_contracts.h"

namespace tresk::support {

/// The help desk's picker over the phone's gallery. A picker's error fails the promise with its
/// message.
class TreskAndroidImagePicker : public RefCounted, public IImagePickerPlugin {
 public:
  Promise<std::string> GetImage() override;
};

/// Picks nothing, at once.
class NoopImagePickerPlugin : public RefCounted, public IImagePickerPlugin {
 public:
  Promise<std::string> GetImage() override { return Promise<std::string>::Fulfilled(""); }
};

/// Stores nothing, and answers "#" at once.
class NoopUploader : public RefCounted, public IAttachmentUploader {
 public:
  Promise<std::string> Upload(AttachmentInfo info) override;
};

}  // namespace tresk::support
