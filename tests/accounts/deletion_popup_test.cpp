/*
 * Walks the account deletion popup through its confirmations and its questionnaire, with a fake
 * screen that remembers what it was told. Each test starts the flow as a task, calls the popup's
 * handlers in the order of a player's taps, and then compares the screen's flags, the task's
 * result, the events heard and the deletion that the backend holds. The fixture signs up a device
 * account and opens the app before it makes the popup, which takes its client and user data from
 * the registered services.
 */
#include "accounts/accounts_test.h"
#include "accounts/deletion/account_deletion_popup.h"
#include "backend/client/i_korvex_client_v2.h"
#include "data/config/tresk_config.h"
#include "data/services/userdata.h"

namespace tresk::accounts {
namespace {

using Result = AccountDeletionPopupResult;

/// What the screen was last told.
class Screen : public RefCounted, public IAccountDeletionPopupBehaviour {
 public:
  const ApiDictionary& Apis() const override { return apis; }
  const Phrase& FirstConfirmationDescriptionPhrase() const override { return phrase; }
  const Phrase& SecondConfirmationDescriptionPhrase() const override { return phrase; }
  const Phrase& FirstConfirmationSubDescriptionPhrase() const override { return phrase; }
  const Phrase& SecondConfirmationSubDescriptionPhrase() const override { return phrase; }
  void SetContainerActive(bool active) override { container = active; }
  void SetFirstConfirmationActive(bool active) override { first = active; }
  void SetQuestionnaireActive(bool active) override { questionnaire = active; }
  void SetSecondConfirmationActive(bool active) override { second = active; }
  void SetClubOwnerActive(bool) override {}
  void SetGuestExplanationActive(bool active) override { guest = active; }
  void SetGuestExplanationButtonActive(bool active) override { guestButton = active; }
  void SetStartDeletionButtonEnabled(bool) override {}
  void SetAnswerQuestionnaireButtonEnabled(bool enabled) override { answerEnabled = enabled; }
  void SetFirstConfirmationText(const std::string&) override {}
  void SetFirstConfirmationSubText(const std::string& text) override { firstSubText = text; }
  void SetSecondConfirmationText(const std::string&) override {}
  void SetSecondConfirmationSubText(const std::string&) override {}

  ApiDictionary apis;
  // The phrase consists of its argument alone, so a text that reaches the screen can be compared
  // with the bare value, such as "30".
  Phrase phrase{"", {{Locale::EN, "{0}"}}};
  bool container = false, first = false, questionnaire = false, second = false, guest = false;
  bool guestButton = false, answerEnabled = false;
  std::string firstSubText;
};

class DeletionPopup : public AccountsTest {
 public:
  void SetUp() override {
    AccountsTest::SetUp();
    SignUp("Device");
    OpenApp();
    popup = MakeRef<AccountDeletionPopup>(screen, Services::Get<backend::IKorvexClientV2>(),
                                          Services::Get<data::IKorvexUserdata>(), nullptr,
                                          data::RemoteConfig());
    popup->RequestCanceled.Subscribe(this, [this](RequestStep step) { canceled.Add(step); });
    popup->RequestConfirmed.Subscribe(
        this,
        [this](const std::string&, DateTime, DeletionReason reason) { confirmed.Add(reason); });
  }

  // Hands back the flow while it is still waiting for the player, so that a test can press buttons
  // before it awaits the result. The steps let the first panel come up.
  Task<Result> Start(AccountType type = AccountType::Device) {
    auto flow = popup->StartDeletion(type, "Anna");
    Step(2);
    return flow;
  }
  // Asks the backend and not the popup, so it shows whether a deletion was really requested: "id"
  // is a string when one is pending and null when none is.
  Json Pending() {
    return Json::Parse(Await(Client()->RpcAsync("AccountDeletion_CheckDeletion")).Payload);
  }

  Ref<Screen> screen = MakeRef<Screen>();
  Ref<AccountDeletionPopup> popup;
  List<RequestStep> canceled;
  List<DeletionReason> confirmed;
};
TRESK_OVER_BOTH_TRANSPORTS(DeletionPopup);

TEST_P(DeletionPopup, AGuestMayReadTheExplanationAsOftenAsSheLikesThenAsksWithTheFirstReason) {
  const auto flow = Start();
  EXPECT_TRUE(screen->guestButton);
  EXPECT_EQ(screen->firstSubText, "30");
  // Several visits show that the explanation and the first confirmation take turns, and that
  // closing the one brings back the other each time.
  for (int visit = 0; visit < 3; ++visit) {
    popup->GuestExplanationPopup();
    EXPECT_TRUE(screen->guest);
    EXPECT_FALSE(screen->first);
    popup->CloseGuestExplanationMessage();
    EXPECT_TRUE(screen->first);
  }
  popup->AcceptFirstConfirmation();
  ASSERT_TRUE(screen->questionnaire);
  // Without a reason the answer is ignored and the questionnaire stays open.
  popup->AnswerQuestionnaire();  // nothing chosen yet
  EXPECT_TRUE(screen->questionnaire);
  // `Other` is ticked first, yet `NotSatisfied` is the only reason reported at the end, so the
  // order of ticking does not decide.
  popup->OtherToggleChange(true);
  popup->NotSatisfiedToggleChange(true);
  EXPECT_TRUE(screen->answerEnabled);
  popup->OtherTextChange("troppi bot");
  popup->AnswerQuestionnaire();
  ASSERT_TRUE(screen->second);
  popup->AcceptSecondConfirmation();
  // A second tap on the same button must not ask twice: `confirmed` holds a single reason below.
  popup->AcceptSecondConfirmation();
  EXPECT_EQ(Await(flow), Result::StartDeletion);
  EXPECT_TRUE(Pending()["id"].IsString());
  EXPECT_EQ(confirmed, List<DeletionReason>({DeletionReason::NotSatisfied}));
  EXPECT_TRUE(canceled.empty());
}

TEST_P(DeletionPopup, EndsQuietlyWhenReplacedAndTellsTheStepWhenClosed) {
  const auto first = Start(AccountType::Facebook);
  // The explanation for guests is offered to a device account, as in the test above, but not to a
  // Facebook one.
  EXPECT_FALSE(screen->guestButton);
  // Starting again cancels the flow that was still open. The list of canceled steps further down
  // has one entry, which proves that this replacement raised no event of its own.
  const auto second = Start();
  EXPECT_TRUE(first.IsCancelled());
  popup->AcceptFirstConfirmation();
  popup->Close();
  EXPECT_EQ(Await(second), Result::Closed);
  // The first confirmation was accepted before closing, so the step reported is the questionnaire,
  // where the player stopped.
  EXPECT_EQ(canceled, List<RequestStep>({RequestStep::Questionnaire}));
  EXPECT_FALSE(screen->container);

  const auto third = Start();
  popup->AcceptFirstConfirmation();
  popup->GoToPrivacyPolicy();
  EXPECT_EQ(Await(third), Result::GoToPrivacyPolicy);
  // This flow was left from the questionnaire too, but going to the privacy policy is reported as
  // a step of its own.
  EXPECT_EQ(canceled.Last(), RequestStep::PrivacyPolicy);
  // None of the three flows got as far as the second confirmation, so the backend has no deletion
  // pending.
  EXPECT_TRUE(Pending()["id"].IsNull());
}

}  // namespace
}  // namespace tresk::accounts
