#pragma once

#include <string>

#include "foundation/components/singletons.h"
#include "platform/base/action.h"
#include "platform/base/ordered_map.h"
#include "platform/engine/graphics/image.h"

namespace tresk::ui {

/// Puts players' pictures into images. Each is downloaded once, and the last fifty are kept by id.
/// An image keeps what it shows until its picture arrives; a failure shows the default one.
class TextureFiller : public IZSingleton<TextureFiller> {
 public:
  static constexpr std::string_view DEFAULT_PIC = "def_user_pic";

  TextureFiller() { isPersistent = true; }

  static void FillTexture(const std::string& UID, const std::string& picURL,
                          const Handle<Image>& image, const Ref<Sprite>& defaultTexture);
  /// The address is the id.
  static void FillTexture(const std::string& picURL, const Handle<Image>& image,
                          const Ref<Sprite>& defaultTexture) {
    FillTexture(picURL, picURL, image, defaultTexture);
  }
  static bool TextureCached(std::string_view uid);
  /// Drops the pictures that are older than twenty minutes.
  static void Purge();

  /// Now, or when it is next enabled.
  void DoOrSchedule(Action<> action);

  void OnEnable() override;

 private:
  struct Waiter {
    Handle<Image> image;
    Ref<Sprite> defaultTexture;
  };

  void Request(const std::string& uid, const std::string& url, Waiter waiter);
  void Forget(const Handle<Image>& image);
  Task<> DoFillTexture(std::string uid, std::string url);

  OrderedMap<std::string, List<Waiter>> requests_;
  List<Action<>> onEnable_;
};

}  // namespace tresk::ui
