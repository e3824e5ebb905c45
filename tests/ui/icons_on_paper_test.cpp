#include <functional>

#include "clubs/screens/join_request_popups.h"
#include "clubs/screens/team_info_panel.h"
#include "ftue/decks/deck_selection.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/graphics/bitmap.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/services/screen.h"
#include "support/engine/canvas_test.h"
#include "support/info/info_panel.h"

namespace tresk {
namespace {

class IconsOnPaper : public CanvasTest {
 public:
  IconsOnPaper() { Screen::Resize({720, 1280}); }
};

// The symbols that stand alone on a card's paper read against it: a good share of each one's
// square is clearly darker or lighter than the paper beside it.
TEST_F(IconsOnPaper, ASymbolOnACardsPaperReadsAgainstIt) {
  const struct {
    const char* name;
    std::function<void(Node)> build;
    const char* holder;
    const char* icon;
  } screens[] = {
      {"join request sent", clubs::BuildTeamSendJoinRequestSuccessPopup, "Card", "Icon"},
      {"join request answered", clubs::BuildTeamNotificationJoinResponsePopup, "Card", "Icon"},
      {"info", support::BuildInfoPanel, "About", "Icon"},
      {"deck to download", ftue::BuildDeckSelection2020, "ToDownload", "Icon"},
  };
  for (const auto& screen : screens) {
    // Built asleep, as the navigator builds its screens, and woken once wired.
    const Node node = canvas.AddChild("Screen");
    node.SetActive(false);
    screen.build(node);
    node.SetActive(true);
    // As the navigator opens it.
    for (const auto& animator : node.GetAllInChildren<Animator>()) {
      animator->SetBool("Visible", true);
    }
    StepSeconds(1);
    Shot(std::string("icon_on_paper_") + screen.name);
    const Node holder = node.FindDescendant(screen.holder);
    const Node icon = holder ? holder.FindDescendant(screen.icon) : Node();
    ASSERT_TRUE(icon) << screen.name;
    const Bitmap shown = Renderer::TakePicture();
    const Rect area = icon.WorldRect();
    const Color paper = ColorAt(shown, {area.x - 24, area.Center().y});
    EXPECT_GT(ShareApartFrom(shown, area, paper), 0.15f) << screen.name;
    node.Destroy();
    Step();
  }
  // The decks' screen asks for the decks, which this test leaves out.
  while (TakeError("The reference is empty")) {
  }
}

}  // namespace
}  // namespace tresk
