/*
 * Reads the looks of a league from an archive and turns them into nodes. The names must go through
 * Fields first and then Qualify, since the drawing methods hand them to the picture kit as they
 * are. A missing picture travels as an empty name, which qualifying leaves empty and drawing
 * answers with an empty node, so a partly filled set of looks still works. Colours and text keys
 * share the category's struct with the pictures but are not qualified.
 */
#include "competitions/leagues/league_graphics.h"

#include "platform/base/archive.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/services/localization.h"
#include "ui/kit/buttons.h"
#include "ui/kit/labels.h"
#include "ui/kit/pictures.h"

namespace tresk::competitions {
namespace {

// In bundle "league3" the name "crest" becomes "league3/crest". A name that already has a slash is
// kept, so a second pass changes nothing and a file can point at a picture of another bundle. An
// empty name must stay empty, because FillWith takes that as no picture.
void QualifyName(std::string& name, const std::string& bundle) {
  if (!name.empty() && name.find('/') == std::string::npos) name = bundle + "/" + name;
}

/// The picture over the whole parent, in its own proportions.
Node FillWith(Node parent, std::string name, const std::string& sprite) {
  if (sprite.empty()) return {};
  const auto picture = kit::Picture(parent, std::move(name), sprite).Fill();
  picture->SetPreserveAspect(true);
  return picture.node;
}

}  // namespace

void LeagueCategoryBaseUI::Fields(Archive& field) {
  field("leagueNameFormatKey", leagueNameFormatKey);
  field("titleBackground", titleBackground);
  field("popupFrame", popupFrame);
  field("titleText", titleText);
  field("titleShadow", titleShadow);
  field("datesBackground", datesBackground);
  field("headerBackground", headerBackground);
  field("headerText", headerText);
  field("leaderboardBackground", leaderboardBackground);
  field("barUnderOwnPosition", barUnderOwnPosition);
  field("titleKey", titleKey);
  field("roundOverTitleKey", roundOverTitleKey);
  field("ribbon", ribbon);
  field("laurel", laurel);
  field("prizeBackground", prizeBackground);
  field("popupBackgroundMotif", popupBackgroundMotif);
  field("motifColor", motifColor);
  field("drapes", drapes);
  field("promotedToLeagueKey", promotedToLeagueKey);
  field("demotedFromLeagueKey", demotedFromLeagueKey);
  field("promotedToCategoryKey", promotedToCategoryKey);
  field("demotedFromCategoryKey", demotedFromCategoryKey);
  field("roundDurationKey", roundDurationKey);
  field("piggyHammer", piggyHammer);
}

Color LeagueCategoryBaseUI::ColorOf(const std::string& text) {
  return Color::Parse(text).value_or(Color::White());
}

void LeagueTicketGraphics::Fields(Archive& field) { field("iapIcon", iapIcon); }

void LeagueBaseUI::Fields(Archive& field) {
  field("crest", crest);
  field("smallCrest", smallCrest);
  field("roundFrame", roundFrame);
  field("chestPreview", chestPreview);
  field("smallRoundedFrame", smallRoundedFrame);
  field("popupFrame", popupFrame);
  field("ticket", ticket);
  field("piggyBasement", piggyBasement);
  field("smallPiggyBasement", smallPiggyBasement);
  field("roundTournamentPrize", roundTournamentPrize);
  field("categoryBaseUI", categoryBaseUI);
}

// Covers the category's pictures too. A new picture field has to be listed here as well as in
// Fields, or it is looked up without its bundle. Colours and localization keys stay out, since a
// prefix would spoil them.
void LeagueBaseUI::Qualify(const std::string& bundle) {
  for (std::string* name :
       {&crest, &smallCrest, &roundFrame, &chestPreview, &smallRoundedFrame, &popupFrame,
        &ticket.iapIcon, &piggyBasement, &smallPiggyBasement, &roundTournamentPrize}) {
    QualifyName(*name, bundle);
  }
  auto& category = categoryBaseUI;
  for (std::string* name :
       {&category.titleBackground, &category.popupFrame, &category.barUnderOwnPosition,
        &category.ribbon, &category.laurel, &category.popupBackgroundMotif, &category.drapes,
        &category.piggyHammer}) {
    QualifyName(*name, bundle);
  }
}

Node LeagueBaseUI::InstantiateCrest(Node parent, bool isButton, Action<> onClick) const {
  const Node node = FillWith(parent, "LeagueCrest", crest);
  // Without the picture there is nothing to tap, and without `isButton` the action is dropped.
  if (node && isButton) kit::Tappable(node, onClick);
  return node;
}

Node LeagueBaseUI::InstantiateSmallCrest(Node parent, int delta, bool locked) const {
  const Node node = FillWith(parent, "SmallLeagueCrest", smallCrest);
  if (!node) return node;
  const auto mark = [&](const char* name, const char* icon) {
    kit::Glyph(node, name, icon, {.size = 28}).At({1, 0}, {-4, 4});
  };
  // The lock is tested first, so a locked crest with a delta of 1 shows the lock and no arrow. A
  // delta of 0 without a lock leaves the crest bare.
  if (locked) {
    mark("Locked", "lock");
  } else if (delta > 0) {
    mark("ArrowUp", "up");
  } else if (delta < 0) {
    mark("ArrowDown", "down");
  }
  return node;
}

Node LeagueBaseUI::InstantiateRoundFrame(Node parent) const {
  return FillWith(parent, "LeagueRoundFrame", roundFrame);
}

void LeagueFullUI::Fields(Archive& field) {
  field("horizontalTitle", horizontalTitle);
  field("prizeChest", prizeChest);
  field("container", container);
  field("flag", flag);
}

void LeagueFullUI::Qualify(const std::string& bundle) {
  for (std::string* name : {&horizontalTitle, &prizeChest, &container, &flag}) {
    QualifyName(*name, bundle);
  }
}

Node LeagueFullUI::InstantiateHorizontalTitle(const std::string& textValue, bool isLeanKey,
                                              Node parent) const {
  const Node node = FillWith(parent, "HorizontalTitle", horizontalTitle);
  if (!node) return node;
  // A key without a translation gives an empty band, not the key itself. The text is resolved by
  // now, so it goes on as a literal.
  const std::string text =
      isLeanKey ? Localization::Find(textValue).ValueOr(std::string()) : textValue;
  kit::Heading(node, "Title", kit::Literal(text)).Fill();
  return node;
}

Node LeagueFullUI::InstantiatePrizeChest(Node parent) const {
  return FillWith(parent, "PrizeChest", prizeChest);
}

}  // namespace tresk::competitions
