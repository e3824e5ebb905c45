#pragma once

#include <string>

#include "platform/base/json.h"

namespace tresk::server {

class Call;
class ServerBuilder;

/// The token that the tracker's callers must bring, from the environment
/// ("TRESK_QA_TRACKER_TOKEN"). Without one, every call is refused.
struct QaTrackerToken {
  static QaTrackerToken FromEnvironment();

  std::string token;
};

/// The tasks that testers have filed, oldest first, each with its "comments" in order.
Json TrackedTasks(Call& call);

/// The issue tracker that the bug reporter files to: POST /api/1.0/tasks makes a task and answers
/// its `data.gid`, and POST /api/1.0/tasks/{gid}/stories adds a comment to it.
void InstallQaTracker(ServerBuilder& server);

}  // namespace tresk::server
