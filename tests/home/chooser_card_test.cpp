#include "data/currency/graphics.h"
#include "data/tables/table_config.h"
#include "foundation/services/service_locator.h"
#include "home/choose_table/choose_table_button.h"
#include "home/choose_table/feature_table_button.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/graphics/image.h"
#include "support/engine/touch_test.h"
#include "support/game/currency_graphics.h"
#include "ui/kit/theme.h"

namespace tresk::home {
namespace {

class ChooserCard : public TouchTest {
 public:
  ChooserCard() { ProvideCurrencyGraphics(app); }

  AppBuilder app;
  int chosen = 0;
};

// A feature's screen that holds its table back, as the super table does while its chest waits,
// turns taps away from the card's green pill as from the card, and the pill shows it in grey.
TEST_F(ChooserCard, ATableHeldBackTurnsAwayItsPillAndGreysIt) {
  const Node card = Instantiate(
      [](Node node) {
        BuildChooseTableButton(node, {.material = "Table_2", .folder = "match/tables/Table_2"});
      },
      Box("Chooser", {}, {720, 1280}));
  const auto button = card.Get<ChooseTableButton>();
  auto table = MakeRef<data::TableConfig>();
  table->id = "Table_2";
  table->material = "Table_2";
  button->ChooseTableButton::Fill(table, false,
                                  {this, [this](const Ref<data::TableConfig>&) { ++chosen; }});
  const auto feature = AsFeatureTableButton(button);
  const Node pill = card.Find("Card/Felt/Unlocked/PlayNow");
  ASSERT_TRUE(pill);
  const auto face = pill.Get<Image>();
  Step();

  feature->SetInteractable(false);
  Step();
  Tap(pill);
  EXPECT_EQ(chosen, 0) << "the held table's pill starts nothing";
  EXPECT_EQ(face->GetSprite().Get(),
            Sprite::Load(kit::SpriteOf("ui/kit/button", kit::Hue::Grey)).Get());

  feature->SetInteractable(true);
  Step();
  Tap(pill);
  EXPECT_EQ(chosen, 1);
  EXPECT_EQ(face->GetSprite().Get(),
            Sprite::Load(kit::SpriteOf("ui/kit/button", kit::Hue::Green)).Get());
}

}  // namespace
}  // namespace tresk::home
