/*
 * Reads the emblem catalogue and draws club emblems from it. An emblem holds names, which Draw
 * turns into sprites and colours through the shared EmblemElements, falling back to the "default"
 * entry. The fuller Fill overloads draw the emblem first, then the crest of the division, then the
 * titles, and that order matters because Draw hides the title counter. The crest arrives later
 * through a promise, while the rest is set at once.
 */
#include "clubs/emblems/emblem_filler.h"

#include "clubs/model/team_data.h"
#include "clubs/model/team_divisions.h"
#include "foundation/logging/logger.h"
#include "foundation/services/service_locator.h"
#include "navigation/suppliers.h"
#include "platform/base/files.h"
#include "platform/base/format.h"
#include "platform/base/json.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/services/asset_files.h"
#include "platform/engine/text/text.h"

namespace tresk::clubs {
namespace {

constexpr char kDefault[] = "default";

// Searches from the front, so the first of two entries with one name wins. The pointer leads into
// the list itself and holds only while the list is unchanged.
template <class Entry>
const Entry* Named(const List<Entry>& entries, const std::string& name) {
  for (const auto& entry : entries) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

List<EmblemSprite> SpritesOf(const Json& list) {
  List<EmblemSprite> sprites;
  for (const auto& entry : list.Items()) {
    sprites.Add({entry["name"].StringOr(""), entry["sprite"].StringOr("")});
  }
  return sprites;
}

List<EmblemColor> ColorsOf(const Json& list) {
  List<EmblemColor> colors;
  for (const auto& entry : list.Items()) {
    // A colour that is missing or cannot be parsed becomes white, so the entry keeps its place in
    // the list.
    colors.Add({entry["name"].StringOr(""),
                Color::Parse(entry["color"].StringOr("")).value_or(Color::White())});
  }
  return colors;
}

}  // namespace

EmblemElements::EmblemElements() {
  const auto file = AssetFiles::Find("clubs/emblems/catalogue", ".json");
  if (!file) {
    LogError("The emblem catalogue is missing");
    // The lists stay empty, so sprite lookups find nothing and colour lookups give white.
    return;
  }
  const auto catalogue = Json::Parse(ReadFile(*file));
  bgSprites = SpritesOf(catalogue["bgSprites"]);
  fgSprites = SpritesOf(catalogue["fgSprites"]);
  bgColors = ColorsOf(catalogue["bgColors"]);
  fgColors = ColorsOf(catalogue["fgColors"]);
}

Optional<std::string> EmblemElements::GetBgSpriteByName(const std::string& name) const {
  LogDebug("Input name {0}", name);
  const auto* entry = Named(bgSprites, name);
  return entry ? Optional<std::string>(entry->sprite) : Optional<std::string>();
}

Optional<std::string> EmblemElements::GetFgSpriteByName(const std::string& name) const {
  LogDebug("Input name {0}", name);
  const auto* entry = Named(fgSprites, name);
  return entry ? Optional<std::string>(entry->sprite) : Optional<std::string>();
}

Color EmblemElements::GetBgColorByName(const std::string& name) const {
  LogDebug("Input name {0}", name);
  const auto* entry = Named(bgColors, name);
  // An unknown name takes the colour of "default", and white is the last resort when the catalogue
  // lacks that too.
  if (!entry) entry = Named(bgColors, kDefault);
  return entry ? entry->color : Color::White();
}

Color EmblemElements::GetFgColorByName(const std::string& name) const {
  LogDebug("Input name {0}", name);
  const auto* entry = Named(fgColors, name);
  if (!entry) entry = Named(fgColors, kDefault);
  return entry ? entry->color : Color::White();
}

void EmblemFiller::Draw(const std::string& bg, const std::string& fg, const std::string& bgColor,
                        const std::string& fgColor) {
  const auto& elements = Shared<EmblemElements>();
  // The sprite lookups give none for an unknown name, so the fallback is applied here; if
  // "default" is missing as well, the path is empty.
  const auto sprite = [](Optional<std::string> named, Optional<std::string> fallback) {
    return named ? *named : fallback.ValueOr(std::string());
  };
  if (back) {
    back->SetSprite(sprite(elements.GetBgSpriteByName(bg), elements.GetBgSpriteByName(kDefault)));
    back->color = elements.GetBgColorByName(bgColor);
  }
  if (front) {
    front->SetSprite(sprite(elements.GetFgSpriteByName(fg), elements.GetFgSpriteByName(kDefault)));
    front->color = elements.GetFgColorByName(fgColor);
  }
  // A plain emblem shows no titles. Callers that know the number call FillScudetti afterwards,
  // which may show the container again.
  if (scudettiContainer) scudettiContainer.SetActive(false);
}

void EmblemFiller::Fill(const Optional<data::EmblemData>& data) {
  if (!data) {
    FillEmpty();
    return;
  }
  LogDebug("Filling with {0} - {1}", data->fgSprite, data->bgSprite);
  Draw(data->bgSprite, data->fgSprite, data->bgColor, data->fgColor);
  current_ = data;
}

void EmblemFiller::Fill(const TeamData& team) {
  LogDebug("Fill from teamData with division {0}", team.Division());
  // This must precede FillScudetti, because Draw hides the container that FillScudetti shows.
  Fill(team.Logo());
  FillCrest(team.Division());
  FillScudetti(team.Scudetti());
}

void EmblemFiller::Fill(const data::TeamUserData& member) {
  LogDebug("Fill from teamUserData with division {0}", member.Division());
  Fill(member.logo);
  FillCrest(member.Division());
  FillScudetti(member.scudetti);
}

void EmblemFiller::Fill(const Optional<data::EmblemData>& data, const std::string& divisionId,
                        int scudetti) {
  LogDebug("Fill from sparse data with division {0} and scudetti {1}", divisionId, scudetti);
  Fill(data);
  FillCrest(divisionId);
  FillScudetti(scudetti);
}

void EmblemFiller::FillEmpty() { Draw(kDefault, kDefault, kDefault, kDefault); }

void EmblemFiller::FillCrest(const std::string& divisionId) {
  LogDebug("Filling crest with division {0}", divisionId);
  const auto divisions = navigation::Supplied<ITeamDivisions>();
  if (!divisions || !frame) return;
  divisions->GetFrame(divisionId)
      .Then(this,
            [this](const std::string& sprite) {
              // The answer may come after the frame is gone, so the handle is tested again. An
              // empty path leaves the frame as it is.
              if (!frame || sprite.empty()) return;
              frame->SetSprite(sprite);
              frame->GetNode().SetActive(true);
            })
      .Catch(this, [](const ErrorPtr& error) { ServiceLocator::Log()->LogException(error); });
}

void EmblemFiller::FillScudetti(int value) {
  // A count of 0 hides the container, and 3 shows it with the text 3, unless showScudetti is off.
  const bool shown = value >= 1 && showScudetti;
  if (scudettiContainer) scudettiContainer.SetActive(shown);
  if (shown && scudettiCounter) scudettiCounter->SetText(ToText(value));
}

data::EmblemData EmblemFiller::RandomEmblem() {
  const auto& elements = Shared<EmblemElements>();
  auto& random = Random::Shared();
  const auto pick = [&](const auto& list) {
    // Index 0 holds "default" and is passed over: a list of five entries yields indices 1 to 4,
    // and a list of fewer than two yields the name "default".
    return list.Count() < 2 ? std::string(kDefault) : list[random.Next(1, list.Count())].name;
  };
  data::EmblemData emblem{.bgSprite = pick(elements.bgSprites),
                          .fgSprite = pick(elements.fgSprites),
                          .bgColor = pick(elements.bgColors),
                          .fgColor = pick(elements.fgColors)};
  // A symbol tinted like its shape would vanish: its colour is drawn again until it differs.
  const Color back = elements.GetBgColorByName(emblem.bgColor);
  // The redraw below can end only if some colour that pick may return differs from the shape's.
  // The scan therefore starts at 1, as pick does. With default, red and blue on a red shape, blue
  // makes this true; with default and red alone it stays false and the match is accepted.
  bool another = false;
  for (int i = 1; i < elements.fgColors.Count(); ++i) another |= elements.fgColors[i].color != back;
  if (another) {
    while (elements.GetFgColorByName(emblem.fgColor) == back) {
      emblem.fgColor = pick(elements.fgColors);
    }
  }
  // Drawing through Fill also records the emblem as the current one.
  Fill(emblem);
  return emblem;
}

}  // namespace tresk::clubs
