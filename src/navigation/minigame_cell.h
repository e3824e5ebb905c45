#pragma once

#include <functional>
#include <string>

namespace tresk::navigation {

/// A minigame that the minigames' hub lists, registered from its folder's `Install` with
/// `app.Add`; it stands here so that a folder beside the hub's can add one. The hub shows it only
/// while the "minigames" configuration enables its `id`, in a cell of its title and picture, with
/// the progress and prizes that "Minigames_GetStatus" gives for the same id.
struct MinigameCell {
  std::string id;
  /// Text keys.
  std::string title;
  std::string description;
  /// A picture under assets/, as "minigames/pickaxe/cell".
  std::string art;
  /// A tap on the cell.
  std::function<void()> open;
  /// Whether the minigame has nothing to play now, as a dig between two weeks: the cell then says
  /// `overText` where its Play stands. Never, without it.
  std::function<bool()> over;
  std::string overText;
  /// The count of the cell's badge; none is 0.
  std::function<int()> notifications;
};

}  // namespace tresk::navigation
