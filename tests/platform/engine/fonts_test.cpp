#include <gmock/gmock.h>

#include <numeric>
#include <sstream>

#include "platform/base/background.h"
#include "platform/engine/text/fonts.h"
#include "support/engine/engine_test.h"

namespace tresk {
namespace {

class FontSearch : public EngineTest {
 public:
  /// What each of the faces makes of a text, and the outline of one letter.
  static std::vector<std::string> Read() {
    std::vector<std::string> seen;
    for (const ShapedGlyph& glyph : Fonts::Get().Shape("Tresk → 🃏")) {
      std::ostringstream described;
      described << static_cast<std::uint32_t>(glyph.id) << " " << glyph.advance << " "
                << (glyph.picture ? "picture" : "");
      seen.push_back(described.str());
    }
    const DistanceField field = Fonts::Get().RenderField(Fonts::Get().Shape("T").front().id);
    seen.push_back(std::to_string(std::accumulate(field.values.begin(), field.values.end(), 0)));
    return seen;
  }
};

TEST_F(FontSearch, TextFindsTheSameFacesWhetherTheSearchInTheBackgroundHasEndedOrNot) {
  const std::vector<std::string> foundAtOnce = Read();
  ASSERT_EQ(foundAtOnce.size(), 10u);  // nine glyphs from the three faces, and an outline

  RestartRuntime();
  Fonts::FindInBackground();
  Step();
  EXPECT_EQ(Read(), foundAtOnce);

  // Text before the search ends looks for the faces itself, held or alongside.
  RestartRuntime();
  Fonts::FindInBackground();
  EXPECT_EQ(Read(), foundAtOnce);

  RestartRuntime();
  Background::Hold();
  Fonts::FindInBackground();
  EXPECT_EQ(Read(), foundAtOnce);
  Background::Release();
  Step();
  EXPECT_EQ(Read(), foundAtOnce);
}

}  // namespace
}  // namespace tresk
