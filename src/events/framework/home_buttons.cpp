/*
 * Keeps home's row of event buttons in step with the list of current events, and puts each
 * standard button into its phase. An update hides the buttons already made, then walks the events:
 * a known type is shown and filled again, while a new one has its template loaded in a coroutine
 * that adds the button when it arrives. Both routes end in `FillButton`, which hands the event to
 * the button. There the schedule picks the caption and the moment to count down to.
 */
#include "events/framework/home_buttons.h"

#include "events/framework/unified_special_events_controller.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "ui/time/app_clock.h"
#include "ui/time/timer_controller.h"
#include "ui/time/timer_views.h"

namespace tresk::events {

void UnifiedSpecialEventsFiller::OnEnable() {
  if (const auto controller = ServiceLocator::UnifiedSpecialEventsController()) {
    controller->onSpecialEventsUpdated.Subscribe(this,
                                                 &UnifiedSpecialEventsFiller::UpdateEventButtons);
  }
  // Subscribing alone would miss a list that was published while this component was disabled.
  UpdateEventButtons();
}

void UnifiedSpecialEventsFiller::OnDisable() {
  if (const auto controller = ServiceLocator::UnifiedSpecialEventsController()) {
    controller->onSpecialEventsUpdated.Unsubscribe(*this);
  }
}

void UnifiedSpecialEventsFiller::UpdateEventButtons() {
  if (!buttons_) buttons_.Emplace();
  // Hidden first, so that a type no longer in the list stays hidden; the loop below shows the
  // others again.
  for (auto& [type, button] : *buttons_) {
    if (button) button.SetActive(false);
  }
  const auto controller = ServiceLocator::UnifiedSpecialEventsController();
  if (!controller) return;
  int position = 0;
  for (const auto& evt : controller->CurrentEvents()) {
    // Counted for events without a button too, so that a rank is the place in the whole list.
    const int at = position++;
    const auto found = buttons_->find(evt->eventType);
    if (found == buttons_->end()) {
      const auto& features = controller->SpecialEventControllers();
      const auto feature = features.find(evt->eventType);
      if (feature == features.end() || !feature->second->HasHomeButton()) continue;
      (*buttons_)[evt->eventType] = Node();
      // The empty node entered above marks the type as loading: a further update finds it, sees no
      // button and starts no second load.
      LoadButton(evt->eventType, feature->second, evt, at).Forget();
    } else if (found->second) {
      found->second.SetActive(true);
      FillButton(found->second, evt);
    }
  }
}

Task<> UnifiedSpecialEventsFiller::LoadButton(std::string type,
                                              Handle<IUnifiedSpecialEventController> feature,
                                              Ref<UnifiedSpecialEvent> evt, int position) {
  const auto loaded = co_await Settled(feature->LoadButtonPrefab());
  if (!loaded) {
    ServiceLocator::Log()->LogException(loaded.Error());
    // Forgetting the type lets the next update try again; the empty entry would block it.
    buttons_->erase(type);
    co_return;
  }
  const Template prefab = loaded.Value();
  // The component may have been disabled during the wait. Nothing is made then, and the update in
  // `OnEnable` asks again.
  if (!IsActiveAndEnabled() || !prefab) {
    buttons_->erase(type);
    if (!prefab) {
      ServiceLocator::Log()->Error("Button prefab not loaded for special event {0}", type);
    }
    co_return;
  }
  const Node button = Instantiate(prefab, buttonContainer, type);
  // Before the first button made for a later event, so that the row follows the events' order
  // whichever template arrives first.
  ranks_[type] = position;
  // Last is right while no later event has a button. With ranks 0 and 2 in the row, a button of
  // rank 1 is put last, then takes the place of rank 2, which gives 0, 1, 2.
  button.SetAsLastSibling();
  for (const Node& other : buttonContainer.Children()) {
    if (other == button) continue;
    const auto rank = ranks_.find(other.Name());
    const auto made = buttons_->find(other.Name());
    if (rank != ranks_.end() && made != buttons_->end() && made->second == other &&
        rank->second > position) {
      button.SetSiblingIndex(other.SiblingIndex());
      break;
    }
  }
  FillButton(button, evt);
  (*buttons_)[type] = button;
}

void UnifiedSpecialEventsFiller::FillButton(Node button, const Ref<UnifiedSpecialEvent>& evt) {
  for (const auto& part : button.GetAll<Component>()) {
    if (auto* filler = dynamic_cast<IUnifiedSpecialEventHomeButton*>(&*part)) {
      filler->Fill(evt);
      return;
    }
  }
}

void UnifiedSpecialEventHomeButton::Fill(Ref<UnifiedSpecialEvent> specialEvent) {
  const EventStatus status = specialEvent->GetEventStatus(ui::AppClock()->UtcNow());
  Show(std::move(specialEvent), status);
}

void UnifiedSpecialEventHomeButton::FillFollowingServer(Ref<UnifiedSpecialEvent> specialEvent,
                                                        bool endedOnServer) {
  EventStatus status = specialEvent->GetEventStatus(ui::AppClock()->UtcNow());
  if (status == EventStatus::Active && endedOnServer) status = EventStatus::Ended;
  Show(std::move(specialEvent), status);
}

void UnifiedSpecialEventHomeButton::Show(Ref<UnifiedSpecialEvent> specialEvent,
                                         EventStatus status) {
  // Kept in every phase, even a hidden one, so that `UpdateStatus` can judge the event again.
  currentEvent_ = specialEvent;
  const Node shown = content ? content : GetNode();
  DateTime until;
  switch (status) {
    case EventStatus::NoEvent:
      shown.SetActive(false);
      return;
    case EventStatus::NotStarted:
      // A button that showed an ended event has its updater off, so each counting phase turns it
      // on.
      text->SetEnabled(true);
      text->format =
          Localization::TextOr("HomeV2_SpecialEventButton_StartsIn", "Inizia tra:\\n{0}");
      until = specialEvent->active.Start();
      break;
    case EventStatus::Active:
      text->SetEnabled(true);
      text->format = Localization::TextOr("HomeV2_SpecialEventButton_EndsIn", "Finisce tra:\\n{0}");
      until = specialEvent->active.End();
      break;
    case EventStatus::Ended:
      // With the updater off the countdown does not write over the label, while the timer below
      // still runs to the end of the showing.
      text->SetEnabled(false);
      label->SetText(Localization::TextOr("HomeV2_SpecialEventButton_EventEnded", "Concluso"));
      until = specialEvent->visible.End();
      break;
    default:
      shown.SetActive(false);
      ServiceLocator::Log()->Error("Invalid status value: -{0}-, of event: -{1}-",
                                   static_cast<int>(status), specialEvent->eventType);
      return;
  }
  shown.SetActive(true);
  timer->Initialize(until.ToUniversalTime(), ui::AppClock(), false);
  timer->StartTimer();
}

void UnifiedSpecialEventHomeButton::UpdateStatus() {
  if (currentEvent_) Fill(currentEvent_);
}

}  // namespace tresk::events
