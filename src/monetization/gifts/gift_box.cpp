/*
 * Builds a gift box from a closed and an opened image and drives both through one animator. The
 * `Opened` flag crossfades the two pictures, while triggers play the motions of a status on a
 * separate layer. A single material is set on both images, so greying the box works whichever
 * picture shows.
 */
#include "monetization/gifts/gift_box.h"

#include "platform/engine/animation/animator.h"
#include "platform/engine/animation/animator_controller.h"
#include "ui/kit/kit.h"

namespace tresk::monetization {
namespace {

constexpr char kOpened[] = "Opened";

const char* TriggerOf(GiftBox::Status status) {
  switch (status) {
    case GiftBox::Status::READY_TO_OPEN:
      return "ready_to_open";
    case GiftBox::Status::OPEN:
      return "open";
    // `NONE`, or a number outside the enum, ends at the "none" trigger, whose state has no motion.
    case GiftBox::Status::NONE:
      break;
  }
  return "none";
}

}  // namespace

void GiftBox::OnEnable() {
  // The field outlives the animator's own state, so the flag is handed over again at each
  // enabling.
  if (animator) animator->SetBool(kOpened, opened);
}

void GiftBox::SetGreyscale(bool enabled) {
  if (!greyscaleMaterial) return;
  // Off means amount 0 with a white tint, not the values kept in the fields; those stay ready for
  // the next time.
  greyscaleMaterial->greyscale = enabled ? greyscaleAmount : 0;
  greyscaleMaterial->color = enabled ? greyscaleColor : Color::White();
}

void GiftBox::SetOpened(bool value) {
  opened = value;
  if (animator) animator->SetBool(kOpened, value);
}

void GiftBox::SetAnimationStatus(Status status) {
  // This holds for `OPEN` too: `opened` stays false, and the "open" state brings up the open
  // picture by itself.
  SetOpened(false);
  if (animator) animator->SetTrigger(TriggerOf(status));
}

GiftBox& BuildGiftBox(Node parent, std::string name, bool club, float size) {
  const auto area = kit::Area(parent, std::move(name), {size, size});
  auto& box = area.node.Add<GiftBox>();
  const std::string sprite = club ? "monetization/gifts/box_club" : "monetization/gifts/box_friend";
  box.closedImage = kit::Icon(area, "Closed", {.sprite = sprite, .size = size});
  box.openedImage = kit::Icon(area, "Opened", {.sprite = sprite + "_open", .size = size});
  box.greyscaleMaterial = MakeRef<Material>();
  box.greyscaleColor = Color{0.85f, 0.85f, 0.85f, 1};
  box.closedImage->material = box.greyscaleMaterial;
  box.openedImage->material = box.greyscaleMaterial;
  const Node closed = box.closedImage->GetNode(), open = box.openedImage->GetNode();
  // The names given to `On` must match the strings of `TriggerOf`, or a status plays nothing.
  // Waiting, the closed box swings from 0 to 6, to -6 and back, which takes 0.15 + 0.3 + 0.15 =
  // 0.6 a round, and loops.
  box.animator = area.node.Add<Animator>(
      AnimatorController()
          .Switch(kOpened,
                  {anim::Alpha(0).To(1, 0.2f).Of(open), anim::Alpha(1).To(0, 0.2f).Of(closed)},
                  {anim::Alpha(1).To(0, 0.2f).Of(open), anim::Alpha(0).To(1, 0.2f).Of(closed)})
          .Layer()
          .State("none")
          .On("none")
          .State("ready_to_open",
                 {anim::Rotate(0).To(6, 0.15f).To(-6, 0.3f).To(0, 0.15f).Of(closed)})
          .Loop()
          .On("ready_to_open")
          .State("open",
                 {anim::Alpha(0).To(1, 0.1f).Of(open), anim::Alpha(1).To(0, 0.1f).Of(closed),
                  anim::Scale(1).To(1.2f, 0.12f).To(1, 0.25f, Ease::OutBack).Of(open)})
          .On("open"));
  return box;
}

}  // namespace tresk::monetization
