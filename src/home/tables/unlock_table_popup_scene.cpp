/*
 * Builds the popup that celebrates an unlocked table, and closes it again. One close action serves
 * the frame and the overlay, and the Show button runs it before opening the chooser on the same
 * table. Closing lets the leaving animation play, then destroys the node.
 */
#include "home/choose_table/choose_table_context.h"
#include "home/tables/present_table_authority.h"
#include "navigation/authorities/screen_overlay.h"
#include "navigation/navigator.h"
#include "ui/effects/particles_controller.h"
#include "ui/kit/kit.h"

namespace tresk::home {
namespace {

constexpr float kLeaveSeconds = 0.2f;

// The animator plays the exit while this waits, so kLeaveSeconds has to last as long as that
// animation or it is cut short.
Task<> Dismiss(Node popup) {
  popup.Get<Animator>()->SetBool("Visible", false);
  co_await Delay(kLeaveSeconds);
  // The node may have been destroyed during the delay, for instance by a second close, so it is
  // tested again.
  if (popup) popup.Destroy();
}

void ShowInChooser(const std::string& material) {
  const auto args = MakeRef<ChooseTableContextProviderArgs>();
  args->selectedTableMaterial = material;
  ServiceLocator::Navigator()->OpenWith(kChooseTablePanel, args,
                                        {.chainNavigation = true, .forceUpdateContext = true});
}

}  // namespace

void BuildUnlockTablePopup(Node popup, const match::NewTableGraphic& graphic) {
  auto& marker = popup.Add<match::UnlockTablePopup>();
  // Captures the node by value, because the action runs long after this function has returned.
  const Action<> close{marker, [popup] { Dismiss(popup).Forget(); }};
  // Drawn outside the navigator: home holds its star and its late popups while it shows.
  popup.Add<navigation::ScreenOverlay>().close = close;
  const auto frame =
      kit::Overlay(popup, {.title = "UnlockTable_Title", .onClose = close, .visible = true});

  // The layers inside are placed against this fixed size: the felt's top inset of 300 and bottom
  // inset of 40 leave it 234 of the 574 in height, if the card fills the stage.
  const auto stage = kit::Area(frame, "Stage", {400, 574});
  kit::Rays(stage, 900);
  const auto card = kit::Layer(stage, "Table");
  card.Add<Image>(graphic.SpriteOf("card"));
  kit::Appear(card, kit::Entrance::Pop, 0.15f);
  const auto felt = kit::Column(card, "Felt", {.gap = kit::kTight})
                        .Fill({.left = 30, .right = 30, .top = 300, .bottom = 40});
  kit::Display(felt, "Name", kit::Literal(match::TableName(graphic.material)));
  kit::Body(felt, "Message", "UnlockTable_Message");

  // The material is copied into the handler, since `graphic` is a reference that need not outlive
  // this call.
  kit::Button(frame, "Show",
              {.label = "UnlockTable_Show", .onClick = {marker, [close, id = graphic.material] {
                                                          close();
                                                          ShowInChooser(id);
                                                        }}});
  kit::PlaySound("reward");
  ServiceLocator::ParticlesController()->LaunchConfetti();
}

}  // namespace tresk::home
