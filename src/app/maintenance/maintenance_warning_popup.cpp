/*
 * Builds the warning popup and keeps its countdown running. The builder hands the filler its three
 * text handles, `Fill` puts the server's words and the end time in, and `Update` then works out
 * the remaining time anew from the clock in each frame, so no error adds up.
 */
#include "app/maintenance/maintenance_warning_popup.h"

#include "navigation/remote_popups/popup_toolbox_manager.h"
#include "navigation/screens.h"
#include "ui/kit/kit.h"

namespace tresk::app {
namespace {

class MaintenanceWarningPopupFiller : public Component {
 public:
  void Fill(Ref<navigation::PopupDataPanelContext> context) {
    // Without the server's popup, or without its context, the warning keeps its own texts and
    // counts down nothing.
    const auto popup = context ? context->First() : Optional<navigation::PopupData>{};
    timeLeft->GetNode().SetActive(popup.HasValue());
    if (!popup) return;
    if (!popup->title.empty()) title->SetText(Text::Literal(popup->title));
    if (!popup->text.empty()) message->SetText(Text::Literal(popup->text));
    end_ = popup->active.Deconstruct()->end;
  }
  // A hidden countdown means that `Fill` found no popup and `end_` was not set, so nothing is
  // written.
  void Update() override {
    if (!timeLeft->IsActiveAndEnabled()) return;
    // Past the end the countdown stays at 00:00:00; the popup remains open until the player closes
    // it.
    const TimeSpan left = std::max(end_ - DateTime::UtcNow(), TimeSpan::Zero());
    // Days are folded into the hours, as there is no field for them: 2 days, 3 hours, 4 minutes
    // and 5 seconds show as 51:04:05.
    timeLeft->SetText(Format("{0:D2}:{1:D2}:{2:D2}", left.Days() * 24 + left.Hours(),
                             left.Minutes(), left.Seconds()));
  }

  Handle<Text> title;
  Handle<Text> message;
  Handle<Text> timeLeft;

 private:
  DateTime end_;
};

}  // namespace

void BuildMaintenanceWarningPopup(Node popup) {
  const auto card = kit::PopupCard(popup, {.title = "Maintenance_Title"});
  auto& filler = navigation::AddFiller<MaintenanceWarningPopupFiller>(popup);
  filler.title = card.title;
  kit::Icon(card, "Icon", {.sprite = "🛠", .size = 140});
  filler.message = kit::Body(card, "Message", "Maintenance_Warning");
  filler.timeLeft = kit::Heading(card, "TimeLeft");
  kit::Button(card, "Confirm", {.label = "Maintenance_Ok", .onClick = navigation::GoesBack()});
}

}  // namespace tresk::app
