/*
 * Builds the spinner popup and wires its parts to one shared controller: entering the panel hands
 * it the context whose join it runs, and the filler on the card's screen offers Cancel once that
 * same controller raises `safePeriodEnded`.
 */
#include "backend/socket/connection_notice.h"
#include "match/join/join_room_spinner_popup.h"
#include "match/join/matchmaking_waiting_animation.h"
#include "navigation/panels/panel.h"
#include "navigation/screens.h"
#include "ui/kit/kit.h"

namespace tresk::match {

void BuildJoinRoomSpinner(Node popup) {
  auto& controller = Shared<JoinRoomSpinnerPopupController>();
  const auto card = kit::PopupCard(popup, {.title = "JoinRoom_Title", .closable = false});
  navigation::PanelOf(popup).OnEnter.Subscribe(controller,
                                               &JoinRoomSpinnerPopupController::OnEnter);

  auto& filler = card.screen.Add<JoinRoomSpinnerPopupFiller>();
  filler.controller = controller;
  const auto back = kit::Icon(kit::Area(card, "Cards", {170, 170}), "Icon", {"cards", 150});
  back->SetPreserveAspect(true);
  filler.deckBack = *back;
  kit::Bob(back.node, 8);
  BuildMatchmakingWaitingTexts(kit::Column(card, "Message"));
  kit::Spinner(card);
  // The search waits for the server while it is away: say so.
  backend::BuildConnectionNotice(card);
  // The button and the back action end in the same `OnBackAction`, so neither cancels before the
  // controller allows it or once no join runs.
  filler.cancelButton =
      kit::SecondaryButton(card, "Cancel",
                           {.label = "JoinRoom_Cancel",
                            .onClick = {filler, &JoinRoomSpinnerPopupFiller::OnBackAction}})
          .node;
}

}  // namespace tresk::match
