#include "platform/sdk/image_picker.h"

#include "platform/base/errors.h"
#include "platform/base/static.h"
#include "platform/engine/graphics/bitmap.h"
#include "platform/engine/services/localization.h"
#include "platform/sdk/stand_in.h"

namespace tresk::sdk {
namespace {

// The one photo of the stand-in's gallery: a field under the sun.
constexpr std::string_view kPhoto =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="300">
  <rect width="400" height="300" fill="#8fc7ea"/>
  <circle cx="300" cy="80" r="42" fill="#f7d44c"/>
  <path d="M0 210 Q100 150 200 200 T400 190 V300 H0 Z" fill="#5c9a3c"/>
  <path d="M0 250 Q120 210 260 250 T400 240 V300 H0 Z" fill="#3f7a2a"/>
</svg>)";
// These two match the width and height written in the SVG above, and must change with them.
constexpr int kWidth = 400;
constexpr int kHeight = 300;

class ImagePickerStandIn : public RefCounted, public IImagePicker {
 public:
  Task<std::string> PickImage() override {
    standIn_.Record("PickImage");
    const bool chosen =
        co_await standIn_.Ask({.title = Localization::Text("System_Photos"),
                               .message = Localization::Text("System_PhotoQuestion"),
                               .accept = Localization::Text("System_Choose"),
                               .decline = Localization::Text("System_Cancel")});
    // A false answer alone does not tell a refusal from a scripted failure, so the reply is looked
    // at as well.
    if (!chosen && standIn_.GetReply() == Reply::Fail) {
      throw IoError("The gallery could not be opened");
    }
    if (!chosen) co_return std::string();
    // If the SVG yields no bitmap, a new one of the same size is encoded in its place, which keeps
    // the empty string for "nothing chosen".
    co_return Bitmap::FromSvg(kPhoto, kWidth, kHeight)
        .value_or(Bitmap(kWidth, kHeight))
        .EncodePng();
  }

 private:
  StandIn standIn_{"imagePicker"};
};

}  // namespace

IImagePicker& ImagePicker() { return Singleton<ImagePickerStandIn>(); }

}  // namespace tresk::sdk
