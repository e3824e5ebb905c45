/*
 * Answers what the signed-in player owns by reading the user's currencies at each question.
 * Nothing is cached here, so a new currency or another user shows in the next answer. An element
 * is owned through a pack: the first one that contains its id decides, with the phrase packs asked
 * before the emoji packs.
 */
#include "chat/packs/chat_pack_manager.h"

#include "cloud/i_user_manager.h"
#include "data/user/tresk_user.h"
#include "foundation/services/service_locator.h"
#include "platform/base/format.h"

namespace tresk::chat {

namespace {

Ref<data::TreskUser> SignedIn() {
  const auto users = ServiceLocator::UserManager();
  return users ? users->CurrentUser() : Ref<data::TreskUser>();
}

}  // namespace

ChatPackManager::ChatPackManager(Ref<ChatPackConfig> config) : config_(std::move(config)) {
  if (!config_) throw ArgumentNullError("_config");
}

List<Ref<ChatPack>> ChatPackManager::GetOwnedPacks() const {
  const auto user = SignedIn();
  auto owned = config_->packs.Where([&](const Ref<ChatPack>& pack) {
    return pack && (pack->isFree || ownEvetything || (user && user->GetCurrency(pack->Id()) > 0));
  });
  // The emoji bundles come in the mega pack, owned as the emoji currencies say.
  for (const auto& pack : config_->packsMegaPack) {
    // Contains keeps a pack that stands in both lists from being returned twice.
    if (pack && !owned.Contains(pack) && IsOwned(*pack)) owned.Add(pack);
  }
  return owned;
}

bool ChatPackManager::IsOwned(const ChatPack& pack) const {
  if (ownEvetything || pack.isFree) return true;
  const auto user = SignedIn();
  const auto contents = pack.Contents();
  // A pack whose one element has id 7 is first looked up as "currency.emoji.emoji_7"; if that is
  // not held, the pack's displayName still gets its chance below.
  if (contents.Count() == 1 && user &&
      user->GetCurrency(Format("currency.emoji.emoji_{0}", contents[0]->id)) > 0) {
    return true;
  }
  if (!user) return false;
  return user->GetCurrency("currency.emoji." + pack.displayName) > 0;
}

bool ChatPackManager::IsOwned(const ChatElement& element) const {
  for (const auto* packs : {&config_->packs, &config_->packsMegaPack}) {
    for (const auto& pack : *packs) {
      if (!pack) continue;
      if (pack->Contents().Any([&](const auto& e) { return e->id == element.id; })) {
        return IsOwned(*pack);
      }
    }
  }
  return false;
}

// Unknown ids are left out like those not owned, and an id given twice comes back twice.
List<Ref<ChatElement>> ChatPackManager::SelectOwned(const List<int>& ids) const {
  List<Ref<ChatElement>> owned;
  for (const int id : ids) {
    const auto element = config_->FindById(id);
    if (element && IsOwned(*element)) owned.Add(element);
  }
  return owned;
}

}  // namespace tresk::chat
