#pragma once

#include "store/prizes/extended_prize_element.h"

namespace tresk::store {

/// A prize shown by the dynamic template named after its kind ("Gems", "GemsWalletExpansion").
class GenericPrize : public data::ExtendedPrizeBase {
 public:
  Handle<ExtendedPrizeElement> CreateElement(const ExtendedPrizeTemplates& templates,
                                             ExtendedPrizeElementFactory& factory,
                                             Node parent) override;
  Ref<data::IExtendedPrize> Clone() const override;
  bool CanAggregate(const data::IExtendedPrize&) const override { return false; }
};

/// A virtual good shown by the dynamic template that it names.
class GenericVirtualGoodPrize : public data::VirtualGoodPrize {
 public:
  void Fields(Archive& field) override;
  Handle<ExtendedPrizeElement> CreateElement(const ExtendedPrizeTemplates& templates,
                                             ExtendedPrizeElementFactory& factory,
                                             Node parent) override;
  Ref<data::IExtendedPrize> Clone() const override;

  std::string prefabName;

 protected:
  void CopyBaseInto(data::ExtendedPrizeBase& target) const override;
};

/// A virtual good that lasts a while: "10w".
class GenericTemporaryVirtualGoodPrize : public GenericVirtualGoodPrize {
 public:
  void Fields(Archive& field) override;
  Ref<data::IExtendedPrize> Clone() const override;

  std::string duration;

 protected:
  void CopyBaseInto(data::ExtendedPrizeBase& target) const override;
};

/// Its tile says how long it lasts.
class GenericTemporaryVirtualGoodPrizeElement : public ExtendedPrizeElement {
 public:
  std::string DurationFormat() const {
    return durationFormat.empty() ? "{0} ({1})" : durationFormat;
  }
  std::string FormatValue(const data::IExtendedPrize& shown, bool formatK) const override;

  std::string durationFormat;
  bool showOnlyDuration = false;
};

/// A pack of chat phrases, shown by the phrase-pack template.
class PhrasePackPrize : public data::VirtualGoodPrize {
 public:
  Handle<ExtendedPrizeElement> CreateElement(const ExtendedPrizeTemplates& templates,
                                             ExtendedPrizeElementFactory& factory,
                                             Node parent) override;
  Ref<data::IExtendedPrize> Clone() const override;
};

}  // namespace tresk::store
