#include "competitions/leagues/league_booster_prize.h"
#include "competitions/leagues/league_popups.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/graphics/bitmap.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/services/screen.h"
#include "support/engine/canvas_test.h"

namespace tresk::competitions {
namespace {

class BoosterLooks : public CanvasTest {
 public:
  BoosterLooks() { Screen::Resize({720, 1280}); }

  /// The share of the picture's square that reads against the ground at `ground`, beside it.
  static float ReadsAgainst(const Node& picture, Vector2 ground) {
    const Bitmap shown = Renderer::TakePicture();
    return ShareApartFrom(shown, picture.WorldRect(), ColorAt(shown, ground));
  }
};

// Each booster's picture reads against its ground, the popup's paper and a prize's tile: a good
// share of its square is clearly lighter or darker than what lies around it.
TEST_F(BoosterLooks, EachBoostersPictureReadsAgainstItsGround) {
  const Node popup = canvas.AddChild("Booster Popup");
  BuildBoosterPopup(popup);
  // As the navigator opens it.
  for (const auto& animator : popup.GetAllInChildren<Animator>())
    animator->SetBool("Visible", true);
  for (const std::string booster : {"Guarantee", "Promotion"}) {
    popup.FindDescendant("Guarantee").SetActive(booster == "Guarantee");
    popup.FindDescendant("Promotion").SetActive(booster == "Promotion");
    StepSeconds(1);
    Shot("league_booster_" + booster);
    const Node icon = popup.FindDescendant(booster).FindDescendant("Icon");
    EXPECT_GT(ReadsAgainst(icon, {icon.WorldRect().x - 60, icon.WorldRect().Center().y}), 0.25f)
        << booster;
  }
  popup.Destroy();
  // Its price comes from the configuration, which this test leaves out.
  while (TakeError("No Service provider of type ITreskKorvexConfig")) {
  }

  const Node tile = canvas.AddChild("Tile");
  BuildBoosterPrizeTile(tile);
  const auto element = tile.GetInChildren<BoosterPrizeElement>();
  for (const bool promotion : {false, true}) {
    element->guarantee.SetActive(!promotion);
    element->promotion.SetActive(promotion);
    StepSeconds(0.5);
    Shot(promotion ? "league_booster_tile_promotion" : "league_booster_tile_guarantee");
    const Node icon = promotion ? element->promotion : element->guarantee;
    const Rect area = icon.WorldRect();
    EXPECT_GT(ReadsAgainst(icon, {area.Center().x, area.y - 8}), 0.25f) << promotion;
  }
}

}  // namespace
}  // namespace tresk::competitions
