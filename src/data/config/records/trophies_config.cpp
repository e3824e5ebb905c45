/*
 * Looks up trophies, arranges them in ladders and builds the cabinet shown for a user.
 * GroupTrophies makes one ladder per group, sorted by rank, and both GetLowestTrophy and Cabinet
 * rely on that order. LoadGraphics fetches the icons that Cabinet expects to be given.
 */
#include "data/config/records/trophies_config.h"

#include <algorithm>

#include "data/services/i_asset_bundle_manager.h"
#include "data/user/tresk_user.h"
#include "foundation/services/service_locator.h"
#include "platform/base/text.h"

namespace tresk::data {

void TrophySerializationData::Fields(Archive& field) {
  field("trophyName", trophyName);
  field("currency", currency);
  field("description", description);
  field("group", group);
  field("rank", rank);
}

void TrophiesConfig::Fields(Archive& field) {
  field("trophies", trophies);
  field("bundleUrl", bundleUrl);
}

Optional<TrophySerializationData> TrophiesConfig::GetTrophy(std::string_view trophyName) const {
  for (const auto& trophy : trophies) {
    if (trophy.trophyName == trophyName) return trophy;
  }
  return {};
}

List<TrophiesConfig::Ladder> TrophiesConfig::GroupTrophies() const {
  auto ranked = trophies;
  // Sorts a copy, leaving the configured order alone; stability keeps that order between equal
  // ranks.
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.rank < b.rank; });
  List<Ladder> ladders;
  List<std::string> groups;
  for (const auto& trophy : ranked) {
    // groups and ladders grow together, so an index in one fits the other. A ladder is created
    // with its first trophy and is therefore never empty.
    const int index = groups.IndexOf(trophy.group);
    if (index >= 0) {
      ladders[index].Add(trophy);
    } else {
      groups.Add(trophy.group);
      ladders.Add(Ladder{trophy});
    }
  }
  return ladders;
}

Optional<TrophySerializationData> TrophiesConfig::GetLowestTrophy(std::string_view group) const {
  for (const auto& ladder : GroupTrophies()) {
    if (!ladder.IsEmpty() && ladder[0].group == group) return ladder[0];
  }
  return {};
}

// The address is taken by value so that the coroutine owns it while it is suspended.
Promise<ui::IconSet> LoadIconSet(std::string bundleUrl) {
  const auto bundles = ServiceLocator::AssetBundleManager();
  // The manifest has to be there before the bundle is requested.
  co_await bundles->WaitManifest();
  const auto bundle = co_await bundles->DownloadBundle(bundleUrl);
  ui::IconSet icons;
  for (const std::string& file : bundle->FileNames()) {
    if (!file.ends_with(".svg")) continue;
    const auto path = file.substr(0, file.size() - 4);
    // For "a/b.svg" the path is "a/b" and the name "b". Without a slash, rfind returns npos, and
    // adding 1 wraps to 0, which keeps the whole path.
    icons.icons.Add({path.substr(path.rfind('/') + 1), Sprite::Load(path)});
  }
  co_return icons;
}

Promise<ui::IconSet> TrophiesConfig::LoadGraphics() const { return LoadIconSet(bundleUrl); }

List<TrophyData> TrophiesConfig::Cabinet(const Ref<TreskUser>& user,
                                         const ui::IconSet& icons) const {
  // With no user, or with a bot, every ladder shows its lowest trophy as not held.
  const bool holdsAny = user && !IsBotId(user->UserId);
  List<TrophyData> cabinet;
  for (const auto& ladder : GroupTrophies()) {
    Optional<TrophySerializationData> held;
    if (holdsAny) {
      for (const auto& trophy : ladder) {
        // There is no break on purpose: ranks ascend, so the last match is the highest trophy
        // held.
        if (user->HasTrophy(trophy.currency)) held = trophy;
      }
    }
    const auto& shown = held ? *held : ladder[0];
    const auto icon = icons.GetAll(shown.trophyName);
    cabinet.Add(TrophyData(shown.description, held.HasValue(), icon.At(0).ValueOrDefault()));
  }
  return cabinet;
}

}  // namespace tresk::data
