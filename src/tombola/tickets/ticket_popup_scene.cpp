#include "navigation/screens.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/particles/particle_system.h"
#include "store/top_bar/top_bar.h"
#include "tombola/tickets/ticket_popup.h"
#include "tombola/tickets/ticket_screens.h"
#include "tombola/tickets/tickets_install.h"
#include "ui/kit/kit.h"
#include "ui/scratch/scratch_effects.h"

namespace tresk::tombola {
namespace {

constexpr int kSlots = 4;
constexpr Vector2 kTicket{600, 360};
constexpr Vector2 kSlot{124, 150};
/// The cover lies over the ticket's window, inside its frame.
constexpr Insets kWindow = Insets::Symmetric(40, 40);

Handle<ui::Scratch> BuildCover(Node window, const std::string& name) {
  const Node cover = kit::Layer(window, name);
  cover.Add<Image>();
  auto& scratch = cover.Add<ui::Scratch>();
  // A coarser cover than the screen's pixels: a finger's disc is all that needs to be seen.
  scratch.resolutionRatio = 0.5F;
  scratch.fingerSize = 44;
  scratch.interpolationDelta = 12;

  // Its rub, and the silver dust that flies from under the finger.
  auto& audio = cover.Add<ui::ScratchAudioController>();
  for (auto* frame : {&audio.frame1, &audio.frame2}) {
    auto& source = cover.Add<AudioSource>();
    source.clip = AudioClip{"tombola/sounds/scratch"};
    *frame = source;
  }
  const Node dust = kit::Layer(window, name + "Dust");
  auto& particles = dust.Add<ParticleSystem>(ParticleSettings{
      .lifetime = {0.3F, 0.6F}, .size = {6, 12}, .speed = {60, 160}, .gravity = 300});
  auto& effects = cover.Add<ui::ScratchParticleController>();
  effects.particles = particles;
  effects.particleColor = kit::color::kCream;
  scratch.ScratchStart.Subscribe(effects, &ui::ScratchParticleController::OnScratchStarted);
  scratch.ScratchDone.Subscribe(effects, &ui::ScratchParticleController::OnScratchDone);
  cover.SetActive(false);
  return scratch;
}

void BuildTicketPopup(Node popup) {
  auto& filler = navigation::AddFiller<TicketPopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "Tickets_ScratchTitle", .width = 680});

  const auto ticket = kit::Area(card, "Ticket", kTicket);
  auto& frame = ticket.node.Add<Image>(Sprite::Load("tombola/tickets/card_game"));
  filler.foregroundImage = frame;
  filler.freeMaterial = Sprite::Load("tombola/tickets/card_game");
  filler.extraMaterial = Sprite::Load("tombola/tickets/card_extra");
  const Node window = kit::Layer(ticket, "Window").Fill(kWindow);
  const auto slots = kit::Row(window, "Slots", {.gap = kit::kTight}).Fill();
  for (int i = 0; i < kSlots; ++i) {
    const auto slot = kit::Area(slots, "Slot" + ToText(i), kSlot);
    auto& prizes = slot.node.Add<TicketPopupPrizesFiller>();
    const auto light = [&](std::string name) {
      const auto glow =
          kit::Icon(slot, std::move(name), {.sprite = "tombola/tickets/highlight", .size = kSlot.y})
              .Fill();
      auto& group = glow.node.Add<CanvasGroup>(0.0F);
      glow.node.SetActive(false);
      return Handle<CanvasGroup>(group);
    };
    prizes.highlightFree = light("HighlightFree");
    prizes.highlightExtra = light("HighlightExtra");
    const auto faint = [&](std::string name, std::string sprite) {
      const auto icon = kit::Icon(slot, std::move(name), {.sprite = std::move(sprite), .size = 90});
      icon.node.Add<CanvasGroup>(0.2F);
      return icon.node;
    };
    prizes.defaultImageFree = faint("EmptyFree", "tombola/tickets/ticket_game");
    prizes.defaultImageExtra = faint("EmptyExtra", "tombola/tickets/ticket_extra");
    const Node tiles = kit::Layer(slot, "Prizes");
    tiles.SetLocalScale(0.8F);  // the store's tiles, to the slot's width
    prizes.filler = tiles.Add<store::ExtendedPrizeFiller>();
    filler.prizes.Add(prizes);
  }
  filler.scratchManagerFree = BuildCover(window, "CoverFree");
  filler.scratchManagerExtra = BuildCover(window, "CoverExtra");
  // A rub that starts on the ticket's frame goes on into the silver.
  ticket.node.Add<ui::ScratchReach>().covers = {filler.scratchManagerFree,
                                                filler.scratchManagerExtra};

  // Over the cover: what tells the player to rub, which fades once the ticket is uncovered.
  const Node hint = kit::Layer(window, "Foreground");
  filler.ticketForeground = hint.Add<CanvasGroup>();
  const auto rub = kit::Heading(hint, "Rub", "Tickets_RubHere").At(anchor::kTop, {0, -10});
  rub->raycastTarget = false;

  const auto pointer = kit::Icon(ticket, "Pointer", {.sprite = "pointer", .size = 96});
  filler.pointerPosition = pointer.node;
  pointer.node.SetActive(false);
  const auto hand =
      kit::Icon(ticket, "Hand", {.sprite = "pointer", .size = 96}).At(anchor::kCenter, {60, -60});
  kit::Bob(hand.node, 16, 4);
  filler.handController = hand.node.Add<TicketPopupHandController>();
  hand.node.SetActive(false);

  // Under the ticket, what to do until the player rubs; then the button that scratches the rest
  // grows in its place.
  const auto buttons = kit::Row(card, "Buttons");
  const auto all = kit::Button(buttons, "ScratchAll",
                               {.label = "Tickets_ScratchAll",
                                .hue = kit::Hue::Gold,
                                .onClick = {filler, &TicketPopupFiller::ClearAll}});
  filler.scratchAllButton = all;
  filler.scratchAllButtonContainer = all.node;
  const auto message = kit::Body(buttons, "Message", "Tickets_ScratchMessage").Fill();
  message->raycastTarget = false;
  filler.scratchMessage = message.node;
  filler.closePopupButton = card.close;
  if (card.close) filler.closePopupButtonContainer = card.close->GetNode();
}

}  // namespace

void InstallTicketPopup(AppBuilder& app) {
  navigation::AddPopup(app, std::string(kTicketPopupV2), BuildTicketPopup);
  // The prizes fly to the balances over the popup, once the ticket is redeemed.
  store::ShowGainsOn(app, std::string(kTicketPopupV2));
}

}  // namespace tresk::tombola
