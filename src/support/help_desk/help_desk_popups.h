#pragma once

#include "foundation/services/located.h"
#include "navigation/contexts/panel_context.h"
#include "navigation/remote_popups/popup_data.h"
#include "platform/engine/scene/component.h"
#include "support/help_desk/help_desk_contracts.h"

namespace tresk {
class Text;
}

namespace tresk::navigation {
struct PopupDataPanelContext;
}

namespace tresk::support {

class HelpDeskConfig;

inline constexpr char kHelpDeskPopup[] = "HelpDeskPopup";
inline constexpr char kMessageOfTheDayPopup[] = "MessageOfTheDayPopup";

/// The notices of the popup service for the help desk: "HelpDesk" ones are shown when the chat
/// opens, and "HelpDeskBlocking" ones in place of sending, which they stop. Only those in their
/// window on the trusted clock count.
class HelpDeskPopupManager : public Component {
 public:
  bool Ready() const { return ready; }
  const List<navigation::PopupData>& PopupData() const { return popupData_; }
  const List<navigation::PopupData>& PopupBlockingData() const { return popupBlockingData_; }
  bool ShouldShowPopup() const { return !popupData_.IsEmpty(); }
  bool ShouldShowPopupBlocking() const { return !popupBlockingData_.IsEmpty(); }

  /// All that were fetched; a failure leaves the class's list empty.
  Promise<List<navigation::PopupData>> FetchHelpDeskPopups();
  Promise<List<navigation::PopupData>> FetchHelpDeskBlockingPopups();

  bool ready = false;

 private:
  Promise<List<navigation::PopupData>> Fetch(
      std::string popupClass, List<navigation::PopupData> HelpDeskPopupManager::* into);

  List<navigation::PopupData> popupData_;
  List<navigation::PopupData> popupBlockingData_;
};

/// Shows the first notice of a popup list.
class HelpDeskPopupFiller : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);

  Handle<Text> title;
  Handle<Text> message;
};

/// The club's message of the day.
class MessageOfTheDayPopupFiller : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);

  Handle<Text> message;
};

/// On a button that leads to the help desk.
class HelpDeskButtonController : public Component {
 public:
  void Inject(Container& container) override;

  void GoToHelpDesk();
  /// Straight to that section, where Back leaves the help desk; the list of sections while an
  /// operator's answer waits.
  void GoToFaqSection(std::string targetFaq);

  Handle<HelpDeskConfig> helpDeskConfig;
};

/// The count of the operators' unread answers, on the corner of a button that leads to the help
/// desk.
void AddHelpDeskBadge(Node button);
void BuildHelpDeskPopup(Node popup);
void BuildMessageOfTheDayPopup(Node popup);

}  // namespace tresk::support

TRESK_LOCATED(HelpDeskPopupManager, support::HelpDeskPopupManager)
