#pragma once

#include <string>

#include "platform/base/archive.h"
#include "platform/base/list.h"
#include "platform/base/optional.h"
#include "platform/base/ref.h"

namespace tresk::chat {

class TextChat;
class EmojiChat;

class IChatElementVisitor {
 public:
  virtual ~IChatElementVisitor() = default;
  virtual void Visit(const Ref<TextChat>& element) = 0;
  virtual void Visit(const Ref<EmojiChat>& element) = 0;
};

/// A message that a player picks from a list: a phrase or an emoji. Its id is unique over all
/// packs, and is what travels.
class ChatElement : public RefCounted {
 public:
  int Id() const { return id; }
  virtual void Accept(IChatElementVisitor& visitor) = 0;
  virtual std::string ToString() const = 0;
  virtual void Fields(Archive& field) { field("id", id); }

  int id = 0;
};

/// A phrase: a text key, read in the reader's language.
class TextChat : public ChatElement {
 public:
  static Ref<TextChat> Create(int id, std::string phrase);

  const std::string& Phrase() const { return phrase; }
  void Accept(IChatElementVisitor& visitor) override;
  std::string ToString() const override;
  void Fields(Archive& field) override;

  std::string phrase;
};

struct AnimatedEmojiParams {
  void Fields(Archive& field);

  float animationFrameTime = 0.1f;
  int numberOfLoops = 1;
  float animationPauseTime = 0;
};

/// What the animated form of an emoji is built from.
struct AnimatedEmojiTemplate {
  void Fields(Archive& field);

  /// Two templates with the same id show the same thing.
  int animatedEmojiId = 0;
  /// Its height in a list.
  float preferredHeight = 96;
};

/// An emoji: a still picture, or a sheet of frames, and the template of its animated form. A
/// picture is a sprite's name, or one character of the colour emoji font.
class EmojiChat : public ChatElement {
 public:
  void Accept(IChatElementVisitor& visitor) override;
  std::string ToString() const override;
  void Fields(Archive& field) override;

  std::string sprite;
  List<std::string> spriteSheet;
  AnimatedEmojiParams animationParams;
  Optional<AnimatedEmojiTemplate> emojiPrefab;
  std::string rarity;
  bool sendEnabled = true;
};

class TextPack;
class EmojiPack;

class IChatPackVisitor {
 public:
  virtual ~IChatPackVisitor() = default;
  virtual void Visit(const Ref<TextPack>& pack) = 0;
  virtual void Visit(const Ref<EmojiPack>& pack) = 0;
};

/// A set of elements of one kind, delivered in a bundle. Its id names it to the ownership checks
/// and to the store.
class ChatPack : public RefCounted {
 public:
  const std::string& Id() const { return id; }
  virtual List<Ref<ChatElement>> Contents() const = 0;
  virtual void Accept(IChatPackVisitor& visitor) = 0;

  std::string id;
  std::string displayName;
  bool isFree = false;
};

class TextPack : public ChatPack {
 public:
  List<Ref<ChatElement>> Contents() const override;
  void Accept(IChatPackVisitor& visitor) override;

  List<Ref<TextChat>> contents;
};

class EmojiPack : public ChatPack {
 public:
  List<Ref<ChatElement>> Contents() const override;
  void Accept(IChatPackVisitor& visitor) override;
  const List<Ref<EmojiChat>>& TypedContents() const { return contents; }

  void SetId(std::string value) { id = std::move(value); }
  void SetIsFree(bool value) { isFree = value; }
  void SetDisplayName(std::string value) { displayName = std::move(value); }
  void SetContents(List<Ref<EmojiChat>> value) { contents = std::move(value); }

  List<Ref<EmojiChat>> contents;
};

/// Reads a pack as a bundle holds it: {"kind": "text" or "emoji", "id", "displayName", "isFree",
/// "contents"}. Throws FormatError for anything else.
Ref<ChatPack> ReadChatPack(const Json& json);
/// The root of the emoji bundle: {"emojiPacks": [...]}.
List<Ref<EmojiPack>> ReadEmojiBundle(const Json& json);

}  // namespace tresk::chat
