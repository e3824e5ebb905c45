#pragma once

#include <string>
#include <utility>

#include "data/currency/currency_type.h"
#include "data/prizes/extended_prize.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/scene/template.h"
#include "platform/engine/text/text.h"
#include "ui/currency_gain/currency_gain.h"

namespace tresk::store {

/// The tile templates of the prize kinds. Templates are code: each feature adds those of its own
/// kinds from its `Install` with `AddPrizeTemplate`, and `Installed()` gathers them.
struct ExtendedPrizeTemplates {
  struct NamedTemplate {
    std::string name;
    Template build;
  };

  static constexpr char kCurrency[] = "currency";
  static constexpr char kTicket[] = "ticket";
  static constexpr char kLeagueBooster[] = "leagueBooster";
  static constexpr char kEmoji[] = "emoji";
  static constexpr char kPhrasePack[] = "phrasePack";

  /// Every template that the features have added.
  static ExtendedPrizeTemplates Installed();

  /// The first dynamic template of exactly that name; empty when there is none.
  Template GetTemplate(std::string_view name) const;
  /// The same by the name that the prize elements of later kinds use.
  Template GetPrefab(std::string_view name) const { return GetTemplate(name); }

  Template currency;
  Template ticket;
  Template leagueBooster;
  Template emoji;
  Template phrasePack;
  List<NamedTemplate> dynamicTemplates;
};

/// A template of one of the fixed slots (`ExtendedPrizeTemplates::kCurrency`...) or a dynamic one.
void AddPrizeTemplate(AppBuilder& app, std::string name, Template build);

/// Makes a prize's tile from a template.
class ExtendedPrizeElementFactory : public RefCounted {
 public:
  virtual ~ExtendedPrizeElementFactory() = default;
  /// Empty when the template makes no `ExtendedPrizeElement`.
  virtual Handle<ExtendedPrizeElement> Create(const Template& build,
                                              Ref<data::IExtendedPrize> prize, Node parent);
};

/// The tile of one prize. While it is enabled, a tile of a currency may be where gains of that
/// currency set out from or fly to, as its flags allow.
class ExtendedPrizeElement : public Component {
 public:
  using Factory = ExtendedPrizeElementFactory;
  using Source = std::pair<data::CurrencyType, Node>;
  using Target = std::pair<data::CurrencyType, Ref<ui::CurrencyGainedAnimationTarget>>;

  std::string Type() const { return prize ? prize->Type() : std::string(); }

  virtual Optional<Target> CGATarget();
  virtual Optional<Source> CGASource();
  virtual std::string ValueFormat() const;
  virtual std::string RangeFormat() const;
  virtual void Fill(Ref<data::IExtendedPrize> newPrize);
  virtual std::string FormatValue(const data::IExtendedPrize& shown, bool formatK) const;
  /// A kind's own gain animation, which the chest starts once every prize is shown.
  virtual void CustomCurrencyGainedAnimation() {}

  void Show();
  void ShowInstant();
  void Hide() { GetNode().SetActive(false); }
  void RegisterCGA(bool doRegister);
  void RegisterCGASource(bool doRegister);
  void RegisterCGATarget(bool doRegister);

  void OnEnable() override;
  void OnDisable() override;

  Ref<data::IExtendedPrize> prize;
  /// Optional: takes the triggers "Show" and "ShowInstant".
  Handle<Animator> animatorProxy;
  Handle<Text> value;
  bool useFormat = true;
  /// Wins over `formatKey`.
  std::string format;
  std::string formatKey;
  bool hideTextIfOne = false;
  bool registerCGASource = false;
  bool registerCGATarget = false;
  bool sourceRegistered = false;
  bool targetRegistered = false;

 private:
  Optional<data::CurrencyType> CurrencyKind() const;
  std::string Formatted(std::string_view key, std::string_view fallback) const;

  Ref<ui::CurrencyGainedAnimationTarget> target_;
};

}  // namespace tresk::store
