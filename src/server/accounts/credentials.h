#pragma once

#include <string>
#include <string_view>

#include "platform/base/list.h"

namespace tresk::server {

class Call;
class ServerBuilder;

/// A way to sign in.
///
/// No social network stands behind the two social ones. Their token is "SECRET" or "SECRET:EXPIRY",
/// with the expiry in Unix seconds. The secret alone says who the player is, so a renewed token
/// leads to the same account; the id that others may see is the first 16 hexadecimal digits of its
/// SHA-256.
struct SignInMethod {
  std::string_view name;
  bool isSocial = false;
  bool allowsSeveral = false;
};

inline constexpr SignInMethod kDevice{.name = "Device", .allowsSeveral = true};
inline constexpr SignInMethod kCustom{.name = "Custom"};
inline constexpr SignInMethod kFacebook{.name = "Facebook", .isSocial = true};
inline constexpr SignInMethod kApple{.name = "Apple", .isSocial = true};

/// Whom a social token stands for. Refuses one that is malformed or has expired.
std::string SocialId(Call& call, const std::string& token);
/// The ids by which the caller can sign in with one method.
List<std::string> LinkedIds(Call& call, const SignInMethod& method);

/// Signing in by each method, and linking and unlinking it.
void InstallCredentials(ServerBuilder& server);

}  // namespace tresk::server
