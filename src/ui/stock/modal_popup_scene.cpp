/*
 * Builds the two confirm popups, which differ only in the hue of the confirm button. The card's
 * texts and buttons are wired to one `ModalPopupFiller`, which thus can replace the title, the
 * description and the confirm label. Cancelling bypasses the filler and just goes back.
 */
#include "navigation/fillers/modal_popup.h"
#include "navigation/screens.h"
#include "ui/kit/kit.h"
#include "ui/labels/size_equalizers.h"
#include "ui/stock/stock.h"

namespace tresk::ui {
namespace {

using navigation::GoesBack;
using navigation::ModalPopupFiller;

void Build(Node popup, kit::Hue confirmHue) {
  // The filler comes first, since the confirm button below binds to its `OnConfirm`.
  auto& filler = navigation::AddFiller<ModalPopupFiller<>>(popup);
  const auto card = kit::PopupCard(popup, {.title = "Modal_Title"});
  filler.title = card.title;
  filler.description = kit::Body(card, "Description", "Modal_Description");

  const auto buttons = kit::Row(card, "Buttons", {.even = true});
  const auto cancel =
      kit::SecondaryButton(buttons, "Cancel", {.label = "Modal_Cancel", .onClick = GoesBack()});
  const auto confirm = kit::Button(buttons, "Confirm",
                                   {.label = "Modal_Confirm",
                                    .hue = confirmHue,
                                    .onClick = {filler, &ModalPopupFiller<>::OnConfirm}});
  filler.confirmText = confirm.label;
  // Two buttons side by side read at one size: the one that the longer words fit.
  auto& sizes = buttons.Add<TextMeshProSizeEqualizer>();
  // The cap is the size that the confirm label was built with, so equalizing never makes either
  // label larger than that.
  sizes.maxFontSize = confirm.label->FontSize();
  sizes.resizableElements = {cancel.label, confirm.label};
}

}  // namespace

void BuildModalPopup(Node popup) { Build(popup, kit::Hue::Green); }

void BuildNegativeModalPopup(Node popup) { Build(popup, kit::Hue::Red); }

}  // namespace tresk::ui
