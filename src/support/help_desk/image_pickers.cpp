/*
 * Gets the help desk a picture from the phone's gallery, and offers an upload that is already
 * fulfilled when it returns.
 */
#include "support/help_desk/image_pickers.h"

#include "platform/base/log.h"
#include "platform/sdk/image_picker.h"

namespace tresk::support {

Promise<std::string> TreskAndroidImagePicker::GetImage() {
  LogDebug("[HelpDesk] RequestImage");
  std::string image = co_await sdk::ImagePicker().PickImage();
  // Logs the length alone, never the picture's content.
  LogDebug("[HelpDesk] Got Image {0}", image.size());
  co_return image;
}

Promise<std::string> NoopUploader::Upload(AttachmentInfo info) {
  (void)info;
  return Promise<std::string>::Fulfilled("#");
}

}  // namespace tresk::support
