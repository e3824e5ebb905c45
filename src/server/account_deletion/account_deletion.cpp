/*
 * Keeps at most one pending deletion request per player, and deletes the accounts whose delay has
 * run out. The RPCs work on the caller's own row: requesting inserts it, checking reads it,
 * cancelling removes it. A sweep every second looks for rows that are due, runs the hooks of the
 * other features and then deletes the account.
 */
#include "server/account_deletion/account_deletion.h"

#include "platform/base/duration_text.h"
#include "server/accounts/accounts.h"
#include "server/core/server_builder.h"

namespace tresk::server {
namespace {

// Applies to both texts together: 4000 bytes of reason and 97 of other make 4097 and are refused.
constexpr size_t kMaxReasonBytes = 4096;
// A client restarts the moment its countdown ends, and should find the account gone.
constexpr TimeSpan kSweepInterval = TimeSpan::FromSeconds(1);

struct DeletionSettings {
  void Fields(Archive& field) {
    field("featureEnabled", featureEnabled);
    field("deletionDelay", deletionDelay);
  }

  // Off unless configured. The switch is read for new requests alone; checking, cancelling and the
  // sweep go on for those already pending.
  bool featureEnabled = false;
  std::string deletionDelay;
};

std::string DateText(const SqlValue& unixSeconds) {
  return DateTime::FromUnixSeconds(unixSeconds.Int()).ToString("O");
}

Json CheckDeletion(Call& call) {
  const auto request = call.Db().QueryRow(
      "SELECT id, due_at, created_at FROM deletion_requests WHERE user_id = ?", call.UserId());
  // An empty object tells the client that no request is pending.
  if (!request) return Json::Object();
  return Json::Object({{"id", (*request)[0].Text()},
                       {"effectiveDeletionDate", DateText((*request)[1])},
                       {"requestCreationDate", DateText((*request)[2])}});
}

/// A second request changes nothing, and is answered with the first.
Json RequestDeletion(Call& call, const Json& request) {
  const auto& settings = call.Config<DeletionSettings>();
  if (!settings.featureEnabled) throw Forbidden("Account deletion is switched off");
  const std::string reason = request["reason"].StringOr("");
  const std::string other = request["other"].StringOr("");
  if (reason.size() + other.size() > kMaxReasonBytes) throw TooLarge("The reason is too long");

  // The due time is stored with the request, so a later change of the configured delay does not
  // move it.
  const DateTime due = call.Now() + ParseDuration(settings.deletionDelay);
  // The user id is the primary key, so an existing row makes the insert a no-op. With a delay of
  // 60 seconds, a request at 1000 is due at 1060, and another at 1030 leaves it so.
  call.Db().Execute("INSERT OR IGNORE INTO deletion_requests VALUES(?, ?, ?, ?, ?, ?)",
                    call.UserId(), call.NewId(), reason, other, call.Now().ToUnixSeconds(),
                    due.ToUnixSeconds());
  // Reads the stored row back, because the id and dates made above are dropped when a request was
  // already there.
  return CheckDeletion(call);
}

void CancelDeletion(Call& call) {
  // Without a pending request this deletes nothing and still succeeds.
  call.Db().Execute("DELETE FROM deletion_requests WHERE user_id = ?", call.UserId());
}

void DeleteDueAccounts(Call& call) {
  for (const Row& due : call.Db().Query("SELECT user_id FROM deletion_requests WHERE due_at <= ?",
                                        call.Now().ToUnixSeconds())) {
    const std::string userId = due[0].Text();
    // The hooks must run first, while the account and the rows that refer to it are still there to
    // be read.
    for (const auto& hook : call.Use<AccountHooks>().deleting) hook(call, userId);
    // The cascade in the schema takes the request along with the account, so the next sweep does
    // not meet it again.
    call.Db().Execute("DELETE FROM accounts WHERE id = ?", userId);
  }
}

}  // namespace

void InstallAccountDeletion(ServerBuilder& server) {
  server.Config<DeletionSettings>("accountDeletion");
  server.Schema("account_deletion", {R"(
    CREATE TABLE deletion_requests(
      user_id TEXT PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
      id TEXT NOT NULL,
      reason TEXT NOT NULL,
      other TEXT NOT NULL,
      created_at INTEGER NOT NULL,
      due_at INTEGER NOT NULL))"});
  server.Rpc("AccountDeletion_RequestDeletion", RequestDeletion);
  server.Rpc("AccountDeletion_CheckDeletion", CheckDeletion);
  server.Rpc("AccountDeletion_CancelDeletion", CancelDeletion);
  server.Every(kSweepInterval, DeleteDueAccounts);
}

}  // namespace tresk::server
