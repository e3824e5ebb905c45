/*
 * Drives the rewarded video panel through its scroll row and checks the caption and the arrows.
 * The panel is opened by the navigator, snapped to the second card and then back, and the
 * animators' flags and the caption text are read at each stop.
 */
#include "monetization/videos/video_panel.h"

#include "analytics/install.h"
#include "monetization/install.h"
#include "monetization/videos/video_panel_controller.h"
#include "navigation/install.h"
#include "navigation/navigator.h"
#include "store/install.h"
#include "support/game/signed_in_test.h"
#include "ui/install.h"
#include "ui/snap/snapped_scroll_rect.h"

namespace tresk::monetization {
namespace {

class VideoPanel : public SignedInTest {};
TRESK_OVER_BOTH_TRANSPORTS(VideoPanel);

TEST_P(VideoPanel, TheCaptionFadesWhileTheRowMovesAndTheArrowsTurnTowardsTheMiddle) {
  StartSignedIn({navigation::Install, ui::Install, analytics::Install, store::Install, Install});
  ServiceLocator::Navigator()->Open(kVideoPanel);
  StepSeconds(2);
  const auto panel =
      Scenes::World().FindDescendant(kVideoPanel).GetInChildren<RewardedVideoPanelFiller>();
  ASSERT_TRUE(panel);
  ASSERT_TRUE(panel->fadeTextAnimator && panel->scrollRect);
  EXPECT_TRUE(panel->fadeTextAnimator->GetBool("Visible"));
  const std::string first = panel->topText->GetText();

  panel->scrollRect->SnapToNext();
  // Short enough to catch the row on its way; the two seconds further down let it come to rest.
  StepSeconds(0.05);
  EXPECT_FALSE(panel->fadeTextAnimator->GetBool("Visible")) << "hidden while the row moves";
  StepSeconds(2);
  EXPECT_TRUE(panel->fadeTextAnimator->GetBool("Visible"));
  EXPECT_NE(panel->topText->GetText(), first) << "the caption of the locked second step";
  // With the second card in the middle, showPrevious is set on the first card alone; snapping back
  // clears it again.
  EXPECT_TRUE(panel->videoPanelPrizes[0]->arrows->GetBool("showPrevious"));
  for (int card = 1; card < panel->videoPanelPrizes.Count(); ++card) {
    EXPECT_FALSE(panel->videoPanelPrizes[card]->arrows->GetBool("showPrevious")) << card;
  }

  panel->scrollRect->SnapToPrevious();
  StepSeconds(2);
  EXPECT_EQ(panel->topText->GetText(), first);
  EXPECT_FALSE(panel->videoPanelPrizes[0]->arrows->GetBool("showPrevious"));
}

}  // namespace
}  // namespace tresk::monetization
