#pragma once

#include <optional>
#include <string>

#include "platform/base/list.h"
#include "platform/engine/math/color.h"
#include "platform/engine/scene/node.h"

namespace tresk {
class Archive;
}

// The looks of each league, read from the bundles that its configuration names. A bundle holds
// its pictures and "<bundle>.json", which names them; a name without a picture is left empty.
namespace tresk::competitions {

/// What the leagues of one category share.
struct LeagueCategoryBaseUI {
  void Fields(Archive& field);

  /// "{0}" stands for the league's name.
  std::string leagueNameFormatKey;
  std::string titleBackground;
  std::string popupFrame;
  std::string titleText = "#fff6e0";
  std::string titleShadow = "#3a2114";
  std::string datesBackground = "#6b3f22";
  std::string headerBackground = "#6b3f22";
  std::string headerText = "#fff6e0";
  std::string leaderboardBackground = "#fff6e0";
  /// The band under the player's own row of a leaderboard.
  std::string barUnderOwnPosition;
  std::string titleKey = "Leagues_Title";
  std::string roundOverTitleKey = "Leagues_RoundOverTitle";
  std::string ribbon;
  std::string laurel;
  std::string prizeBackground = "#f7b928";
  std::string popupBackgroundMotif;
  std::string motifColor = "#ffffff";
  std::string drapes;
  std::string promotedToLeagueKey;
  std::string demotedFromLeagueKey;
  std::string promotedToCategoryKey;
  std::string demotedFromCategoryKey;
  std::string roundDurationKey;
  std::string piggyHammer;

  /// The colour of one of the fields above, white where it does not read.
  static Color ColorOf(const std::string& text);
};

struct LeagueTicketGraphics {
  void Fields(Archive& field);

  std::string iapIcon;
};

/// One league's own pictures. The names are full sprite names, "<bundle>/<file>".
struct LeagueBaseUI {
  void Fields(Archive& field);
  /// The names of the file read as full sprite names of the bundle.
  void Qualify(const std::string& bundle);

  /// Under the parent; none without the picture. A button calls `onClick`.
  Node InstantiateCrest(Node parent, bool isButton, Action<> onClick = {}) const;
  /// With an arrow up for a positive delta, down for a negative one; a lock when `locked`.
  Node InstantiateSmallCrest(Node parent, int delta, bool locked) const;
  Node InstantiateRoundFrame(Node parent) const;

  std::string crest;
  std::string smallCrest;
  std::string roundFrame;
  std::string chestPreview;
  std::string smallRoundedFrame;
  std::string popupFrame;
  LeagueTicketGraphics ticket;
  std::string piggyBasement;
  std::string smallPiggyBasement;
  std::string roundTournamentPrize;
  LeagueCategoryBaseUI categoryBaseUI;
};

/// The larger pictures of the player's own league.
struct LeagueFullUI {
  void Fields(Archive& field);
  void Qualify(const std::string& bundle);

  /// A title band with the text, or its translation when `isLeanKey`.
  Node InstantiateHorizontalTitle(const std::string& textValue, bool isLeanKey, Node parent) const;
  Node InstantiatePrizeChest(Node parent) const;

  std::string horizontalTitle;
  std::string prizeChest;
  std::string container;
  std::string flag;
};

}  // namespace tresk::competitions
