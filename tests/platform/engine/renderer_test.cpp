#include "platform/engine/render/renderer.h"

#include <GLES3/gl3.h>

#include <atomic>
#include <chrono>
#include <semaphore>
#include <thread>

#include "platform/base/background.h"
#include "platform/engine/animation/animator.h"

#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/canvas/mask.h"
#include "platform/engine/canvas/view.h"
#include "platform/engine/graphics/effects.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/graphics/mesh_graphic.h"
#include "platform/engine/graphics/picture_aside.h"
#include "platform/engine/graphics/picture_helper.h"
#include "platform/engine/graphics/sprite_renderer.h"
#include "platform/engine/graphics/texture.h"
#include "platform/engine/layout/layout.h"
#include "platform/engine/layout/linear_layout_group.h"
#include "platform/engine/render/atlas.h"
#include "platform/engine/render/damage.h"
#include "platform/engine/render/painter.h"
#include "platform/engine/services/screen.h"
#include "platform/engine/text/fonts.h"
#include "platform/engine/text/text.h"
#include "support/engine/canvas_test.h"

namespace tresk {
namespace {

constexpr Color kRed = Color::Hex(0xFF0000);
constexpr Color kBlue = Color::Hex(0x0000FF);

class Drawing : public CanvasTest {
 public:
  Drawing() { Screen::Resize({360, 640}); }
  ~Drawing() override {
    for (const auto& [framebuffer, pixels] : targets_) {
      glDeleteFramebuffers(1, &framebuffer);
      glDeleteRenderbuffers(1, &pixels);
    }
  }

  /// The screen at its own size, in black.
  static Viewport Whole() {
    const Vector2 screen = Screen::Size();
    return {0, 0, static_cast<int>(screen.x), static_cast<int>(screen.y), Color::Black()};
  }

  /// A framebuffer of the screen's size, that stays until the test ends.
  GLuint Target() {
    GLuint framebuffer = 0, pixels = 0;
    glGenRenderbuffers(1, &pixels);
    glBindRenderbuffer(GL_RENDERBUFFER, pixels);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, Whole().width, Whole().height);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, pixels);
    targets_.emplace_back(framebuffer, pixels);
    return framebuffer;
  }

  static std::vector<Bytes4> Read(GLuint framebuffer) {
    std::vector<Bytes4> pixels(static_cast<size_t>(Whole().width) * Whole().height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glReadPixels(0, 0, Whole().width, Whole().height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
  }

  Image& Square(Vector2 at, Ref<Sprite> sprite, Color color = {}, Node parent = {}) const {
    return Box("Square", at, {100, 100}, parent).Add<Image>(std::move(sprite), color);
  }

  /// A screen about to come in, hidden by a canvas of its own, over a frame drawn of one square.
  struct HiddenScreen {
    Node screen;
    Canvas& hiding;
  };
  HiddenScreen AScreenHiddenByItsCanvasAfterAFrame() {
    Square({0, 200}, nullptr, kBlue);
    Step();
    EXPECT_TRUE(Renderer::DrawFrame());
    const Node screen = canvas.AddChild("Screen").Stretch();
    auto& hiding = screen.Add<Canvas>(Sorting{"Default", 1});
    hiding.overrideSorting = true;
    hiding.SetEnabled(false);
    return {screen, hiding};
  }

  static void ExpectColors(std::initializer_list<std::pair<Vector2, std::uint32_t>> expected) {
    const Bitmap picture = Renderer::TakePicture();
    for (const auto& [point, rgb] : expected) {
      const Color seen = ColorAt(picture, point);
      const Color off = seen - Color::Hex(rgb);
      EXPECT_LT(std::abs(off.r) + std::abs(off.g) + std::abs(off.b), 0.03)
          << seen.ToHexRgb() << " at " << point.x << ", " << point.y;
    }
  }

  /// Blue, with a red border that is 10 wide at the left and 20 at the top.
  const Ref<Sprite> framed = Sprite::FromSvg("framed", R"(
      <svg xmlns="http://www.w3.org/2000/svg" width="40" height="40" data-border="14 24 4 4">
        <rect width="40" height="40" fill="red"/>
        <rect x="10" y="20" width="30" height="20" fill="blue"/>
      </svg>)");
  /// Cream, with rounded corners, and opaque within them.
  const Ref<Sprite> card = Sprite::FromSvg("card", R"(
      <svg xmlns="http://www.w3.org/2000/svg" width="40" height="40" data-border="12 12 12 12">
        <rect x="1" y="1" width="38" height="38" rx="10" fill="#fff6e0"/>
      </svg>)");

 private:
  std::vector<std::pair<GLuint, GLuint>> targets_;
};

TEST_F(Drawing, ImagesAreSlicedTiledAndFilled) {
  Square({0, 0}, framed);
  Square({200, 0}, framed).SetType(ImageType::Simple);
  Square({-200, 0}, framed).SetType(ImageType::Tiled);
  Image& bar = Square({0, 200}, nullptr, kRed);
  bar.SetFillMethod(FillMethod::RightToLeft);
  bar.SetFillAmount(0.25f);
  Image& clock = Square({200, 200}, nullptr, kRed);
  clock.SetFillMethod(FillMethod::Clockwise);
  clock.SetFillAmount(0.3f);
  ExpectColors({{{-45, 0}, 0xFF0000},
                {{-35, 0}, 0x0000FF},
                {{0, 35}, 0xFF0000},
                {{0, 25}, 0x0000FF},
                {{200, 10}, 0xFF0000},
                {{200, -10}, 0x0000FF},
                {{-225, 0}, 0x0000FF},
                {{-205, 0}, 0xFF0000},
                {{30, 200}, 0xFF0000},
                {{20, 200}, 0},
                {{245, 245}, 0xFF0000},
                {{220, 160}, 0}});
}

TEST_F(Drawing, GroupsMaterialsAndEffectsShapeTheColour) {
  Square({0, 0}, nullptr, kRed).GetNode().Add<CanvasGroup>(0.5f);
  Square({200, 0}, nullptr, kRed).material = Material::Greyscale();
  const auto flash = MakeRef<Material>();
  flash->flashAmount = 0.5f;
  Square({-200, 0}, nullptr, kBlue).material = flash;
  Square({0, 200}, framed).GetNode().Add<Shadow>(Color::Hex(0x00FF00), Vector2{20, 0});

  auto& mesh = Box("Mesh", {0, -200}, {}).Add<MeshGraphic>();
  mesh.EditMesh().AddQuad(Rect{-50, -50, 100, 100});
  for (Vertex& vertex : mesh.EditMesh().vertices) vertex.uv2 = {1.7f, 0.2f};
  mesh.material = MakeRef<Material>();
  mesh.material->pattern = framed;
  ExpectColors({{{0, 0}, 0x800000},
                {{200, 0}, 0x4D4D4D},
                {{-200, 0}, 0x8080FF},
                {{60, 200}, 0x00FF00},
                {{40, 200}, 0x0000FF},
                {{0, -200}, 0x0000FF}});
}

TEST_F(Drawing, NestedMasksCutToTheirShapes) {
  const Ref<Sprite> circle = Sprite::Load("ui/shapes/circle");
  const Node outer = Square({}, circle).GetNode();
  outer.Add<Mask>(false);
  const Node inner = Square({50, 0}, circle, {}, outer).GetNode();
  inner.Add<Mask>(false);
  Box("Fill", {}, {400, 400}, inner).Add<Image>(kRed);
  ExpectColors({{{25, 0}, 0xFF0000}, {{4, 40}, 0}, {{46, 40}, 0}, {{-25, 0}, 0}, {{75, 0}, 0}});
}

// The masks' buffer covers their shapes alone, even one that hangs over the screen's corner.
TEST_F(Drawing, MasksTakeABufferNoLargerThanTheirShapes) {
  const Ref<Sprite> circle = Sprite::Load("ui/shapes/circle");
  const Vector2 corner{View::WorldRect().XMax(), View::WorldRect().YMax()};
  const Node hanging = Square(corner - Vector2{20, 20}, circle).GetNode();
  hanging.Add<Mask>(false);
  Box("Fill", {}, {400, 400}, hanging).Add<Image>(kRed);
  const Node low = Square({100, 200}, circle).GetNode();
  low.Add<Mask>(false);
  Box("Fill", {}, {400, 400}, low).Add<Image>(kBlue);
  Step();
  Gpu gpu;
  Painter painter(&gpu);
  const Vector2 screen = Screen::Size();
  const Bitmap picture = gpu.DrawToBitmap(
      painter.PaintScenes(),
      {0, 0, static_cast<int>(screen.x), static_cast<int>(screen.y), Color::Black()});
  const auto seen = [&](Vector2 world) { return ColorAt(picture, world).ToHexRgb(); };
  EXPECT_EQ(seen(corner - Vector2{20, 20}), Color::Hex(0xFF0000).ToHexRgb());
  EXPECT_EQ(seen(corner - Vector2{66, 66}), Color::Black().ToHexRgb());  // beside the circle
  EXPECT_EQ(seen({100, 200}), Color::Hex(0x0000FF).ToHexRgb());
  EXPECT_EQ(seen({54, 154}), Color::Black().ToHexRgb());
  EXPECT_EQ(seen({0, 0}), Color::Black().ToHexRgb());
  // From the low circle's bottom left to the corner, and a step of 64 pixels more.
  const Vector2 reach = screen - View::WorldToScreen(Vector2{50, 150}) + Vector2{64, 64};
  EXPECT_LE(gpu.MaskBytes(), static_cast<size_t>(reach.x * reach.y * 4));
  EXPECT_LT(reach.x * reach.y, screen.x * screen.y / 2);
}

TEST(Sprites, TakeTheirSizeAndBorderFromTheRootTagAlone) {
  struct Case {
    const char* document;
    Vector2 size;  // zero: no sprite
    float top = 0;
  };
  const Case cases[] = {
      {R"(<?xml version="1.0"?><!-- made by hand --><svg width="40" height="30" data-border="1 2 3 4"><g/></svg>)",
       {40, 30},
       2},
      {R"(<svg width="8" height="9" data-title="a > b"/>)", {8, 9}},
      {R"(<svg
           width='5' height='6'>)",
       {5, 6}},  // the body is read only when it is drawn
      {R"(<svgz width="5" height="6"></svgz>)", {}},
      {R"(<svg height="6"></svg>)", {}},
      {"a picture", {}},
  };
  for (const auto& [document, size, top] : cases) {
    const Ref<Sprite> sprite = Sprite::FromSvg("case", document);
    EXPECT_EQ(sprite ? sprite->Size() : Vector2(), size) << document;
    if (sprite) EXPECT_EQ(sprite->Border().top, top) << document;
  }
}

TEST_F(Drawing, ATextureSurvivesEncodingAndShowsItsEdits) {
  const auto painted = MakeRef<Texture>(Bitmap(2, 2, kBlue));
  painted->SetPixel(0, 0, kRed);
  const Ref<Texture> texture = Texture::Decode(painted->EncodePng());
  Square({}, texture);
  ExpectColors({{{-40, -40}, 0xFF0000}, {{-40, 40}, 0x0000FF}});
  texture->Fill(kRed);
  ExpectColors({{{-40, 40}, 0xFF0000}});

  EXPECT_FALSE(Texture::Decode("<html>"));
  EXPECT_FALSE(Texture::Decode(painted->EncodePng().substr(0, 40)));
  // A chunk that claims more than the file holds is refused before the decoder reads it out.
  std::string forged = painted->EncodePng();
  forged.replace(33, 4, "\x7f\xff\xff\xff");
  EXPECT_FALSE(Texture::Decode(forged));
  EXPECT_FALSE(Sprite::Find("../assets/ui/shapes/circle"));
}

// A window gone still gives the shader compiler back, and a new kind of call takes it again.
/// Red, and counts how often it is drawn.
class CountedSprite final : public Sprite {
 public:
  CountedSprite() : Sprite("counted", {40, 40}) {}
  Bitmap Rasterize(int width, int height) const override {
    ++drawn;
    return {width, height, kRed};
  }
  bool IsScalable() const override { return scalable; }
  mutable int drawn = 0;
  bool scalable = false;
};

// A screen about to come in, still hidden by its canvas, has its pictures drawn aside (by the
// helper where it can be) and packed over the frames before it shows: the frame that first shows
// it draws none of them.
TEST_F(Drawing, AForeseenScreenFindsItsPicturesReadyInItsFirstFrame) {
  PictureHelper::Use(PictureHelper::Installed());
  // A screen whose part that shows is inactive until it comes in, and which hides a part itself.
  const auto [screen, hiding] = AScreenHiddenByItsCanvasAfterAFrame();
  const Node shows = screen.AddChild("Shows").Stretch();
  shows.SetActive(false);
  Square({0, 0}, framed, {}, shows);
  const auto counted = MakeRef<CountedSprite>();
  Square({0, -200}, counted, {}, shows);
  const auto unseen = MakeRef<CountedSprite>();
  Square({200, -200}, unseen, {}, shows).GetNode().SetActive(false);
  Step();
  Renderer::DrawFrame();
  EXPECT_EQ(counted->drawn, 0);

  Renderer::Foresee(screen);
  Renderer::DrawFrame();
  EXPECT_EQ(Renderer::PicturesWaitingAside(), 2u);
  for (int frame = 0; frame < 3 && Renderer::PicturesWaitingAside() > 0; ++frame) {
    Step();
    Renderer::DrawFrame();
  }
  EXPECT_EQ(Renderer::PicturesWaitingAside(), 0u);
  const int drawnAside = counted->drawn;
  EXPECT_EQ(drawnAside, 1);

  hiding.SetEnabled(true);
  shows.SetActive(true);
  Step();
  EXPECT_TRUE(Renderer::DrawFrame());
  EXPECT_EQ(counted->drawn, drawnAside);
  EXPECT_EQ(unseen->drawn, 0);
  ExpectColors({{{-45, 0}, 0xFF0000}, {{0, 0}, 0x0000FF}, {{0, -200}, 0xFF0000}});
}

// What such a screen lays out in the part that shows once it is in, it foresees at that size.
TEST_F(Drawing, AForeseenScreenLaysOutThePartThatShowsOnceItIsIn) {
  Square({0, 200}, nullptr, kBlue);
  Step();
  EXPECT_TRUE(Renderer::DrawFrame());
  const Node screen = canvas.AddChild("Screen").Stretch();
  const Node shows = screen.AddChild("Shows").Stretch();
  shows.SetActive(false);
  const Node column = Box("Column", {0, -100}, {300, 200}, shows);
  column.Add<VerticalLayoutGroup>(LinearLayout{
      .controlWidth = true, .controlHeight = true, .expandWidth = true, .expandHeight = true});
  const auto counted = MakeRef<CountedSprite>();
  counted->scalable = true;
  column.AddChild("Filled").Add<Image>(counted);
  Step();
  Renderer::DrawFrame();

  Renderer::Foresee(screen);
  for (int frame = 0; frame < 3 && (frame == 0 || Renderer::PicturesWaitingAside() > 0); ++frame) {
    Renderer::DrawFrame();
    Step();
  }
  EXPECT_EQ(counted->drawn, 1);
  shows.SetActive(true);
  Step();
  EXPECT_TRUE(Renderer::DrawFrame());
  EXPECT_EQ(counted->drawn, 1);
  ExpectColors({{{-140, -100}, 0xFF0000}, {{140, -10}, 0xFF0000}});
}

// A picture that such a screen shows once it has its data is drawn ahead at the size it shows.
TEST_F(Drawing, AForeseenPictureIsReadyWhenAnImageOfThatSizeFirstShowsIt) {
  Square({0, 200}, nullptr, kBlue);
  Step();
  EXPECT_TRUE(Renderer::DrawFrame());
  const auto counted = MakeRef<CountedSprite>();
  Renderer::ForeseePicture(counted, {100, 100});
  Renderer::DrawFrame();
  Step();
  Renderer::DrawFrame();
  EXPECT_EQ(counted->drawn, 1);

  Square({0, -200}, counted);
  Step();
  EXPECT_TRUE(Renderer::DrawFrame());
  EXPECT_EQ(counted->drawn, 1);
  ExpectColors({{{0, -200}, 0xFF0000}});
}

// The content of a scroll that a screen is about to scroll through is foreseen whole: the picture
// that its view clips away now is drawn ahead, and the frame that scrolls it into view draws none;
// what the content hides itself is not. A screen foreseen as it comes in leaves that picture to the
// frame that first shows it.
TEST_F(Drawing, AScrollForeseenWhollyHasThePictureThatItsViewHidesReadyForTheScroll) {
  const Node view = Box("View", {0, 0}, {200, 200});
  view.Add<RectMask>();
  const Node content = Box("Content", {0, 0}, {200, 200}, view);
  const auto below = MakeRef<CountedSprite>();
  // Below the screen too, as the foot of a long page; and a part that the page hides.
  Square({0, -2000}, below, {}, content);
  const auto hidden = MakeRef<CountedSprite>();
  Square({0, -2200}, hidden, {}, content).GetNode().SetActive(false);
  Step();
  Renderer::DrawFrame();
  const auto foresee = [this] {
    for (int frame = 0; frame < 3 && (frame == 0 || Renderer::PicturesWaitingAside() > 0);
         ++frame) {
      Step();
      Renderer::DrawFrame();
    }
  };
  Renderer::Foresee(content);
  foresee();
  EXPECT_EQ(below->drawn, 0);

  Renderer::ForeseeScrolled(content);
  foresee();
  EXPECT_EQ(below->drawn, 1);
  EXPECT_EQ(hidden->drawn, 0);
  content.SetLocalPosition({0, 2000, 0});
  Step();
  EXPECT_TRUE(Renderer::DrawFrame());
  EXPECT_EQ(below->drawn, 1);
  ExpectColors({{{0, 0}, 0xFF0000}});
}

// One that nothing foresaw, which first shows too faint to see, as a screen in the first frames of
// its fade, is drawn aside and shows from the frame that packs it: its first frame draws none.
TEST_F(Drawing, APictureFirstShownTooFaintToSeeIsDrawnByALaterFrame) {
  Square({0, 200}, nullptr, kBlue);
  Step();
  EXPECT_TRUE(Renderer::DrawFrame());
  const auto counted = MakeRef<CountedSprite>();
  Image& fading = Square({0, -200}, counted, Color::White().WithAlpha(0.05f));
  Step();
  Renderer::DrawFrame();
  EXPECT_EQ(counted->drawn, 0);
  Step();
  Renderer::DrawFrame();
  EXPECT_EQ(counted->drawn, 1);
  fading.color = Color::White();
  Step();
  EXPECT_TRUE(Renderer::DrawFrame());
  EXPECT_EQ(counted->drawn, 1);
  ExpectColors({{{0, -200}, 0xFF0000}});
}

// One that no pixel of the frame shows, as a popup that shrinks as it leaves in its last frame, is
// drawn neither then nor later: no frame shows it at that size.
TEST_F(Drawing, APictureThatAFrameShowsWhollyTransparentIsNotDrawn) {
  Square({0, 200}, nullptr, kBlue);
  Step();
  EXPECT_TRUE(Renderer::DrawFrame());
  const auto counted = MakeRef<CountedSprite>();
  counted->scalable = true;
  Image& leaving = Square({0, -200}, counted, Color::White().WithAlpha(0.001f));
  leaving.GetNode().SetLocalScale(0.6f);
  for (int frame = 0; frame < 3; ++frame) {
    Step();
    Renderer::DrawFrame();
  }
  EXPECT_EQ(counted->drawn, 0);
  EXPECT_EQ(Renderer::PicturesWaitingAside(), 0u);
}

/// Red, and drawn aside as slowly as a large picture at a busy helper. Counts where it is drawn.
class SlowSprite final : public Sprite {
 public:
  SlowSprite() : Sprite("slow", {40, 40}) {}
  Bitmap Rasterize(int width, int height) const override {
    ++drawnHere;
    return {width, height, kRed};
  }
  std::shared_ptr<PictureAside> RasterizeAside(int width, int height) const override {
    return PictureAside::Run([width, height, drawn = drawnAside, started = started] {
      ++*drawn;
      started->release();
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      return Bitmap(width, height, kRed);
    });
  }
  mutable int drawnHere = 0;
  std::shared_ptr<std::atomic<int>> drawnAside = std::make_shared<std::atomic<int>>(0);
  std::shared_ptr<std::binary_semaphore> started = std::make_shared<std::binary_semaphore>(0);
};

// A frame that shows a picture being drawn aside waits for that drawing rather than drawing it
// again, and draws at once one whose drawing waits behind others: it never waits for those.
TEST_F(Drawing, AFrameWaitsForAPictureBeingDrawnAsideAndTakesBackOneNotStarted) {
  Square({0, 200}, nullptr, kBlue);
  Step();
  EXPECT_TRUE(Renderer::DrawFrame());
  const auto drawing = MakeRef<SlowSprite>();
  Renderer::ForeseePicture(drawing, {100, 100});
  Renderer::DrawFrame();
  drawing->started->acquire();
  // Held, as behind the drawings that take every worker.
  Background::Hold();
  const auto waiting = MakeRef<SlowSprite>();
  Renderer::ForeseePicture(waiting, {100, 100});
  Renderer::DrawFrame();
  EXPECT_EQ(Background::HeldCount(), 1);

  Square({0, -200}, drawing);
  Square({200, -200}, waiting);
  Layout::Flush();
  EXPECT_TRUE(Renderer::DrawFrame());
  EXPECT_EQ(drawing->drawnHere, 0);
  EXPECT_EQ(*drawing->drawnAside, 1);
  EXPECT_EQ(waiting->drawnHere, 1);
  ExpectColors({{{0, -200}, 0xFF0000}, {{200, -200}, 0xFF0000}});
  Background::Release();
  Step();
  EXPECT_EQ(*waiting->drawnAside, 0);
  EXPECT_EQ(drawing->drawnHere + waiting->drawnHere, 1);
}

// A screen that shows at once draws its new pictures in its first frame: those that the helper
// draws go to it together, so that the frame waits on it once rather than once a picture, and to
// the helper of the pictures drawn aside too, which draws beside it.
TEST_F(Drawing, AFrameHasItsNewPicturesDrawnByTheHelperInOneRoundTrip) {
  PictureHelper::Use(PictureHelper::Installed());
  PictureHelper::Prepare();
  Square({0, 200}, nullptr, kBlue);
  Step();
  EXPECT_TRUE(Renderer::DrawFrame());
  const auto dot = [](const std::string& fill) {
    return Sprite::FromSvg(fill, R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">
        <rect width="40" height="40" fill=")" +
                                     fill + R"("/></svg>)");
  };
  Square({-200, -200}, dot("red"));
  Square({0, -200}, dot("lime"));
  Square({200, -200}, dot("blue"));
  // Opaque: the frame is painted again once it knows, and still draws it once.
  Square({0, 0}, card);
  const auto counted = MakeRef<CountedSprite>();
  Square({-200, 0}, counted);
  Step();
  const int before = PictureHelper::RoundTrips();
  EXPECT_TRUE(Renderer::DrawFrame());
  EXPECT_EQ(PictureHelper::RoundTrips() - before, 1);
  EXPECT_EQ(counted->drawn, 1);
  ExpectColors({{{-200, -200}, 0xFF0000},
                {{0, -200}, 0x00FF00},
                {{200, -200}, 0x0000FF},
                {{0, 0}, 0xFFF6E0},
                {{-200, 0}, 0xFF0000},
                {{0, 200}, 0x0000FF}});
  EXPECT_FALSE(Renderer::DrawFrame());
  EXPECT_EQ(PictureHelper::RoundTrips() - before, 1);
}

// A picture drawn aside for an object of a screen to come, at the size that it had then, is no
// longer packed once a frame shows that object with it at another size.
TEST_F(Drawing, APictureForeseenAtASizeThatItsObjectNoLongerShowsIsNotPacked) {
  const auto [screen, hiding] = AScreenHiddenByItsCanvasAfterAFrame();
  const auto slow = MakeRef<SlowSprite>();
  Image& image = Square({0, -200}, slow, {}, screen);
  Step();
  Renderer::DrawFrame();
  // Its drawing waits, as behind the drawings that take every worker.
  Background::Hold();
  Renderer::Foresee(screen);
  Renderer::DrawFrame();
  EXPECT_EQ(Renderer::PicturesWaitingAside(), 1u);

  image.GetNode().SetSize({50, 50});
  hiding.SetEnabled(true);
  Step();
  EXPECT_TRUE(Renderer::DrawFrame());
  EXPECT_EQ(slow->drawnHere, 1);
  EXPECT_EQ(Renderer::PicturesWaitingAside(), 0u);
  Background::Release();
  Step();
  Renderer::DrawFrame();
  EXPECT_EQ(*slow->drawnAside, 0);
  EXPECT_EQ(slow->drawnHere, 1);
  ExpectColors({{{0, -200}, 0xFF0000}, {{0, -240}, 0x000000}});
}

TEST_F(Drawing, AtRestTheCompilerGoesBackUntilANewProgramNeedsIt) {
  Square({0, 0}, framed);
  Step();
  EXPECT_TRUE(Renderer::DrawFrame());
  EXPECT_TRUE(Renderer::Rest());
  EXPECT_FALSE(Renderer::Rest());
  Box("Dot", {0, 200}, {100, 100}).Add<Image>(kRed);
  Box("Caption", {0, -300}, {400, 100}).Add<Text>("Tresk", 40);
  Step();
  EXPECT_TRUE(Renderer::DrawFrame());
  EXPECT_TRUE(Renderer::Rest());
  ExpectColors({{{0, 0}, 0x0000FF}, {{0, 200}, 0xFF0000}});
}

// A letter's field takes milliseconds to draw. A window at rest has those of the letters that texts
// mostly hold drawn off the main thread, but for those that it has drawn already, so that the words
// of a screen that opens find their fields made; each is the one that it would have drawn itself.
TEST_F(Drawing, AWindowAtRestHasTheLettersOfTheScreensToComeDrawnAhead) {
  Box("Caption", {0, -300}, {400, 100}).Add<Text>("Tresk", 40);
  Step();
  EXPECT_TRUE(Renderer::DrawFrame());
  Fonts& fonts = Fonts::Get();
  EXPECT_EQ(fonts.FieldsAhead(), 0u);
  Renderer::Rest();
  Step();
  const size_t ahead = fonts.FieldsAhead();
  EXPECT_GT(ahead, 80u);
  const auto glyph = [&](std::string_view letter) { return fonts.Shape(letter).front().id; };
  // Those shown already are not among them.
  fonts.RenderField(glyph("T"));
  EXPECT_EQ(fonts.FieldsAhead(), ahead);

  Box("Title", {0, 0}, {600, 100}).Add<Text>("Negozio 42", 40);
  Step();
  EXPECT_TRUE(Renderer::DrawFrame());
  // Its letters but the "e" that "Tresk" drew: a space has no field.
  EXPECT_EQ(fonts.FieldsAhead(), ahead - 7);
  const DistanceField made = fonts.RenderField(glyph("m"));
  EXPECT_EQ(fonts.FieldsAhead(), ahead - 8);
  const DistanceField drawnHere = fonts.RenderField(glyph("m"));
  EXPECT_EQ(made.width, drawnHere.width);
  EXPECT_EQ(made.height, drawnHere.height);
  EXPECT_EQ(made.values, drawnHere.values);
  EXPECT_GT(std::ranges::max(made.values), 128);
}

TEST_F(Drawing, AWindowKeepsItsLastFrameUntilSomethingChanges) {
  Image& square = Square({0, 0}, framed);
  Step();
  EXPECT_TRUE(Renderer::DrawFrame());
  EXPECT_FALSE(Renderer::DrawFrame());
  square.color = kRed;
  EXPECT_TRUE(Renderer::DrawFrame());
  EXPECT_FALSE(Renderer::DrawFrame());
  Renderer::DrawAllNext();
  EXPECT_TRUE(Renderer::DrawFrame());
}

// As into a window wider than the screen, whose buffer keeps the frame before.
TEST_F(Drawing, ChangesDrawnInPlaceLeaveTheRestAsItWas) {
  const Node window = Square({-290, 0}, Sprite::Load("ui/shapes/circle")).GetNode();
  window.Add<Mask>(false);
  Box("Fill", {}, {400, 400}, window).Add<Image>(kRed);
  Image& changing = Box("Changing", {100, 100}, {100, 100}).Add<Image>(kBlue);
  Box("Between", {0, 0}, {40, 40}).Add<Image>(kBlue);
  Image& far = Box("Far", {-100, -250}, {60, 60}).Add<Image>(kBlue);
  Step();
  Gpu gpu;
  Painter painter(&gpu);
  constexpr int kMargin = 100;
  const Vector2 screen = Screen::Size();
  const Viewport viewport{kMargin, 0, static_cast<int>(screen.x), static_cast<int>(screen.y),
                          Color::Hex(0x00FF00)};
  GLuint framebuffer = 0, pixels = 0;
  glGenRenderbuffers(1, &pixels);
  glBindRenderbuffer(GL_RENDERBUFFER, pixels);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, viewport.width + kMargin, viewport.height);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, pixels);

  const Geometry first = painter.PaintScenes();
  const Rect whole{0, 0, screen.x, screen.y};
  gpu.DrawInPlace(first, viewport, {&whole, 1}, framebuffer);
  changing.color = kRed;
  far.color = kRed;
  // What lies between the two changes is no part of either.
  const Geometry& second = painter.PaintScenes();
  const std::vector<Rect> areas = CompareFrames(first, second, screen).areas;
  ASSERT_EQ(areas.size(), 2u);
  const std::vector<Rect> shown = gpu.DrawInPlace(second, viewport, areas, framebuffer);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].x, areas[0].x + kMargin);
  const Vector2 between = View::WorldToScreen(Vector2{0, 0});
  for (const Rect& area : areas) EXPECT_FALSE(area.Contains(between));

  std::vector<Bytes4> read(static_cast<size_t>(viewport.width + kMargin) * viewport.height);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glReadPixels(0, 0, viewport.width + kMargin, viewport.height, GL_RGBA, GL_UNSIGNED_BYTE,
               read.data());
  const auto seen = [&](Vector2 world) {
    const Vector2 at = View::WorldToScreen(world) + Vector2{kMargin, 0};
    const Bytes4 rgba =
        read[static_cast<size_t>(at.y) * (viewport.width + kMargin) + static_cast<size_t>(at.x)];
    return rgba[0] << 16 | rgba[1] << 8 | rgba[2];
  };
  EXPECT_EQ(seen({-290, 0}), 0xFF0000);   // masked, and drawn whole the first time
  EXPECT_EQ(seen({-330, 40}), 0x00FF00);  // beyond the mask
  EXPECT_EQ(seen({100, 100}), 0xFF0000);  // the changes
  EXPECT_EQ(seen({-100, -250}), 0xFF0000);
  EXPECT_EQ(seen({0, 0}), 0x0000FF);
  EXPECT_EQ(seen({100, -100}), 0x00FF00);
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteRenderbuffers(1, &pixels);
}

// A frame drawn in place where it changed shows what it would show drawn whole, though what changes
// behind an opaque card is no part of the changes.
TEST_F(Drawing, WhatChangesBehindAnOpaqueCardIsNotDrawnAgainAndTheWindowShowsTheSame) {
  canvas.AddChild("Felt").Stretch().Add<Image>(Color::Hex(0x206030));
  const Ref<Sprite> circle = Sprite::Load("ui/shapes/circle");
  Image& across = Box("Across", {-120, 60}, {80, 80}).Add<Image>(circle, kBlue.WithAlpha(0.5f));
  Image& behind = Box("Behind", {0, 0}, {80, 80}).Add<Image>(circle, kBlue.WithAlpha(0.5f));
  Image& free = Box("Free", {0, 560}, {80, 80}).Add<Image>(circle, kBlue.WithAlpha(0.5f));
  Box("Card", {0, 0}, {240, 300}).Add<Image>(card);
  Box("OnTheCard", {60, -60}, {40, 40}).Add<Image>(kRed);
  Step();
  Gpu gpu;
  Painter painter(&gpu);
  const Vector2 screen = Screen::Size();
  const Viewport viewport = Whole();
  const GLuint inPlace = Target();
  const GLuint whole = Target();
  const Rect all{0, 0, screen.x, screen.y};

  const Geometry first = painter.PaintScenes();
  const Vector2 middle = View::WorldToScreen(Vector2{0, 0});
  EXPECT_TRUE(std::ranges::any_of(first.covers, [&](const Geometry::Cover& cover) {
    return cover.area.Contains(middle);
  })) << "the card's middle";
  gpu.DrawInPlace(first, viewport, {&all, 1}, inPlace);
  behind.color = kRed.WithAlpha(0.5f);
  EXPECT_FALSE(CompareFrames(first, painter.PaintScenes(), screen).any);

  const Geometry hidden = painter.PaintScenes();
  across.GetNode().SetLocalPosition({-100, 40, 0});
  across.color = kRed.WithAlpha(0.5f);
  free.color = kRed.WithAlpha(0.5f);
  const Geometry& second = painter.PaintScenes();
  const std::vector<Rect> areas = CompareFrames(hidden, second, screen).areas;
  ASSERT_FALSE(areas.empty());
  for (const Rect& area : areas) EXPECT_FALSE(area.Contains(middle));
  gpu.DrawInPlace(second, viewport, areas, inPlace);
  gpu.DrawInPlace(second, viewport, {&all, 1}, whole);
  EXPECT_TRUE(Read(inPlace) == Read(whole));
}

// A graphic that comes reading a texture that the frame did not read, as a twinkle of the
// backdrop's from another page, joins a batch of the frame's: only its own pixels are drawn again,
// and the window shows what a frame drawn whole shows.
TEST_F(Drawing, AGraphicOfAnotherTextureThatComesDrawsOnlyItsOwnPixelsAndTheWindowShowsTheSame) {
  canvas.AddChild("Felt").Stretch().Add<Image>(framed);
  Square({-100, 200}, framed);
  // A soft picture takes a texture of its own.
  Image& twinkle = Box("Twinkle", {60, -100}, {80, 80}).Add<Image>(Sprite::FromSvg("twinkle", R"(
      <svg xmlns="http://www.w3.org/2000/svg" width="80" height="80" data-resolution="0.5">
        <circle cx="40" cy="40" r="30" fill="#ffe060"/>
      </svg>)"));
  Square({100, -250}, framed);
  twinkle.GetNode().SetActive(false);
  Step();
  Gpu gpu;
  Painter painter(&gpu);
  const Vector2 screen = Screen::Size();
  const Rect all{0, 0, screen.x, screen.y};
  const GLuint inPlace = Target();
  const GLuint whole = Target();
  const Geometry first = painter.PaintScenes();
  gpu.DrawInPlace(first, Whole(), {&all, 1}, inPlace);
  twinkle.GetNode().SetActive(true);
  const Geometry& second = painter.PaintScenes();
  const auto read = [](const Geometry& frame) {
    std::vector<std::array<TextureId, Geometry::kSlots>> textures;
    for (const Geometry::Batch& batch : frame.batches) textures.push_back(batch.textures);
    return textures;
  };
  ASSERT_NE(read(first), read(second));
  const std::vector<Rect> areas = CompareFrames(first, second, screen).areas;
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_LT(areas[0].width * areas[0].height, 50 * 50);
  gpu.DrawInPlace(second, Whole(), areas, inPlace);
  gpu.DrawInPlace(second, Whole(), {&all, 1}, whole);
  EXPECT_TRUE(Read(inPlace) == Read(whole));
}

// As the hint's card pulses over the backdrop, turned in a fanned hand, what lies under its opaque
// middle is not drawn again, and the window shows what a frame drawn whole, layer on layer, shows.
TEST_F(Drawing, APulsingCardIsDrawnFromItselfOnWhereItIsOpaqueAndTheWindowShowsTheSame) {
  canvas.AddChild("Felt").Stretch().Add<Image>(Color::Hex(0x206030));
  const Ref<Sprite> circle = Sprite::Load("ui/shapes/circle");
  canvas.AddChild("Light").Stretch().Add<Image>(circle, Color::Hex(0x40A040).WithAlpha(0.3f));
  for (const Vector2 at : {Vector2{-60, -60}, Vector2{40, 90}, Vector2{130, 0}}) {
    Box("Diamond", at, {120, 120}).Add<Image>(circle, Color::White().WithAlpha(0.07f));
  }
  const Node pulsing = Box("Card", {0, 0}, {440, 590});
  // A card's face, whole, with rounded corners.
  pulsing.Add<Image>(Sprite::FromSvg("face", R"(
      <svg xmlns="http://www.w3.org/2000/svg" width="44" height="59">
        <rect x="1" y="1" width="42" height="57" rx="6" fill="#fff6e0"/>
        <circle cx="22" cy="30" r="9" fill="#b02020"/>
      </svg>)"));
  pulsing.SetLocalRotation(-7);
  Box("OnTheCard", {60, -60}, {40, 40}, pulsing).Add<Image>(circle, kRed.WithAlpha(0.6f));
  Step();
  Gpu gpu;
  Painter painter(&gpu);
  const Rect all{0, 0, Screen::Size().x, Screen::Size().y};
  const GLuint inPlace = Target();
  const GLuint whole = Target();
  const Geometry first = painter.PaintScenes();
  gpu.DrawInPlace(first, Whole(), {&all, 1}, inPlace);
  pulsing.SetLocalScale(1.06f);
  Geometry second = painter.PaintScenes();
  const std::vector<Rect> areas = CompareFrames(first, second, Screen::Size()).areas;
  ASSERT_EQ(areas.size(), 1u);
  const std::vector<Part> parts = PartsOf(second, areas[0]);
  const Vector2 middle = View::WorldToScreen(Vector2{0, 0});
  EXPECT_TRUE(std::ranges::any_of(parts, [&](const Part& part) {
    return part.area.Contains(middle) && part.firstTriangle > 0;
  }));
  gpu.DrawInPlace(second, Whole(), areas, inPlace);
  second.covers.clear();
  gpu.DrawInPlace(second, Whole(), {&all, 1}, whole);
  EXPECT_TRUE(Read(inPlace) == Read(whole));
}

// The felt under most screens is of one plain colour and hides the whole screen: the window's
// passes clear to its colour in place of drawing it, and show to the pixel what its triangles drawn
// layer on layer show, as a screen fades in over the light and the shades, in parts of the screen
// or all of it. A felt that is a picture, translucent, or flashed is drawn.
TEST_F(Drawing, APlainFeltUnderEverythingIsTheClearColourAndTheWindowShowsTheSame) {
  Image& felt = canvas.AddChild("Felt")
                    .Stretch({.left = -40, .bottom = -40})
                    .Add<Image>(Color::Hex(0x1E5A34));
  const Ref<Sprite> circle = Sprite::Load("ui/shapes/circle");
  canvas.AddChild("Light").Stretch().Add<Image>(circle, Color::Hex(0x40A040).WithAlpha(0.3f));
  Box("Shade", {0, 260}, {360, 120}).Add<Image>(Sprite::Load("ui/shapes/fade"), Color::Black());
  const Node screen = canvas.AddChild("Screen").Stretch();
  auto& fading = screen.Add<CanvasGroup>();
  fading.alpha = 0.2f;
  Box("Card", {0, 40}, {240, 300}, screen).Add<Image>(card);
  Box("Caption", {0, -200}, {300, 60}, screen).Add<Text>("Tresk", 40);
  Step();
  Gpu gpu;
  Painter painter(&gpu);
  const Vector2 size = Screen::Size();
  const Rect all{0, 0, size.x, size.y};
  const GLuint inPlace = Target();
  const GLuint layered = Target();
  const auto drawnWithout = [&](const Geometry& frame, std::span<const Rect> areas) {
    Geometry plain = frame;
    plain.afterGround = 0;
    gpu.DrawInPlace(plain, Whole(), areas, layered);
    return Read(layered);
  };
  const Geometry first = painter.PaintScenes();
  ASSERT_EQ(first.afterGround, 2u) << "the felt's two triangles, with no mask before them";
  EXPECT_EQ(first.ground, (Bytes4{0x1E, 0x5A, 0x34, 255}));
  gpu.DrawInPlace(first, Whole(), {&all, 1}, inPlace);
  EXPECT_TRUE(Read(inPlace) == drawnWithout(first, {&all, 1}));
  fading.alpha = 0.6f;
  const Geometry& second = painter.PaintScenes();
  const std::vector<Rect> areas = CompareFrames(first, second, size).areas;
  ASSERT_FALSE(areas.empty());
  EXPECT_LT(areas[0].width * areas[0].height, all.width * all.height);
  gpu.DrawInPlace(second, Whole(), areas, inPlace);
  EXPECT_TRUE(Read(inPlace) == drawnWithout(second, {&all, 1}));

  felt.color.a = 0.99f;
  EXPECT_EQ(painter.PaintScenes().afterGround, 0u);
  felt.color.a = 1;
  felt.material = MakeRef<Material>();
  felt.material->flashColor = kRed;
  felt.material->flashAmount = 0.5f;
  EXPECT_EQ(painter.PaintScenes().afterGround, 0u);
  felt.material = {};
  felt.SetSprite(framed);
  EXPECT_EQ(painter.PaintScenes().afterGround, 0u);
}

TEST_F(Drawing, WhatAnOpaqueGraphicHidesWholeIsLeftOut) {
  Image& below = Square({0, 0}, framed);
  Image& inCorner = Square({-310, 590}, framed);
  Image& cover = canvas.AddChild("Cover").Stretch().Add<Image>(kBlue);
  Square({100, 100}, framed, kRed);
  Step();
  EXPECT_TRUE(Renderer::DrawFrame());
  below.color = kRed;
  EXPECT_FALSE(Renderer::DrawFrame());
  ExpectColors({{{180, 320}, 0x0000FF}});

  cover.color = kBlue.WithAlpha(0.5f);
  EXPECT_TRUE(Renderer::DrawFrame());
  below.color = kBlue;
  EXPECT_TRUE(Renderer::DrawFrame());
  cover.color = kBlue;
  cover.GetNode().SetLocalRotation(1);
  EXPECT_TRUE(Renderer::DrawFrame());
  // Turned, it hides what lies within it upright, but not the screen's corners.
  below.color = kRed;
  EXPECT_FALSE(Renderer::DrawFrame());
  inCorner.color = kRed;
  EXPECT_TRUE(Renderer::DrawFrame());
}

// One that hides most of the screen leaves out what lies wholly behind it, and nothing else.
TEST_F(Drawing, WhatAnOpaqueGraphicHidesOfPartOfTheScreenIsLeftOut) {
  Image& behind = Square({0, 200}, framed);
  Image& across = Square({0, -440}, nullptr, kRed);  // half below the cover's edge
  canvas.AddChild("Cover").Stretch({.bottom = 200}).Add<Image>(kBlue);
  Image& after = Square({0, 0}, nullptr, kRed);
  Step();
  EXPECT_TRUE(Renderer::DrawFrame());
  behind.color = kRed;
  EXPECT_FALSE(Renderer::DrawFrame());
  across.color = Color::Hex(0x00FF00);
  EXPECT_TRUE(Renderer::DrawFrame());
  after.color = Color::Hex(0x00FF00);
  EXPECT_TRUE(Renderer::DrawFrame());
  ExpectColors(
      {{{0, -480}, 0x00FF00}, {{0, -400}, 0x0000FF}, {{0, 0}, 0x00FF00}, {{0, 200}, 0x0000FF}});
}

TEST_F(Drawing, ALoopThatNobodySeesAsksForNoFrames) {
  const auto loop = [](Node node, Clip clip) {
    node.Add<Animator>(AnimatorController().State("Loop", std::move(clip)).Loop());
  };
  const Node below = Square({0, 0}, framed).GetNode();
  loop(below, {anim::Move(0, 0).To({0, 8}, 1)});
  Image& cover = canvas.AddChild("Cover").Stretch().Add<Image>(kBlue);
  Step();
  Renderer::DrawFrame();
  EXPECT_TRUE(Animator::AnyMoving());
  EXPECT_FALSE(Animator::AnyMoving(Renderer::Hides));

  // Seen through the cover, or calling out on its way round, it needs them again.
  cover.color = kBlue.WithAlpha(0.5f);
  Step();
  Renderer::DrawFrame();
  EXPECT_TRUE(Animator::AnyMoving(Renderer::Hides));
  cover.color = kBlue;
  loop(Square({100, 0}, framed).GetNode(), {anim::Alpha(1).To(0, 1), anim::Call(0.5f, {})});
  Step();
  Renderer::DrawFrame();
  EXPECT_TRUE(Animator::AnyMoving(Renderer::Hides));
}

// So does one that lies off the screen, or outside the area that clips it, while it only changes
// looks: a driven track says so itself.
TEST_F(Drawing, ALoopOutOfViewAsksForNoFrames) {
  const auto loop = [](Node node, Track track) {
    node.Add<Animator>(AnimatorController().State("Loop", {std::move(track).To(1, 1)}).Loop());
  };
  const auto nothing = [](float) {};
  const Node strip = Box("Strip", {0, 0}, {200, 120});
  strip.Add<RectMask>();
  Square({-30, 0}, framed, {}, strip);
  const Node beside = Square({160, 0}, framed, {}, strip).GetNode();  // on the screen, clipped
  loop(beside, anim::Drive(nothing, 0).OnlyLooks());
  loop(Square({0, 900}, framed).GetNode(), anim::Drive(nothing, 0).OnlyLooks());
  Step();
  Renderer::DrawFrame();
  EXPECT_TRUE(Animator::AnyMoving());
  EXPECT_FALSE(Animator::AnyMoving(Renderer::Hides));

  // A strip of it in view needs them again.
  beside.SetLocalPosition({140, 0, 0});
  Step();
  Renderer::DrawFrame();
  EXPECT_TRUE(Animator::AnyMoving(Renderer::Hides));
  beside.SetLocalPosition({160, 0, 0});
  Step();
  Renderer::DrawFrame();
  EXPECT_FALSE(Animator::AnyMoving(Renderer::Hides));

  loop(Square({0, -900}, framed).GetNode(), anim::Drive(nothing, 0));
  Step();
  Renderer::DrawFrame();
  EXPECT_TRUE(Animator::AnyMoving(Renderer::Hides));
}

// A program reads every texture of its batch and does all that the batch needs, for each pixel.
TEST_F(Drawing, WhatCoversMuchOfTheScreenIsDrawnByAProgramThatDoesNoMore) {
  Square({-100, 200}, framed).GetNode().Add<Mask>();
  canvas.AddChild("Caption").Stretch().Add<Text>("Tresk", 40);
  auto& felt = canvas.AddChild("Felt").Stretch().Add<Image>("match/tables/Table_0/felt");
  felt.color.a = 0.5f;
  canvas.AddChild("Title").Stretch().Add<Text>("Tresk", 40);
  Square({100, 100}, framed);
  Step();
  Painter painter(nullptr);
  const Geometry& geometry = painter.PaintScenes();
  const auto first =
      std::ranges::find_if(geometry.batches, [](const auto& batch) { return !batch.drawsMasks; });
  ASSERT_GE(geometry.batches.end() - first, 3);
  // The caption, then the felt alone, then the rest.
  const auto textures = [](const Geometry::Batch& batch) {
    return std::ranges::count_if(batch.textures, [](TextureId id) { return id != 0; });
  };
  EXPECT_EQ(first[1].needs, 0);
  EXPECT_EQ(textures(first[1]), 1);
  EXPECT_NE(first[2].needs, 0);
}

// Each program takes the driver over a megabyte. Letters and looks cost a pixel a few sums and
// leave a vertex without them as it was, so they share one; a plain picture keeps its own.
TEST_F(Drawing, LettersAndLooksShareOneProgram) {
  Gpu gpu;
  Painter painter(&gpu);
  const Node caption = Box("Caption", {0, -300}, {400, 100});
  caption.Add<Text>("Tresk", 40);
  Step();
  gpu.DrawToBitmap(painter.PaintScenes(), Whole());
  const size_t forLetters = gpu.Programs();
  caption.SetActive(false);
  Image& grey = Square({0, 0}, framed);
  grey.material = Material::Greyscale();
  Step();
  const Bitmap picture = gpu.DrawToBitmap(painter.PaintScenes(), Whole());
  EXPECT_EQ(gpu.Programs(), forLetters);
  // Blue and red, greyed.
  for (const auto& [point, level] : {std::pair{Vector2{20, -20}, 0.11f}, {{-45, 45}, 0.3f}}) {
    const Color seen = ColorAt(picture, point);
    EXPECT_NEAR(seen.r, level, 0.01f);
    EXPECT_NEAR(seen.g, level, 0.01f);
    EXPECT_NEAR(seen.b, level, 0.01f);
  }
  grey.GetNode().SetActive(false);
  Square({200, 0}, framed);
  Step();
  gpu.DrawToBitmap(painter.PaintScenes(), Whole());
  EXPECT_EQ(gpu.Programs(), forLetters + 1);
}

// The driver makes a variant of a program for the kind of texture in each of its slots, at the
// first call that draws with it, which takes it tens of milliseconds: a window at rest has those
// that batches reading two shared pages take made, so that the first screen that draws from two
// pages builds none.
TEST_F(Drawing, AWindowAtRestPreparesTheProgramsOfBatchesThatReadTwoPages) {
  Gpu gpu;
  const TextureId first = gpu.CreateTexture(TextureKind::Picture, 2048, 768, 2048);
  const TextureId second = gpu.CreateTexture(TextureKind::Picture, 2048, 1152, 2048);
  const GLuint window = Target();
  const auto draw = [&](TextureId a, TextureId b, std::uint8_t needs) {
    Geometry geometry;
    geometry.batches.push_back({.textures = {a, b}, .needs = needs});
    for (Vector2 corner : {Vector2{0, 0}, {100, 0}, {100, 100}, {0, 100}}) {
      GpuVertex& vertex = geometry.vertices.emplace_back();
      vertex.position = corner;
      vertex.kind = needs == Geometry::kGlyphs ? GpuVertex::kGlyph : GpuVertex::kPicture;
      vertex.clip = {0, 0, 1000, 1000};
    }
    geometry.indices = {0, 1, 2, 0, 2, 3};
    const Rect whole{0, 0, static_cast<float>(Whole().width), static_cast<float>(Whole().height)};
    gpu.DrawInPlace(geometry, Whole(), {&whole, 1}, window);
  };
  EXPECT_FALSE(gpu.PrepareTwoPages(first));
  draw(first, 0, 0);
  draw(first, 0, Geometry::kGlyphs);
  const size_t single = gpu.Programs();
  EXPECT_TRUE(gpu.PrepareTwoPages(first));
  EXPECT_EQ(gpu.Programs(), single * 2);
  EXPECT_FALSE(gpu.PrepareTwoPages(second));
  draw(first, second, 0);
  draw(second, first, Geometry::kGlyphs);
  EXPECT_EQ(gpu.Programs(), single * 2);
  gpu.DeleteTexture(first);
  gpu.DeleteTexture(second);
}

TEST_F(Drawing, TheAtlasStaysWithinItsBudget) {
  Atlas atlas(nullptr);
  const auto photo = [] { return MakeRef<Texture>(Bitmap(1000, 1000)); };
  for (int frame = 0; frame < 60; ++frame) {
    atlas.BeginFrame();
    ASSERT_LE(atlas.Bytes(), Atlas::kBudgetBytes);
    atlas.Picture(*photo(), {2, 2});
  }
  EXPECT_GT(atlas.Bytes(), Atlas::kBudgetBytes / 2);
}

TEST_F(Drawing, APictureOfItsOwnLeftUndrawnGivesItsMemoryBack) {
  Atlas atlas(nullptr);
  const auto large = MakeRef<Texture>(Bitmap(1500, 1500));
  const auto small = MakeRef<Texture>(Bitmap(100, 100));
  atlas.BeginFrame();
  atlas.Picture(*large, {1, 1});
  const AtlasRegion kept = atlas.Picture(*small, {1, 1});
  const size_t both = atlas.Bytes();
  for (int frame = 0; frame < 700; ++frame) {
    atlas.BeginFrame();
    EXPECT_EQ(atlas.Picture(*small, {1, 1}).origin, kept.origin);
  }
  EXPECT_LT(atlas.Bytes(), both);
  atlas.Picture(*large, {1, 1});
  EXPECT_EQ(atlas.Bytes(), both);

  // A screen that draws a frame now and then gives it back after a few seconds, but keeps what
  // its last frame drew however long it stays.
  for (int frame = 0; frame < 3; ++frame) {
    Clock::Pass(3);
    atlas.BeginFrame();
    atlas.Picture(*small, {1, 1});
  }
  EXPECT_LT(atlas.Bytes(), both);
  atlas.Picture(*large, {1, 1});
  for (int frame = 0; frame < 3; ++frame) {
    Clock::Pass(3);
    atlas.BeginFrame();
    atlas.Picture(*large, {1, 1});
  }
  EXPECT_EQ(atlas.Bytes(), both);
}

// A still window keeps its picture when a picture of its own that it no longer shows is given back.
TEST_F(Drawing, APictureGivenBackThatTheWindowNoLongerShowsDrawsNothingAgain) {
  Screen::Resize({720, 1280});  // so that the picture is too large to share a page
  const Node large = canvas.AddChild("Large").Stretch();
  large.Add<Image>(MakeRef<Texture>(Bitmap(1500, 1500, kRed)));
  Square({0, 0}, framed);
  Step();
  EXPECT_TRUE(Renderer::DrawFrame());
  large.SetActive(false);
  EXPECT_TRUE(Renderer::DrawFrame());
  for (int frame = 0; frame < 4; ++frame) {
    Clock::Pass(3);
    EXPECT_FALSE(Renderer::DrawFrame()) << frame;
  }
  large.SetActive(true);
  EXPECT_TRUE(Renderer::DrawFrame());
  EXPECT_FALSE(Renderer::DrawFrame());
}

// A soft picture that fills the screen is drawn with the share of its pixels that its document
// asks, in a texture of its own, so that the shared pages do not grow for it.
TEST_F(Drawing, ASoftPictureTakesTheShareOfPixelsThatItAsksInATextureOfItsOwn) {
  Screen::Resize({720, 1280});
  const auto soft = Sprite::FromSvg("soft", R"(
      <svg xmlns="http://www.w3.org/2000/svg" width="720" height="1280" data-resolution="0.5">
        <rect width="720" height="640" fill="red"/>
        <rect y="640" width="720" height="640" fill="blue"/>
      </svg>)");
  Atlas atlas(nullptr);
  atlas.BeginFrame();
  atlas.Picture(*soft, {1, 1});
  EXPECT_EQ(atlas.Bytes(), size_t{364} * 644 * 4);
  canvas.AddChild("Felt").Stretch().Add<Image>(soft);
  ExpectColors({{{0, 300}, 0xFF0000}, {{0, -300}, 0x0000FF}, {{-340, 620}, 0xFF0000}});
}

// Each shared page of pictures is a texture that grows as they come: what it held before stays.
// Pictures that cover much of the screen take a call for each page, so that each call reads one
// texture for every pixel.
TEST_F(Drawing, PicturesOfManyPagesKeepThemAsTheirPagesGrow) {
  Screen::Resize({1600, 1600});
  const auto photo = [&](Vector2 at, Color color) {
    Box("Photo", at, {540, 500}).Add<Image>(MakeRef<Texture>(Bitmap(540, 500, color)));
  };
  photo({-300, 300}, kRed);
  ExpectColors({{{-300, 300}, 0xFF0000}});
  for (int i = 0; i < 40; ++i) {
    photo({static_cast<float>(i % 5 * 40), static_cast<float>(i / 5 * -40)}, kBlue);
  }
  ExpectColors({{{-500, 500}, 0xFF0000}, {{200, -200}, 0x0000FF}});
  EXPECT_EQ(Renderer::DrawCalls(), 5);
  Shot("many_pages");
  // Over the next frames the grown texture takes what the old ones held, and shows the same.
  for (int frame = 0; frame < 20; ++frame) {
    ExpectColors({{{-500, 500}, 0xFF0000}, {{200, -200}, 0x0000FF}});
  }
}

// Pictures stacked down to below the rows that the shared pages start with show whole, from the
// page that they start, and still do once a window at rest has grown the pages and copied what
// they held into their new textures.
TEST_F(Drawing, PicturesPastThePagesRowsShowWholeAsThePagesGrowAtRest) {
  Screen::Resize({720, 1280});
  // Two to a row of the pages.
  for (int i = 0; i < 6; ++i) {
    Box("Photo", {0, 300}, {700, 300}).Add<Image>(MakeRef<Texture>(Bitmap(700, 300, kRed)));
  }
  Box("Last", {0, -300}, {700, 300}).Add<Image>(MakeRef<Texture>(Bitmap(700, 300, kBlue)));
  for (int rest = 0; rest < 3; ++rest) {
    ExpectColors({{{0, 300}, 0xFF0000}, {{0, -170}, 0x0000FF}, {{0, -430}, 0x0000FF}});
    Renderer::Rest();
  }
}

// Home's pictures come in one by one, and one that comes late may find room only below the others,
// as its logo does once the events' buttons have taken their rows. A window at rest packs the page
// again, the tallest first, into fewer rows, and every picture shows as it did.
TEST_F(Drawing, AWindowAtRestPacksHomesPageAgainIntoFewerRows) {
  Screen::Resize({720, 1280});
  // Four wide ones, two to a row of the pages, leave a gap too narrow for the tall one after them.
  const std::array colors{Color::Hex(0xFF0000), Color::Hex(0x00FF00), Color::Hex(0x0000FF),
                          Color::Hex(0xFFFF00), Color::Hex(0xFF00FF)};
  const auto photo = [&](int i, float y, Vector2 size) {
    Box("Photo", {0, y}, size)
        .Add<Image>(MakeRef<Texture>(Bitmap(static_cast<int>(size.x), static_cast<int>(size.y),
                                            colors[static_cast<size_t>(i)])));
  };
  for (int i = 0; i < 4; ++i) photo(i, 550 - 150.f * static_cast<float>(i), {700, 150});
  photo(4, -250, {700, 500});
  const auto expect = [] {
    ExpectColors({{{0, 550}, 0xFF0000},
                  {{0, 400}, 0x00FF00},
                  {{0, 250}, 0x0000FF},
                  {{0, 100}, 0xFFFF00},
                  {{0, -250}, 0xFF00FF},
                  {{340, -490}, 0xFF00FF}});
  };
  expect();
  for (int rest = 0; rest < 2; ++rest) {
    Renderer::Rest();
    expect();
  }

  // The same, counted: the tall one lay under the others, 812 rows down; packed first, with the
  // others beside and under it, they reach 616.
  Gpu gpu;
  Atlas atlas(&gpu);
  std::vector<Ref<Texture>> shown;
  atlas.BeginFrame();
  for (int i = 0; i < 4; ++i) {
    shown.push_back(MakeRef<Texture>(Bitmap(700, 150)));
    atlas.Picture(*shown.back(), {1, 1});
  }
  shown.push_back(MakeRef<Texture>(Bitmap(700, 500)));
  const AtlasRegion tall = atlas.Picture(*shown.back(), {1, 1});
  atlas.EndFrame();
  EXPECT_TRUE(atlas.GrowAhead());
  EXPECT_EQ(atlas.Bytes(), size_t{2048} * 640 * 4);
  const AtlasRegion packed = atlas.Picture(*shown.back(), {1, 1});
  EXPECT_NE(packed.texture, tall.texture);
  EXPECT_EQ(packed.extent, tall.extent);
  EXPECT_FALSE(atlas.GrowAhead());
}

// Home draws some of its pictures at one size and rests with them at another, as its events'
// buttons while they grow in, or its logo while the banner's room is still unknown. A window at
// rest packs home's page again without the sizes that it no longer shows, and a picture shown at
// such a size again is drawn again.
TEST_F(Drawing, AWindowAtRestLeavesOutTheSizesThatAPictureNoLongerShows) {
  Screen::Resize({720, 1280});
  Gpu gpu;
  Atlas atlas(&gpu);
  const auto logo = MakeRef<Texture>(Bitmap(700, 500));
  const auto lights = MakeRef<Texture>(Bitmap(700, 100));
  atlas.BeginFrame();
  const AtlasRegion first = atlas.Picture(*logo, {1, 1});
  atlas.Picture(*lights, {1, 1});
  atlas.EndFrame();
  atlas.BeginFrame();
  const AtlasRegion half = atlas.Picture(*logo, {0.5f, 0.5f});
  atlas.Picture(*lights, {1, 1});
  atlas.EndFrame();
  // The half size and the lights beside it reach 254 rows, where the whole size would reach 504.
  EXPECT_TRUE(atlas.GrowAhead());
  EXPECT_EQ(atlas.Bytes(), size_t{2048} * 320 * 4);
  atlas.BeginFrame();
  EXPECT_EQ(atlas.Picture(*logo, {0.5f, 0.5f}).extent, half.extent);
  const AtlasRegion again = atlas.Picture(*logo, {1, 1});
  atlas.EndFrame();
  EXPECT_NE(again.texture, 0u);
  EXPECT_EQ(again.extent, first.extent);
}

// Making a shared page's texture takes as long as it is large: the driver fills all of it before
// the frame goes on. So a frame never makes a page again, taller: the pictures that outgrow the
// rows there start a page only as tall as the rows kept ahead. A window at home keeps only the rows
// that home's pictures reach; as a screen comes, the next frame makes the texture of the page after
// it ready, which the screen's own frames take without making any. A window at rest after that
// grows the newest page ahead, and makes the next page's texture ready again.
TEST_F(Drawing, NoFrameMakesASharedPageAgainAndAWindowAtRestGrowsThemAhead) {
  Screen::Resize({720, 1280});
  Gpu gpu;
  Atlas atlas(&gpu);
  constexpr Vector2 kWhole{1, 1};
  constexpr size_t kRow = size_t{2048} * 4;
  // Each frame packs as many pictures, no two of which fit side by side, each under the one
  // before. Gives the rows of the textures that it made.
  std::vector<Ref<Texture>> shown;
  std::vector<AtlasRegion> packed;
  const auto frame = [&](int pictures) {
    const size_t made = gpu.TextureBytesMade();
    atlas.BeginFrame();
    packed.clear();
    for (int i = 0; i < pictures; ++i) {
      shown.push_back(MakeRef<Texture>(Bitmap(1200, 500)));
      packed.push_back(atlas.Picture(*shown.back(), kWhole));
    }
    atlas.EndFrame();
    return (gpu.TextureBytesMade() - made) / kRow;
  };
  // Home's page, which the start's first frame makes, is as tall as the most that a home fills;
  // what opens with home as it comes in, before the window first rests, takes those rows too.
  EXPECT_EQ(frame(1), 1152u);
  const AtlasRegion home = packed[0];
  EXPECT_EQ(atlas.Bytes(), 1152 * kRow);
  atlas.ScreenComing();
  EXPECT_EQ(frame(0), 0u);
  EXPECT_EQ(atlas.GrownPage(), 0u);
  // At rest it keeps only the rows that home's pictures reach, and what they held stays where it
  // was. The programs that read two pages may be prepared, as the next screen will start a page.
  EXPECT_TRUE(atlas.GrowAhead());
  EXPECT_EQ(atlas.Bytes(), 576 * kRow);
  const AtlasRegion fitted = atlas.Picture(*shown[0], kWhole);
  EXPECT_NE(fitted.texture, home.texture);
  EXPECT_EQ(fitted.origin, home.origin);
  EXPECT_FALSE(atlas.GrowAhead());
  EXPECT_NE(atlas.GrownPage(), 0u);

  // As a screen comes, the next frame makes the next page's texture ready; the screen's frames,
  // which outgrow home's rows, take it and make none.
  atlas.ScreenComing();
  EXPECT_EQ(frame(0), 640u);
  EXPECT_EQ(frame(1), 0u);
  EXPECT_NE(packed[0].texture, fitted.texture);
  EXPECT_EQ(atlas.Bytes(), (576 + 640) * kRow);
  // At rest the new page grows ahead, and the next page's texture is made ready again.
  EXPECT_TRUE(atlas.GrowAhead());
  EXPECT_EQ(atlas.Bytes(), (576 + 1152 + 640) * kRow);
  EXPECT_FALSE(atlas.GrowAhead());
  // The next screen that outgrows the rows takes it: its frames make no memory.
  atlas.ScreenComing();
  EXPECT_EQ(frame(0), 0u);
  EXPECT_EQ(frame(2), 0u);
  EXPECT_NE(packed[1].texture, packed[0].texture);
  EXPECT_EQ(atlas.Bytes(), (576 + 1152 + 640) * kRow);
  // A popup that comes over that screen and draws its few pictures in its first frame has the
  // next page's texture made by the first frame after it that draws none, not by its own.
  atlas.ScreenComing();
  const size_t before = gpu.TextureBytesMade();
  atlas.BeginFrame();
  shown.push_back(MakeRef<Texture>(Bitmap(10, 10)));
  atlas.Picture(*shown.back(), kWhole);
  atlas.EndFrame();
  EXPECT_EQ(gpu.TextureBytesMade(), before);
  EXPECT_EQ(frame(0), 640u);
  EXPECT_EQ(frame(1), 0u);
  EXPECT_EQ(atlas.Bytes(), (576 + 1152 + 640 + 640) * kRow);
}

// The light over home's felt is drawn as large as the screen, from a soft picture that takes half
// the pixels in a texture of its own: in the shared pages it would take half their rows.
TEST_F(Drawing, TheLightOverTheFeltKeepsOutOfTheSharedPages) {
  Screen::Resize({720, 1280});
  const Ref<Sprite> light = Sprite::Load("ui/effects/glow");
  Atlas atlas(nullptr);
  atlas.BeginFrame();
  atlas.Picture(*light, {720.f / light->Size().x, 720.f / light->Size().y});
  EXPECT_EQ(atlas.Bytes(), size_t{260} * 260 * 4);
}

// The shared pages start as tall as home fills at the screen's density, so that home's pictures
// find their rows there: a frame that outgrows them starts another page, and a screen that draws
// from two takes more calls.
TEST_F(Drawing, TheSharedPagesStartAsTallAsHomeFillsAtTheScreensDensity) {
  // No page is as tall as a power of two.
  for (const auto& [screen, rows] : {std::pair{Vector2{360, 640}, 384},
                                     {Vector2{720, 1280}, 1152},
                                     {Vector2{1080, 1920}, 1920}}) {
    Screen::Resize(screen);
    Atlas atlas(nullptr);
    atlas.BeginFrame();
    const auto small = MakeRef<Texture>(Bitmap(40, 40));
    atlas.Picture(*small, {1, 1});
    EXPECT_EQ(atlas.Bytes(), size_t{2048} * rows * 4) << screen.x;
  }
}

// Letters and pictures fill the gaps that each other leave on a shared page, which is only as tall
// in memory as its rows reach; a new page comes only when that one is full.
TEST_F(Drawing, LettersAndPicturesSharePagesThatGrowAsTheyFill) {
  Atlas atlas(nullptr);
  atlas.BeginFrame();
  // On this screen a unit is half a pixel: pictures drawn twice as large keep all of theirs.
  constexpr Vector2 kWhole{2, 2};
  const auto photo = [](int width, int height) { return MakeRef<Texture>(Bitmap(width, height)); };
  // Two tall pictures and a short one beside them: the letters go under the short one.
  std::vector<Ref<Texture>> shown{photo(500, 400), photo(500, 400), photo(1000, 100)};
  std::vector<AtlasRegion> pictures;
  for (const auto& picture : shown) pictures.push_back(atlas.Picture(*picture, kWhole));
  const size_t firstRows = atlas.Bytes();
  EXPECT_EQ(firstRows, size_t{2048} * 640 * 4);
  const AtlasRegion letter = atlas.Glyph(GlyphId{1});
  EXPECT_EQ(letter.texture, pictures[0].texture);
  // Rows are stored from the top: the short picture's bottom is its highest row.
  EXPECT_EQ(letter.origin.x, pictures[2].origin.x);
  EXPECT_GT(letter.origin.y + letter.extent.y, pictures[2].origin.y);
  EXPECT_LT(letter.origin.y, pictures[0].origin.y);
  EXPECT_EQ(atlas.Bytes(), firstRows);

  // Pictures no two of which fit side by side stack down the page, which grows to hold them.
  std::vector<Ref<Texture>> column;
  for (int i = 0; i < 3; ++i) column.push_back(photo(1200, 500));
  std::vector<AtlasRegion> stacked;
  for (const auto& picture : column) stacked.push_back(atlas.Picture(*picture, kWhole));
  EXPECT_EQ(stacked.back().texture, pictures[0].texture);
  EXPECT_EQ(atlas.Bytes(), size_t{2048} * 1920 * 4);
  // What came before keeps its place as the page grows.
  EXPECT_EQ(atlas.Picture(*shown[0], kWhole).origin, pictures[0].origin);
  EXPECT_EQ(atlas.Glyph(GlyphId{1}).origin, letter.origin);

  // A full page sends the next picture to a new page, a texture of its own only as tall as the
  // rows kept ahead.
  const auto more = photo(1200, 500);
  const AtlasRegion next = atlas.Picture(*more, kWhole);
  EXPECT_NE(next.texture, pictures[0].texture);
  EXPECT_EQ(atlas.Bytes(), size_t{2048} * (1920 + 640) * 4);
}

// A picture taller than the rows that the shared pages keep ahead, as a table's in the chooser,
// takes a texture of its own: in a page, the frame that packs it would make the whole page again
// with rows ahead, and the driver fills all of that texture before the frame goes on.
TEST_F(Drawing, APictureTallerThanTheRowsThePagesKeepAheadCostsOnlyItsOwnPixels) {
  constexpr Vector2 kWhole{2, 2};  // on this screen a unit is half a pixel
  const auto photo = [](int width, int height) { return MakeRef<Texture>(Bitmap(width, height)); };
  for (const auto& [width, height, alone] :
       {std::tuple{1200, 508, false}, {460, 509, true}, {460, 660, true}, {1600, 509, true}}) {
    Atlas atlas(nullptr);
    atlas.BeginFrame();
    const auto first = photo(1200, 400);
    const TextureId page = atlas.Picture(*first, kWhole).texture;
    const size_t before = atlas.Bytes();
    atlas.BeginFrame();
    const auto tall = photo(width, height);
    const AtlasRegion region = atlas.Picture(*tall, kWhole);
    EXPECT_EQ(region.texture != page, alone) << height;
    if (alone) {
      EXPECT_EQ(atlas.Bytes(), before + size_t{4} * (width + 4) * (height + 4)) << height;
    }
  }
}

TEST_F(Drawing, AFullTableTakesFewCalls) {
  canvas.AddChild("Felt").Stretch().Add<Image>("match/tables/Table_0/felt");
  canvas.AddChild("Rim").Stretch().Add<Image>("match/tables/Table_0/rim");
  for (int id = 0; id < 40; ++id) {
    const Node card = Node::Create("Card");
    card.SetPosition(
        {static_cast<float>(id % 10 * 58 - 260), static_cast<float>(id / 10 * -95 - 170)});
    card.SetLocalRotation(static_cast<float>(id % 10 * -2 + 9));
    card.SetLocalScale(0.8f);
    card.Add<SpriteRenderer>(Sprite::Load(Format("match/cards/{0}", id))).sorting = {"Cards", id};
  }
  for (int seat = 0; seat < 4; ++seat) {
    const Node frame = Box("Seat", {static_cast<float>(seat * 160 - 240), 520}, {110, 110});
    frame.Add<Image>("ui/shapes/circle");
    frame.Add<Mask>();
    Box("Avatar", {}, {140, 140}, frame).Add<Image>(Format("ui/avatars/{0}", seat));
    auto& name = Box("Name", frame.AnchoredPosition() - Vector2{0, 75}, {150, 30})
                     .Add<Text>("Giuseppina la Grande", 22);
    name.SetOverflow(TextOverflow::Ellipsis);
  }
  auto& title =
      Box("Title", {0, 360}, {660, 110}).Add<Text>("Tresk! Ávila", 96, Color::Hex(0xFFD24A));
  title.outline = {Color::Hex(0x3A1D08), 7};
  title.shadow = {Color::Black().WithAlpha(0.6f), {0, -6}, 6};
  const Node paper = Box("Paper", {0, 170}, {620, 230});
  paper.Add<Image>("ui/kit/paper");
  paper.AddChild("Body")
      .Stretch(Insets::All(24))
      .Add<Text>(
          "Hai vinto <b><color=#009349>1.250</color></b> <sprite=ui/things/coin> e 3 💎! "
          "<i>Perché</i> non <u>giocare</u> <s>domani</s> <size=140%>ancora</size>? 👍🏽 🇮🇹\n"
          "<size=18>Привет, testo piccolo: 0123456789 € ★</size>",
          30, Color::Hex(0x3A2A1A));
  const Node button = Box("Button", {0, -10}, {320, 96});
  button.Add<Image>("ui/kit/button_green");
  button.AddChild("Label").Stretch().Add<Text>("GIOCA", 40).outline = {Color::Hex(0x14501E), 3};

  for (Vector2 screen : {Vector2{450, 800}, {1080, 2400}}) {
    Screen::Resize(screen);
    Step();
    EXPECT_LE(Renderer::DrawCalls(), 5);
    Shot(Format("sample_table_{0}", screen.x));
  }
}

}  // namespace
}  // namespace tresk
