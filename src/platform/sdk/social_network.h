#pragma once

#include <string>

#include "platform/base/json.h"
#include "platform/base/list.h"
#include "platform/base/optional.h"
#include "platform/base/task.h"

namespace tresk::sdk {

struct SocialAccessToken {
  std::string userId;
  std::string tokenString;
};

/// The answer to a login or to a refresh. A refusal is an answer too, not a failure.
struct SocialTokenResult {
  Optional<SocialAccessToken> accessToken;
  bool cancelled = false;
  std::string error;
};

struct GraphResult {
  Json values;
  std::string error;
};

struct SocialNetworkProfile {
  std::string name;
  std::string imageUrl;
};

/// The social network on this device. Its stand-ins are "social-login" for the login and "social"
/// for all else; the settings "social.account" and "social.name" say who the player is there.
class ISocialNetwork {
 public:
  virtual ~ISocialNetwork() = default;

  virtual bool IsInitialized() const = 0;
  /// Ends when the attempt has; `IsInitialized` tells how it went.
  virtual Task<> Initialize() = 0;
  /// Tells the network that the app has come to the front.
  virtual void ActivateApp() = 0;

  virtual bool IsLoggedIn() const = 0;
  virtual Task<SocialTokenResult> LogInWithReadPermissions(List<std::string> permissions) = 0;
  virtual Task<SocialTokenResult> LogInWithPublishPermissions(List<std::string> permissions) = 0;
  virtual Task<SocialTokenResult> RefreshCurrentAccessToken() = 0;
  virtual void LogOut() = 0;

  /// A GET of the graph, such as "me?fields=name".
  virtual Task<GraphResult> Query(std::string query) = 0;
  virtual Task<GraphResult> Post(std::string path, Json form) = 0;
  /// Absent while nobody is logged in.
  virtual Optional<SocialNetworkProfile> CurrentProfile() const = 0;
};

ISocialNetwork& SocialNetwork();

}  // namespace tresk::sdk
