/*
 * Follows the season pass flow's configuration over a signed-in server: the step is sent there and
 * read back, while hold and completion take effect at once.
 */
#include <gmock/gmock.h>

#include "data/user/tresk_user.h"
#include "progression/season_pass/season_pass_linear_ftue.h"
#include "support/game/signed_in_test.h"

namespace tresk::progression {
namespace {

class SeasonPassFlow : public SignedInTest {};

TEST_P(SeasonPassFlow, TheStepGoesToTheServerAndHoldAndCompletionStayWithThePlayer) {
  StartSignedIn();
  auto& flow = Shared<SeasonPassFlowControllerConfiguration>();
  EXPECT_EQ(flow.CurrentStep(), 0);
  flow.SetCurrentStep(3);
  EXPECT_EQ(flow.CurrentStep(), 0) << "the record changes only with the server's";
  // Gives the request time to come back; until then CurrentStep still answers with the old record.
  StepSeconds(3);
  EXPECT_EQ(flow.CurrentStep(), 3);

  EXPECT_FALSE(flow.OnHold() || flow.FlowCompleted());
  flow.SetOnHold(true);
  EXPECT_TRUE(flow.OnHold());
  EXPECT_FALSE(flow.FlowEnabled()) << "a flow on hold is off";
  flow.SetFlowCompleted(true);
  EXPECT_TRUE(flow.FlowCompleted());
  EXPECT_NE(flow.FTUEOnHoldKey().find(Me()->UserId), std::string::npos) << "kept per player";
}

INSTANTIATE_TEST_SUITE_P(Direct, SeasonPassFlow, testing::Values(TransportKind::Direct));

}  // namespace
}  // namespace tresk::progression
