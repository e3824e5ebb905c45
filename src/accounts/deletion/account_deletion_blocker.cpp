/*
 * Shows a pending account deletion with a countdown and waits for the player's choice.
 * StartBlocker prepares the screen through Block and then waits on returnTaskSource_. The button
 * methods run apart from it and end in Finish, which completes that source; StartBlocker then
 * wakes, raises the matching event in Announce and returns the result. The countdown runs on its
 * own beside this and ends when its token is cancelled, the container is hidden or the time is up.
 */
#include "accounts/deletion/account_deletion_blocker.h"

#include "accounts/sign_in/account_service.h"
#include "backend/client/i_korvex_client_v2.h"
#include "backend/client/time_provider.h"
#include "data/config/korvex_config.h"
#include "platform/base/delay.h"

namespace tresk::accounts {

using Result = AccountDeletionBlockerResult;

AccountDeletionBlocker::AccountDeletionBlocker(Handle<IAccountDeletionBlockerBehaviour> behaviour,
                                               Handle<backend::IKorvexClientV2> client,
                                               Handle<backend::ITimeProvider> time,
                                               Handle<data::IKorvexConfig> configService,
                                               Handle<IAccountService> accountService)
    : behaviour_(behaviour),
      client_(client),
      time_(time),
      configService_(configService),
      accountService_(accountService) {
  behaviour_->SetContainerActive(false);
  behaviour_->SetNoSocialLinkMessageActive(false);
  behaviour_->SetNoSocialCreateMessageActive(false);
  behaviour_->SetBlockerActive(false);
}

// Fetches the state of the deletion request from the server, then leaves the rest to the overload
// that takes the response.
Task<Result> AccountDeletionBlocker::StartBlocker(AccountType accountType,
                                                  std::string displayName) {
  behaviour_->SetContainerActive(false);
  const auto response =
      co_await client_->RpcAsync<AccountDeletionResponse>(behaviour_->Apis().checkDeletion);
  co_return co_await StartBlocker(accountType, displayName, response);
}

Task<Result> AccountDeletionBlocker::StartBlocker(AccountType accountType, std::string displayName,
                                                  AccountDeletionResponse checkDeletionResponse) {
  const auto config =
      co_await configService_->GetConfig<AccountDeletionConfig>(behaviour_->Apis().configId);
  if (!config->featureEnabled) co_return Result::NoOp;

  currentAccountType_ = accountType;
  behaviour_->SetContainerActive(false);
  behaviour_->SetCancelButtonEnabled(true);
  // The fresh source is in place before the old one is cancelled, so a caller woken by the
  // cancellation cannot disturb the new run. If the old source was already completed, the attempt
  // changes nothing.
  std::exchange(returnTaskSource_, {}).TrySetCancelled();
  if (!checkDeletionResponse.IsPending()) co_return Result::NoOp;

  Block(displayName, checkDeletionResponse.DeletionDate());
  const Result result = co_await returnTaskSource_.GetTask();
  // The response lives on in this coroutine through the wait, so the event can still carry the
  // request's id and age.
  Announce(result, checkDeletionResponse);
  co_return result;
}

void AccountDeletionBlocker::Block(const std::string& displayName, DateTime deletionDate) {
  // Must come before CountDown, whose loop ends at once when the container is not active.
  behaviour_->SetContainerActive(true);
  CloseNoSocialLinkMessage();
  behaviour_->SetDescriptionText(behaviour_->DescriptionPhrase().With(displayName));
  // The account in use is not offered. A Facebook player on "IPhonePlayer" sees Apple and device;
  // on another platform only device.
  behaviour_->SetFacebookButtonActive(currentAccountType_ != AccountType::Facebook);
  behaviour_->SetAppleButtonActive(currentAccountType_ != AccountType::Apple &&
                                   behaviour_->Platform() == "IPhonePlayer");
  behaviour_->SetDeviceButtonActive(currentAccountType_ != AccountType::Device);

  // Stops the countdown of an earlier run, and leaves a new source whose token goes to the next
  // one, so two loops do not write the same timer text.
  std::exchange(cancellationTokenSource_, {}).Cancel();
  CountDown(deletionDate, cancellationTokenSource_.Token()).Forget();
}

Task<> AccountDeletionBlocker::CountDown(DateTime expiry, CancellationToken token) {
  bool wasRunning = false;
  while (!token.IsCancellationRequested() && behaviour_ && behaviour_->ContainerActive()) {
    // Held at zero, so a late pass shows no negative time and still meets the test below. With
    // half a second left one pass shows 0 seconds; if the next comes half a second after expiry,
    // the difference is clamped to zero and the timeout is raised.
    const TimeSpan left = std::max(expiry - time_->GetUtcNow(), TimeSpan());
    behaviour_->SetTimerText(
        behaviour_->TimerPhrase().With(left.Days(), left.Hours(), left.Minutes(), left.Seconds()));
    if (left == TimeSpan()) {
      if (wasRunning) DeletionTimeout.Raise();
      co_return;
    }
    wasRunning = true;
    co_await Delay(1);
  }
}

// Ends the blocker only if the chosen network already has a registered account. Otherwise a
// message replaces the panel, and StartBlocker goes on waiting for another choice.
Task<> AccountDeletionBlocker::LoginAsSocial(AccountType accountType) {
  if (accountType == AccountType::Device) {
    throw ArgumentError("Cannot use LoginAsSocial with Device, use LoginAsDevice instead");
  }
  if (co_await AccountDoesExists(accountType)) {
    Finish(accountType == AccountType::Apple ? Result::AppleLogin : Result::FacebookLogin);
    co_return;
  }
  const bool isGuest = currentAccountType_ == AccountType::Device;
  behaviour_->SetBlockerActive(false);
  // Just one of the two messages is shown: a guest gets the link message, a player already on a
  // social account gets the create message.
  behaviour_->SetNoSocialLinkMessageActive(isGuest);
  behaviour_->SetNoSocialCreateMessageActive(!isGuest);
}

Task<bool> AccountDeletionBlocker::AccountDoesExists(AccountType accountType) {
  co_return (co_await accountService_->Authenticate(ToText(accountType)))->IsRegistered();
}

Task<> AccountDeletionBlocker::CancelDeletion() {
  // Off while the request is under way, so a second click cannot send it twice. A failure turns it
  // on again and passes the error on, with the blocker still open; Finish is reached only once the
  // call has succeeded.
  behaviour_->SetCancelButtonEnabled(false);
  try {
    co_await client_->RpcAsync(behaviour_->Apis().cancelDeletion);
  } catch (...) {
    behaviour_->SetCancelButtonEnabled(true);
    throw;
  }
  Finish(Result::CancelDeletion);
}

// Hides both messages, not just the link one, and brings the panel back. Block uses it too, so a
// new run does not begin on an old message.
void AccountDeletionBlocker::CloseNoSocialLinkMessage() {
  behaviour_->SetBlockerActive(true);
  behaviour_->SetNoSocialLinkMessageActive(false);
  behaviour_->SetNoSocialCreateMessageActive(false);
}

// The single way out for every choice: it hides the overlay, stops the countdown and releases the
// waiting StartBlocker. If the source is already completed, the later result is dropped.
void AccountDeletionBlocker::Finish(Result result) {
  behaviour_->SetContainerActive(false);
  cancellationTokenSource_.Cancel();
  // A copy, since whoever waits may start the blocker again, which replaces the source.
  TaskCompletionSource(returnTaskSource_).TrySetResult(result);
}

void AccountDeletionBlocker::Announce(Result result, const AccountDeletionResponse& request) {
  switch (result) {
    case Result::FacebookLogin:
      return Login.Raise(request.id, AccountType::Facebook);
    case Result::AppleLogin:
      return Login.Raise(request.id, AccountType::Apple);
    case Result::DeviceLogin:
      return Login.Raise(request.id, AccountType::Device);
    case Result::CancelDeletion:
      // The age is taken at the moment of announcing: a request made at 10:00 and cancelled at
      // 10:30 reports 30 minutes.
      return RequestCanceled.Raise(request.id, time_->GetUtcNow() - request.CreationDate());
    case Result::NoOp:
      return;
  }
}

}  // namespace tresk::accounts
