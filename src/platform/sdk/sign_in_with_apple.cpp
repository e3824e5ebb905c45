/*
 * Plays one sign-in: it records the call, asks the player in a dialog, and returns either an error
 * alone or the player's identity with a fresh token and authorization code.
 */
#include "platform/sdk/sign_in_with_apple.h"

#include "platform/base/guid.h"
#include "platform/sdk/local_identity.h"

namespace tresk::sdk {

Task<AppleSignInResult> SignInWithApple::Login() {
  const StandIn apple("apple");
  const LocalIdentity player("apple");
  apple.Record("login");
  if (!co_await apple.Ask(player.SignInDialog())) co_return AppleSignInResult{.error = "Canceled"};
  co_return AppleSignInResult{player.NewToken(), player.UserId(), player.Name(),
                              Guid::NewGuid().ToString()};
}

}  // namespace tresk::sdk
