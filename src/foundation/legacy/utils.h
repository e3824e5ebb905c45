#pragma once

#include <string>

#include "platform/base/action.h"
#include "platform/base/archive.h"
#include "platform/base/date_time.h"
#include "platform/engine/math/color.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Camera;
class Canvas;
class Image;
class Sprite;
class Texture;
}  // namespace tresk

namespace tresk::old {

/// The conversions and loaders of the earlier edition.
struct Utils {
  /// Whole seconds since 1970 by the date's own clock reading, whatever its kind.
  static std::int64_t ToTimeStamp(DateTime date);
  static DateTime FromTimeStamp(std::int64_t timestamp);
  /// Calls back with a web server's date, or after five seconds without one, with the device's.
  static void GetDate(Action<DateTime> callback, Component& mono);

  /// One pixel.
  static Ref<Texture> ToTexture(Color color);
  /// Shows `fallback` at once, and the downloaded picture when it comes.
  static void FillImage(Handle<Image> image, std::string url, Ref<Sprite> fallback, Component& mono,
                        Optional<std::string> cache = {});
  /// Shows the picture cached for the friend, or else `fallback`; it downloads nothing.
  static void GetFacebookImage(Handle<Image> image, const std::string& friendID,
                               Ref<Sprite> fallback);

  static List<std::string> SplitByLength(std::string_view text, int maxLength);
  /// With `round` of zero or more, compares at that many decimal places.
  static bool Approximately(Vector3 a, Vector3 b, int round = -1);
  /// The value as it is written, with its escapes.
  static std::string GetUriParam(std::string_view uri, std::string_view key, std::string fallback);

  static Handle<Canvas> FindCanvas(Node node);
  /// The first active camera that sees the object.
  static Handle<Camera> GetRenderingCamera(Node node);

  static bool TryParseJSON(std::string_view json, Json& result);
  /// `result` gets the fallback when the value is null or cannot be read as a `T`.
  template <class T>
  static bool TryReadJSON(const Json& value, std::type_identity_t<T> fallback, T& result) try {
    result = FromJsonValue<Optional<T>>(value).ValueOr(fallback);
    return !value.IsNull();
  } catch (const JsonError&) {
    result = fallback;
    return false;
  }
  template <class T>
  static T TryReadJSON(const Json& value, T fallback) {
    TryReadJSON(value, fallback, fallback);
    return fallback;
  }
};

}  // namespace tresk::old
