#include "minigames/pickaxe/pickaxe_screens.h"

#include "support/engine/canvas_test.h"

namespace tresk::minigames {
namespace {

using PickaxeBoard = CanvasTest;

// A grid taller than the room between the countdown and the video's card shrinks into it, and a
// small one keeps its size.
TEST_F(PickaxeBoard, AGridTallerThanItsRoomShrinksIntoIt) {
  const Node room = Box("Board", {}, {600, 300});
  const Node tall = Box("Grid", {}, {440, 528}, room);
  const Node small = Box("Cover", {}, {264, 264}, room);
  room.Add<PickaxeBoardFit>().boards = {tall, small};
  StepSeconds(0.1);
  EXPECT_NEAR(tall.WorldRect().height, 300, 0.5f);
  EXPECT_NEAR(tall.WorldRect().width, 250, 0.5f);
  EXPECT_NEAR(small.WorldRect().height, 264, 0.5f);
  room.SetSize({600, 800});
  StepSeconds(0.1);
  EXPECT_NEAR(tall.WorldRect().height, 528, 0.5f) << "it grows back with the room";
}

}  // namespace
}  // namespace tresk::minigames
