/*
 * Builds the node trees of the division widgets and sets the handles that their Fill and tap
 * methods use. The builders nest, each part sized as a fraction of the one around it: a prison's
 * preview holds a delta crest, which holds a plain crest. Lights and balloons start hidden, and
 * wait for a fill or a tap to show them.
 */
#include "competitions/divisions/division_widgets.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/graphics/image.h"
#include "ui/kit/kit.h"

namespace tresk::competitions {

DivisionCrestElementFiller& BuildDivisionCrest(Node parent, std::string name, float size,
                                               bool named) {
  const auto column = kit::Column(parent, std::move(name), {.gap = 4});
  auto& filler = column.node.Add<DivisionCrestElementFiller>();
  const auto area = kit::Area(column, "Crest", {size, size});
  // The rays are wider than the icon so that they reach past its edge: around a crest of 100 they
  // measure 140 and, for the shine, 120.
  filler.mLight = kit::Rays(area, size * 1.4f).At(anchor::kCenter).node;
  filler.mLight.SetActive(false);
  filler.uiShiny = kit::Rays(area, size * 1.2f).At(anchor::kCenter).node;
  filler.uiShiny.SetActive(false);
  const auto crest = kit::Icon(area, "Image", {.size = size}).At(anchor::kCenter);
  filler.crestImage = crest;
  // A tap on the crest shows the division's champions.
  kit::Tappable(crest.node, {filler, [&filler] { filler.OpenDivisionChampions(); }});
  // Left unset otherwise, in which case Fill skips the name.
  if (named) filler.divisionText = kit::Caption(column, "Name");
  return filler;
}

DivisionDeltaCrest& BuildDivisionDeltaCrest(Node parent, std::string name, float size) {
  const auto area = kit::Area(parent, std::move(name), {size, size});
  auto& delta = area.node.Add<DivisionDeltaCrest>();
  // For a size of 100 the crest is 80 and each marker 40. The markers can share one corner because
  // Fill leaves a single one active.
  delta.crestFiller = BuildDivisionCrest(area, "Crest", size * 0.8f, false);
  kit::place::At(delta.crestFiller->GetNode(), anchor::kCenter, {});
  delta.deltaUp = kit::Glyph(area, "Up", "up", {.size = size * 0.4f, .tone = kit::Tone::Good})
                      .At(anchor::kBottomRight)
                      .node;
  delta.deltaDown = kit::Glyph(area, "Down", "down", {.size = size * 0.4f, .tone = kit::Tone::Bad})
                        .At(anchor::kBottomRight)
                        .node;
  delta.deltaSame =
      kit::Glyph(area, "Same", "minus", {.size = size * 0.4f}).At(anchor::kBottomRight).node;
  return delta;
}

DivisionVanityFiller& BuildDivisionVanity(Node parent, std::string name, float size) {
  const auto area = kit::Area(parent, std::move(name), {size, size});
  auto& vanity = area.node.Add<DivisionVanityFiller>();
  // This area's width is what Show adds to the name's offset. The name itself is not set here, so
  // unless the caller sets rectTeamName the medal moves no name.
  vanity.rectVanity = area.node;
  vanity.imageVanity = kit::Icon(area, "Medal", {.size = size}).At(anchor::kCenter);
  return vanity;
}

ChampionshipPrisonFiller& BuildChampionshipPrison(Node parent, std::string name, float size,
                                                  bool preview, Node balloonOver) {
  const auto area = kit::Area(parent, std::move(name), {size, size});
  auto& prison = area.node.Add<ChampionshipPrisonFiller>();
  const auto icon = kit::Icon(area, "Prison", {.sprite = "competitions/prison", .size = size})
                        .At(anchor::kCenter);
  // The capture refers to the component and not to a local of this builder, so it stays valid
  // after the return for as long as the component lives.
  kit::Tappable(icon.node, {prison, [&prison] { prison.OnClick(); }});
  if (preview) {
    // Setting this also makes OnClick choose the preview balloon, so it has to go together with
    // the preview fields set below.
    prison.divisionDeltaCrest = BuildDivisionDeltaCrest(area, "Next", size * 0.6f);
    kit::place::At(prison.divisionDeltaCrest->GetNode(), anchor::kTopRight, {});
  }
  const auto balloon = kit::Balloon(balloonOver ? balloonOver : area.node,
                                    preview ? "PreviewBalloon" : "Balloon", 360);
  // Over a row the balloon stretches to the row's size less the margins and drops its tail;
  // otherwise it hangs at the top of the prison's own area.
  if (balloonOver) {
    kit::place::Fill(balloon.node, {.left = 8, .right = 8, .top = 4, .bottom = 4});
    balloon.tail.SetActive(false);
  } else {
    kit::place::At(balloon.node, anchor::kTop, {0, 12});
  }
  (preview ? prison.textBalloonPreview : prison.textBalloon) = kit::Caption(balloon, "Text");
  (preview ? prison.balloonPreview : prison.balloon) = balloon.node;
  // The first tap activates the node and fades it from this 0 to 1; starting at 1, the balloon
  // would pop up with no fade.
  balloon.node.Add<CanvasGroup>(0.0f);
  balloon.node.SetActive(false);
  return prison;
}

}  // namespace tresk::competitions
