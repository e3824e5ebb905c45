#include "platform/engine/graphics/picture_helper.h"

#include <dlfcn.h>
#include <gmock/gmock.h>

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

TEST_F(PictureHelperTest, DocumentsAreDrawnApartUntilTheWindowRestsAndHereWithoutTheHelper) {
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
  PictureHelper::Use("/nonexistent/" + std::string(PictureHelper::kProgram));
  const auto dot = Bitmap::FromSvg(kDot, 16, 16);
  ASSERT_TRUE(dot);
  EXPECT_EQ(dot->At(8, 8).ToHexRgba(), "FF0000FF");
  EXPECT_TRUE(RendererIsHere());
  EXPECT_FALSE(PictureHelper::Rest());
}

}  // namespace
}  // namespace tresk
