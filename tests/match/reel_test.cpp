/*
 * Builds a reel of amounts on a test canvas, prepares it with values and a target, and reads the
 * shown text back from its digit places. The fixture starts an application with the foundation
 * alone and builds a fresh reel for each test. Animated tests step the clock by hand and wait, for
 * a limited time, on the promises that the reel returns.
 */
#include "foundation/install.h"
#include "match/reel/tresk_spin_prize.h"
#include "platform/engine/application/application.h"
#include "support/engine/canvas_test.h"
#include "ui/counters/spin_text.h"

namespace tresk::match {
namespace {

class Reel : public CanvasTest {
 public:
  void SetUp() override {
    CanvasTest::SetUp();
    void (*const folders[])(AppBuilder&) = {foundation::Install};
    Application::Start(folders);
    reel = Instantiate<TreskSpinPrize>(BuildSpinPrize, canvas);
  }

  /// As it is read, with "*" for a star.
  static std::string Read(const ui::SpinLineMono& line) {
    // One word for each group of places, joined by spaces. Inactive places are left out, and an
    // active one without a digit counts as a star: 1'000 in two groups of three reads "**1 000".
    return Join(" ", line.elements.Select([](const auto& group) {
      std::string text;
      for (const Node& place : group->simpleTextContainer->GetNode().Children()) {
        const auto digit = place.Get<ui::SpinTextDigit>();
        if (place.ActiveSelf()) text += digit ? digit->Value() : "*";
      }
      return text;
    }));
  }

  bool Finishes(const Promise<>& promise) {
    return StepUntil([&] { return promise.State() == PromiseState::Fulfilled; }, 10);
  }

  Handle<TreskSpinPrize> reel;
};

TEST_F(Reel, GrowsForALargerAmountAndIsReusedForASmallerOne) {
  reel->PrepareValues({500, 12'000, -1}, 1'000, false);
  EXPECT_EQ(reel->linesContainer.ChildCount(), 11);
  EXPECT_EQ(Read(*reel->target), "**1 000");
  EXPECT_EQ(Read(*reel->linesContainer.Find("500").Get<ui::SpinLineMono>()), "*** 500");
  EXPECT_EQ(Read(*reel->linesContainer.Find("-1").Get<ui::SpinLineMono>()), "*** ***");

  reel->PrepareValues({500, 900, 700}, 1'234'567, false);
  EXPECT_EQ(Read(*reel->target), "**1 234 567");
  EXPECT_EQ(reel->linesContainer.ChildCount(), 11);

  // The handle is taken before the smaller amount comes, so it shows that the same line is filled
  // again: 7 keeps the three groups that 1 234 567 needed, the spare places as stars.
  const auto target = reel->target;
  reel->PrepareValues({5}, 7, false);
  EXPECT_EQ(Read(*target), "*** *** **7");
}

TEST_F(Reel, ALoopLandsOnTheValueThatEndsIt) {
  reel->PrepareValues({800, 1'000, 5'000}, 800, false);
  reel->BlueAndHideAllShadows();
  StepSeconds(0.2);
  reel->DisableLayout();
  reel->PlayLoop();
  StepSeconds(1);
  // The loop was prepared for 800 but ends on 5'000, so the value given here decides what the
  // target reads.
  ASSERT_TRUE(Finishes(reel->EndLoop(5'000)));
  EXPECT_EQ(Read(*reel->target), "**5 000");
  EXPECT_NEAR(reel->target->GetNode().Position().y, reel->mainContainer.Position().y, 1);
  EXPECT_TRUE(Finishes(reel->SetTargetGold(true)));
}

// A locked table hides its amounts behind stars, which must read as plainly as digits; the stars
// that only fill the places an amount does not reach stay faint.
TEST_F(Reel, AHiddenAmountsStarsReadAsPlainlyAsDigits) {
  reel->PrepareValues({-10'000'000, 12'000}, -10'000'000, false);
  reel->BlueAndHideAllShadows();
  const auto stars = [&](const char* line, int group) {
    return reel->linesContainer.Find(line)
        .Get<ui::SpinLineMono>()
        ->elements[group]
        ->simpleTextContainer->stars[2]
        ->color;
  };
  EXPECT_EQ(Read(*reel->linesContainer.Find("-10000000").Get<ui::SpinLineMono>()), "*** ***");
  EXPECT_EQ(stars("-10000000", 0), reel->blueText);
  EXPECT_EQ(stars("-10000000", 1), reel->blueText);
  EXPECT_EQ(Read(*reel->linesContainer.Find("12000").Get<ui::SpinLineMono>()), "*12 000");
  EXPECT_EQ(stars("12000", 0), reel->blueStar);
}

TEST_F(Reel, HidingItSettlesWhateverWaitsForIt) {
  const Promise<> play = reel->Play({100, 200}, 200);
  StepSeconds(0.5);
  // Both the play under way and an EndLoop asked for afterwards must be fulfilled, or their
  // callers would wait on a hidden reel.
  reel->GetNode().SetActive(false);
  EXPECT_TRUE(Finishes(play));
  EXPECT_TRUE(Finishes(reel->EndLoop(100)));
}

}  // namespace
}  // namespace tresk::match
