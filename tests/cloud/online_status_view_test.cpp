/*
 * Builds a status view for each of four statuses and checks its three lights and the text of its
 * balloon. A status outside the known ones, such as "Away", lights nothing but is still described
 * as offline.
 */
#include "cloud/presence/online_status_controller.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "support/engine/canvas_test.h"
#include "ui/effects/fade_over_time.h"
#include "ui/kit/kit.h"

namespace tresk::cloud {
namespace {

class OnlineStatusView : public CanvasTest {};

TEST_F(OnlineStatusView, ShowsOneLightAndNamesItInTheBalloon) {
  // Set before the views are built, because the expected texts are Italian.
  Localization::SetLanguage("Italian");
  const struct {
    const char* status;
    List<bool> lights;
    const char* text;
  } cases[] = {{"Ready", {true, false, false}, "In linea"},
               {"Playing", {false, true, false}, "In partita"},
               {"", {false, false, true}, "Non in linea"},
               {"Away", {false, false, false}, "Non in linea"}};
  const auto column = kit::Column(canvas, "Statuses", {.gap = 120});
  for (const auto& one : cases) {
    auto& view = BuildOnlineStatus(kit::Area(column, "Row", {300, 40}));
    view.SetStatus(one.status);
    view.OpenBalloon();
    // Gives the balloon time to fade in; the last check of the loop wants it fully opaque.
    StepSeconds(0.5);
    EXPECT_EQ((List{view.onlineObj, view.playingObj, view.offlineObj}.Select(&Node::ActiveSelf)),
              one.lights);
    EXPECT_EQ(view.balloonText->PlainText(), one.text);
    EXPECT_EQ(view.balloon->GetNode().Get<CanvasGroup>()->alpha, 1);
  }
}

}  // namespace
}  // namespace tresk::cloud
