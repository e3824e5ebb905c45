/*
 * Keeps two views of the season pass in step with the player's state: a chip with the ticket
 * balance, and the store page's offer of the golden pass. Both components listen, while enabled,
 * to the shared `SeasonPassController`, the user manager and the inventory, and work out what to
 * show afresh on a change instead of trusting what the event carries. The build functions below
 * make the nodes and wire the components to them. The chip's listener and the store area each sit
 * on a node that stays active while the visible part is switched off.
 */
#include "progression/season_pass/season_pass_store.h"

#include "cloud/i_user_manager.h"
#include "data/services/inventory.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "ftue/locks/locked_features.h"
#include "navigation/navigator.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/text/text.h"
#include "progression/season_pass/season_pass_controller.h"
#include "progression/season_pass/season_pass_graphics.h"
#include "ui/kit/kit.h"

namespace tresk::progression {

void UserGoldenPassTableTicketsPanelFiller::OnEnable() {
  auto& controller = Shared<SeasonPassController>();
  controller.onShowGoldenPassTableTickets.Subscribe(this,
                                                    &UserGoldenPassTableTicketsPanelFiller::Show);
  controller.onHideGoldenPassTableTickets.Subscribe(this,
                                                    &UserGoldenPassTableTicketsPanelFiller::Hide);
  controller.onGoldenPassTableTicketsUpdated.Subscribe(
      this, &UserGoldenPassTableTicketsPanelFiller::UpdateValue);
  // The user manager and the inventory are both optional: without one, the chip still follows the
  // controller's events.
  if (const auto users = ServiceLocator::UserManager()) {
    users->OnUserChanged.Subscribe(this,
                                   [this](const data::UserChangedEventArgs&) { UpdateValue(); });
  }
  // The pass may come in by the inventory alone, bought on another device or granted after its
  // purchase gave up.
  if (const auto inventory = Services::GetIfRegistered<data::IKorvexInventory>()) {
    inventory->InventoryUpdated.Subscribe(this,
                                          [this](const data::InventoryUpdate&) { UpdateValue(); });
  }
  // Settles the first state, as events from before the subscriptions are not replayed. Without
  // `alwaysShown` the chip starts hidden even in a running season, and waits for
  // `onShowGoldenPassTableTickets`.
  if (alwaysShown && controller.IsVisible() &&
      !ftue::LockedFeaturesConfig::IsLocked(SeasonPassController::SEASON_PASS_LOCKED_FEATURE)) {
    Show(controller.HasExtraPass());
  } else {
    Hide();
  }
}

// Mirrors `OnEnable`: each source subscribed to there has to be let go here, or a second enabling
// would subscribe the same owner again.
void UserGoldenPassTableTicketsPanelFiller::OnDisable() {
  auto& controller = Shared<SeasonPassController>();
  controller.onShowGoldenPassTableTickets.Unsubscribe(this);
  controller.onHideGoldenPassTableTickets.Unsubscribe(this);
  controller.onGoldenPassTableTicketsUpdated.Unsubscribe(this);
  if (const auto users = ServiceLocator::UserManager()) users->OnUserChanged.Unsubscribe(this);
  if (const auto inventory = Services::GetIfRegistered<data::IKorvexInventory>()) {
    inventory->InventoryUpdated.Unsubscribe(this);
  }
}

// The argument goes unused, since `UpdateValue` asks the controller about the pass itself. The
// first call starts the icon's load, later ones only switch the chip on. A call during the load
// just records the wish in `wanted_`: Show, Hide, then the load's end leaves the chip hidden,
// while Show, Hide, Show leaves it shown.
void UserGoldenPassTableTicketsPanelFiller::Show(bool) {
  wanted_ = true;
  UpdateValue();
  if (initialized) {
    if (chip) chip.SetActive(true);
    return;
  }
  if (loading_) return;
  loading_ = true;
  // `LoadIcon` catches its own failure, so this step also runs after a failed load, and the chip
  // then appears with the sprite it was built with.
  LoadIcon()
      .Then(this,
            [this] {
              loading_ = false;
              initialized = true;
              if (chip) chip.SetActive(wanted_);
            })
      .Forget();
}

void UserGoldenPassTableTicketsPanelFiller::Hide() {
  wanted_ = false;
  if (chip) chip.SetActive(false);
}

// Without a season config there is nothing to load, and the promise is fulfilled at once so that
// `Show` can still finish.
Promise<> UserGoldenPassTableTicketsPanelFiller::LoadIcon() {
  const auto config = Shared<SeasonPassController>().Config();
  if (!config) return Promise<>::Fulfilled();
  return LoadSeasonPassGraphics(config->BundleURL())
      .Then(this,
            [this](const Ref<SeasonPassGraphics>& graphics) {
              // A season that names no ticket of its own keeps the sprite given at building.
              if (icon && !graphics->tableTicket.empty()) {
                icon->SetSprite(kit::SpriteNamed(graphics->tableTicket));
              }
            })
      .Catch(this, [](const ErrorPtr& error) {
        ServiceLocator::Log()->Warning("The season's ticket did not load: {0}", error.Message());
      });
}

// The pass outranks the balance: a holder with 3 tickets sees "∞", not "3". Without the pass the
// count is read in the season's own currency, or in "seasonpass" when there is no config or it
// names none; with no user it is 0.
void UserGoldenPassTableTicketsPanelFiller::UpdateValue() {
  if (!value) return;
  const auto& controller = Shared<SeasonPassController>();
  if (controller.HasExtraPass()) {
    value->SetText("∞");
    return;
  }
  const auto config = controller.Config();
  const auto user = data::CurrentUser();
  const std::string currency = config && !config->GoldenPassTableTicketVG().empty()
                                   ? config->GoldenPassTableTicketVG()
                                   : std::string("seasonpass");
  value->SetText(std::to_string(user ? user->GetCurrency(currency) : 0));
}

void SeasonPassStoreArea::OnEnable() {
  auto& controller = Shared<SeasonPassController>();
  controller.onEventChanged.Subscribe(this, &SeasonPassStoreArea::Fill);
  controller.onPassBought.Subscribe(this, &SeasonPassStoreArea::Fill);
  if (const auto users = ServiceLocator::UserManager()) {
    users->OnUserChanged.Subscribe(this, [this](const data::UserChangedEventArgs&) { Fill(); });
  }
  // A pass that comes in by the inventory alone is sold here no more.
  if (const auto inventory = Services::GetIfRegistered<data::IKorvexInventory>()) {
    inventory->InventoryUpdated.Subscribe(this, [this](const data::InventoryUpdate&) { Fill(); });
  }
  // Catches up with what changed while the area was disabled.
  Fill();
}

void SeasonPassStoreArea::OnDisable() {
  auto& controller = Shared<SeasonPassController>();
  controller.onEventChanged.Unsubscribe(this);
  controller.onPassBought.Unsubscribe(this);
  if (const auto users = ServiceLocator::UserManager()) users->OnUserChanged.Unsubscribe(this);
  if (const auto inventory = Services::GetIfRegistered<data::IKorvexInventory>()) {
    inventory->InventoryUpdated.Unsubscribe(this);
  }
}

// Runs on each event and can be repeated freely, as it derives all from the controller. The offer
// needs three things at once: a visible season, no pass held, and the feature unlocked.
void SeasonPassStoreArea::Fill() {
  const auto& controller = Shared<SeasonPassController>();
  const bool shown =
      controller.IsVisible() && !controller.HasExtraPass() &&
      !ftue::LockedFeaturesConfig::IsLocked(SeasonPassController::SEASON_PASS_LOCKED_FEATURE);
  // Only the children are switched. Turning off this component's own node would disable it and
  // drop its subscriptions, and the offer could not come back by itself.
  for (const Node& child : GetNode().Children()) child.SetActive(shown);
  const auto config = controller.Config();
  // With no config the title keeps its last text, at first the one set in
  // `BuildSeasonPassStoreArea`.
  if (title && config) title->SetText(config->Title());
}

void SeasonPassStoreArea::Open() {
  if (const auto navigator = ServiceLocator::Navigator()) {
    navigator->Open(kSeasonPassBuyPopup).Forget();
  }
}

namespace {

void FillTicketsFrom(Node parent, const kit::Piece<kit::AmountParts>& tickets, bool alwaysShown,
                     bool outOfLayout) {
  // Beside the tickets, so that it still hears while they are hidden, and out of the layout.
  const Node listener = parent.AddChild("GoldenPassTableTicketsFiller");
  // Placed by an anchor, the empty node takes no slot or gap among its siblings.
  if (outOfLayout) kit::place::At(listener, anchor::kCenter, {});
  auto& filler = listener.Add<UserGoldenPassTableTicketsPanelFiller>();
  // `OnEnable` reads `chip` and `alwaysShown`, so these fields must be set before the component
  // wakes.
  filler.chip = tickets.node;
  filler.value = tickets;
  filler.icon = tickets.icon;
  filler.alwaysShown = alwaysShown;
}

}  // namespace

Node BuildGoldenPassTableTicketsChip(Node parent, bool alwaysShown, bool ownLine) {
  constexpr float kChipHeight = 64;
  const Node line = ownLine
                        ? kit::Row(parent, "GoldenPassTableTicketsLine", {.align = anchor::kRight})
                              .Height(kChipHeight)
                              .node
                        : parent;
  const auto chip = kit::CurrencyChip(line, "GoldenPassTableTickets", {"ui/things/ticket", 150});
  // The filler hangs on `parent` even when the chip has its own line, and it switches the chip's
  // node alone, never the line.
  FillTicketsFrom(parent, chip, alwaysShown, ownLine);
  return line;
}

void BuildGoldenPassTableTicketsCount(Node bar) {
  // Being always shown still yields to the test in `OnEnable`: with no visible season, or with the
  // feature locked, the count starts hidden.
  FillTicketsFrom(bar, kit::Amount(bar, "GoldenPassTableTickets", "ui/things/ticket"), true, true);
}

void BuildSeasonPassStoreArea(Node list) {
  const auto holder = kit::Column(list, "SeasonPassArea", {.gap = 0});
  // The area sits on the holder and the card is its child, which is what lets `Fill` hide the card
  // and go on listening.
  auto& area = holder.node.Add<SeasonPassStoreArea>();
  const auto card = kit::Card(holder, "Card", {.gap = kit::kTight, .padding = Insets::All(16)});
  const auto row = kit::Row(card, "Row", {.gap = kit::kGap});
  auto& ticket = kit::Icon(row, "Ticket", {.sprite = "ui/things/ticket", .size = 96})
                     .node.Add<SeasonPassCurrencyIconAutofill>();
  ticket.sprite = ticket.GetNode().Get<Image>();
  const auto words = kit::Column(row, "Words", {.gap = 4});
  area.title = kit::Heading(words, "Title", "SeasonPass_Title");
  kit::Caption(words, "Offer", "SeasonPass_Store_Offer");
  kit::Button(card, "GoldenPass",
              {.label = "SeasonPass_GoldenPass",
               .hue = kit::Hue::Gold,
               .onClick = {area, &SeasonPassStoreArea::Open}});
}

}  // namespace tresk::progression
