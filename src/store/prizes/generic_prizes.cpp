/*
 * Chooses the template for prizes that need no tile code of their own, and reads and copies the
 * fields they add. `CreateElement` looks the template up, by name or in the phrase-pack slot, and
 * passes it with the prize to the factory. When there is none it logs and returns null, which the
 * filler takes as a prize to leave out. A class that adds a field handles it in both `Fields` and
 * `CopyBaseInto`, calling its base first, and has a `Clone` that makes its own type.
 */
#include "store/prizes/generic_prizes.h"

#include "foundation/services/service_locator.h"
#include "ui/format/duration.h"

namespace tresk::store {

Handle<ExtendedPrizeElement> GenericPrize::CreateElement(const ExtendedPrizeTemplates& templates,
                                                         ExtendedPrizeElementFactory& factory,
                                                         Node parent) {
  const Template build = templates.GetPrefab(Type());
  if (!build) {
    ServiceLocator::Log()->Error("Cannot find prefab for generic prize {0}", Type());
    return nullptr;
  }
  // The factory gets a counted reference to this very prize, not a copy, so the prize must itself
  // be owned by a `Ref`.
  return factory.Create(build, Ref<GenericPrize>(this), std::move(parent));
}

Ref<data::IExtendedPrize> GenericPrize::Clone() const {
  return PopulateClonedBase(MakeRef<GenericPrize>());
}

void GenericVirtualGoodPrize::Fields(Archive& field) {
  data::VirtualGoodPrize::Fields(field);
  field("prefabName", prefabName);
}

Handle<ExtendedPrizeElement> GenericVirtualGoodPrize::CreateElement(
    const ExtendedPrizeTemplates& templates, ExtendedPrizeElementFactory& factory, Node parent) {
  // A good that names no picture of its own, as a chest's table animation, shows its kind's.
  const Template build =
      prefabName.empty() ? templates.GetPrefab(Type()) : templates.GetPrefab(prefabName);
  // A `prefabName` that matches no template does not fall back to the kind's; the prize goes
  // without a tile.
  if (!build) {
    ServiceLocator::Log()->Error("Cannot find prefab for generic virtual good {0}, prefabName: {1}",
                                 shortCode, prefabName);
    return nullptr;
  }
  return factory.Create(build, Ref<GenericVirtualGoodPrize>(this), std::move(parent));
}

Ref<data::IExtendedPrize> GenericVirtualGoodPrize::Clone() const {
  return PopulateClonedBase(MakeRef<GenericVirtualGoodPrize>());
}

void GenericVirtualGoodPrize::CopyBaseInto(data::ExtendedPrizeBase& target) const {
  data::VirtualGoodPrize::CopyBaseInto(target);
  // The cast also succeeds for a temporary good, which relies on this step to copy its
  // `prefabName`. A target of another type gets the base's fields alone.
  if (auto* good = dynamic_cast<GenericVirtualGoodPrize*>(&target)) good->prefabName = prefabName;
}

void GenericTemporaryVirtualGoodPrize::Fields(Archive& field) {
  GenericVirtualGoodPrize::Fields(field);
  field("duration", duration);
}

Ref<data::IExtendedPrize> GenericTemporaryVirtualGoodPrize::Clone() const {
  return PopulateClonedBase(MakeRef<GenericTemporaryVirtualGoodPrize>());
}

void GenericTemporaryVirtualGoodPrize::CopyBaseInto(data::ExtendedPrizeBase& target) const {
  GenericVirtualGoodPrize::CopyBaseInto(target);
  if (auto* good = dynamic_cast<GenericTemporaryVirtualGoodPrize*>(&target)) {
    good->duration = duration;
  }
}

// With the default format, a quantity of 3 reads as "3" followed by the localized duration in
// brackets. `formatK` is ignored, so the number is written in full. A prize that is not temporary
// has an empty duration, and with `showOnlyDuration` an empty text.
std::string GenericTemporaryVirtualGoodPrizeElement::FormatValue(const data::IExtendedPrize& shown,
                                                                 bool /*formatK*/) const {
  const auto* temporary = dynamic_cast<const GenericTemporaryVirtualGoodPrize*>(&shown);
  const std::string lasts = temporary ? ui::Duration::Localize(temporary->duration) : std::string();
  if (showOnlyDuration) return lasts;
  // The base is named explicitly, since a plain call would come back to this override without end.
  return Format(DurationFormat(), ExtendedPrizeElement::FormatValue(shown, false), lasts);
}

Handle<ExtendedPrizeElement> PhrasePackPrize::CreateElement(const ExtendedPrizeTemplates& templates,
                                                            ExtendedPrizeElementFactory& factory,
                                                            Node parent) {
  // Read from its fixed slot, because `GetPrefab` searches only the dynamic templates.
  if (!templates.phrasePack) {
    ServiceLocator::Log()->Error("Cannot find the phrase pack prefab for {0}", shortCode);
    return nullptr;
  }
  return factory.Create(templates.phrasePack, Ref<PhrasePackPrize>(this), std::move(parent));
}

Ref<data::IExtendedPrize> PhrasePackPrize::Clone() const {
  return PopulateClonedBase(MakeRef<PhrasePackPrize>());
}

}  // namespace tresk::store
