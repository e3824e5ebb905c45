/*
 * Builds the status light: a rim with three coloured circles stacked in it, one for each status,
 * and a balloon for text. The nodes are handed to an `OnlineStatusController`, which is put in its
 * first state once they are all set.
 */
#include "cloud/presence/online_status_controller.h"
#include "ui/effects/fade_over_time.h"
#include "ui/kit/kit.h"

namespace tresk::cloud {
namespace {

constexpr float kLightSize = 28;
constexpr float kRim = 4;

Node BuildLight(Node rim, std::string name, Color color) {
  // The inset leaves the rim visible as a ring: 28 less 4 on both sides gives a circle 20 wide.
  const Node light = kit::Area(rim, std::move(name), {}).Fill(Insets::All(kRim));
  light.Add<Image>("ui/shapes/circle").color = color;
  return light;
}

}  // namespace

OnlineStatusController& BuildOnlineStatus(Node parent) {
  const auto rim = kit::Area(parent, "OnlineStatus", {kLightSize, kLightSize});
  rim.Add<Image>("ui/shapes/circle").color = kit::color::kOutline;
  auto& view = rim.Add<OnlineStatusController>();
  view.onlineObj = BuildLight(rim, "Online", kit::color::kGreen);
  view.playingObj = BuildLight(rim, "Playing", kit::color::kGold);
  view.offlineObj = BuildLight(rim, "Offline", kit::color::kRed);

  const auto balloon = kit::Tag(rim, "Balloon", {}, kit::Hue::Wood)
                           .At(anchor::kBottom, {0, kLightSize + kit::kTight});
  balloon.Add<CanvasGroup>().alpha = 0;
  view.balloon = balloon.Add<ui::FadeOverTime>();
  view.balloonText = balloon;
  view.SetOffline();
  return view;
}

}  // namespace tresk::cloud
