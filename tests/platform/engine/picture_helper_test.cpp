#include "platform/engine/graphics/picture_helper.h"

#include <dlfcn.h>
#include <gmock/gmock.h>

#include <chrono>
#include <future>
#include <semaphore>
#include <string>
#include <thread>
#include <vector>

#include "support/runtime_test.h"

namespace tresk {
namespace {

constexpr std::string_view kDot = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8">
  <circle cx="4" cy="4" r="2" fill="red"/></svg>)";

using PictureHelperTest = RuntimeTest;

bool RendererIsHere() {
  void* library = dlopen("librsvg-2.so.2", RTLD_LAZY | RTLD_NOLOAD);
  if (library) dlclose(library);
  return library != nullptr;
}

// Whether the renderer came into the program shows only in one that has drawn nothing yet.
TEST_F(PictureHelperTest, DocumentsAreDrawnApartUntilTheWindowRestsAndHereWithoutTheHelper) {
  InAFreshCopy([] {
    ASSERT_FALSE(RendererIsHere());
    PictureHelper::Use(PictureHelper::Installed());
    for (int round = 0; round < 2; ++round) {
      const auto dot = Bitmap::FromSvg(kDot, 16, 16);
      ASSERT_TRUE(dot);
      EXPECT_EQ(dot->At(8, 8).ToHexRgba(), "FF0000FF");
      EXPECT_EQ(dot->pixels[0], 0u);
      EXPECT_FALSE(Bitmap::FromSvg("<svg", 16, 16));
      EXPECT_FALSE(RendererIsHere());
      // It ends at rest, and starts again with the next document.
      EXPECT_TRUE(PictureHelper::Rest());
      EXPECT_FALSE(PictureHelper::Rest());
    }
    // A helper that ends before it answers leaves that picture undrawn, and nothing else.
    PictureHelper::Use("/bin/true");
    EXPECT_FALSE(Bitmap::FromSvg(kDot, 16, 16));
    EXPECT_FALSE(RendererIsHere());
    // Of several, the others are left to be drawn as without it.
    const std::vector<PictureHelper::Wanted> three(3, {kDot, 16, 16});
    const auto drawn = PictureHelper::DrawAll(three);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_TRUE(drawn[0] && !*drawn[0]);
    EXPECT_FALSE(drawn[1] || drawn[2]);
    PictureHelper::Use("/nonexistent/" + std::string(PictureHelper::kProgram));
    const auto dot = Bitmap::FromSvg(kDot, 16, 16);
    ASSERT_TRUE(dot);
    EXPECT_EQ(dot->At(8, 8).ToHexRgba(), "FF0000FF");
    EXPECT_TRUE(RendererIsHere());
    EXPECT_FALSE(PictureHelper::Rest());
  });
}

// A frame's documents go to the helpers together, both drawing at once, each answer in its place.
TEST_F(PictureHelperTest, SeveralDocumentsAreDrawnTogetherEachAtItsSize) {
  PictureHelper::Use(PictureHelper::Installed());
  PictureHelper::Prepare();
  const std::string blue = std::string(kDot).replace(kDot.find("red"), 3, "blue");
  const std::vector<PictureHelper::Wanted> wanted{
      {kDot, 16, 16}, {blue, 300, 200}, {"<svg", 16, 16}, {blue, 8, 8}, {kDot, 600, 600}};
  const int before = PictureHelper::RoundTrips();
  const auto drawn = PictureHelper::DrawAll(wanted);
  EXPECT_EQ(PictureHelper::RoundTrips() - before, 1);
  ASSERT_EQ(drawn.size(), wanted.size());
  for (size_t i = 0; i < wanted.size(); ++i) {
    ASSERT_TRUE(drawn[i]) << i;
    if (i == 2) {
      EXPECT_FALSE(*drawn[i]);
      continue;
    }
    ASSERT_TRUE(*drawn[i]) << i;
    const Bitmap& picture = **drawn[i];
    EXPECT_EQ(picture.width, wanted[i].width);
    EXPECT_EQ(picture.height, wanted[i].height);
    EXPECT_EQ(picture.At(picture.width / 2, picture.height / 2).ToHexRgba(),
              wanted[i].document == kDot ? "FF0000FF" : "0000FFFF");
  }
  EXPECT_TRUE(PictureHelper::Rest());
}

// So a frame never waits for a picture that is being drawn aside, however long that takes.
TEST_F(PictureHelperTest, TheMainThreadsDocumentsWaitForNoneDrawnAside) {
  PictureHelper::Use(PictureHelper::Installed());
  std::binary_semaphore started(0), go(0);
  std::optional<std::optional<Bitmap>> aside;
  std::jthread drawing([&] {
    aside = PictureHelper::DrawAside(kDot, 16, 16, [&] {
      started.release();
      go.acquire();
      return true;
    });
  });
  started.acquire();
  auto here = std::async(std::launch::async, [] { return PictureHelper::Draw(kDot, 16, 16); });
  const bool drawnMeanwhile = here.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
  go.release();
  drawing.join();
  EXPECT_TRUE(drawnMeanwhile);
  const auto dot = here.get();
  ASSERT_TRUE(dot && *dot);
  EXPECT_EQ((*dot)->At(8, 8).ToHexRgba(), "FF0000FF");
  ASSERT_TRUE(aside && *aside);
  EXPECT_EQ((*aside)->At(8, 8).ToHexRgba(), "FF0000FF");
  // One that a frame took back before its turn is not drawn.
  const auto takenBack = PictureHelper::DrawAside(kDot, 16, 16, [] { return false; });
  ASSERT_TRUE(takenBack);
  EXPECT_FALSE(*takenBack);
  EXPECT_TRUE(PictureHelper::Rest());
}

}  // namespace
}  // namespace tresk
