#include "analytics/install.h"
#include "navigation/install.h"
#include "store/catalogue/recover_purchase.h"
#include "store/install.h"
#include "support/game/signed_in_test.h"
#include "ui/install.h"

namespace tresk::store {
namespace {

/// The wait before the paid purchases are recovered, as the purchasing options on the server say.
class RecoverDelay : public SignedInTest {
 public:
  TimeSpan DelayFor(std::string_view options) {
    server.WriteConfig("purchasing_options.json", options);
    server.Start();
    StartSignedIn({navigation::Install, ui::Install, analytics::Install, Install});
    return Await(RecoverPurchase::GetRecoverDelay());
  }
};
TRESK_OVER_BOTH_TRANSPORTS(RecoverDelay);

TEST_P(RecoverDelay, IsTheConfiguredDuration) {
  EXPECT_EQ(DelayFor(R"({"type": "purchasingOptions", "tags": ["startup"],
                         "content": {"recoverDelay": "2m"}})"),
            TimeSpan::FromSeconds(120));
}

}  // namespace
}  // namespace tresk::store
