/*
 * Gathers the installed tile templates, builds a prize's tile from one of them, and keeps the
 * tile's text and its part in the currency gain animations up to date. The factory instantiates a
 * template and hands the prize to the element found there, whose `Fill` writes the label and, on
 * an active node, registers the tile. After that `OnEnable` and `OnDisable` add and remove the
 * registrations as the node comes and goes. `sourceRegistered` and `targetRegistered` are the
 * record these paths share.
 */
#include "store/prizes/extended_prize_element.h"

#include <array>

#include "foundation/services/service_locator.h"
#include "platform/engine/scene/registry.h"
#include "platform/engine/services/localization.h"
#include "store/currency_gain/currency_gained_animations_controller.h"
#include "ui/format/formatter.h"

namespace tresk::store {
namespace {

// A name without a row here is treated as dynamic, so a new fixed slot needs its row or it stays
// empty.
const std::array kFixedSlots = {
    std::pair{ExtendedPrizeTemplates::kCurrency, &ExtendedPrizeTemplates::currency},
    std::pair{ExtendedPrizeTemplates::kTicket, &ExtendedPrizeTemplates::ticket},
    std::pair{ExtendedPrizeTemplates::kLeagueBooster, &ExtendedPrizeTemplates::leagueBooster},
    std::pair{ExtendedPrizeTemplates::kEmoji, &ExtendedPrizeTemplates::emoji},
    std::pair{ExtendedPrizeTemplates::kPhrasePack, &ExtendedPrizeTemplates::phrasePack}};

}  // namespace

ExtendedPrizeTemplates ExtendedPrizeTemplates::Installed() {
  ExtendedPrizeTemplates templates;
  for (const auto& named : Registry<NamedTemplate>::All()) {
    bool fixed = false;
    for (const auto& [name, slot] : kFixedSlots) {
      if (named.name != name) continue;
      // In a fixed slot a later template replaces an earlier one, whereas `dynamicTemplates` keeps
      // both and `GetTemplate` returns the earlier.
      templates.*slot = named.build;
      fixed = true;
    }
    if (!fixed) templates.dynamicTemplates.Add(named);
  }
  return templates;
}

Template ExtendedPrizeTemplates::GetTemplate(std::string_view name) const {
  for (const auto& named : dynamicTemplates) {
    if (named.name == name) return named.build;
  }
  return {};
}

void AddPrizeTemplate(AppBuilder& app, std::string name, Template build) {
  app.Add(ExtendedPrizeTemplates::NamedTemplate{std::move(name), std::move(build)});
}

Handle<ExtendedPrizeElement> ExtendedPrizeElementFactory::Create(const Template& build,
                                                                 Ref<data::IExtendedPrize> prize,
                                                                 Node parent) {
  const Node tile = Instantiate(build, std::move(parent), prize->Type());
  const Handle<ExtendedPrizeElement> element = tile.Get<ExtendedPrizeElement>();
  if (!element) {
    // Otherwise the instantiated node would stay under the parent with no element to manage it.
    tile.Destroy();
    return nullptr;
  }
  element->prize = prize;
  element->Fill(prize);
  return element;
}

// Empty for a prize whose type names no `CurrencyType`, which keeps its tile out of the gains. The
// kind is read afresh each time, so a registered tile has to keep its kind for the removal to
// match what was added.
Optional<data::CurrencyType> ExtendedPrizeElement::CurrencyKind() const {
  if (!prize) return {};
  return TryParseEnum<data::CurrencyType>(prize->Type());
}

Optional<ExtendedPrizeElement::Source> ExtendedPrizeElement::CGASource() {
  const auto kind = CurrencyKind();
  if (!kind) return {};
  return Source{*kind, GetNode()};
}

Optional<ExtendedPrizeElement::Target> ExtendedPrizeElement::CGATarget() {
  const auto kind = CurrencyKind();
  if (!kind) return {};
  // Made once and kept, so that `RemoveTarget` gets the very object that `AddTarget` was given.
  if (!target_) {
    target_ = MakeRef<ui::CurrencyGainedAnimationTarget>();
    target_->animationTarget = GetNode();
    target_->container = GetNode();
    target_->label = value;
  }
  return Target{*kind, target_};
}

// The tile's own `format` comes first, then the localized text; a key with no text or an empty one
// gives the fallback.
std::string ExtendedPrizeElement::Formatted(std::string_view key, std::string_view fallback) const {
  if (!format.empty()) return format;
  if (formatKey.empty()) return std::string(fallback);
  auto text = Localization::Find(key);
  return text && !text->empty() ? *text : std::string(fallback);
}

std::string ExtendedPrizeElement::ValueFormat() const { return Formatted(formatKey, "{0}"); }

std::string ExtendedPrizeElement::RangeFormat() const { return Formatted(formatKey, "{0} - {1}"); }

std::string ExtendedPrizeElement::FormatValue(const data::IExtendedPrize& shown,
                                              bool formatK) const {
  // A range is settled before the check for one, so `hideTextIfOne` never blanks it. With a format
  // of "x{0}", a quantity of 5 reads "x5".
  if (shown.IsRange()) return shown.Range().Format(RangeFormat());
  if (hideTextIfOne && shown.Quantity() == 1) return {};
  const std::string number = formatK ? ui::CoreMotraFormatter::FormatNumberK(shown.Quantity())
                                     : ui::CoreMotraFormatter::FormatNumber(shown.Quantity());
  return useFormat ? Format(ValueFormat(), number) : number;
}

void ExtendedPrizeElement::Fill(Ref<data::IExtendedPrize> newPrize) {
  prize = std::move(newPrize);
  if (value) value->SetText(FormatValue(*prize, false));
  // An inactive tile only gets its text here; `OnEnable` registers it once it is active.
  if (!GetNode().ActiveInHierarchy()) return;
  // The flags keep a tile that is filled again from being added twice.
  if (!sourceRegistered) RegisterCGASource(true);
  if (!targetRegistered) RegisterCGATarget(true);
}

void ExtendedPrizeElement::RegisterCGA(bool doRegister) {
  RegisterCGASource(doRegister);
  RegisterCGATarget(doRegister);
}

void ExtendedPrizeElement::RegisterCGASource(bool doRegister) {
  if (!registerCGASource) return;
  const auto source = CGASource();
  const auto gains = ServiceLocator::CurrencyGainedAnimationsController();
  if (!source || !gains) return;
  ServiceLocator::Log()->Debug(
      "Register CGA source {0} position {1} register? {2}", EnumName(source->first),
      Format("({0}, {1})", GetNode().Position().x, GetNode().Position().y), doRegister);
  // Reached only with both a source and a controller at hand. Until then the flag stays as it was,
  // and the next `Fill` or `OnEnable` tries again.
  sourceRegistered = doRegister;
  if (doRegister) {
    gains->AddSource(source->first, source->second);
  } else {
    gains->RemoveSource(source->first, source->second);
  }
}

void ExtendedPrizeElement::RegisterCGATarget(bool doRegister) {
  if (!registerCGATarget) return;
  const auto target = CGATarget();
  const auto gains = ServiceLocator::CurrencyGainedAnimationsController();
  if (!target || !gains) return;
  targetRegistered = doRegister;
  if (doRegister) {
    gains->AddTarget(target->first, target->second);
  } else {
    gains->RemoveTarget(target->first, target->second);
  }
}

void ExtendedPrizeElement::OnEnable() {
  // A tile enabled before it has a prize has no currency to register under; `Fill` does it later.
  if (prize) RegisterCGA(true);
}

void ExtendedPrizeElement::OnDisable() {
  if (prize) RegisterCGA(false);
}

void ExtendedPrizeElement::Show() {
  GetNode().SetActive(true);
  if (animatorProxy) animatorProxy->SetTrigger("Show");
}

void ExtendedPrizeElement::ShowInstant() {
  GetNode().SetActive(true);
  if (animatorProxy) animatorProxy->SetTrigger("ShowInstant");
}

}  // namespace tresk::store
