#pragma once

#include <gmock/gmock.h>

#include "accounts/install.h"
#include "accounts/sign_in/account_service.h"
#include "accounts/sign_in/default_authentication_provider.h"
#include "platform/sdk/stand_in.h"
#include "support/game/signed_in_test.h"
#include "support/tracking/att_service.h"

namespace tresk::accounts {

/// The game before its first sign-in, with a player who agrees to every outside sign-in.
class AccountsTest : public SignedInTest {
 public:
  void SetUp() override {
    SignedInTest::SetUp();
    StartSignedOut({InstallServices});
    Services::Register(MakeRef<support::ATTServiceProvider>());
    socialLogin.Script(sdk::Reply::Succeed);
  }

  static Ref<IAccountService> Accounts() { return Services::Get<IAccountService>(); }
  static std::string CurrentUserId() { return Client()->CurrentSession()->UserId; }
  static auto LastUsed() { return DefaultAuthenticationProvider::LastAuthenticationData(); }

  Ref<IAuthenticationHandle> Authenticate(const std::string& type, const Tokens& tokens = {}) {
    return Await(Accounts()->Authenticate(type, tokens));
  }
  /// Makes an account for the credential, and switches to it.
  Ref<IAuthenticationHandle> SignUp(const std::string& type, const Tokens& tokens = {}) {
    const auto handle = Authenticate(type, tokens);
    Await(handle->ConnectToNewUser(true, true));
    return handle;
  }
  /// The message of the operation's error; empty if it succeeds.
  std::string FailureOf(const Task<>& operation) {
    try {
      Await(operation);
      return {};
    } catch (const Error& error) {
      return error.Message();
    }
  }

  const sdk::StandIn socialLogin{"social-login"};
};

}  // namespace tresk::accounts
