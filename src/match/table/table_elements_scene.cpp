/*
 * Builds the strip and the template of its pieces. The builder is only handed over here;
 * TablesPreviews::Awake makes one piece from it for each felt.
 */
#include "match/table/table_elements.h"
#include "ui/kit/kit.h"

namespace tresk::match {
namespace {

Node AddShadow(const Node& piece, std::string name, Vector2 edge) {
  const auto shadow = kit::Area(piece, std::move(name), {4, 120}).At(edge);
  shadow.Add<Image>().color = kit::color::kDim;
  return shadow.node;
}

void BuildTablePreview(Node node) {
  auto& piece = kit::Box(node).Size(100, 120).Add<TablePreview>();
  piece.preview = kit::Layer(node, "Felt").Add<Image>();
  // Each piece starts with both shadows, and Awake destroys the ones at the ends of the strip.
  piece.shadowL = AddShadow(node, "ShadowL", anchor::kLeft);
  piece.shadowR = AddShadow(node, "ShadowR", anchor::kRight);
}

}  // namespace

void BuildTablesPreviews(Node strip) {
  kit::AsRow(strip, {.gap = 0}).Add<TablesPreviews>().previewObject = BuildTablePreview;
}

}  // namespace tresk::match
