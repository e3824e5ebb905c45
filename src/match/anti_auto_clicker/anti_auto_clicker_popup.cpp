/*
 * Shows a card whose confirm button is put at a random place on each fill. Confirming first
 * records the check as passed, which clears the due flag, and then leaves the popup.
 */
#include "match/anti_auto_clicker/anti_auto_clicker_popup.h"

#include "foundation/services/service_locator.h"
#include "match/anti_auto_clicker/anti_auto_clicker_manager.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/base/random.h"
#include "ui/kit/kit.h"

namespace tresk::match {

void AntiAutoClickerPopup::Fill() {
  const Vector2 place{Random::Shared().NextFloat(), Random::Shared().NextFloat()};
  button.SetAnchors(place, place);
  // Anchor and pivot share the same fractions, which keeps a button smaller than its field inside
  // it: at 0 their left edges meet, at 1 their right edges, at 0.5 their centres.
  button.SetPivot(place);
}

void AntiAutoClickerPopup::Confirm() {
  ServiceLocator::AntiAutoClickerManager()->SetShowed();
  ServiceLocator::Navigator()->BackFrom(kAntiAutoClickerPopup);
}

void BuildAntiAutoClickerPopup(Node popup) {
  auto& filler = navigation::AddFiller<AntiAutoClickerPopup>(popup);
  const auto card = kit::PopupCard(popup, {.title = "AntiAutoClicker_Title"});
  kit::Body(card, "Message", "AntiAutoClicker_Message");
  filler.button = kit::Button(kit::Area(card, "Field", {560, 340}), "Confirm",
                              {.label = "AntiAutoClicker_Confirm",
                               .small = true,
                               .onClick = {filler, &AntiAutoClickerPopup::Confirm}})
                      .node;
}

}  // namespace tresk::match
