#pragma once

#include <string>

#include "foundation/async/promise.h"
#include "navigation/contexts/panel_context.h"
#include "platform/base/event.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scroll/list_view.h"

namespace tresk {
class Animator;
namespace data {
class TreskUser;
}
}  // namespace tresk

namespace tresk::chat {

/// One message of a private conversation, as its list shows it.
struct ConversationMessage : RefCounted {
  /// The kind of cell that shows it.
  std::string MessagePrefabId;
  std::string senderId;
  /// Measured once, until the conversation forgets the sizes.
  float CellSize = 0;
  bool IsMessageContinuation = false;
};

/// A private conversation with a friend, as far as its list needs it.
class IConversation {
 public:
  virtual ~IConversation() = default;
  virtual const List<Ref<ConversationMessage>>& Messages() const = 0;
  virtual bool CanLoadMore() const = 0;
  virtual Ref<data::TreskUser> Friend() const = 0;
  virtual void SetRead() = 0;
  virtual Promise<> LoadMoreMessages() = 0;
  virtual void InvalidateAllMessagesCellSize() = 0;

  Event<> OnNewMessage;
};

/// A screen's context that holds a conversation, as the friend's conversation screen's does.
class IConversationContext : public navigation::IPanelContext {
 public:
  virtual Handle<IConversation> ChatConversation() const = 0;
};

/// A cell of one message; `Fill` draws it for the message and its sender.
class ConversationPanelMessageElement : public ListCell {
 public:
  virtual void Fill(const ConversationMessage& message, const Ref<data::TreskUser>& user) = 0;
  /// The height that it needs for what it was filled with.
  virtual float ComputedSize() const = 0;
  virtual void Clear() {}
};

/// The source of the list of a private conversation: keeps the view steady as messages come, pages
/// older ones in, and marks the conversation read.
class ChatConversationScroller : public Component, public IListSource {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  void Fill(Handle<IConversation> conversation);
  /// The conversation of a friend's conversation screen.
  void Fill(Ref<navigation::IPanelContext> context);
  bool CanLoadMore() const { return conversation_ && conversation_->CanLoadMore(); }
  int GetNumberOfCells(ListView& list) override;
  float GetCellViewSize(ListView& list, int dataIndex) override;
  Handle<ListCell> GetCellView(ListView& list, int dataIndex) override;
  void JumpToLatestMessage();
  void NewMessageReceived();
  Promise<> LoadMoreMessages();

  Handle<ListView> scroller;
  List<CellTemplate> prefabs;
  /// One more cell of each kind, kept off screen for measuring.
  List<Handle<ConversationPanelMessageElement>> fakeElements;
  float animationTime = 0.3f;
  float maxDistanceFromBottomToJump = 200;
  Event<> loadMoreMessages;

 private:
  Ref<data::TreskUser> UserOf(const ConversationMessage& message) const;
  void Scrolled(float position);
  void CellVisibilityChanged(ListCell& cell);

  Handle<IConversation> conversation_;
  bool dirty_ = false;
  float lastScrollPosTop_ = 0;
  float lastScrollPosBottom_ = 0;
};

enum class ChatFilters { All, Chat, Donations };

/// The balloon of filter buttons over the club chat, the war log and the bulletin board: it
/// highlights the chosen one.
class ChatFilterBalloonFiller : public Component {
 public:
  void Fill(ChatFilters selected) { Fill(static_cast<int>(selected)); }
  void Fill(int selected);

  List<Handle<Animator>> buttonsAnimProxy;
};

}  // namespace tresk::chat
