#pragma once

#include "analytics/contexts/context_records.h"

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

}  // namespace tresk::analytics
