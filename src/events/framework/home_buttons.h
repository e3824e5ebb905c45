#pragma once

#include <map>
#include <string>

#include "events/framework/unified_special_event.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Text;
}
namespace tresk::ui {
class TimerController;
class TimerTextUpdater;
}  // namespace tresk::ui

namespace tresk::events {

class IUnifiedSpecialEventHomeButton {
 public:
  virtual ~IUnifiedSpecialEventHomeButton() = default;
  virtual void Fill(Ref<UnifiedSpecialEvent> specialEvent) = 0;
};

/// Keeps one button for each visible event whose feature has one, made once from the feature's
/// template under `buttonContainer` and then only hidden and shown.
class UnifiedSpecialEventsFiller : public Component {
 public:
  Node buttonContainer;

  void OnEnable() override;
  void OnDisable() override;
  void UpdateEventButtons();
  void FillButton(Node button, const Ref<UnifiedSpecialEvent>& evt);

 private:
  Task<> LoadButton(std::string type, Handle<IUnifiedSpecialEventController> feature,
                    Ref<UnifiedSpecialEvent> evt, int position);

  /// An empty object while the type's template is loading.
  Optional<std::map<std::string, Node>> buttons_;
  /// The event's place in the list when its button was asked for, by type.
  std::map<std::string, int> ranks_;
};

/// The standard event button: the count down to the start, then to the end of play, then the word
/// that the event has ended, until it is no longer visible.
class UnifiedSpecialEventHomeButton : public Component, public IUnifiedSpecialEventHomeButton {
 public:
  Handle<ui::TimerController> timer;
  Handle<ui::TimerTextUpdater> text;
  Handle<Text> label;
  /// What is shown and hidden.
  Node content;

  void Fill(Ref<UnifiedSpecialEvent> specialEvent) override;
  void UpdateStatus();

 protected:
  /// Keeps the event and shows it as in `status`, which a feature that knows better than the
  /// event's schedule may give.
  void Show(Ref<UnifiedSpecialEvent> specialEvent, EventStatus status);
  /// As `Fill`, an event that its schedule has running being shown ended when `endedOnServer`:
  /// the server has settled it, as it does when the device's clock was set back into the window.
  void FillFollowingServer(Ref<UnifiedSpecialEvent> specialEvent, bool endedOnServer);

 private:
  Ref<UnifiedSpecialEvent> currentEvent_;
};

/// Builds the standard button around a picture; a tap runs `onClick`.
void BuildUnifiedSpecialEventHomeButton(Node node, const std::string& art, const Action<>& onClick);
/// The same, its picture and countdown laid out in `body`, a column under `node` that a feature
/// shows or hides as a whole.
void BuildUnifiedSpecialEventHomeButton(Node node, Node body, const std::string& art,
                                        const Action<>& onClick);
/// The same around a button of the feature's own, already on `node`.
void BuildUnifiedSpecialEventHomeButton(UnifiedSpecialEventHomeButton& button,
                                        const std::string& art, const Action<>& onClick);
/// An event's picture over its time chip, laid out in `body`, of one size in every language:
/// answers the chip's label.
Handle<Text> BuildHomeButtonFace(Node body, const std::string& art);
/// The container of the event buttons, for home's slot.
void BuildUnifiedSpecialEventsFiller(Node node);

}  // namespace tresk::events
