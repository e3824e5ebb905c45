/*
 * Puts a player's picture into an image, from the cache, by download, or as a default.
 * `FillTexture` settles what it can at once and otherwise queues the image in `requests_`, where
 * all images waiting for one uid share a single download. `DoFillTexture` then serves them and
 * caches the picture. Downloads asked for while the filler is inactive start in `OnEnable`.
 */
#include "ui/pictures/texture_filler.h"

#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "platform/base/clock.h"
#include "platform/base/date_time.h"
#include "platform/engine/graphics/texture.h"
#include "platform/net/network.h"

namespace tresk::ui {
namespace {

constexpr int kMaxSize = 50;
constexpr TimeSpan kPictureLifetime = TimeSpan::FromSeconds(1200);

struct CachedPicture {
  Ref<Sprite> texture;
  DateTime date;
};

// The oldest first.
const Static<OrderedMap<std::string, CachedPicture>> cachedPics;

void Trace(const auto&... message) { ServiceLocator::Log()->Debug(message...); }

void Remember(const std::string& uid, Ref<Sprite> texture) {
  cachedPics->Set(uid, {std::move(texture), DateTime::UtcNow()});
  // Each call adds at most one entry, so removing one is enough to hold the limit.
  if (cachedPics->Count() > kMaxSize) cachedPics->Remove(cachedPics->Keys().First());
}

}  // namespace

bool TextureFiller::TextureCached(std::string_view uid) { return cachedPics->Contains(uid); }

void TextureFiller::FillTexture(const std::string& UID, const std::string& picURL,
                                const Handle<Image>& image, const Ref<Sprite>& defaultTexture) {
  Trace("[TextureFiller] {0} cached: {1} cacheSize :{2}", UID, TextureCached(UID),
        cachedPics->Count());
  const Handle<TextureFiller> filler = image ? Instance() : nullptr;
  if (!filler) return;
  // Must come before every way out below: even an image that gets its default or a cached picture
  // now could otherwise be overwritten by an earlier download.
  filler->Forget(image);
  if (UID.empty()) return image->SetSprite(defaultTexture);
  if (picURL.empty() || picURL == "-" || picURL == DEFAULT_PIC) {
    Trace("[TextureFiller] Filled with default for id: {0}", UID);
    return image->SetSprite(defaultTexture);
  }
  if (const CachedPicture* cached = cachedPics->Find(UID)) {
    Trace("Pic request resolved{0}", Clock::Time());
    Trace("[TextureFiller] Filled with cache for id: {0}", UID);
    return image->SetSprite(cached->texture);
  }
  filler->Request(UID, picURL, {image, defaultTexture});
}

// A recycled row must not get the picture of the player that it showed before.
void TextureFiller::Forget(const Handle<Image>& image) {
  for (const std::string& uid : requests_.Keys()) {
    // Only the waiters go. The emptied entry stays and still marks its download as running, so a
    // later image for that uid can join it.
    requests_.At(uid).RemoveAll([&](const Waiter& waiter) { return waiter.image == image; });
  }
}

void TextureFiller::Request(const std::string& uid, const std::string& url, Waiter waiter) {
  // Read before the next line, which creates the entry. While a download runs, further images only
  // join it, and their own url is not used.
  const bool running = requests_.Contains(uid);
  requests_[uid].Add(std::move(waiter));
  if (running) return;
  Trace("[TextureFiller] Start request for id: {0}", uid);
  // Copies both strings, since the action may run long after this call has returned.
  DoOrSchedule({this, [this, uid, url] { DoFillTexture(uid, url).Forget(); }});
}

// Takes its strings by value, because references could dangle once the coroutine is suspended.
Task<> TextureFiller::DoFillTexture(std::string uid, std::string url) {
  const HttpResponse response = co_await net::SendHttp({.url = url});
  // Read after the wait, so images that joined during the download are served too. The entry is
  // then removed so that a later request can start a new download.
  const List<Waiter> waiters = requests_.GetOr(uid);
  requests_.Remove(uid);
  const Ref<Sprite> texture = response.IsSuccess() ? Texture::Decode(response.body, uid) : nullptr;
  const List<Waiter> living = waiters.Where([](const Waiter& waiter) { return !!waiter.image; });
  for (const Waiter& waiter : living)
    waiter.image->SetSprite(texture ? texture : waiter.defaultTexture);
  // After a failure the images have their defaults and nothing is cached, so the next request for
  // this uid tries again.
  if (!texture) co_return;
  if (living.IsEmpty()) {
    Trace("[TextureFiller] rawimage has been destroyed and it is null");
    co_return;
  }
  Remember(uid, texture);
  Trace("[TextureFiller] End request for id: {0} URL: {1}", uid, url);
}

void TextureFiller::Purge() {
  const DateTime limit = DateTime::UtcNow() - kPictureLifetime;
  for (const std::string& uid : cachedPics->Keys()) {
    // Age counts from when the picture was stored; showing it from the cache does not renew it.
    if (cachedPics->At(uid).date >= limit) continue;
    Trace("[TextureFiller] Purge id: {0}", uid);
    cachedPics->Remove(uid);
  }
}

void TextureFiller::DoOrSchedule(Action<> action) {
  if (GetNode().ActiveInHierarchy()) return action();
  onEnable_.Add(std::move(action));
}

void TextureFiller::OnEnable() {
  // Takes the list out first, so an action scheduled during the loop waits for the next enabling.
  for (const Action<>& action : std::exchange(onEnable_, {})) RunGuarded(action);
}

}  // namespace tresk::ui
