/*
 * Times single frames of a scrolling list, once with 20 rows and once with 10,000, so that the two
 * can be compared. The source gives the list its row count, a fixed row size and rows filled by
 * index; each timed pass moves the scroll position and steps one frame. Building the canvas and
 * loading the list happen before the timed loop.
 */
#include <benchmark/benchmark.h>

#include "platform/base/runtime.h"
#include "platform/engine/canvas/canvas.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/scene/frame_loop.h"
#include "platform/engine/scroll/list_view.h"
#include "platform/engine/text/text.h"

namespace tresk {
namespace {

struct Row : ListCell {
  Handle<Text> label;
};

void BuildRow(Node row) {
  row.Add<Image>(Color::Black());
  row.Add<Row>().label = row.AddChild("Label").Stretch().Add<Text>();
}

struct Ranking : RefCounted, IListSource {
  int GetNumberOfCells(ListView&) override { return count; }
  float GetCellViewSize(ListView&, int) override { return kind.size; }
  Handle<ListCell> GetCellView(ListView& list, int dataIndex) override {
    const auto row = list.GetCellView<Row>(kind);
    row->label->SetText("Player " + std::to_string(10'000 + dataIndex));
    return row;
  }

  CellTemplate kind{"Row", BuildRow, 100};
  int count = 0;
};

// One frame of a list that scrolls to and fro at 2,400 units a second. The number of rows must make
// no difference.
void ScrollingList(benchmark::State& state) {
  const Runtime runtime({.stepped = true, .seed = 1});
  const Node canvas = Node::Create("Canvas");
  canvas.Add<Canvas>();
  const auto ranking = MakeRef<Ranking>();
  ranking->count = static_cast<int>(state.range());
  auto& list = canvas.AddChild("List").Place(anchor::kCenter, {}, {700, 1000}).Add<ListView>();
  list.SetSource(ranking);
  list.ReloadData();

  float travelled = 0;
  for (auto _ : state) {
    // 40 units at 60 frames a second make the 2,400. Wrapping at twice the scroll size, one trip
    // there and back, keeps the movement unbroken.
    travelled = Repeat(travelled + 40, 2 * list.ScrollSize());
    list.SetScrollPosition(PingPong(travelled, list.ScrollSize()));
    FrameLoop::Step(1.0 / 60);
  }
  // Shows beside the time how many row objects the list holds for its row count.
  state.counters["rowObjects"] = list.content.ChildCount();
}
BENCHMARK(ScrollingList)->Arg(20)->Arg(10'000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tresk
