/*
 * Polls the choice's animator after each frame's updates and lays the hosts out again only when
 * its "Visible" flag differs from the side remembered in underTheChoice_.
 */
#include "match/tutorial/host_words_place.h"

#include "match/choice/multi_captures_controller.h"
#include "match/scene/game_ui.h"
#include "platform/engine/canvas/canvas.h"
#include "ui/kit/kit.h"

namespace tresk::match {

void HostWordsPlace::LateUpdate() {
  const auto screen = GetNode().GetInParent<GameUI>();
  const auto choice = screen ? screen->multiCapturesController : Handle<MultiCapturesController>();
  // A missing screen, controller or animator counts as no choice, so the words return beside the
  // table.
  const bool shown = choice && choice->animator && choice->animator->GetBool("Visible");
  // The flag starts false, so nothing is laid out until the first choice: the hosts must be built
  // beside the table.
  if (shown != underTheChoice_) Move(shown);
}

void HostWordsPlace::Move(bool underTheChoice) {
  underTheChoice_ = underTheChoice;
  for (const Node& host : hosts) {
    // It points at the card that was played, which the choice is about already.
    if (const Node pointer = host.Parent().Find("Pointer")) pointer.SetActive(!underTheChoice);
    if (underTheChoice) {
      kit::place::At(host, anchor::kBottom, {0, kit::kMargin});
      host.SetPivot(anchor::kBottom);
    } else {
      kit::place::At(host, anchor::kRight, besideTheTable);
      host.SetPivot(anchor::kTopRight);
    }
  }
  if (balloons) balloons->sorting = underTheChoice ? ChoiceSorting(1) : Sorting{"Cards", 2};
}

}  // namespace tresk::match
