/*
 * Builds the season pass's chest template, fills one tile with a locked golden chest and measures
 * the closed picture against the tile.
 */
#include "platform/engine/scene/scenes.h"
#include "progression/season_pass/season_pass_controller.h"
#include "progression/season_pass/season_pass_graphics.h"
#include "progression/season_pass/season_pass_prizes.h"
#include "progression/season_pass/season_pass_scenes.h"
#include "support/engine/canvas_test.h"
#include "support/game/offline_data.h"

namespace tresk::progression {
namespace {

class SeasonPassPrizeTiles : public CanvasTest {
 public:
  OfflineData data;
};

// A level's chest fits its tile as a picture of a coin or a ticket does, not a fraction of it.
TEST_F(SeasonPassPrizeTiles, AChestPrizeFillsMostOfItsTile) {
  auto& manager = Shared<SeasonPassPrizeManager>();
  // The templates must be built first, since manager.chestElement is instantiated just below.
  BuildSeasonPassPrizeTemplates(manager);
  const Node lane = Box("Lane", {}, {150, 150});
  const Node tile = Instantiate(manager.chestElement, lane);
  // Stretches the tile over its lane of 150 by 150, which gives the measurement below a known
  // size.
  tile.Stretch();
  auto& prize = *tile.Get<SeasonPassPrizeChest>();
  auto graphics = MakeRef<SeasonPassGraphics>();
  graphics->chests = {
      {.name = "chest_gold", .closed = "ui/things/chest", .opened = "ui/things/chest_open"}};
  SeasonPassChest chest;
  chest.preview = "chest";
  chest.isChest = true;
  // This name has to match an entry in graphics->chests, which supplies the closed and opened
  // pictures.
  chest.chestPrefabName = "chest_gold";
  prize.Fill(SeasonPassPrizeBaseData(chest, graphics, SeasonPassPrizeType::Extra, 20,
                                     SeasonPassChestStatus::Locked, SeasonPassChestStatus::Locked));
  StepSeconds(0.5);
  Shot("season_pass_chest_tile");
  const Node closed = prize.chestContainer.Find("Chest/Closed");
  ASSERT_TRUE(closed);
  const float side = tile.WorldRect().width;
  // Both widths are world widths, so the ratio does not depend on the canvas scale. Were the tile
  // 150 wide, the chest would have to exceed 75.
  EXPECT_GT(closed.WorldRect().width, side * 0.5f)
      << "the chest " << closed.WorldRect().width << " in a tile " << side;
}

}  // namespace
}  // namespace tresk::progression
