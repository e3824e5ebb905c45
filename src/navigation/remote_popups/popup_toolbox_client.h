#pragma once

#include "navigation/remote_popups/popup_data.h"
#include "platform/base/task.h"

namespace tresk::navigation {

enum class OsName { Android, Ios, Target = Android };

/// Asks the popup service for the popups of one class, and spares it repeating an unchanged answer.
class PopupToolboxClient : public RefCounted {
 public:
  struct Options {
    std::string baseUrl;
    std::string apiKey;
    std::string stage;
    std::string accessToken;
    std::string language;
    OsName osname = OsName::Target;
    std::string osversion;
    std::string appVersion;
  };

  struct FetchArgs {
    Optional<bool> isSpender;
    Optional<bool> isBlocked;
    Optional<DateTime> joinDate;
    Json data;
  };

  /// Throws ArgumentNullError without a token, a language or a system version.
  explicit PopupToolboxClient(Options options);

  Task<List<PopupData>> Fetch(std::string type, FetchArgs args);

 private:
  struct CachedAnswer {
    std::string url;
    std::string lastModified;
    List<PopupData> popups;
  };

  std::string AddressOf(const std::string& type, const FetchArgs& args) const;

  Options options_;
  OrderedMap<std::string, CachedAnswer> cache_;
};

}  // namespace tresk::navigation
