#pragma once

#include "platform/engine/scene/component.h"
#include "platform/engine/text/text.h"

namespace tresk::chat {

/// Opens the table's chat panel, when the table has chat.
class NavigateToTableChatPanel : public Component {
 public:
  void Inject(Container& container) override;
  void Navigate();
  std::string PanelID() const;
  bool IsChatPanel(const std::string& panelId) const;

 private:
  bool hasPanel_ = false;
};

/// The count of messages from other seats that came while the chat panel was closed.
class ChatButtonCounter : public Component {
 public:
  void OnEnable() override;
  void OnDestroy() override;

  int CounterValue() const { return counterValue_; }
  void SetCounterValue(int value);
  void IncrementCounter() { SetCounterValue(counterValue_ + 1); }

  Node counter;
  Handle<Text> counterLabel;
  Handle<NavigateToTableChatPanel> navHelper;

 private:
  int counterValue_ = 0;
};

}  // namespace tresk::chat
