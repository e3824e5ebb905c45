/*
 * Builds a badge's pieces: the picture, and beside it the name over the level's bar and star.
 * FurnishBadge sets the picture and the names on the badge but only returns the level's parts;
 * BuildBadge stores those in the badge too, so that Fill updates them.
 */
#include "ui/badge/user_info_panel.h"
#include "ui/kit/kit.h"

namespace tresk::ui {

BadgeParts FurnishBadge(UserInfoPanel& badge, const Node& row, float pictureSize) {
  badge.userPic = kit::Avatar(row, "Picture", pictureSize);
  const auto lines = kit::Column(row, "Lines", {.gap = 0, .align = anchor::kLeft}).Grow();
  const kit::LabelOptions name{.align = kit::Align::Left, .oneLine = true};
  badge.userName = kit::Body(lines, "PlayerName", {}, name);
  // Starts hidden in the same place as the plain name; UserInfoPanel::ShowName shows one of the
  // two.
  badge.goldenName =
      kit::Body(lines, "GoldenName", {}, {kit::Tone::Gold, name.align, name.oneLine}).Hidden();

  const auto progress = kit::Area(lines, "Experience", {190, 52});
  const auto bar = kit::ProgressBar(progress, "Bar", {.hue = kit::Hue::Blue})
                       .Fill({.left = 30, .right = 4, .top = 12, .bottom = 12});
  const auto star = kit::Icon(progress, "Star", {"xp", 62}).At(anchor::kLeft, {-6, 3});
  // On the star, so that whatever copies the star, as a gain flying to it, copies its level too.
  const auto level = kit::Number(star, "Level").Size(40, 36).At(anchor::kCenter, {0, -4});
  return {progress, star, level, bar};
}

UserInfoPanel& BuildBadge(Node parent, std::string name, float pictureSize) {
  const auto row = kit::Row(parent, std::move(name), {.gap = 12});
  auto& badge = row.Add<UserInfoPanel>();
  const BadgeParts parts = FurnishBadge(badge, row, pictureSize);
  badge.levelContainer = parts.row;
  badge.userLevel = parts.level;
  badge.userExpBar = parts.bar;
  return badge;
}

UserInfoPanel& OpensProfile(UserInfoPanel& badge) {
  // This only makes the button. The next Fill subscribes the tap, so call this before filling the
  // badge.
  if (badge.userPic) badge.picButton = kit::Tappable(badge.userPic->GetNode());
  return badge;
}

}  // namespace tresk::ui
