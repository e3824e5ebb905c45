/*
 * Checks how the controller of seen steps keeps in line with the server, over both transports.
 * Hold and OnServer write and read the ftue_steps table directly, so a test can compare what
 * CheckStep answers with what is really stored. CheckStep answers from what GetContext has loaded
 * and from saves that went through. Faults added by call name make a save or a reload fail or
 * stall.
 */
#include "ftue/install.h"
#include "ftue/steps/ftue_controller.h"
#include "platform/net/network.h"
#include "support/game/signed_in_test.h"

namespace tresk::ftue {
namespace {

using net::FaultKind;
using net::Network;

class NamedSteps : public SignedInTest {
 protected:
  static FTUEController& Steps() { return *ServiceLocator::FTUEController(); }
  // Writes the row without telling the controller, whose CheckStep goes on answering false until a
  // GetContext loads it.
  void Hold(const std::string& step) {
    server.Run(Me()->UserId, [&](server::Call& call) {
      call.Db().Execute("INSERT INTO ftue_steps(user_id, step_id) VALUES(?, ?)", call.UserId(),
                        step);
    });
  }
  /// After a call that was made to fail.
  void TakeErrors() {
    while (TakeError("")) {
    }
  }
  List<std::string> OnServer() {
    List<std::string> steps;
    server.Run(Me()->UserId, [&](server::Call& call) {
      for (const auto& row :
           call.Db().Query("SELECT step_id FROM ftue_steps WHERE user_id = ?", Me()->UserId)) {
        steps.Add(row[0].Text());
      }
    });
    return steps;
  }
};
TRESK_OVER_BOTH_TRANSPORTS(NamedSteps);

TEST_P(NamedSteps, AStepReadsAsSeenOnceLoadedAndAKnownOneIsNotSentAgain) {
  StartSignedIn({ftue::Install});
  Hold("A");
  EXPECT_FALSE(Steps().CheckStep("A")) << "nothing is loaded by asking";
  Await(Steps().GetContext());
  EXPECT_TRUE(Steps().CheckStep("A"));
  EXPECT_FALSE(Steps().CheckStep("a"));

  // Both save calls are now made to fail, so a save that still succeeds was answered without them:
  // "A" is known and an empty list has nothing to send. "B" is new and throws, which shows that
  // the faults do bite.
  Network::Get().faults.Add({"Ftue_SetFtueStep"});
  Network::Get().faults.Add({"Ftue_SetMultipleFtueStep"});
  EXPECT_TRUE(Await(Steps().SetStep("A", true)));
  EXPECT_TRUE(Await(Steps().SetMultipleSteps({"A"}, true)));
  EXPECT_TRUE(Await(Steps().SetMultipleSteps({}, true)));
  EXPECT_ANY_THROW(Await(Steps().SetStep("B", true)));
  TakeErrors();
  Network::Get().faults.Clear();

  // A mixed list is accepted: "A" is already stored and ends up there once, beside the new "C" and
  // "D".
  EXPECT_TRUE(Await(Steps().SetMultipleSteps({"A", "C", "D"}, false)));
  EXPECT_EQ(OnServer(), (List<std::string>{"A", "C", "D"}));
  EXPECT_TRUE(Steps().CheckStep("D"));
}

TEST_P(NamedSteps, ASavedStepStaysSeenWhileItsReloadIsLateOrFails) {
  StartSignedIn({ftue::Install});
  Await(Steps().GetContext());
  List<std::string> heard;
  Steps().onStepSaved.Subscribe(kNoOwner, [&](const std::string& id) { heard.Add("saved " + id); });
  // Asks CheckStep inside the event, so the text records whether "W" counts as seen at the very
  // moment listeners are told.
  Steps().OnContextUpdated.Subscribe(kNoOwner, [&](const Ref<navigation::IPanelContext>&) {
    heard.Add(Steps().CheckStep("W") ? "updated with W" : "updated without W");
  });

  // The save resolves while the reload after it is held up, and "W" is seen from then on. Both
  // events wait for the reload, the saved one first.
  Network::Get().faults.Add({"Ftue_GetFtueUser", FaultKind::Stall});
  EXPECT_TRUE(Await(Steps().SetStep("W", true)));
  EXPECT_TRUE(Steps().CheckStep("W"));
  EXPECT_TRUE(heard.IsEmpty()) << "the reload is still out";
  Network::Get().faults.Clear();
  Step(10);
  EXPECT_EQ(heard, (List<std::string>{"saved W", "updated with W"}));

  // Here the reload fails outright, which must drop neither the older "W" nor the "X" just saved.
  Network::Get().faults.Add({"Ftue_GetFtueUser"});
  EXPECT_TRUE(Await(Steps().SetStep("X", true)));
  Step(10);
  TakeErrors();
  EXPECT_TRUE(Steps().CheckStep("W"));
  EXPECT_TRUE(Steps().CheckStep("X"));
  Network::Get().faults.Clear();
  Await(Steps().GetContext());
  EXPECT_TRUE(Steps().CheckStep("X"));
}

TEST_P(NamedSteps, TheStepsOfOnePlayerAreNotAnothersAndALoadBeforeSignInCanBeRepeated) {
  StartSignedOut({ftue::Install});
  // The failed load must not be kept as the answer: the GetContext after sign-in has to ask again.
  EXPECT_ANY_THROW(Await(Steps().GetContext()));
  TakeErrors();
  SignInGame();
  OpenApp();
  Hold("A");
  Await(Steps().GetContext());
  EXPECT_TRUE(Steps().CheckStep("A"));

  // Raising this event forgets the loaded steps, while the row stays on the server, so a later
  // load brings "A" back.
  Users()->LoginLogout.Raise();
  EXPECT_FALSE(Steps().CheckStep("A"));
  Network::Get().faults.Add({"Ftue_GetFtueUser"});
  EXPECT_ANY_THROW(Await(Steps().GetContext()));
  TakeErrors();
  Network::Get().faults.Clear();
  Await(Steps().GetContext());
  EXPECT_TRUE(Steps().CheckStep("A"));
}

}  // namespace
}  // namespace tresk::ftue
