#include "platform/engine/graphics/start_pictures.h"

#include <gmock/gmock.h>

#include "platform/base/files.h"
#include "platform/engine/graphics/sprite.h"
#include "support/engine/engine_test.h"

namespace tresk {
namespace {

constexpr std::string_view kRed = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4">
  <rect width="8" height="4" fill="red"/></svg>)";
constexpr std::string_view kBlue = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4">
  <rect width="8" height="4" fill="blue"/></svg>)";

class StartPicturesTest : public EngineTest {
 public:
  ~StartPicturesTest() override { StartPictures::Close(); }

  /// One start: opens, draws each document at its size as a sprite does, and closes.
  std::vector<Bitmap> Start(std::initializer_list<std::pair<std::string_view, int>> drawn) {
    StartPictures::Open(folder.Path());
    std::vector<Bitmap> pictures;
    for (const auto& [document, width] : drawn) {
      pictures.push_back(Sprite::FromSvg("Art", std::string(document))->Rasterize(width, 4));
    }
    StartPictures::Close();
    Step();
    return pictures;
  }

  List<std::string> Kept() const { return ListFiles(folder.Path()); }

  TemporaryDirectory folder;
};

TEST_F(StartPicturesTest, WhatTheStartDrewIsFoundNextTimeAsItWasAndTheRestGoes) {
  EXPECT_EQ(Start({{kRed, 8}})[0].pixels[0], 0xFFFF0000u);
  ASSERT_EQ(Kept().Count(), 1);
  // The kept file is what the next start shows: here it says green, where the document says red.
  const std::string red = Kept()[0];
  std::string green = ReadFile(red);
  const std::uint32_t pixel = 0xFF00FF00u;
  for (size_t at = green.size() - 8 * 4 * 4; at < green.size(); at += 4) {
    green.replace(at, 4, reinterpret_cast<const char*>(&pixel), 4);
  }
  WriteFile(red, green);
  const auto second = Start({{kRed, 8}, {kBlue, 8}});
  EXPECT_EQ(second[0].pixels, std::vector<std::uint32_t>(8 * 4, pixel));
  EXPECT_EQ(second[1].pixels[0], 0xFF0000FFu);
  EXPECT_EQ(Kept().Count(), 2);
  // Red was not drawn at the next start, so it is no longer kept.
  Start({{kBlue, 8}});
  EXPECT_EQ(Kept().Count(), 1);
  EXPECT_FALSE(FileExists(red));
}

TEST_F(StartPicturesTest, ChangedArtAnotherSizeOrADamagedFileIsDrawnAfresh) {
  Start({{kRed, 8}});
  const std::string kept = Kept()[0];
  // The same file name would serve only the same document at the same size.
  const auto changed = Start({{kBlue, 8}, {kRed, 6}});
  EXPECT_EQ(changed[0].pixels[0], 0xFF0000FFu);
  EXPECT_EQ(changed[1].pixels.size(), 6u * 4);
  EXPECT_EQ(changed[1].pixels[0], 0xFFFF0000u);
  EXPECT_EQ(Kept().Count(), 2);
  EXPECT_FALSE(FileExists(kept));

  Start({{kRed, 8}});
  const std::string whole = ReadFile(Kept()[0]);
  for (const std::string& damaged : {whole.substr(0, whole.size() - 1), whole + "x",
                                     "TRESKPX2" + whole.substr(8), std::string()}) {
    WriteFile(Kept()[0], damaged);
    EXPECT_EQ(Start({{kRed, 8}})[0].pixels[0], 0xFFFF0000u);
    EXPECT_EQ(ReadFile(Kept()[0]), whole);
  }
}

TEST_F(StartPicturesTest, ClosedItKeepsNothing) {
  StartPictures::Open(folder.Path());
  StartPictures::Close();
  Sprite::FromSvg("Art", std::string(kRed))->Rasterize(8, 4);
  StartPictures::Close();
  Step();
  EXPECT_TRUE(Kept().IsEmpty());
}

}  // namespace
}  // namespace tresk
