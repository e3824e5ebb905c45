/*
 * Turns a list of prizes into tiles, reusing those already in `instances` where the kind at a
 * position has not changed. Both `Fill` overloads lead to `FillUnder`, which trims surplus tiles,
 * waits for the templates and then has `CreateElement` settle one position after another. Position
 * in `instances` ties one fill to the next, so the list must stay in the order of the prizes.
 */
#include "store/prizes/extended_prize_filler.h"

#include "app/bundles/asset_bundle_manager.h"
#include "foundation/services/service_locator.h"
#include "ui/labels/size_equalizers.h"

namespace tresk::store {

Promise<> ExtendedPrizeFiller::Fill(Prizes prizes, std::string templatesBundleUrl, bool forceClear,
                                    Ref<ExtendedPrizeElementFactory> withFactory,
                                    bool startEnabled) {
  return FillUnder(std::move(prizes), {}, false, std::move(templatesBundleUrl), forceClear,
                   std::move(withFactory), startEnabled);
}

Promise<> ExtendedPrizeFiller::Fill(Prizes prizes, List<Node> parents,
                                    std::string templatesBundleUrl, bool forceClear,
                                    Ref<ExtendedPrizeElementFactory> withFactory,
                                    bool startEnabled) {
  return FillUnder(std::move(prizes), std::move(parents), true, std::move(templatesBundleUrl),
                   forceClear, std::move(withFactory), startEnabled);
}

Promise<> ExtendedPrizeFiller::FillUnder(Prizes prizes, List<Node> parents, bool eachUnderItsParent,
                                         std::string templatesBundleUrl, bool forceClear,
                                         Ref<ExtendedPrizeElementFactory> withFactory,
                                         bool startEnabled) {
  ServiceLocator::Log()->Debug("Filling with prizes: {0} container: {1}", prizes.Count(),
                               GetNode().Name());
  // The first factory stays for later fills; `withFactory` counts only while none is set.
  if (!factory) factory = withFactory ? withFactory : MakeRef<ExtendedPrizeElementFactory>();
  // Trimming comes before the wait, so surplus tiles vanish at once while the others keep their
  // old prizes until the templates are there. A handle may be empty if its tile was destroyed
  // elsewhere.
  while (instances.Count() > prizes.Count()) {
    if (const auto surplus = instances.Last()) surplus->GetNode().Destroy();
    instances.RemoveAt(instances.Count() - 1);
  }
  if (sizeEqualizer) sizeEqualizer->texts.Clear();

  const auto outcome = co_await Settled(GetTemplates(std::move(templatesBundleUrl)));
  if (!outcome) {
    // Logged here and thrown on, so the caller's promise fails too; the tiles left after trimming
    // are not refilled.
    ServiceLocator::Log()->LogException(outcome.Error());
    outcome.Error().Throw();
  }
  const ExtendedPrizeTemplates set = outcome.Value();
  for (int i = 0; i < prizes.Count(); ++i) {
    // Three prizes with two parents fill positions 0 and 1 and stop.
    if (eachUnderItsParent && i >= parents.Count()) break;
    const Node parent = eachUnderItsParent ? parents[i] : GetNode();
    if (!eachUnderItsParent) {
      ServiceLocator::Log()->Debug("Create element for prize {0} and qty {1}", prizes[i]->Type(),
                                   prizes[i]->Quantity());
    }
    CreateElement(i, forceClear, set, prizes[i], parent, startEnabled);
  }
}

Promise<ExtendedPrizeTemplates> ExtendedPrizeFiller::GetTemplates(std::string templatesBundleUrl) {
  if (templatesBundleUrl.empty())
    co_return templates ? *templates : ExtendedPrizeTemplates::Installed();
  const auto bundles = ServiceLocator::AssetBundleManager();
  if (!bundles) throw InvalidOperationError("No bundle manager for " + templatesBundleUrl);
  // The manifest has to be there before a bundle is asked for. The templates are read after both
  // waits, so a set assigned meanwhile is the one used.
  if (!bundles->IsReady()) co_await bundles->WaitManifest();
  co_await bundles->DownloadBundle(templatesBundleUrl);
  co_return templates ? *templates : ExtendedPrizeTemplates::Installed();
}

// In a first fill of three prizes whose second has no template, the third arrives with index 2
// while the list holds one tile, so it goes in at 1. `parent` matters only to a new tile; a kept
// one stays where it hangs.
void ExtendedPrizeFiller::CreateElement(int index, bool forceClear,
                                        const ExtendedPrizeTemplates& set,
                                        const Ref<data::IExtendedPrize>& prize, Node parent,
                                        bool startEnabled) {
  // The tiles that could not be made leave no gap: the list holds those that exist, in order.
  if (index > instances.Count()) index = instances.Count();
  // A tile is kept in its own place only; one that goes is replaced there, never by the next.
  bool keep = false;
  if (index < instances.Count()) {
    const auto kept = instances[index];
    // An empty handle counts as not kept, so a tile destroyed elsewhere is made anew.
    keep = kept && !forceClear && kept->Type() == prize->Type();
    if (!keep) {
      if (kept) kept->GetNode().Destroy();
      instances.RemoveAt(index);
    }
  }
  Handle<ExtendedPrizeElement> element;
  if (keep) {
    element = instances[index];
    element->Fill(prize);
  } else {
    element = prize->CreateElement(set, *factory, parent);
    if (!element) {
      ServiceLocator::Log()->Error("[Prizes] No tile for a prize {0}, left out", prize->Type());
      return;
    }
    instances.Insert(index, element);
  }
  // With `startEnabled` false the tile stays hidden until its `Show` or `ShowInstant` activates
  // it.
  element->GetNode().SetActive(startEnabled);
  if (sizeEqualizer) {
    // Inactive children are included, or a tile that starts hidden would add no label to the
    // equalizer.
    if (const auto label = element->GetNode().GetInChildren<Text>(Inactive::Include)) {
      sizeEqualizer->texts.Add(label);
    }
  }
}

void ExtendedPrizeFiller::ClearAll() {
  for (const auto& element : instances) {
    if (element) element->GetNode().Destroy();
  }
  // The destroyed tiles must leave the list as well, so that the next fill starts from position 0.
  instances.Clear();
}

}  // namespace tresk::store
