#pragma once

#include <string>

#include "data/config/records/cups_config.h"
#include "data/config/records/trophies_config.h"
#include "navigation/contexts/panel_context.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/graphics/material.h"
#include "platform/engine/text/text.h"
#include "store/prizes/extended_prize_element.h"

namespace tresk::social {

inline constexpr char kTrophyBalloonPanel[] = "TrophyBalloonPanel";

/// One tile of a trophy cabinet; a tap opens its description.
class TrophyScrollElement : public Component {
 public:
  void Fill(const Optional<data::TrophyData>& data);
  void OpenBalloon();

  Handle<Image> icon;
  Color baseColor;
  Color disabledColor = Color::Hex(0xe0d6c4);
  Ref<Material> disabledMaterial = Material::Greyscale();
  Optional<data::TrophyData> currentData;
};

/// One cup of a profile, with how many the player holds; a tap opens its description.
class CupScrollElement : public Component {
 public:
  void Fill(const Optional<data::CupData>& data);
  void OpenBalloon();

  Handle<Image> cupIcon;
  Handle<Text> quantityLabel;
  Optional<data::CupData> data;
};

/// The balloon of a trophy, or of a league cup: its description.
class TrophyBalloonFiller : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);

  Handle<Text> description;
};

/// A trophy handed out as a prize.
class TrophyPrize : public data::ExtendedPrizeBase {
 public:
  void Fields(Archive& field) override;
  const std::string& TrophyName() const { return trophyName; }
  Handle<store::ExtendedPrizeElement> CreateElement(const store::ExtendedPrizeTemplates& templates,
                                                    store::ExtendedPrizeElementFactory& factory,
                                                    Node parent) override;
  Ref<data::IExtendedPrize> Clone() const override;
  bool CanAggregate(const data::IExtendedPrize&) const override { return false; }

  std::string trophyName;
};

/// The tile of a trophy prize.
class TrophyPrizeElement : public store::ExtendedPrizeElement {
 public:
  /// None when the catalogue or its icons cannot be had, or have no such trophy.
  static Promise<Ref<Sprite>> GetTrophyGraphics(std::string trophyName);

  void Fill(Ref<data::IExtendedPrize> newPrize) override;
  void CustomCurrencyGainedAnimation() override;

  Handle<Image> icon;

 private:
  Promise<> ShowIcon(std::string trophyName);
};

/// The template of a cabinet tile.
void BuildTrophyScrollElement(Node node);
/// The template of a profile's cup.
void BuildCupScrollElement(Node node);
void BuildTrophyBalloonPanel(Node panel);
void BuildTrophyPrizeTile(Node node);

}  // namespace tresk::social
