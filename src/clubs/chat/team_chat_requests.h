#pragma once

#include <functional>
#include <string>

#include "foundation/async/promise.h"
#include "platform/engine/scene/template.h"

namespace tresk::clubs {

struct DonationData;
struct TeamChatMessage;

/// A request that a feature posts into the club's chat as a card of its own (the food truck's
/// ingredient requests): `app.Add(TeamChatRequestKind{...})` from its `Install`. The chat loads
/// each card's request as the message is read, lists it while `listed` holds, and hands a donation
/// to it to `donate`; another member's gift reaches it through `update`.
struct TeamChatRequestKind {
  /// The system line's type, which is also its cell's identifier.
  std::string type;
  Template cell;
  /// The request of that id, as the feature reads it.
  std::function<Promise<Ref<RefCounted>>(const std::string& requestId)> load;
  /// Whether a loaded request still shows.
  std::function<bool(const Ref<RefCounted>& request)> listed;
  /// Gives to the request; true once the server has taken the donation.
  std::function<Promise<bool>(Ref<RefCounted> request)> donate;
  /// Takes up the donations that the server holds for the request, as another member's gift
  /// announces them; false when the donation is another request's.
  std::function<bool(const Ref<RefCounted>& request, const DonationData& donation)> update;
};

/// The kind of a system line's type, if a feature added one.
const TeamChatRequestKind* RequestKindOf(const std::string& type);
/// Whether the chat lists the message: any message but a request whose kind says it is over.
bool RequestListed(const TeamChatMessage& message);

}  // namespace tresk::clubs
