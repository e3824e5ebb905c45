/*
 * Builds the nodes of the booster button, picture, popup and store slots, and wires them to the
 * components that fill them. The builders hand each component the labels, icons and timers that it
 * drives, and subscribe its refresh to the end of the countdown where there is one. The store's
 * slots are made by a section callback, which takes their ids from the divisions' configuration.
 */
#include "clubs/model/team_division_config.h"
#include "competitions/divisions/division_boosters.h"
#include "competitions/divisions/division_screens.h"
#include "competitions/divisions/team_division_controller.h"
#include "navigation/screens.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/text/text.h"
#include "store/panel/store_panel.h"
#include "store/panel/store_sections.h"
#include "store/views/gs_store_item.h"
#include "store/views/gs_store_item_extras.h"
#include "store/views/store_entry_templates.h"
#include "ui/kit/kit.h"
#include "ui/time/timer_controller.h"

namespace tresk::competitions {
namespace {

/// A booster slot of the store, hidden until the store lists its purchasable.
void AddBoosterSlot(Node list, store::StorePanelFiller& store, const std::string& id, bool triple) {
  const Node slot = list.AddChild(id);
  store::BuildLocalStoreEntry(slot, triple ? "competitions/booster_x3" : "competitions/booster_x2",
                              triple ? "Divisions_BoosterX3" : "Divisions_BoosterX2");
  // The slot tells how long the booster lasts where a pack tells its amount.
  const auto amount = slot.Get<store::GSStoreItemST>();
  auto& filler = slot.Add<BoosterDivisionFiller>();
  // The filler takes over the entry's amount label and the entry's own handle is then cleared, so
  // that two components do not hold the same text. The handle has to be copied before it is
  // cleared.
  filler.duration = amount->value;
  amount->value = {};
  store.boosterItems.Add({.id = id,
                          .item = slot.Get<store::GSStoreItem>(),
                          .boosterFiller = filler.duration,
                          .fillBooster = {filler, &BoosterDivisionFiller::Fill}});
  slot.SetActive(false);
}

}  // namespace

DivisionBoosterButton& BuildDivisionBoosterButton(Node parent, std::string name) {
  const auto well = kit::Well(parent, std::move(name), {.padding = Insets::Symmetric(12, 4)});
  const auto chip = kit::Row(well, "Chip", {.gap = 6});
  auto& button = well.node.Add<DivisionBoosterButton>();
  // The whole well takes the tap, not only the chip inside it.
  kit::Tappable(well.node, {button, &DivisionBoosterButton::OnClick});
  // Both icons are built; RefreshState shows one and hides the other, and touches neither unless
  // both are set.
  button.doppiettaIcon = kit::Icon(chip, "Doppietta", {"competitions/booster_x2", 48}).node;
  button.triplettaIcon = kit::Icon(chip, "Tripletta", {"competitions/booster_x3", 48}).node;
  button.label = kit::Caption(chip, "Label", {}, {.oneLine = true});
  button.timer = well.node.Add<ui::TimerController>();
  // A booster that ends says so at once.
  button.timer->OnEndTimer.Subscribe(button, &DivisionBoosterButton::RefreshState);
  return button;
}

DivisionBoosterIcon& BuildDivisionBoosterIcon(Node parent, std::string name, float size) {
  const auto area = kit::Area(parent, std::move(name), {size, size});
  auto& icon = area.node.Add<DivisionBoosterIcon>();
  // This sprite stands until a Fill has loaded the division's own one.
  icon.icon = kit::Icon(area, "Icon", {.sprite = "competitions/booster_x2", .size = size})
                  .At(anchor::kCenter);
  return icon;
}

void BuildDivisionBoosterPopup(Node popup) {
  auto& filler = navigation::AddFiller<DivisionBoosterPopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "Divisions_BoosterTitle"});
  auto& icon = BuildDivisionBoosterIcon(card, "Booster", 140);
  // The icon fills itself on enabling with the division of the player's own club; without a club
  // it keeps its first sprite.
  icon.autofill = true;
  kit::Body(card, "Message", "Divisions_BoosterMessage");
  auto& states = popup.Add<DivisionStates>();
  filler.stateHandler = states;
  // The card now has two children named Booster, the picture and this column. The state below is
  // given the node itself, so it concerns the column alone and the picture belongs to neither
  // state.
  const auto running = kit::Column(card, "Booster", {.gap = 8});
  kit::Heading(running, "Title", "Divisions_BoosterRunning");
  const auto countdown = kit::Countdown(running, "Countdown");
  filler.timer = countdown;
  // At the end of the countdown the popup says that no booster runs.
  filler.timer->OnEndTimer.Subscribe(filler, &DivisionBoosterPopupFiller::Fill);
  states.states.Add({"Booster", running.node});
  const auto none = kit::Column(card, "NoBooster", {.gap = 8});
  kit::Caption(none, "Text", "Divisions_BoosterNone");
  states.states.Add({"NoBooster", none.node});
  kit::Button(card, "Store",
              {.label = "Divisions_BoosterStore",
               .icon = "cart",
               .hue = kit::Hue::Gold,
               .onClick = {filler, &DivisionBoosterPopupFiller::OpenStore}});
}

void AddDivisionBoosterStoreSlots(AppBuilder& app) {
  app.Add(store::StoreSection{
      .slot = store::StoreSlot::Boosters, .build = [](Node list, store::StorePanelFiller& store) {
        // Read when the store builds the section, not when the app is set up, so the ids follow
        // the configuration held at that time.
        const auto config = TeamDivisionController::DivisionConfig();
        // Each booster falls back by itself: with a code for the double one and an empty code for
        // the triple one, the slots are that code and division_booster_x3.
        const std::string doubled = config && !config->BoosterShortCode().empty()
                                        ? config->BoosterShortCode()
                                        : "division_booster_x2";
        const std::string tripled = config && !config->BoosterShortCodeX3().empty()
                                        ? config->BoosterShortCodeX3()
                                        : "division_booster_x3";
        AddBoosterSlot(list, store, doubled, false);
        AddBoosterSlot(list, store, tripled, true);
      }});
}

}  // namespace tresk::competitions
