#include "foundation/legacy/utils.h"

#include "foundation/time/web_date.h"
#include "platform/base/numbers.h"
#include "platform/base/static.h"
#include "platform/base/text.h"
#include "platform/engine/canvas/camera.h"
#include "platform/engine/canvas/canvas.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/graphics/texture.h"
#include "platform/engine/math/scalar.h"
#include "platform/engine/scene/scenes.h"
#include "platform/engine/services/device.h"
#include "platform/net/network.h"

namespace tresk::old {
namespace {

constexpr double kDateTimeoutSeconds = 5;
constexpr int kMaxDecimals = 15;

const Static<OrderedMap<std::string, Ref<Sprite>>> picsCache;

Routine DownloadImage(Handle<Image> image, std::string url, Ref<Sprite> fallback,
                      Optional<std::string> cache) {
  const HttpResponse response = co_await net::SendHttp({.url = std::move(url)});
  const Ref<Sprite> picture = response.IsSuccess() ? Texture::Decode(response.body) : nullptr;
  if (cache) picsCache->Set(*cache, picture ? picture : fallback);
  if (picture && image) image->SetSprite(picture);
}

Routine RequestDate(Action<DateTime> callback) {
  const DateTime deviceDate = DateTime::Now();
  const Task<DateTime> request = RequestWebDate(ReferenceWebsite(), kDateTimeoutSeconds);
  co_await Settled(request);
  callback.InvokeIfSet(request.IsCompletedSuccessfully() ? request.Result().ToLocalTime()
                                                         : deviceDate);
}

}  // namespace

std::int64_t Utils::ToTimeStamp(DateTime date) {
  return (date - DateTime::UnixEpoch()).Ticks() / TimeSpan::kTicksPerSecond;
}

DateTime Utils::FromTimeStamp(std::int64_t timestamp) {
  return DateTime::FromUnixSeconds(timestamp).WithKind(DateTimeKind::Unspecified);
}

void Utils::GetDate(Action<DateTime> callback, Component& mono) {
  if (!Device::IsNetworkReachable()) return callback.InvokeIfSet(DateTime::Now());
  mono.StartRoutine(RequestDate(std::move(callback)));
}

Ref<Texture> Utils::ToTexture(Color color) { return MakeRef<Texture>(Bitmap(1, 1, color)); }

void Utils::FillImage(Handle<Image> image, std::string url, Ref<Sprite> fallback, Component& mono,
                      Optional<std::string> cache) {
  if (!image) return;
  image->SetSprite(fallback);
  mono.StartRoutine(DownloadImage(image, std::move(url), fallback, std::move(cache)));
}

void Utils::GetFacebookImage(Handle<Image> image, const std::string& friendID,
                             Ref<Sprite> fallback) {
  if (!image) return;
  if (!picsCache->GetOr(friendID)) picsCache->Set(friendID, std::move(fallback));
  image->SetSprite(picsCache->At(friendID));
}

List<std::string> Utils::SplitByLength(std::string_view text, int maxLength) {
  if (maxLength < 1) throw ArgumentOutOfRangeError("maxLength");
  List<std::string> pieces = {""};
  for (const char32_t codePoint : ToCodePoints(text)) {
    const std::string character = ToUtf8(codePoint);
    if (!pieces.Last().empty() && Utf16Length(pieces.Last() + character) > maxLength)
      pieces.Add("");
    pieces.Last() += character;
  }
  return pieces;
}

bool Utils::Approximately(Vector3 a, Vector3 b, int round) {
  if (round > kMaxDecimals) throw ArgumentOutOfRangeError("round");
  const auto rounded = [round](float value) {
    return round < 0 ? value : static_cast<float>(Round(value, round));
  };
  const auto close = [&](float x, float y) { return tresk::Approximately(rounded(x), rounded(y)); };
  return close(a.x, b.x) && close(a.y, b.y) && close(a.z, b.z);
}

std::string Utils::GetUriParam(std::string_view uri, std::string_view key, std::string fallback) {
  if (!Contains(uri, "://")) throw FormatError("The address is not absolute.");
  const std::string_view address = uri.substr(0, uri.find('#'));
  if (!Contains(address, "?")) return fallback;
  for (const std::string& parameter : Split(address.substr(address.find('?') + 1), '&')) {
    const List<std::string> pieces = Split(parameter, '=');
    if (pieces.Count() == 2 && pieces[0] == key) return pieces[1];
  }
  return fallback;
}

Handle<Canvas> Utils::FindCanvas(Node node) { return node ? node.GetInParent<Canvas>() : nullptr; }

Handle<Camera> Utils::GetRenderingCamera(Node node) {
  return Scenes::World().GetAllInChildren<Camera>().FirstOrDefault(
      [&](const Handle<Camera>& camera) { return camera->Enabled() && camera->Sees(node); });
}

bool Utils::TryParseJSON(std::string_view json, Json& result) {
  const auto parsed = Json::TryParse(json);
  result = parsed.ValueOrDefault();
  return parsed.HasValue();
}

}  // namespace tresk::old
