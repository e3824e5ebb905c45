#pragma once

#include "accounts/deletion/deletion_records.h"
#include "foundation/localization/phrase.h"
#include "platform/base/event.h"
#include "platform/base/task.h"

namespace tresk::backend {
class IKorvexClientV2;
class ITimeProvider;
}  // namespace tresk::backend
namespace tresk::data {
class IKorvexConfig;
}

namespace tresk::accounts {

class IAccountService;

/// The blocker's screen, as its logic knows it.
class IAccountDeletionBlockerBehaviour : public IAccountDeletionScreen {
 public:
  /// Takes days, hours, minutes and seconds.
  virtual const Phrase& TimerPhrase() const = 0;
  /// Takes the player's name.
  virtual const Phrase& DescriptionPhrase() const = 0;
  virtual std::string_view Platform() const = 0;

  /// The whole overlay, which shows either the blocker's panel or one of the two messages.
  virtual bool ContainerActive() const = 0;
  virtual void SetBlockerActive(bool active) = 0;
  virtual void SetNoSocialLinkMessageActive(bool active) = 0;
  virtual void SetNoSocialCreateMessageActive(bool active) = 0;

  virtual void SetFacebookButtonActive(bool active) = 0;
  virtual void SetAppleButtonActive(bool active) = 0;
  virtual void SetDeviceButtonActive(bool active) = 0;
  virtual void SetCancelButtonEnabled(bool enabled) = 0;
  virtual void SetDescriptionText(const std::string& text) = 0;
  virtual void SetTimerText(const std::string& text) = 0;
};

/// Holds a player whose account is about to be deleted before a countdown, until they cancel the
/// request or choose another account. It only tells which; its caller does the signing in.
class AccountDeletionBlocker final : public RefCounted {
 public:
  using Result = AccountDeletionBlockerResult;

  AccountDeletionBlocker(Handle<IAccountDeletionBlockerBehaviour> behaviour,
                         Handle<backend::IKorvexClientV2> client,
                         Handle<backend::ITimeProvider> time,
                         Handle<data::IKorvexConfig> configService,
                         Handle<IAccountService> accountService);

  /// `NoOp` when no request is pending. A later start cancels this one's task.
  Task<Result> StartBlocker(AccountType accountType, std::string displayName);
  Task<Result> StartBlocker(AccountType accountType, std::string displayName,
                            AccountDeletionResponse checkDeletionResponse);

  Task<> LoginAsSocial(AccountType accountType);
  /// Has the player sign in to the network, to learn the credential.
  Task<bool> AccountDoesExists(AccountType accountType);
  void LoginAsDevice() { Finish(Result::DeviceLogin); }
  Task<> CancelDeletion();
  void CloseNoSocialLinkMessage();

  /// With the request's id, and how long ago it was made.
  Event<const std::string&, TimeSpan> RequestCanceled;
  Event<const std::string&, AccountType> Login;
  /// The countdown has run down. A date that was past from the start does not count: the device's
  /// clock is then ahead of the server's, and would say the same after every restart.
  Event<> DeletionTimeout;

 private:
  void Block(const std::string& displayName, DateTime deletionDate);
  Task<> CountDown(DateTime expiry, CancellationToken token);
  void Finish(Result result);
  void Announce(Result result, const AccountDeletionResponse& request);

  Handle<IAccountDeletionBlockerBehaviour> behaviour_;
  Handle<backend::IKorvexClientV2> client_;
  Handle<backend::ITimeProvider> time_;
  Handle<data::IKorvexConfig> configService_;
  Handle<IAccountService> accountService_;
  AccountType currentAccountType_ = AccountType::Device;
  TaskCompletionSource<Result> returnTaskSource_;
  CancellationTokenSource cancellationTokenSource_;
};

}  // namespace tresk::accounts
