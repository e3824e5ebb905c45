#pragma once

#include <map>

#include "chat/table/player_balloon.h"
#include "platform/base/date_time.h"

namespace tresk::match {
class ICurrentRoom;
}

namespace tresk::chat {

class ChatButtonCounter;
class IChatDeserializer;
struct TreskChatMove;

/// Shows what everyone at the table says: over the sender's seat, and in the match's
/// conversation. A message from another seat counts on the chat button.
class ChatReceiver : public Component, public IChatElementVisitor {
 public:
  void Inject(Container& container) override;
  void OnEnable() override;
  void OnDisable() override;

  void Start() override;
  /// Takes the balloons of the scene's seats, unless it has some.
  void CollectBalloons();
  void RefreshBalloons();
  PlayerPosition GetPlayerBalloon(int localSeat) const;
  Ref<ChatElement> Deserialize(const TreskChatMove& move);
  void OnChatReceived(const TreskChatMove& move);

  void Visit(const Ref<TextChat>& element) override;
  void Visit(const Ref<EmojiChat>& element) override;

  Ref<BalloonStyle> chatStyle = MakeRef<ChatBalloonStyle>();
  Ref<BalloonStyle> untranslatedStyle = MakeRef<UntranslatedTextBalloonStyle>();
  List<Handle<PlayerBalloon>> balloons;
  Handle<ChatButtonCounter> chatCounter;

 private:
  struct LastMessageData {
    int sender = 0;
    std::string content;
    /// The element named: every emoji's move says the same empty text.
    Optional<std::string> element;
    DateTime time;
  };

  void Show(const TreskChatMove& move, int seat, const std::string& name);

  Handle<match::ICurrentRoom> room_;
  List<Handle<IChatDeserializer>> deserializers_;
  std::map<PlayerPosition, Handle<PlayerBalloon>> balloonForPlayer_;
  Optional<LastMessageData> lastMessage_;
  BalloonContents last_;
};

}  // namespace tresk::chat
