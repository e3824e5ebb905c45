/*
 * Signs the player in and out, gives their current record, loads profiles through the cloud
 * context, and tells listeners and registered hooks what changed. A change is reported as a pair:
 * a snapshot taken earlier and the live record. OnOpenAppDone makes the subscriptions to the
 * socket, inventory and user data, so their updates are not heard before it has run. Login and
 * Logout announce a change of account with LoginLogout, on which the cached piggy is cleared.
 */
#include "cloud/users/user_manager.h"

#include "backend/adapters/i_korvex_client.h"
#include "backend/socket/i_korvex_socket_v2.h"
#include "cloud/operations.h"
#include "cloud/users/i_tresk_korvex_social_network_manager.h"
#include "cloud/users/user_manager_hooks.h"
#include "data/services/inventory.h"
#include "data/services/userdata.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/open_app_signal.h"
#include "platform/engine/scene/container.h"
#include "platform/engine/scene/registry.h"
#include "platform/net/session.h"

namespace tresk::cloud {
namespace {

using User = IUserManager::User;

Ref<ITreskKorvexSocialNetworkManager> SNManager() {
  return Services::Get<ITreskKorvexSocialNetworkManager>();
}

Ref<backend::IKorvexClient> Client() { return Services::Get<backend::IKorvexClient>(); }

/// Absent, so that the account keeps what it has, for an empty text.
Optional<std::string> UnlessEmpty(const std::string& text) {
  return text.empty() ? Optional<std::string>() : text;
}

}  // namespace

void UserManager::Inject(Container& container) {
  data::SetCurrentUserSource({this, &UserManager::CurrentUser});
  LoginLogout.Subscribe(this, [this] { ClearCachedPiggy({}); });
  if (const auto openApp = container.TryResolve<IOpenAppSignal>()) {
    openApp->OpenAppDoneEvent().Subscribe(this, &UserManager::OnOpenAppDone);
  }
}

User UserManager::CurrentUser() const {
  const auto cloud = Services::GetIfRegistered<IKorvexCloudContext>();
  if (!cloud) return nullptr;
  User user = cloud->Execute([](auto& context) { return context.CurrentUser(); }, nullptr);
  // The context learns the account of a new sign-in at the next open-app; until then its record is
  // the previous account's, which must not be shown or changed under the new one.
  const auto client = Services::GetIfRegistered<backend::IKorvexClient>();
  const auto session = client ? client->CurrentSession() : nullptr;
  // With a session for "b" while the context still holds "a", this falls through to the bare
  // record below.
  if (!user || !session || session->UserId.empty() || session->UserId == user->UserId) return user;
  // Kept while the account stays the same, so repeated calls return one object and what is set on
  // it is not lost between them.
  if (!signedInUser_ || signedInUser_->UserId != session->UserId) {
    signedInUser_ = MakeRef<data::LocalKorvexUser>();
    signedInUser_->UserId = session->UserId;
  }
  return signedInUser_;
}

void UserManager::OnOpenAppDone() {
  // The app is opened again after a change of account, and the services stay the same.
  if (!gsIsDone_) {
    Services::Get<backend::IKorvexSocketV2>()->Connected.Subscribe(this,
                                                                   &UserManager::OnSocketConnected);
    Services::Get<data::IKorvexInventory>()->InventoryUpdated.Subscribe(
        this, &UserManager::AutomaticAfterDeltaOperation);
    Services::Get<data::IKorvexUserdata>()->UserdataUpdated.Subscribe(
        this, &UserManager::AfterUserDataDeltaOperation);
  }
  // Taken anew at each opening, so the next user data update is compared with this account and not
  // with the one before.
  korvexDeltaOldUser = BeforeDeltaOperation();
  // The hooks learn whether this is the first opening, so the flag must be set after them.
  for (const auto& hook : Registry<OpenAppDoneHook>::All()) hook.done(*this, !gsIsDone_);
  UpdateProfilePicture().Forget();
  gsIsDone_ = true;
  OnGSDone.Raise();
}

// Whatever was pushed while the socket was down is lost.
Task<> UserManager::OnSocketConnected() {
  try {
    // The two run side by side, and a failure of either is logged below and goes no further.
    co_await Promise<>::All(InventoryForceInit(), UserdataForceInit());
    ServiceLocator::Log()->Debug(
        "[UserManager] Forced inventory and userdata init on socket reconnect.");
  } catch (...) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
  }
}

Task<> UserManager::UpdateProfilePicture() {
  const auto manager = Services::GetIfRegistered<ITreskKorvexSocialNetworkManager>();
  if (!manager) co_return;
  const auto social = co_await manager->GetUpdatedUserProfilePicUrl();
  if (!social) co_return;

  // Read after the wait, during which the account may have changed.
  const User user = CurrentUser();
  const auto name = UnlessEmpty(social->Name);
  const auto picture = UnlessEmpty(social->Picture);
  // An absent value counts as unchanged: with no picture and the same name, nothing is sent.
  if ((!picture || picture == user->avatarUrl) && (!name || name == user->DisplayName())) co_return;

  // The server comes first: if it fails, the exception skips the lines below and the local record
  // stays as it was.
  co_await Client()->UpdateAccountAsync({}, name, picture);
  if (picture) user->avatarUrl = *picture;
  if (name) user->SetDisplayName(*name);
}

Promise<> UserManager::Login(data::KorvexAccountTypes network, bool shouldGenerateUser,
                             bool shouldCheckGSAuth, bool shouldTriggerLoginLogout, std::string) {
  // A restored session ends the call here, with no sign-in and no LoginLogout event.
  if (network == data::KorvexAccountTypes::Default && co_await Client()->RestoreSession()) {
    co_return;
  }
  const auto signedInId = [] {
    const auto client = Client();
    const auto session = client ? client->CurrentSession() : nullptr;
    return session ? session->UserId : std::string();
  };
  // Noted before the attempt, to tell afterwards whether the guest account is another one; empty
  // means that nobody was signed in.
  const std::string before = signedInId();
  const Promise<> signIn =
      SNManager()->LoginAndMigrate(network, shouldGenerateUser, shouldCheckGSAuth);
  // Waits without throwing, so that the outcome can be read from `signIn` and a failure handled
  // below.
  static_cast<void>(co_await Settled(signIn));
  if (signIn.State() == PromiseState::Fulfilled) {
    if (shouldTriggerLoginLogout) LoginLogout.Raise();
    co_return;
  }

  const ErrorPtr error = signIn.RejectedReason();
  // A dialog that the player closed is their choice, not a fault.
  if (error.Is<CancelledError>()) {
    ServiceLocator::Log()->Warning("Social sign-in closed: {0}", error.Message());
  } else {
    ServiceLocator::Log()->LogException(error);
  }
  for (const auto& hook : Registry<SignInFailedHook>::All()) hook.failed(error);
  // A failure here leaves with its own exception, and neither the event nor the original error
  // follows.
  co_await SNManager()->GuestAuth();
  // The device's own account may be another than the one signed in before: what was kept of that
  // one (its club, its chat, its requests) is not this player's.
  if (shouldTriggerLoginLogout && !before.empty() && signedInId() != before) LoginLogout.Raise();
  // The caller still gets the first error, though the guest account is now signed in.
  error.Throw();
}

Promise<> UserManager::Logout() {
  // Without a social account there is nothing to leave, so no event is raised.
  if (!SNManager()->ConnectedToSocial()) {
    ServiceLocator::Log()->Info("[SocialNetworkManager] No controller needed");
    co_return;
  }
  try {
    co_await SNManager()->Logout();
  } catch (...) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
    // Rethrown to the caller, which also skips the event below.
    throw;
  }
  LoginLogout.Raise();
}

void UserManager::SetDeviceAuthed(Text deviceId) {
  Execute([&](auto& context) { return context.SetDeviceAuthed(deviceId); });
}

Promise<List<User>> UserManager::GetQFIDPlayers(Text) {
  return Promise<List<User>>::Fulfilled(List<User>());
}

void UserManager::SaveUserBeforeDeltaOperation() { korvexOldUser = BeforeDeltaOperation(); }

User UserManager::BeforeDeltaOperation() const {
  const User user = CurrentUser();
  // Holds the old values while the live record goes on changing; null when nobody is signed in.
  return user ? user->Snapshot() : nullptr;
}

// Without an old record there is nothing to compare, so neither the event nor the hooks run.
// `oldUser` is passed by value and survives the reset of korvexOldUser, even when it is that same
// record.
void UserManager::AfterDeltaOperation(User oldUser, bool callUserChanged) {
  if (!oldUser) return;
  korvexOldUser = nullptr;
  const User user = CurrentUser();
  if (callUserChanged && OnUserChanged.HasSubscribers()) {
    ServiceLocator::Log()->Debug("[UserManager] AfterDeltaOperation invoke event OnUserChanged");
    OnUserChanged.Raise({oldUser, user});
  }
  for (const auto& hook : Registry<UserDeltaHook>::All()) hook.applied(*oldUser, *user);
  ServiceLocator::Log()->Debug(
      "[UserManager] AfterDeltaOperation: old experience {0} new experience {1} old coins {2} new "
      "coins {3}",
      oldUser->Experience(), user->Experience(), oldUser->Coins(), user->Coins());
}

void UserManager::AfterUserDataDeltaOperation() {
  const User user = CurrentUser();
  // Without a snapshot the current record serves as both, so the hooks see no difference.
  const User old = korvexDeltaOldUser ? korvexDeltaOldUser : user;
  for (const auto& hook : Registry<UserDataHook>::All()) hook.changed(*old, *user);
  OnUserDataChanged.Raise({old, user});
  // Becomes the old side of the next update. It is taken after the listeners, so changes they have
  // made by then are not reported again.
  korvexDeltaOldUser = BeforeDeltaOperation();
}

Promise<RewardRedeemResponse<NoData>> UserManager::RedeemRewardKorvex(Text reward) {
  return RedeemRewardNew(reward);
}

Promise<> UserManager::InventoryForceInit() {
  return Execute([](auto& context) { return context.InventoryForceInit(); });
}

Promise<> UserManager::UserdataForceInit() {
  return Execute([](auto& context) { return context.UserdataForceInit(); });
}

Promise<User> UserManager::LoadUserProfile(Text userId) {
  return Execute([&](auto& context) { return context.GetUserProfile(userId); });
}

Promise<User> UserManager::LoadBotProfile(const User& user) {
  // A bot's profile is asked for with the values that its record already shows, not by id alone;
  // goldenPass is 1 or 0 after the golden name.
  backend::GetBotProfile<User> request;
  request.id = user->UserId;
  request.name = user->name;
  request.level = user->Level();
  request.coins = user->Coins();
  request.tokens = user->Tokens();
  request.league = user->League().CurrentLeague();
  request.goldenPass = user->HasGoldenName() ? 1 : 0;
  request.scudetti = user->Badges();
  return Execute([&](auto& context) { return context.GetBotProfile(request); });
}

Promise<List<User>> UserManager::Friends_LoadUserData(const List<std::string>& userIds) {
  return Execute([&](auto& context) { return context.Friends_LoadUserData(userIds); });
}

Promise<SearchPlayersResponse> UserManager::FindPlayers(Text name, int entryCount, Text cursor) {
  return Execute([&](auto& context) { return context.FindPlayers(name, entryCount, cursor); },
                 "Failed to find players");
}

}  // namespace tresk::cloud
