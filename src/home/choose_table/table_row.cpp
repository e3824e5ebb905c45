#include "home/choose_table/table_row.h"

#include "platform/engine/layout/fitters.h"
#include "ui/kit/kit.h"

namespace tresk::home {
namespace {

/// Of the window's width, for the table in the middle: its neighbours' edges show beside it.
constexpr float kWidthShare = 0.76f;

/// Tells the row's fit of each change of its foot's size.
class FootOfRow : public Component {
 public:
  Handle<RowFit> fit;

  void OnRectChanged() override {
    if (fit) fit->Fit();
  }
};

}  // namespace

void RowFit::SetFoot(Node foot, float gap) {
  foot_ = std::move(foot);
  footGap_ = gap;
  foot_.GetOrAdd<FootOfRow>().fit = Handle<RowFit>(*this);
  Fit();
}

void RowFit::Fit() {
  const float width = window.Size().x;
  const float footRoom = foot_ ? foot_.Size().y + footGap_ : 0;
  // The foot may take the row's empty band under its elements.
  const float below = foot_ ? bandBelow : 0;
  const float scale = std::min((GetNode().Size().y - footRoom) / (height - below),
                               widthShare * width / elementWidth);
  if (!(scale > 0)) return;
  const float block = (height - below) * scale + footRoom;
  row.SetAnchoredPosition({row.AnchoredPosition().x, (block - height * scale) / 2});
  if (foot_) foot_.SetAnchoredPosition({0, (foot_.Size().y - block) / 2});
  const Vector2 size{width / scale, height};
  if (row.LocalScale() == Vector2{scale, scale} && row.SizeDelta() == size) return;
  row.SetLocalScale(scale);
  row.SetSizeDelta(size);
  onFitted.InvokeIfSet();
}

TableRow AddTableRow(const Node& column, const Node& screen) {
  const Node slot = kit::Spacer(column);
  // It spans the whole window, so that the neighbours of the table in the middle show.
  const Node view = slot.AddChild("Tables");
  view.Add<Graphic>();  // so that a drag may start between the cards
  auto& fit = slot.Add<RowFit>();
  fit.row = view;
  fit.window = screen;
  fit.height = TableRow::kHeight;
  fit.elementWidth = TableRow::kCardSize.x;
  fit.widthShare = kWidthShare;
  fit.bandBelow = (TableRow::kHeight - TableRow::kCardSize.y) / 2;

  const Node content = view.AddChild("Content");
  kit::AsRow(content, {.gap = TableRow::kGap, .align = anchor::kLeft})
      .Add<ContentSizeFitter>(FitMode::PreferredSize, FitMode::Unconstrained);
  content.SetAnchors(anchor::kBottomLeft, anchor::kTopLeft);
  content.SetPivot(anchor::kLeft);
  content.SetSizeDelta({});

  const auto soon = kit::Glass(content, "ComingSoon")
                        .Size(TableRow::kCardSize.x, TableRow::kCardSize.y - kit::kWide);
  kit::Icon(soon, "Icon", {"cards", 160});
  kit::Heading(soon, "Message", "ChooseTable_ComingSoon");
  return {view, content, soon.Hidden().node, fit};
}

}  // namespace tresk::home
