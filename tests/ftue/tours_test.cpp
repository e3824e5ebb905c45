/*
 * Runs a small tour from its step controller to its popup. The controller picks the due step with
 * the highest priority, the popup shows it, and a click saves it and moves to the next due step,
 * or closes the popup when none is left. The fixture and the popup share one TourController, so
 * priorities and flags set by a test steer the popup. Saved steps are read back through the
 * general step controller by their enum names.
 */
#include <gmock/gmock.h>

#include "ftue/install.h"
#include "ftue/steps/ftue_controller.h"
#include "ftue/tours/feature_ftue_popup_filler.h"
#include "navigation/install.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/engine/scene/scenes.h"
#include "platform/net/network.h"
#include "support/game/signed_in_test.h"
#include "ui/install.h"
#include "ui/kit/kit.h"

namespace tresk::ftue {
namespace {

enum class TOUR_STEP { NONE, TOUR_STEP_MAP, TOUR_STEP_SHOP, TOUR_STEP_LOCKED };
// These names are used twice: as the node names of the popup's layers and as the ids under which
// the steps are stored, as in Stored("TOUR_STEP_SHOP").
TRESK_ENUM_NAMES(TOUR_STEP, NONE, TOUR_STEP_MAP, TOUR_STEP_SHOP, TOUR_STEP_LOCKED);

struct TourContext : RefCounted, navigation::IPanelContext {
  bool locked = false;
};

/// A feature's step machine: the locked step shows only on a locked context.
class TourController : public FeatureFTUEControllerBase<TourContext, TOUR_STEP> {
 public:
  bool FlowEnabled() override { return enabled; }
  // A disabled tour counts as completed, so GetStep gives NONE and a popup opened anyway closes.
  bool FlowCompleted() override { return !FlowEnabled() || IsFtueCompleted(); }
  TOUR_STEP GetStep(const Ref<TourContext>& ctx) override {
    return FlowCompleted() ? TOUR_STEP::NONE : FirstDueStep(ctx);
  }
  bool CheckStep(TOUR_STEP step, const Ref<TourContext>& ctx) override {
    // The context is read only for a locked step that is still unseen; the other steps never touch
    // it.
    return Unseen(step) && (step != TOUR_STEP::TOUR_STEP_LOCKED || ctx->locked);
  }

  bool enabled = true;
};

class TourView : public FeatureFtueElementBase<TOUR_STEP> {
 public:
  TOUR_STEP StepId() const override { return step; }
  TOUR_STEP step = TOUR_STEP::NONE;
};

class TourPopup : public FeatureFtuePopupFillerBase<TourContext, TOUR_STEP> {
 public:
  // Returns the same shared instance that the fixture sets up, not one of the popup's own.
  Controller_t& Controller() override { return Shared<TourController>(); }

 protected:
  // There is nothing to load, so the fill is done at once.
  Promise<> FillInternal(Ref<TourContext>) override { return Promise<>::Fulfilled(); }
};

void InstallTour(AppBuilder& app) {
  app.AddAsset<TourController>();
  // The feature's own screen, which the tour comes over.
  navigation::AddScreen(app, "Feature", [](Node panel) { kit::PanelFrame(panel); });
  navigation::AddPopup(app, "TourPopup", [](Node popup) {
    auto& filler = navigation::AddFiller<TourPopup>(popup);
    const auto card = kit::PopupCard(popup, {.closable = false});
    for (const TOUR_STEP step :
         {TOUR_STEP::TOUR_STEP_MAP, TOUR_STEP::TOUR_STEP_SHOP, TOUR_STEP::TOUR_STEP_LOCKED}) {
      auto& view = kit::Layer(card, std::string(EnumName(step))).Add<TourView>();
      view.step = step;
      view.buttonEnabled = true;
      // The order of adding is not the order of showing, which follows the priorities in the
      // controller.
      filler.ftueElements.Add(view);
    }
    filler.ftueButton = kit::Button(card, "Next").node;
  });
}

class Tours : public SignedInTest {
 protected:
  void SetUp() override {
    SignedInTest::SetUp();
    StartSignedIn({navigation::Install, ui::Install, ftue::Install, InstallTour});
    // Comes after the start, since InstallTour is what adds the controller to the app.
    auto& tour = Shared<TourController>();
    // A higher number is shown first: LOCKED 3, SHOP 2, MAP 1. On a context that is not locked
    // this leaves SHOP, then MAP.
    tour.ftueElements = {{TOUR_STEP::TOUR_STEP_MAP, 1},
                         {TOUR_STEP::TOUR_STEP_LOCKED, 3},
                         {TOUR_STEP::TOUR_STEP_SHOP, 2}};
  }
  static TourController& Tour() { return Shared<TourController>(); }
  // Asks the general controller instead of the tour, to prove that the step was saved under its
  // name.
  static bool Stored(const std::string& step) {
    return ServiceLocator::FTUEController()->CheckStep(step);
  }
  Handle<TourPopup> OpenTour(Ref<TourContext> context) {
    // A second call within a test opens the screen again only if it has gone, then opens the popup
    // anew.
    if (!ServiceLocator::Navigator()->IsOpen("Feature")) {
      Await(ServiceLocator::Navigator()->Open("Feature"));
    }
    Await(ServiceLocator::Navigator()->Open("TourPopup", context));
    // Gives the popup time to choose its step before a test reads currentStep.
    Step(2);
    return Scenes::FindComponent<TourPopup>();
  }
  static bool PopupOpen() { return ServiceLocator::Navigator()->IsOpen("TourPopup"); }
};
TRESK_OVER_BOTH_TRANSPORTS(Tours);

TEST_P(Tours, CompletionNeedsTheLoadedStepsAndAContextToOpen) {
  const auto context = MakeRef<TourContext>();
  // Steps not yet loaded must not pass for a finished tour.
  EXPECT_FALSE(Tour().IsFtueCompleted()) << "before the steps are loaded";
  Await(Tour().Init());
  EXPECT_TRUE(Tour().CanOpenFTUE(context));
  EXPECT_FALSE(Tour().CanOpenFTUE(nullptr));
  // An empty list succeeds and completes nothing; the three steps saved next do.
  EXPECT_TRUE(Await(Tour().SetMultipleSteps({}, false)));
  EXPECT_TRUE(Await(Tour().SetMultipleSteps(
      {TOUR_STEP::TOUR_STEP_MAP, TOUR_STEP::TOUR_STEP_SHOP, TOUR_STEP::TOUR_STEP_LOCKED}, false)));
  EXPECT_TRUE(Tour().IsFtueCompleted());
  EXPECT_FALSE(Tour().CanOpenFTUE(context));
  // With no elements no step is left to see, so the tour counts as completed.
  Tour().ftueElements.Clear();
  EXPECT_TRUE(Tour().IsFtueCompleted());
}

TEST_P(Tours, ThePopupShowsTheDueStepsByPriorityAndClosesAfterTheLast) {
  Await(Tour().Init());
  const auto popup = OpenTour(MakeRef<TourContext>());
  // The locked step is first by priority, but its condition does not hold.
  EXPECT_EQ(popup->currentStep, TOUR_STEP::TOUR_STEP_SHOP);
  // The save takes a while, so the test steps until the popup has moved from SHOP to MAP.
  popup->OnClickStep();
  ASSERT_TRUE(StepUntil([&] { return popup->currentStep == TOUR_STEP::TOUR_STEP_MAP; }));
  EXPECT_TRUE(Stored("TOUR_STEP_SHOP"));
  // After MAP only LOCKED is unseen, and this context is not locked, so no step is due and the
  // popup closes without storing LOCKED.
  popup->OnClickStep();
  ASSERT_TRUE(StepUntil([] { return !PopupOpen(); }));
  EXPECT_TRUE(Stored("TOUR_STEP_MAP"));
  EXPECT_FALSE(Stored("TOUR_STEP_LOCKED"));

  // Another time, on a locked context, only the step left shows.
  const auto locked = MakeRef<TourContext>();
  locked->locked = true;
  EXPECT_EQ(OpenTour(locked)->currentStep, TOUR_STEP::TOUR_STEP_LOCKED);
}

TEST_P(Tours, AStepWhoseSaveFailsClosesThePopupAndShowsAgainNextTime) {
  Await(Tour().Init());
  auto popup = OpenTour(MakeRef<TourContext>());
  // The click cannot save SHOP. The popup closes instead of moving on, and as SHOP is still unseen
  // the next opening starts with it.
  net::Network::Get().faults.Add({"Ftue_SetFtueStep"});
  popup->OnClickStep();
  ASSERT_TRUE(StepUntil([] { return !PopupOpen(); }));
  while (TakeError("")) {
  }
  net::Network::Get().faults.Clear();
  EXPECT_EQ(OpenTour(MakeRef<TourContext>())->currentStep, TOUR_STEP::TOUR_STEP_SHOP);
}

TEST_P(Tours, ADisabledTourClosesItsPopupAtOnce) {
  // Set before the opening, so the popup never has a due step.
  Tour().enabled = false;
  OpenTour(MakeRef<TourContext>());
  ASSERT_TRUE(StepUntil([] { return !PopupOpen(); }));
}

TEST(TourPages, TheLastPageStaysAndOpeningStartsOver) {
  FeatureFtuePages pages;
  List<std::string> heard;
  for (const char* name : {"one", "two"}) {
    pages.steps.Add(
        {.OnOpenup = {kNoOwner, [&heard, name] { heard.Add(Format("open {0}", name)); }},
         .OnClosed = {kNoOwner, [&heard, name] { heard.Add(Format("close {0}", name)); }}});
  }
  FeatureFtueElementView view;
  // From page 0 this closes "one" and opens "two". The second call closes "two" but has no page to
  // go to, so currentStep stays 1 and nothing opens.
  pages.Advance(view);
  pages.Advance(view);
  EXPECT_EQ(pages.currentStep, 1);
  EXPECT_EQ(heard, (List<std::string>{"close one", "open two", "close two"}));
  pages.Reset();
  EXPECT_EQ(pages.currentStep, 0);
}

}  // namespace
}  // namespace tresk::ftue
