#pragma once

#include <functional>

#include "analytics/contexts/context_records.h"
#include "platform/base/action.h"

namespace tresk::data {
class TreskUser;
class UserTransactionKorvex;
}  // namespace tresk::data

// The context records, filled from the game as it is now.
namespace tresk::analytics {

struct Analytics_GameContext;

DeviceCtx_OsName GetOS();
AppCtx GetAppCtx();
DeviceCtx GetDeviceCtx();

UserCtx GetUserCtx(const data::TreskUser& user);
UserCtx_Food GetUserCtxFood(const data::TreskUser& user);
TestingCtx GetTestingCtx(const data::TreskUser& user);
AudienceCtx GetAudienceCtx(const data::TreskUser& user);
AdvCtx GetAdvCtx(const data::TreskUser& user);

/// Has a key only for what has changed.
TransactionCtx GetTransactionCtx(const data::UserTransactionKorvex& info);
GameCtx GetGameCtx(const Analytics_GameContext& gcCtx);

/// The manager's app, device and player contexts, for a client that reports beside it.
struct GlobalContexts {
  Func<Optional<AppCtx>()> app;
  Func<Optional<DeviceCtx>()> device;
  Func<Optional<UserCtx>()> user;
};

/// A client that reports beside the manager's own, as the migration's does: it takes the global
/// contexts when the manager starts. A folder registers it with `app.Add`.
struct ReportsBeside {
  std::function<void(const GlobalContexts& contexts)> take;
};

}  // namespace tresk::analytics
