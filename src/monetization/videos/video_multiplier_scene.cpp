/*
 * Builds the multiplier badge for a table button and the popup that offers the video. Both show a
 * `VideoMultiplierIcon`, small in the badge and large in the popup, which starts with a coin and
 * "x2" until `SetMultipliers` replaces them. The popup's filler receives the icon and both button
 * clicks.
 */
#include "monetization/videos/video_multiplier.h"
#include "navigation/screens.h"
#include "ui/kit/kit.h"

namespace tresk::monetization {

Handle<VideoMultiplierIcon> BuildVideoMultiplierIcon(Node parent) {
  const auto row = kit::Row(parent, "VideoMultiplier", {.gap = kit::kTight});
  auto& icon = row.node.Add<VideoMultiplierIcon>();
  icon.icon = kit::Icon(row, "Icon", {.sprite = "coins", .size = 56});
  icon.value = kit::Tag(row, "Value", kit::Literal("x2"), kit::Hue::Gold);
  return icon;
}

void BuildMatchVideoMultiplierPopup(Node popup) {
  auto& filler = navigation::AddFiller<VideoMultiplierFiller>(popup);
  // Not closable, so the card offers just its two answers, Watch and Skip, and each goes through
  // the filler to the controller.
  const auto card =
      kit::PopupCard(popup, {.title = "MatchVideoMultiplier_Title", .closable = false});
  kit::Body(card, "Message", "MatchVideoMultiplier_Message");
  const auto big = kit::Row(card, "Multiplier", {.gap = kit::kTight});
  auto& icon = big.node.Add<VideoMultiplierIcon>();
  icon.icon = kit::Icon(big, "Icon", {.sprite = "coins", .size = 120});
  icon.value = kit::Display(big, "Value", kit::Literal("x2"));
  // The filler passes the context's multipliers to this handle; without it `Fill` leaves the
  // starting values in place.
  filler.videoMultiplierIcon = icon;
  kit::Button(card, "Watch",
              {.label = "MatchVideoMultiplier_Watch",
               .icon = "video",
               .hue = kit::Hue::Gold,
               .onClick = {filler, &VideoMultiplierFiller::WatchVideo}});
  kit::LinkButton(card, "Skip",
                  {.label = "MatchVideoMultiplier_Skip",
                   .onClick = {filler, &VideoMultiplierFiller::SkipVideo}});
}

}  // namespace tresk::monetization
