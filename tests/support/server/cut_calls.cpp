#include "support/server/cut_calls.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/base/format.h"
#include "support/server/server_test.h"
#include "support/server/sqlite_faults.h"

namespace tresk {
namespace {

/// Makes the call as a client would again, which may be refused now that it has counted.
void Again(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception&) {
    // Refused: the ledger tells whether the call counted.
  }
}

void Sweep(ServerTest& test, SqliteFaults& faults, const std::function<void()>& call,
           const std::function<Json()>& ledger, bool repeats) {
  TestServer& server = test.server;
  server.KeepData();
  server.RestoreData();
  server.Start();
  const Json before = ledger();
  call();
  const Json once = ledger();
  ASSERT_NE(once, before) << "the call changed nothing: " << once.ToString();
  if (repeats) {
    Again(call);
    EXPECT_EQ(ledger(), once) << "a repeat counted again";
  }
  // A dozen starts reach the steps of a call of a hundred writes, and its commit.
  int instant = 0, cuts = 0;
  for (bool met = true; met; instant = instant < 4 ? instant + 1 : instant * 3 / 2, ++cuts) {
    SCOPED_TRACE(Format("cut after {0} writes", instant));
    server.RestoreData();
    server.Start();
    faults.FailAfter(instant, SQLITE_IOERR);
    // The client saw the connection fail, or the server refuse: it does not know which.
    Again(call);
    met = faults.Failed() > 0;
    faults.Heal();
    while (test.TakeError("disk I/O error")) {
    }
    server.Start();
    const Json after = ledger();
    EXPECT_TRUE(after == before || after == once) << "half a call: " << after.ToString();
    if (repeats || after == before) Again(call);
    EXPECT_EQ(ledger(), once) << "lost or counted twice";
  }
  EXPECT_GE(cuts, 3) << "the call met no cut";
}

}  // namespace

void CutAtManyInstants(ServerTest& test, const std::function<void()>& call,
                       const std::function<Json()>& ledger, bool repeats) {
  {
    // Its databases close before their file system goes.
    SqliteFaults faults;
    Sweep(test, faults, call, ledger, repeats);
    test.server.Stop();
  }
  test.server.Start();
}

}  // namespace tresk
