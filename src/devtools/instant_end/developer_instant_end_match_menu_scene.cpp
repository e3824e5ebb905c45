/*
 * Builds the popup in which a developer picks how a match ends. The four buttons call the manager
 * on the root, which passes a number to the service; the service in turn shows and hides the popup
 * through the manager's menu node.
 */
#include "devtools/instant_end/developer_instant_end_match_service.h"
#include "ui/kit/kit.h"

namespace tresk::devtools {

void BuildInstantEndMatchMenu(Node root) {
  // Placed on the root rather than on the popup, so that it stays active while the popup is
  // hidden.
  auto& menu = root.Add<DeveloperInstantEndMatchMenuManager>();
  const Node popup = root.AddChild(kInstantEndMatchMenu);
  menu.menu = popup;
  // Not closable, because the join waits for an answer: leaving without pressing a button would
  // keep it waiting.
  const auto card = kit::PopupCard(popup, {.title = "Developer_InstantEnd",
                                           .closable = false,
                                           .visible = true,
                                           .sorting = Sorting{"Over All", 20}});
  kit::Icon(card, "Icon", {.sprite = "cards", .size = 160});
  kit::Body(card, "Message", "Developer_InstantEndMessage");
  const auto outcomes = kit::Row(card, "Outcomes", {.even = true});
  kit::Button(
      outcomes, "Win",
      {.label = "Developer_Win", .onClick = {menu, &DeveloperInstantEndMatchMenuManager::Win}});
  kit::SecondaryButton(
      outcomes, "Draw",
      {.label = "Developer_Draw", .onClick = {menu, &DeveloperInstantEndMatchMenuManager::Draw}});
  kit::Button(outcomes, "Lose",
              {.label = "Developer_Lose",
               .hue = kit::Hue::Red,
               .onClick = {menu, &DeveloperInstantEndMatchMenuManager::Lose}});
  kit::Button(card, "Play",
              {.label = "Developer_PlayMatch",
               .hue = kit::Hue::Wood,
               .onClick = {menu, &DeveloperInstantEndMatchMenuManager::Play}});
  popup.SetActive(false);
}

}  // namespace tresk::devtools
