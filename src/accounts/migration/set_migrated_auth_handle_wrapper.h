#pragma once

#include "accounts/migration/nakama_migration_client.h"
#include "accounts/sign_in/i_authentication_handle.h"

namespace tresk::accounts {

class AbstractAuthenticationHandle;

/// The handle of a credential that has an account on neither backend. Whichever player it comes to
/// belong to is marked as migrated, so that no later sign-in looks for an old account. A mark that
/// fails is let go: the next sign-in asks again.
class SetMigratedAuthHandleWrapper final : public RefCounted, public IAuthenticationHandle {
 public:
  SetMigratedAuthHandleWrapper(Ref<IAuthenticationHandle> handle,
                               Ref<INakamaMigrationClient> client)
      : handle_(std::move(handle)), client_(std::move(client)) {}

  Handle<IAuthenticationProvider> Provider() const override { return handle_->Provider(); }
  bool IsRegistered() const override { return session_ || handle_->IsRegistered(); }
  Ref<AuthenticationUser> User() override;
  Ref<net::Session> Session() const override { return session_ ? session_ : handle_->Session(); }
  std::string SocialId() const override { return handle_->SocialId(); }
  std::string Token() const override { return handle_->Token(); }
  std::string AuthCode() const override { return handle_->AuthCode(); }

  Task<> SwitchToUser(bool remember) override;
  Task<> ConnectToCurrentUser(bool remember) override;
  /// A device that this frees from the player gets a new player at once.
  Task<> ConnectToUser(Ref<net::Session> session) override;
  Task<> ConnectToNewUser(bool switchUser, bool remember) override;
  Task<> DisconnectFromUser() override { return handle_->DisconnectFromUser(); }

 private:
  /// Null for a handle of another make, whose session cannot be written.
  AbstractAuthenticationHandle* Inner() const;
  Task<> SetMigrated(Ref<net::Session> session);
  Task<> MoveDeviceOff(std::string userId);

  Ref<IAuthenticationHandle> handle_;
  Ref<INakamaMigrationClient> client_;
  Ref<net::Session> session_;
};

}  // namespace tresk::accounts
