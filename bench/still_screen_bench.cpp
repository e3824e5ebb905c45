#include <benchmark/benchmark.h>

#include "platform/base/runtime.h"
#include "platform/engine/canvas/canvas.h"
#include "platform/engine/canvas/hit_test.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/layout/grid_layout_group.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/scene/frame_loop.h"
#include "platform/engine/text/text.h"

namespace tresk {
namespace {

constexpr double kFrameSeconds = 1.0 / 60;

/// 2,000 objects, all on screen: a grid of 500 cells, each with two icons and a number.
void BuildScreen() {
  const Node canvas = Node::Create("Canvas");
  canvas.Add<Canvas>();
  canvas.Add<GridLayoutGroup>(GridLayout{.cellSize = {36, 50}});
  for (int i = 0; i < 500; ++i) {
    const Node cell = canvas.AddChild("Cell");
    cell.Add<Image>("ui/shapes/rounded");
    cell.AddChild("Coin").DockTop(20).Add<Image>("ui/things/coin");
    cell.AddChild("Star").DockBottom(20).Add<Image>("ui/icons/star");
    cell.AddChild("Number").Stretch().Add<Text>(std::to_string(i), 14);
  }
  FrameLoop::Step(kFrameSeconds);
}

void Measure(benchmark::State& state, void (*work)()) {
  const Runtime runtime({.stepped = true});
  BuildScreen();
  for (auto _ : state) work();
  state.counters["drawCalls"] = Renderer::DrawCalls();
}

/// Update, layout and meshes: must stay under 0.3 ms.
void StillScreenFrame(benchmark::State& state) {
  Measure(state, [] { FrameLoop::Step(kFrameSeconds); });
}
BENCHMARK(StillScreenFrame)->Unit(benchmark::kMicrosecond);

/// What a window adds to that before the graphics card takes over.
void StillScreenBatching(benchmark::State& state) {
  Measure(state, [] { Renderer::DrawCalls(); });
}
BENCHMARK(StillScreenBatching)->Unit(benchmark::kMicrosecond);

void StillScreenHitTest(benchmark::State& state) {
  Measure(state, [] { HitTest({360, 640}); });
}
BENCHMARK(StillScreenHitTest)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tresk
