/*
 * Builds the leagues' pictures and answers questions about the ladder out of the shared leagues
 * manager, holding no state of its own. Build and HammerSprite look up a league's base UI, while
 * Ladder and Name read the manager's leagues. A league that isn't found, or a ladder that isn't
 * there yet, gives an empty node, string or list.
 */
#include "competitions/leagues/league_looks_binding.h"

#include "competitions/leagues/league_elements.h"
#include "competitions/leagues/leagues_manager.h"
#include "platform/engine/graphics/image.h"
#include "ui/kit/pictures.h"

namespace tresk::competitions {
namespace {

LeaguesManager& Manager() { return Shared<LeaguesManager>(); }

// An empty sprite name gives an empty node and adds nothing under the parent. The picture fills
// its parent, so the aspect is preserved to keep it from being stretched.
Node Picture(Node parent, const char* name, const std::string& sprite) {
  if (sprite.empty()) return {};
  const auto picture = kit::Picture(parent, name, sprite).Fill();
  picture->SetPreserveAspect(true);
  return picture.node;
}

}  // namespace

bool LeagueLooksBinding::IsReady() const { return Manager().IsReady(); }

bool LeagueLooksBinding::Unavailable() const { return Manager().LoadFailed(); }

Promise<> LeagueLooksBinding::WhenReady() { return Manager().WhenReady(); }

Node LeagueLooksBinding::Build(ui::LeaguePiece piece, int league, Node parent) {
  const auto* ui = Manager().BaseUIOf(league);
  if (!ui) return {};
  switch (piece) {
    case ui::LeaguePiece::Crest:
      return ui->InstantiateCrest(parent, false);
    case ui::LeaguePiece::SmallCrest:
      return ui->InstantiateSmallCrest(parent, 0, false);
    case ui::LeaguePiece::RoundFrame:
      return ui->InstantiateRoundFrame(parent);
    case ui::LeaguePiece::ChestPreview:
      return Picture(parent, "LeagueChest", ui->chestPreview);
    case ui::LeaguePiece::Basement:
      return Picture(parent, "LeagueBasement", ui->piggyBasement);
    case ui::LeaguePiece::SmallBasement:
      return Picture(parent, "LeagueSmallBasement", ui->smallPiggyBasement);
  }
  // Reached only by a piece value outside the cases above.
  return {};
}

std::string LeagueLooksBinding::HammerSprite(int league) const {
  const auto* ui = Manager().BaseUIOf(league);
  return ui ? ui->categoryBaseUI.piggyHammer : std::string();
}

List<int> LeagueLooksBinding::Ladder() const {
  List<int> leagues;
  if (!Manager().HasLeagues()) return leagues;
  for (const auto& league : Manager().Leagues().AllLeagues()) leagues.Add(league.league);
  return leagues;
}

std::string LeagueLooksBinding::Name(int league) const {
  // The league must be on the ladder before its display name is asked for.
  if (!Manager().HasLeagues() || !Manager().Leagues()[league]) return {};
  return LeagueDisplayName(league);
}

}  // namespace tresk::competitions
