/*
 * Puts a league's looks into the scene: crests, frames, names, sprites and titles. The shared base
 * gets its league from SetLeague or, with useCurrentLeague, from the player's place when the
 * league data loads, and both paths meet in DoInstantiate. That step waits for the manager if
 * needed, replaces the previous element with what the InstantiateLeagueElement override returns
 * and raises an event. Overrides that only restyle an existing image or text return an empty node.
 * The widgets at the end are separate from that cycle, though one of them passes a league on to
 * its parts.
 */
#include "competitions/leagues/league_elements.h"

#include "competitions/leagues/leagues_manager.h"
#include "data/config/records/league_config.h"
#include "data/config/tresk_config.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/controls/selectable.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "ui/kit/pictures.h"

namespace tresk::competitions {
namespace {

LeaguesManager& Manager() { return Shared<LeaguesManager>(); }

/// The translation of a key, or the key itself.
std::string TextOrKey(const std::string& key) { return Localization::TextOr(key, key); }

}  // namespace

// Starts from the bare number, so league 7 reads "7" while the leagues are not loaded or when it
// has no configuration. The full name wraps this in the category's format: "Gold" in "{0} League"
// gives "Gold League". A format without a translation leaves the name as it is.
std::string LeagueDisplayName(int league, bool fullLeagueName) {
  auto& manager = Manager();
  std::string leagueFormat = "{0}";
  std::string name = Format("{0}", league);
  if (manager.HasLeagues()) {
    if (const auto config = manager.Leagues()[league]) name = TextOrKey(config->nameKey);
  }
  if (fullLeagueName) {
    if (const auto* ui = manager.BaseUIOf(league);
        ui && !ui->categoryBaseUI.leagueNameFormatKey.empty()) {
      leagueFormat =
          Localization::Find(ui->categoryBaseUI.leagueNameFormatKey).ValueOr(std::string("{0}"));
    }
  }
  return Format(leagueFormat, name);
}

// The base.

void LeagueElementInstantiator::OnEnable() {
  loaded_ = Manager().FollowLeaguesDataLoaded(this, [this] { OnLeaguesDataLoaded(); });
}

void LeagueElementInstantiator::SetLeague(int value) {
  // An element tied to the player's own league ignores leagues set from outside.
  if (useCurrentLeague) return;
  league = value;
  DoInstantiate();
}

const LeagueBaseUI* LeagueElementInstantiator::BaseUI() const { return Manager().BaseUIOf(league); }

void LeagueElementInstantiator::OnLeaguesDataLoaded() {
  if (useCurrentLeague) {
    const auto user = data::CurrentUser();
    const auto& leagues = Manager().Leagues();
    // The delta moves along the ladder from the player's league, so an element can show a
    // neighbour of it. Without a user the league is 0.
    league = user ? leagues.GetByOffset(user->League().CurrentLeague(), currentLeagueDelta,
                                        sameCategory, false)
                  : 0;
  }
  // A deferred element only records its league here and is built by a later call, such as
  // SetLeague.
  if (!deferInstantiation) DoInstantiate();
}

// Calls made before the manager is ready share one wait, and the league is read when that wait
// ends. SetLeague(3) followed by SetLeague(5) during loading builds once, for 5.
void LeagueElementInstantiator::DoInstantiate() {
  if (!Manager().IsReady()) {
    if (!waiting_) InstantiateWhenReady().Forget();
    return;
  }
  // The old element goes first, or each change of league would leave another copy in the scene.
  if (element) element.Destroy();
  element = InstantiateLeagueElement();
  // Raised for an empty node too, so handlers must check what they receive.
  OnElementInstantiated.RaiseGuarded(element);
}

Task<> LeagueElementInstantiator::InstantiateWhenReady() {
  waiting_ = true;
  co_await Manager().WhenReady();
  // Cleared before the retry, so that DoInstantiate can start a new wait if the manager is not
  // ready after all.
  waiting_ = false;
  DoInstantiate();
}

// The members.

Node LeagueCrestInstantiator::InstantiateLeagueElement() {
  const auto* ui = BaseUI();
  // Without looks for the league the result is an empty node, and the slot stays bare. The small
  // crest and the round frame follow the same rule.
  return ui ? ui->InstantiateCrest(GetNode(), isButton, onClick) : Node();
}

Node SmallLeagueCrestInstantiator::InstantiateLeagueElement() {
  const auto* ui = BaseUI();
  return ui ? ui->InstantiateSmallCrest(GetNode(), delta, locked) : Node();
}

Node LeagueRoundFrameInstantiator::InstantiateLeagueElement() {
  const auto* ui = BaseUI();
  return ui ? ui->InstantiateRoundFrame(GetNode()) : Node();
}

Node LeagueBasementInstantiator::InstantiateLeagueElement() {
  const auto* ui = BaseUI();
  if (!ui) return {};
  const std::string& sprite = small ? ui->smallPiggyBasement : ui->piggyBasement;
  if (sprite.empty()) return {};
  auto& image = GetNode().AddChild("Basement").Add<Image>(sprite);
  image.SetPreserveAspect(true);
  // Anchors at opposite corners with a zero size delta stretch the picture over the parent,
  // whatever its size; the preserved aspect keeps it from being distorted.
  image.GetNode().SetAnchors({0, 0}, {1, 1});
  image.GetNode().SetSizeDelta({0, 0});
  return image.GetNode();
}

// Changes an image that already exists, the assigned one or else the one on this node. It returns
// no node, since DoInstantiate would destroy a returned one at the next change of league.
Node LeagueSpriteElement::InstantiateLeagueElement() {
  const auto* ui = BaseUI();
  const auto image = img ? img : GetNode().Get<Image>();
  if (!ui || !image) return {};
  switch (part) {
    case Part::ChestPreview:
      image->SetSprite(ui->chestPreview);
      // Only the chest preview also enables its image and sets isReady; the other parts leave both
      // as they were.
      image->SetEnabled(true);
      isReady = true;
      break;
    case Part::SmallRoundedFrame:
      image->SetSprite(ui->smallRoundedFrame);
      break;
    case Part::PopupFrame:
      image->SetSprite(ui->popupFrame);
      break;
    case Part::TicketIcon:
      image->SetSprite(ui->ticket.iapIcon);
      break;
    case Part::PiggyHammer:
      // A category without a hammer of its own keeps the sprite already in place.
      if (!ui->categoryBaseUI.piggyHammer.empty()) image->SetSprite(ui->categoryBaseUI.piggyHammer);
      break;
  }
  return {};
}

// Unlike its base class, this checks that the league exists in the loaded data, and it logs an
// error and stays empty instead of letting the error reach DoInstantiate.
Node LeagueSmallBasementInstantiator::InstantiateLeagueElement() {
  try {
    auto& manager = Manager();
    if (!manager.HasLeagues() || !manager.Leagues()[league] || !BaseUI()) return {};
    return LeagueBasementInstantiator::InstantiateLeagueElement();
  } catch (const Error&) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
    return {};
  }
}

Node LeagueFlagInstantiator::InstantiateLeagueElement() {
  // Comes from the looks of the current league, so the league set on this element does not affect
  // the flag.
  const std::string& flag = Manager().currentLeagueFullUI.flag;
  if (flag.empty()) return {};
  const auto picture = kit::Picture(GetNode(), "Flag", flag).Fill();
  picture->SetPreserveAspect(true);
  return picture.node;
}

Node LeagueSmallBackground::InstantiateLeagueElement() {
  const std::string& container = Manager().currentLeagueFullUI.container;
  // Thrown after DoInstantiate has removed the old element and before it raises the event, so
  // listeners hear nothing in that case.
  if (container.empty()) throw InvalidOperationError("The league's looks have no container");
  return kit::Picture(GetNode(), "Container", container).Fill().node;
}

// Nests the name twice: first in the category's format, then in the element's own. If the display
// name is "Gold", the category's format "{0} League" and the element's "Welcome to {0}", the title
// reads "Welcome to Gold League". The frame around it comes from the current league's looks,
// whichever league is named.
Node LeagueHorizontalTitleInstantiator::InstantiateLeagueElement() {
  std::string leagueFormat = "{0}";
  if (const auto* ui = BaseUI(); ui && !ui->categoryBaseUI.leagueNameFormatKey.empty()) {
    leagueFormat =
        Localization::Find(ui->categoryBaseUI.leagueNameFormatKey).ValueOr(std::string("{0}"));
    // ValueOr covers only a missing translation; one that is present but empty would erase the
    // name.
    if (leagueFormat.empty()) leagueFormat = "{0}";
  }
  const std::string name = Format(leagueFormat, LeagueDisplayName(league));
  const std::string title = Format(Localization::TextOr(formatKey, "{0}"), name);
  return Manager().currentLeagueFullUI.InstantiateHorizontalTitle(title, false, GetNode());
}

namespace {

// No key means the name alone. A key without a translation is itself used as the format.
std::string NameWithin(const std::string& formatKey, int league, bool fullLeagueName) {
  const std::string outer = formatKey.empty() ? std::string("{0}") : TextOrKey(formatKey);
  return Format(outer, LeagueDisplayName(league, fullLeagueName));
}

}  // namespace

Node LeagueNameText::InstantiateLeagueElement() {
  // An assigned text wins over the one on this node; with neither, nothing happens.
  const auto text = tmp ? tmp : GetNode().Get<Text>();
  if (text) text->SetText(Text::Literal(NameWithin(formatKey, league, fullLeagueName)));
  return {};
}

Node LeagueNameSimpleText::InstantiateLeagueElement() {
  const auto label = text ? text : GetNode().Get<Text>();
  if (label) label->SetText(Text::Literal(NameWithin(formatKey, league, fullLeagueName)));
  return {};
}

Node LeagueTextMeshProMaterial::InstantiateLeagueElement() {
  const auto text = tmp ? tmp : GetNode().Get<Text>();
  const auto* ui = BaseUI();
  // Tints the text with the colour of the category's header background; without looks it keeps its
  // present colour.
  if (text && ui) text->color = LeagueCategoryBaseUI::ColorOf(ui->categoryBaseUI.headerBackground);
  return {};
}

// The widgets.

void LeagueInfoElement::Fill(int league, int) {
  // The parts are optional, so a layout may leave out those it does not need. The second argument
  // has no effect.
  if (leagueName) leagueName->SetLeague(league);
  if (crest) crest->SetLeague(league);
  if (container) container->SetLeague(league);
  if (chest) chest->SetLeague(league);
  if (TMPMaterial) TMPMaterial->SetLeague(league);
}

// Builds the name's key from the league number rather than from the league's configuration, so it
// does not wait for the manager. It runs on enabling only, so a league set later shows at the next
// enabling.
void LeagueNameTextSetter::OnEnable() {
  const auto label = text ? text : GetNode().Get<Text>();
  if (!label) return;
  const std::string format =
      formatKey.empty() ? std::string() : Localization::Find(formatKey).ValueOr(std::string());
  const auto name = Localization::Find(Format(nameKeyFormat, league));
  // A missing or empty format falls back to the plain name, and a missing name to the number, so
  // league 4 without translations reads "4".
  label->SetText(Text::Literal(
      Format(format.empty() ? std::string("{0}") : format, name ? *name : Format("{0}", league))));
}

void LeagueMaintenanceView::Refresh() {
  const auto config = data::RemoteConfig()->SyncLeagueConfig();
  // A configuration that is not there counts as not deactivated, so the button stays usable. The
  // default and alternative objects always get opposite states.
  const bool off = config && config->deactivatedBlocks.IsDeactivate(data::LeagueBlock::General);
  if (button) button->SetInteractable(!off);
  if (defaultObj) defaultObj.SetActive(!off);
  if (alternativeObj) alternativeObj.SetActive(off);
}

void TeamMinLeagueElement::SetAlpha(bool active) {
  if (alphaGroup) alphaGroup->alpha = active ? alphaSelected : alphaUnselected;
}

}  // namespace tresk::competitions
