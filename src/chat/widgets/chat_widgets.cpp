/*
 * Feeds a private conversation to a list view and keeps its scroll position while the data
 * changes. Fill only stores the conversation and marks the list dirty; LateUpdate then reloads it,
 * and the list calls back for count, sizes and cells. Scrolled records the distances from both
 * ends, and the later reloads use them to restore the view. The balloon filler at the end is
 * independent and just sets an animator flag on its buttons.
 */
#include "chat/widgets/chat_widgets.h"

#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/services/loading_cover.h"
#include "foundation/services/service_locator.h"
#include "platform/base/log.h"
#include "platform/engine/animation/animator.h"

namespace tresk::chat {

void ChatConversationScroller::OnEnable() {
  if (conversation_) {
    conversation_->OnNewMessage.Subscribe(this, &ChatConversationScroller::NewMessageReceived);
  }
  loadMoreMessages.Subscribe(this, [this] { LoadMoreMessages().Forget(); });
  if (scroller) {
    scroller->onScrolled.Subscribe(this, &ChatConversationScroller::Scrolled);
    scroller->onCellVisibilityChanged.Subscribe(this,
                                                &ChatConversationScroller::CellVisibilityChanged);
  }
}

void ChatConversationScroller::OnDisable() {
  if (conversation_) conversation_->OnNewMessage.Unsubscribe(*this);
  loadMoreMessages.Unsubscribe(*this);
  if (scroller) {
    scroller->onScrolled.Unsubscribe(*this);
    scroller->onCellVisibilityChanged.Unsubscribe(*this);
  }
}

// The old conversation is dropped before the new one is stored, so its messages no longer reach
// this list. While the component is inactive the subscription is left to OnEnable, which keeps it
// to one per conversation.
void ChatConversationScroller::Fill(Handle<IConversation> conversation) {
  if (conversation_) conversation_->OnNewMessage.Unsubscribe(*this);
  conversation_ = std::move(conversation);
  if (!conversation_) return;
  if (IsActiveAndEnabled()) {
    conversation_->OnNewMessage.Subscribe(this, &ChatConversationScroller::NewMessageReceived);
  }
  dirty_ = true;
}

void ChatConversationScroller::Fill(Ref<navigation::IPanelContext> context) {
  const auto panel = context.As<IConversationContext>();
  if (const auto conversation = panel ? panel->ChatConversation() : nullptr) Fill(conversation);
}

// With a scroll size of 1000 and a position of 700, the top distance is 700 and the bottom
// distance 300.
void ChatConversationScroller::Scrolled(float position) {
  lastScrollPosTop_ = position;
  lastScrollPosBottom_ = scroller->ScrollSize() - position;
}

// Several fills in one frame cost a single reload. Sizes are forgotten before it, so
// GetCellViewSize measures anew. The flag stays set while there is no scroller.
void ChatConversationScroller::LateUpdate() {
  if (!dirty_ || !scroller) return;
  dirty_ = false;
  if (conversation_) conversation_->InvalidateAllMessagesCellSize();
  scroller->ReloadData(1);
  scroller->SetScrollPosition(scroller->ScrollSize() - lastScrollPosBottom_);
}

int ChatConversationScroller::GetNumberOfCells(ListView& /*list*/) {
  return conversation_ ? conversation_->Messages().Count() : 0;
}

// Any sender other than the current user is taken to be the friend.
Ref<data::TreskUser> ChatConversationScroller::UserOf(const ConversationMessage& message) const {
  const auto me = data::CurrentUser();
  return me && me->UserId == message.senderId ? me : conversation_->Friend();
}

Handle<ListCell> ChatConversationScroller::GetCellView(ListView& list, int dataIndex) {
  const auto& message = conversation_->Messages()[dataIndex];
  const auto kind = prefabs
                        .Where([&](const CellTemplate& each) {
                          return each.cellIdentifier == message->MessagePrefabId;
                        })
                        .At(0);
  // A message whose prefab id matches no template gets no cell.
  if (!kind) return nullptr;
  const auto cell = list.GetCellView(*kind).As<ConversationPanelMessageElement>();
  if (!cell) return nullptr;
  cell->Fill(*message, UserOf(*message));
  return cell;
}

float ChatConversationScroller::GetCellViewSize(ListView& /*list*/, int dataIndex) {
  const auto& messages = conversation_->Messages();
  const auto& message = messages[dataIndex];
  // Zero stands for "not measured yet"; a positive size is reused without filling the measuring
  // cell.
  if (message->CellSize > 0) return message->CellSize;
  const int last = messages.Count() - 1;
  message->IsMessageContinuation =
      dataIndex < last && messages[dataIndex + 1]->senderId == message->senderId;
  const auto measuring = fakeElements
                             .Where([&](const auto& cell) {
                               return cell->CellIdentifier() == message->MessagePrefabId;
                             })
                             .At(0);
  if (!measuring) return 0;
  (*measuring)->Fill(*message, UserOf(*message));
  message->CellSize = (*measuring)->ComputedSize();
  return message->CellSize;
}

void ChatConversationScroller::NewMessageReceived() {
  // Copied before the reload, because Scrolled overwrites the field whenever the list reports a
  // scroll.
  const float fromBottom = lastScrollPosBottom_;
  scroller->ReloadData(0);
  scroller->SetScrollPosition(lastScrollPosTop_);
  const auto& messages = conversation_->Messages();
  if (messages.IsEmpty()) return;
  const auto friendUser = conversation_->Friend();
  const bool fromFriend = friendUser && messages[0]->senderId == friendUser->UserId;
  // With the default limit of 200, a friend's message pulls down a reader who is 150 from the
  // bottom, but leaves one at 350 in place with nothing marked read.
  if (!fromFriend || fromBottom <= maxDistanceFromBottomToJump) {
    conversation_->SetRead();
    JumpToLatestMessage();
  }
}

void ChatConversationScroller::JumpToLatestMessage() {
  if (!conversation_ || !scroller) return;
  scroller->JumpToDataIndex(conversation_->Messages().Count() - 1,
                            {.scrollerOffset = 1, .cellOffset = 1, .seconds = animationTime});
}

Promise<> ChatConversationScroller::LoadMoreMessages() {
  if (!conversation_) co_return;
  const LoadingCover cover;
  // Settled turns a failure into a value, so it is logged here and the list stays as it was. The
  // cover is a local and lasts until the coroutine ends.
  const auto loaded = co_await Settled(conversation_->LoadMoreMessages());
  if (loaded) {
    scroller->ReloadData(0);
    // Keeping the bottom distance holds the same messages in view: at 900 from the bottom, growth
    // from 1000 to 1500 moves the position from 100 to 600.
    scroller->SetScrollPosition(scroller->ScrollSize() - lastScrollPosBottom_);
  } else {
    LogException(loaded.Error());
  }
}

void ChatConversationScroller::CellVisibilityChanged(ListCell& cell) {
  if (!conversation_) return;
  // Showing the last message counts as reading the conversation.
  if (cell.IsShown() && cell.DataIndex() == conversation_->Messages().Count() - 1) {
    conversation_->SetRead();
  }
  if (!cell.IsShown()) {
    if (auto* message = dynamic_cast<ConversationPanelMessageElement*>(&cell)) message->Clear();
  }
}

// Buttons are matched by position, so their order must follow ChatFilters: Donations is 2 and
// selects the third. Null entries are skipped but keep their place.
void ChatFilterBalloonFiller::Fill(int selected) {
  for (int index = 0; index < buttonsAnimProxy.Count(); ++index) {
    if (buttonsAnimProxy[index]) buttonsAnimProxy[index]->SetBool("Selected", index == selected);
  }
}

}  // namespace tresk::chat
