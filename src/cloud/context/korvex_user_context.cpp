/*
 * Turns the operations of the game's user context into calls by id to the game server. Those made
 * through `Call` have their answer read in the graph JSON mode, and an answer that carries a
 * balance change is passed to `TakeAnsweredBalances` before the caller gets it. Others go straight
 * to the client, and friend requests go to a registered service. Where the answer wraps the value
 * that the caller wants, a continuation takes it out.
 */
#include "cloud/context/korvex_user_context.h"

#include "backend/socket/i_korvex_socket_v2.h"
#include "cloud/context/context_hooks.h"
#include "data/services/inventory.h"
#include "foundation/services/services.h"
#include "platform/base/errors.h"
#include "platform/engine/scene/registry.h"

namespace tresk::cloud {
namespace {

using User = IUserContext::User;

// Uses the first registration and ignores further ones. With none, it throws at the call itself,
// so accepting or declining fails before there is a promise.
const FriendRequestAnswers& Answers() {
  const auto& all = Registry<FriendRequestAnswers>::All();
  if (all.empty()) throw InvalidOperationError("No service answers friend requests");
  return all.front();
}

}  // namespace

void TakeAnsweredBalances(const data::InventoryDelta& change) {
  if (change.currencies.IsEmpty()) return;
  // While the socket is up, the answer came after its pushes, which hold the whole inventory.
  const auto socket = Services::GetIfRegistered<backend::IKorvexSocketV2>();
  if (socket && socket->IsConnected()) return;
  // Not every moment of a run need have an inventory registered; without one the answered balances
  // are dropped.
  const auto inventory = Services::GetIfRegistered<data::IKorvexInventory>();
  if (!inventory) return;
  data::Balances balances;
  // `current` is the balance after the change, not the difference. An entry with a `current` of
  // 450 hands over 450, whatever the device showed before, so nothing is added up here.
  for (const auto& [id, amounts] : change.currencies) balances.Set(id, amounts.current);
  inventory->TakeBalances(balances, change.version);
}

// Parameters and members share their names. Inside the parentheses the name means the parameter,
// outside them the member; code added to a body here would see the parameters, which have been
// moved from.
KorvexCloudUserContext::KorvexCloudUserContext(User currentUser, Ref<IAppDetails> app,
                                               cloud::VersionCheck versionCheck)
    : currentUser(std::move(currentUser)),
      app(std::move(app)),
      versionCheck(std::move(versionCheck)) {}

// Looked up at each call, so the context stores no client and uses whichever is registered at that
// moment.
Ref<backend::IKorvexClient> KorvexCloudUserContext::Client() const {
  return Services::Get<backend::IKorvexClient>();
}

// Goes to the client directly rather than through `Call`, so neither the graph mode that `Call`
// asks for nor its balance step applies.
Promise<User> KorvexCloudUserContext::GetUserProfile(Text targetUserId) {
  using Answer = backend::GetUserProfileResult<User>;
  backend::GetUserProfile<User> request;
  request.targetUserId = targetUserId;
  return Client()->RpcAsync<Answer>("TreskUser_Get", request).Then([](const Answer& answer) {
    return answer.profile;
  });
}

// The answer is passed on whole, unlike that of `GetUserProfile`, so the caller gets everything in
// the response and not just the players.
Promise<SearchPlayersResponse> KorvexCloudUserContext::FindPlayers(Text query, int entryCount,
                                                                   Text cursor) {
  const SearchPlayersRequest request{.searchTerm = query, .limit = entryCount, .cursor = cursor};
  return Client()->RpcAsync<SearchPlayersResponse>("TreskUser_FindPlayers", request);
}

Promise<> KorvexCloudUserContext::AcceptFriendRequest(Text userId) {
  return Answers().accept(userId);
}

Promise<> KorvexCloudUserContext::DeclineFriendRequest(Text userId) {
  return Answers().decline(userId);
}

// Takes the version check before the app details, while the base class takes them the other way
// round.
KorvexUserContext::KorvexUserContext(User currentUser, cloud::VersionCheck versionCheck,
                                     Ref<IAppDetails> app)
    : KorvexCloudUserContext(std::move(currentUser), std::move(app), std::move(versionCheck)) {}

// The video flag and the table multiplier go out twice, as fields of the request and inside
// `options`. Both copies come from the same argument, so keep them equal when changing either.
Promise<TreskStartMatchResult> KorvexUserContext::TreskStartMatch(
    Text matchConfigKey, Text matchId, const List<std::string>& playerIds, Text invitedUserId,
    const TreskStartMatchOptions& options) {
  TreskStartMatchNonDurable request;
  request.matchConfigKey = matchConfigKey;
  request.matchId = matchId;
  request.inviteUserId = invitedUserId;
  request.enableVideoMultiplier = options.enableVideoMultiplier;
  request.players = playerIds;
  request.tableMultiplier = options.tableMultiplier;
  request.options = options;
  return Call<TreskStartMatchResult>("StartMatch", request);
}

// The event is accepted for the interface's sake and is not sent; what the server should know of
// it has to be in `endMatch`. The typed request makes the body go out in the graph mode as well,
// whereas the start of a match leaves that off.
Promise<KorvexEndMatchResult> KorvexUserContext::TreskEndMatchNonDurable(
    const cloud::TreskEndMatchNonDurable& endMatch, EventRef) {
  return Call<KorvexEndMatchResult>("EndMatch", endMatch, /*typedRequest=*/true);
}

Promise<ConsumeRefundTableResult> KorvexUserContext::ConsumeRefundTable(Text matchId) {
  cloud::ConsumeRefundTable request;
  request.matchId = matchId;
  return Call<ConsumeRefundTableResult>("RefundTable_consume", request);
}

// Uses the same call id as `ConsumeRefundTable`. The `calledOff` flag is the only difference
// between the two requests, so without it this would be an ordinary refund.
Promise<ConsumeRefundTableResult> KorvexUserContext::CallOffMatch(Text matchId) {
  cloud::ConsumeRefundTable request;
  request.matchId = matchId;
  request.calledOff = true;
  return Call<ConsumeRefundTableResult>("RefundTable_consume", request);
}

// Yields just the profile; the rest of the answer is not passed on.
Promise<User> KorvexUserContext::GetBotProfile(const backend::GetBotProfile<User>& getBot) {
  using Answer = backend::GetBotProfileResult<User>;
  return Call<Answer>("Bot_GetBot", getBot).Then([](const Answer& answer) {
    return answer.profile;
  });
}

// The profiles are passed on as they were answered. Nothing here matches them with `userIds`, so
// callers should go by each profile's own id and not by its position.
Promise<List<User>> KorvexUserContext::Friends_LoadUserData(const List<std::string>& userIds) {
  using Answer = backend::GetUsersProfileResult<User>;
  backend::GetUsersProfile<User> request;
  request.userIds = userIds;
  return Client()
      ->RpcAsync<Answer>("TreskUser_GetFriendsByIds", request)
      .Then([](const Answer& answer) { return answer.profiles; });
}

// This and the two calls below yield no value: the caller learns that the call is done or has
// failed, and nothing in this context changes.
Promise<> KorvexUserContext::SetDeviceAuthed(Text deviceId) {
  return Client()->RpcAsync("SetDeviceAuthed", DoubleDeviceRequest{deviceId});
}

Promise<> KorvexUserContext::InventoryForceInit() {
  return Client()->RpcAsync("Inventory_ForceInit");
}

Promise<> KorvexUserContext::UserdataForceInit() {
  return Client()->RpcAsync("Userdata_ForceInit");
}

}  // namespace tresk::cloud
