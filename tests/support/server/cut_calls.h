#pragma once

#include <functional>

#include "platform/base/json.h"

namespace tresk {

class ServerTest;

/// Cuts `call` short at a write or sync of the database, as a kill of the program at that instant
/// would, and starts the server again on what it wrote: at each of its first writes, then at ever
/// sparser ones up to its last. After the cut the call has counted whole or not at all; once the
/// client has made it again it has counted once. A call that `repeats` is made again after every
/// cut, as the client repeats one whose answer it lost; another only where it had not counted.
/// `ledger` reads all that the call changes. The call may throw: a refusal is the client's to
/// see, and the ledger says whether it counted.
void CutAtManyInstants(ServerTest& test, const std::function<void()>& call,
                       const std::function<Json()>& ledger, bool repeats = true);

}  // namespace tresk
