/*
 * Implements the chat's elements and packs and reads packs from JSON. ReadChatPack picks the types
 * by "kind", and ReadPack then fills a pack and its elements. Accept hands the visitor the
 * concrete type, which spares callers a cast when they hold only a ChatElement or ChatPack.
 */
#include "chat/packs/chat_elements.h"

#include "platform/base/format.h"

namespace tresk::chat {

Ref<TextChat> TextChat::Create(int id, std::string phrase) {
  auto element = MakeRef<TextChat>();
  element->id = id;
  element->phrase = std::move(phrase);
  return element;
}

// Makes a new Ref from this, so the element must already be owned by a Ref, as one from MakeRef
// is.
void TextChat::Accept(IChatElementVisitor& visitor) { visitor.Visit(Ref<TextChat>(this)); }

std::string TextChat::ToString() const {
  return Format("[TextChat: Id={0}, Phrase={1}]", id, phrase);
}

void TextChat::Fields(Archive& field) {
  // The base adds the id. Without this call an element would lose the number by which it is sent
  // and found.
  ChatElement::Fields(field);
  field("phrase", phrase);
}

void AnimatedEmojiParams::Fields(Archive& field) {
  field("animationFrameTime", animationFrameTime);
  field("numberOfLoops", numberOfLoops);
  field("animationPauseTime", animationPauseTime);
}

void AnimatedEmojiTemplate::Fields(Archive& field) {
  field("animatedEmojiId", animatedEmojiId);
  field("preferredHeight", preferredHeight);
}

void EmojiChat::Accept(IChatElementVisitor& visitor) { visitor.Visit(Ref<EmojiChat>(this)); }

// Gives the number of frames rather than their names, which keeps log lines short.
std::string EmojiChat::ToString() const {
  return Format("[EmojiChat: Id={0}, Sprite={1}, Frames={2}]", id, sprite, spriteSheet.Count());
}

void EmojiChat::Fields(Archive& field) {
  ChatElement::Fields(field);
  field("sprite", sprite);
  field("spriteSheet", spriteSheet);
  field("animationParams", animationParams);
  field("emojiPrefab", emojiPrefab);
  field("rarity", rarity);
  field("sendEnabled", sendEnabled);
}

// Builds a new list on each call. The elements are shared with the pack, but adding to or removing
// from the result does not change the pack.
List<Ref<ChatElement>> TextPack::Contents() const {
  return contents.Select([](const Ref<TextChat>& element) { return Ref<ChatElement>(element); });
}

void TextPack::Accept(IChatPackVisitor& visitor) { visitor.Visit(Ref<TextPack>(this)); }

List<Ref<ChatElement>> EmojiPack::Contents() const {
  return contents.Select([](const Ref<EmojiChat>& element) { return Ref<ChatElement>(element); });
}

void EmojiPack::Accept(IChatPackVisitor& visitor) { visitor.Visit(Ref<EmojiPack>(this)); }

namespace {

// Pack and Element must match, since the elements go straight into the pack's typed contents. A
// pack without a displayName shows its id, and one without isFree is not free.
template <class Pack, class Element>
Ref<Pack> ReadPack(const Json& json) {
  auto pack = MakeRef<Pack>();
  pack->id = json["id"].AsString();
  pack->displayName = json["displayName"].StringOr(pack->id);
  pack->isFree = json["isFree"].BoolOr(false);
  // Held in a local so that it outlives the loop over its items.
  const Json contents = json["contents"];
  for (const Json& item : contents.Items()) {
    auto element = MakeRef<Element>();
    FromJsonValueInto(item, *element);
    pack->contents.Add(element);
  }
  return pack;
}

}  // namespace

Ref<ChatPack> ReadChatPack(const Json& json) {
  // A missing kind reads as an empty string, matches neither case and ends in the FormatError.
  const auto kind = json["kind"].StringOr("");
  if (kind == "text") return ReadPack<TextPack, TextChat>(json);
  if (kind == "emoji") return ReadPack<EmojiPack, EmojiChat>(json);
  throw FormatError(Format("Not a chat pack: {0}", kind));
}

// Entries are read as emoji packs without a look at "kind", so they need not have one. Their order
// is kept.
List<Ref<EmojiPack>> ReadEmojiBundle(const Json& json) {
  List<Ref<EmojiPack>> packs;
  const Json items = json["emojiPacks"];
  for (const Json& item : items.Items()) packs.Add(ReadPack<EmojiPack, EmojiChat>(item));
  return packs;
}

}  // namespace tresk::chat
