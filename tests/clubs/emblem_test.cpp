#include "clubs/emblems/emblem_filler.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/services/screen.h"
#include "support/engine/canvas_test.h"

namespace tresk::clubs {
namespace {

class Emblems : public CanvasTest {
 public:
  Emblems() { Screen::Resize({360, 640}); }
};

TEST_F(Emblems, AnEmblemTintsItsShapeAndSymbolAndFallsBackToTheDefaults) {
  auto& filler = Box("Emblem", {}, {300, 300}).Add<EmblemFiller>();
  filler.back = Box("Back", {}, {300, 300}, filler.GetNode()).Add<Image>(Color::White());
  filler.front = Box("Front", {}, {300, 300}, filler.GetNode()).Add<Image>(Color::White());
  filler.Fill(data::EmblemData{"round", "denari", "red", "gold"});
  StepSeconds(0.1);
  Shot("club_emblem");
  const Bitmap picture = Renderer::TakePicture();
  const auto near = [](Color seen, Color expected) {
    const Color off = seen - expected;
    return std::abs(off.r) + std::abs(off.g) + std::abs(off.b) < 0.06;
  };
  const auto& elements = Shared<EmblemElements>();
  EXPECT_TRUE(near(ColorAt(picture, {0, 0}), elements.GetFgColorByName("gold")));
  EXPECT_TRUE(near(ColorAt(picture, {0, 105}), elements.GetBgColorByName("red")));
  EXPECT_EQ(filler.Current()->fgSprite, "denari");

  filler.Fill(Optional<data::EmblemData>());
  EXPECT_EQ(filler.Current()->fgSprite, "denari") << "drawing none keeps the last emblem";
  filler.Fill(data::EmblemData{"gone", "gone", "gone", "gone"});
  StepSeconds(0.1);
  EXPECT_TRUE(
      near(ColorAt(Renderer::TakePicture(), {0, 105}), elements.GetBgColorByName("default")));
  for (int draw = 0; draw < 20; ++draw) {
    const auto random = filler.RandomEmblem();
    EXPECT_NE(random.bgSprite, "default");
    EXPECT_NE(random.fgColor, "default");
  }
}

}  // namespace
}  // namespace tresk::clubs
