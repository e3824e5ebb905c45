#pragma once

#include <string>

#include "platform/base/action.h"

namespace tresk::sdk {

struct PermissionCallbacks {
  Action<std::string> PermissionGranted;
  Action<std::string> PermissionDenied;
  Action<std::string> PermissionDeniedAndDontAskAgain;
};

/// The device's runtime permissions, such as "android.permission.POST_NOTIFICATIONS". Its stand-in
/// is "permission": a request asks in the stand-in dialog as the phone would, records
/// "Request PERMISSION", and the installation keeps a grant.
class IPermissions {
 public:
  virtual ~IPermissions() = default;

  virtual bool HasUserAuthorizedPermission(const std::string& permission) = 0;
  /// One of the callbacks answers, later.
  virtual void RequestUserPermission(const std::string& permission,
                                     PermissionCallbacks callbacks) = 0;
};

IPermissions& Permissions();

}  // namespace tresk::sdk
