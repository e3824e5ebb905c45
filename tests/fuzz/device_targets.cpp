// What the game reads from the device and from downloads: its preferences, plain and enciphered,
// the settings, the configuration cache, asset bundles, pictures and the tags of rich text.

#include "data/config/config_cache.h"
#include "foundation/preferences/better_prefs.h"
#include "foundation/preferences/selectable_prefs.h"
#include "fuzz/targets.h"
#include "platform/base/files.h"
#include "platform/base/json.h"
#include "platform/base/runtime.h"
#include "platform/engine/graphics/bitmap.h"
#include "platform/engine/services/asset_bundle.h"
#include "platform/engine/services/preferences.h"
#include "platform/engine/services/profile.h"
#include "platform/engine/services/settings.h"
#include "platform/engine/text/rich_text.h"

namespace tresk::fuzz {
namespace {

/// The bytes as a file of a fresh profile, which `read` then reads.
template <class Read>
void AsProfileFile(const char* name, std::string_view bytes, Read read) {
  const Runtime runtime({.stepped = true, .seed = 1});
  WriteFile(Profile::Path(name), bytes);
  read();
}

void PreferencesFile(std::string_view bytes) {
  AsProfileFile("preferences.json", bytes, [] {
    for (const auto& key : Preferences::Keys()) {
      (void)Preferences::GetString(key);
      (void)Preferences::GetInt(key);
      (void)Preferences::GetFloat(key);
    }
    Preferences::SetString("written", "after");
    Preferences::Save();
    const auto kept = Json::TryParse(ReadFile(Profile::Path("preferences.json")));
    Require(kept && kept->IsObject(), "the preferences were saved as something else than JSON");
  });
}

/// A stored value of the enciphered preferences, as a damaged or forged file would give it.
void EncipheredStore(std::string_view bytes) {
  const Runtime runtime({.stepped = true, .seed = 1});
  auto data = Provider(bytes);
  const std::string key = data.ConsumeRandomLengthString(64);
  SelectablePrefs::SetString(BetterPrefs::Encrypt(key), data.ConsumeRemainingBytesAsString());
  try {
    (void)BetterPrefs::GetString(key);
  } catch (const FormatError&) {
  }
  try {
    (void)BetterPrefs::GetInt(key);
  } catch (const Error&) {
    // BetterPrefsException or FormatError: the value is refused.
  }
  BetterPrefs::SetString(key, "mended");
  Require(BetterPrefs::GetString(key) == "mended", "a value written is not read back");
}

void SettingsFile(std::string_view bytes) {
  AsProfileFile("settings.json", bytes, [] {
    try {
      (void)Settings::Find(Settings::kServerUrl);
      (void)Settings::Get("share.pageUrl", "");
    } catch (const FormatError&) {
      // A file of settings that is no JSON object is refused as a whole.
    }
  });
}

void ConfigurationCache(std::string_view bytes) {
  AsProfileFile("config_cache.json", bytes, [] {
    data::ConfigCache cache(Profile::Path("config_cache.json"));
    for (const auto& id : cache.Ids()) (void)cache.VersionOf(id);
    cache.Put({.type = "tables", .name = "fuzz", .version = "1", .content = Json::Object()});
    cache.Save();
    data::ConfigCache again(Profile::Path("config_cache.json"));
    Require(again.VersionOf("tables.fuzz") == Optional<std::string>("1"),
            "the cache lost what it saved");
  });
}

void Bundle(std::string_view bytes) {
  const Runtime runtime({.stepped = true, .seed = 1});
  const auto hash = AssetBundle::HashOf(bytes);
  try {
    AssetBundle::Store("fuzz", bytes, hash);
  } catch (const FormatError&) {
    Require(!AssetBundle::IsCached("fuzz", hash), "a refused bundle was kept");
    return;
  }
  const auto bundle = AssetBundle::Load("fuzz", hash);
  for (const auto& name : bundle->FileNames()) (void)bundle->Read(name);
  AssetBundle::UnloadAll();
}

void Picture(std::string_view bytes) {
  if (const auto bitmap = Bitmap::Decode(bytes)) {
    Require(bitmap->pixels.size() == size_t(bitmap->width) * size_t(bitmap->height),
            "a picture has another number of pixels than its size");
  }
  (void)Bitmap::FromSvg(bytes, 32, 32);
}

/// A player's name, with whatever tags they put in it.
void RichText(std::string_view bytes) {
  const std::string text(bytes);
  for (const auto& run : ParseRichText(text, 40)) {
    const auto inside = [&](std::string_view part) {
      return part.empty() ||
             (part.data() >= text.data() && part.data() + part.size() <= text.data() + text.size());
    };
    // An inline sprite stands in the text as one object character of its own, and a line break
    // tag as a line break.
    const bool standIn = (!run.sprite.empty() && run.text == "\uFFFC") || run.text == "\n";
    Require((standIn || inside(run.text)) && inside(run.sprite), "a run points outside its text");
    Require(run.source <= text.size(), "a run starts past the text's end");
  }
}

constexpr FuzzTarget kTargets[] = {
    {"preferences", PreferencesFile}, {"enciphered_store", EncipheredStore},
    {"settings", SettingsFile},       {"config_cache", ConfigurationCache},
    {"asset_bundle", Bundle},         {"picture", Picture},
    {"rich_text", RichText},
};

}  // namespace

std::span<const FuzzTarget> DeviceTargets() { return kTargets; }

}  // namespace tresk::fuzz
