/*
 * Opens the table's chat panel and keeps a badge with the number of unseen messages. Whether the
 * table has chat is settled once, at injection, and every later answer of the navigation component
 * rests on that flag. The counter asks that component whether the panel is the current one before
 * it shows the badge.
 */
#include "chat/table/chat_button.h"

#include "chat/table/table_chat.h"
#include "data/tables/table_config.h"
#include "foundation/services/service_locator.h"
#include "match/rooms/i_current_room.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/base/format.h"
#include "platform/engine/scene/container.h"

namespace tresk::chat {

void NavigateToTableChatPanel::Inject(Container& container) {
  hasPanel_ = ChatButtonAllowed(container);
  GetNode().SetActive(hasPanel_);
}

void NavigateToTableChatPanel::Navigate() {
  // Kept, like any tap that opens a panel, while the table is still coming in.
  if (hasPanel_) navigation::Opens(kTableChatPanel)();
}

std::string NavigateToTableChatPanel::PanelID() const {
  return hasPanel_ ? std::string(kTableChatPanel) : std::string();
}

bool NavigateToTableChatPanel::IsChatPanel(const std::string& panelId) const {
  return hasPanel_ && panelId == kTableChatPanel;
}

void ChatButtonCounter::OnEnable() {
  const auto navigator = ServiceLocator::Navigator();
  if (!navigator) return;
  // Both directions reset the count. Messages that come while the panel is open are still counted,
  // with the badge hidden; without the reset on leaving, three read there would make the next one
  // show 4.
  for (const auto type : {navigation::TransitionType::START_TRANSITION_TO,
                          navigation::TransitionType::START_TRANSITION_FROM}) {
    navigator->AddPanelTransitionEvent(kTableChatPanel, type,
                                       {this, [this] { SetCounterValue(0); }});
  }
}

// The callbacks capture `this`, so they must not outlive the component.
void ChatButtonCounter::OnDestroy() {
  if (const auto navigator = ServiceLocator::Navigator()) {
    for (const auto type : {navigation::TransitionType::START_TRANSITION_TO,
                            navigation::TransitionType::START_TRANSITION_FROM}) {
      navigator->RemovePanelTransitionEvent(kTableChatPanel, type, *this);
    }
  }
}

void ChatButtonCounter::SetCounterValue(int value) {
  counterValue_ = value;
  if (counterLabel) counterLabel->SetText(ToText(value));
  const auto navigator = ServiceLocator::Navigator();
  // Without a helper or a navigator the panel counts as closed, and the badge shows from 1
  // upwards.
  const bool onPanel = navHelper && navigator && navHelper->IsChatPanel(navigator->CurrentPanel);
  if (counter) counter.SetActive(value >= 1 && !onPanel);
}

}  // namespace tresk::chat
