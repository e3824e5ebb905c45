/*
 * Looks a name up in the values set during the run, then in the environment, then in those read
 * from files. The files are read once, at the first lookup that gets as far as them, so the
 * profile must be open by then, and later changes to them go unnoticed.
 */
#include "platform/engine/services/settings.h"

#include <cstdlib>

#include "platform/base/files.h"
#include "platform/base/json.h"
#include "platform/base/static.h"
#include "platform/base/text.h"
#include "platform/engine/services/asset_files.h"
#include "platform/engine/services/profile.h"

namespace tresk {
namespace {

using Values = std::map<std::string, std::string, std::less<>>;

// Apart from the stored settings, so that `Set` can be called before the profile is open without
// reading a file.
struct Overrides {
  Values values;
};

struct StoredSettings {
  StoredSettings() {
    for (const auto& path : AssetFiles::InEveryFolder("settings.json")) {
      if (!Read(path)) throw FormatError(path + " is not a JSON object");
    }
    // The player's own file is left out when it cannot be read, so that the game can say so.
    if (const auto path = Profile::Path("settings.json"); FileExists(path) && !Read(path)) {
      unreadable = path;
    }
  }

  // Each file replaces values of the same name from those before it, so the profile's, read last,
  // wins. A number or a switch is kept as its JSON text: 8080 becomes "8080".
  bool Read(const std::string& path) {
    const auto file = Json::TryParse(TryReadFile(path).ValueOrDefault());
    if (!file || !file->IsObject()) return false;
    for (const auto& [name, value] : file->Members()) {
      values[name] = value.IsString() ? value.AsString() : value.ToString();
    }
    return true;
  }

  Values values;
  std::string unreadable;
};

Optional<std::string> FindIn(const Values& values, std::string_view name) {
  const auto found = values.find(name);
  return found == values.end() ? Optional<std::string>() : found->second;
}

}  // namespace

Optional<std::string> Settings::Find(std::string_view name) {
  if (auto value = FindIn(Singleton<Overrides>().values, name)) return value;
  const std::string variable = "TRESK_" + ToUpper(Replace(name, ".", "_"));
  // A variable that is set but empty is still an answer, and hides the files' value.
  if (const char* value = std::getenv(variable.c_str())) return value;
  return FindIn(Singleton<StoredSettings>().values, name);
}

std::string Settings::Get(std::string_view name) {
  if (auto value = Find(name)) return *value;
  throw KeyNotFoundError("There is no setting named " + std::string(name));
}

std::string Settings::Get(std::string_view name, std::string_view fallback) {
  return Find(name).ValueOr(std::string(fallback));
}

std::string Settings::Unreadable() { return Singleton<StoredSettings>().unreadable; }

void Settings::Set(std::string_view name, std::string value) {
  Singleton<Overrides>().values[std::string(name)] = std::move(value);
}

}  // namespace tresk
