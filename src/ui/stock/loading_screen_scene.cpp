/*
 * Furnishes a cover that blocks input while something loads: a canvas for the sorting, a blocker
 * for the back key and a dimmer for touches. The kind decides only how much of it is seen.
 */
#include "navigation/back_button/back_button_listeners.h"
#include "platform/engine/canvas/canvas.h"
#include "ui/kit/kit.h"
#include "ui/stock/stock.h"

namespace tresk::ui {

void BuildLoadingScreen(Node cover, LoadingScreenKind kind) {
  cover.SetActive(false);
  cover.Add<Canvas>(Sorting{"Over All"});
  cover.Add<navigation::BackButtonBlocker>();
  const auto dimmer = kit::Dimmer(cover);
  // An empty cover keeps its dimmer, fully transparent, because that is what catches the touches.
  // It gets no spinner and no fade.
  if (kind == LoadingScreenKind::Empty) {
    dimmer->color = Color::Clear();
    return;
  }
  if (kind == LoadingScreenKind::Plain) dimmer->color.a /= 2;
  kit::Spinner(cover);
  kit::Appear(cover, kit::Entrance::Fade);
}

}  // namespace tresk::ui
