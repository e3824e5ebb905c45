/*
 * Writes a ProfileContext into the widgets of the profile. While enabled, ProfileFiller listens to
 * the provider's updates, and Fill spreads each context over the badges, experience bars,
 * statistics, trophies and cups. It also keeps the context, which the migration popup needs later.
 * Widgets are checked before they are written, so a layout may leave some out.
 */
#include "social/profile/profile_filler.h"

#include <algorithm>

#include "data/services/userdata.h"
#include "data/tables/club_war_tables.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "navigation/navigator.h"
#include "platform/engine/application/shared_asset.h"
#include "platform/engine/scene/registry.h"
#include "platform/engine/services/clipboard.h"
#include "platform/engine/services/localization.h"
#include "social/profile/profile_operations.h"
#include "ui/badge/user_info_panel.h"
#include "ui/format/formatter.h"
#include "ui/kit/kit.h"

namespace tresk::social {
namespace {

using ui::CoreMotraFormatter;

void SetVisible(const Node& node, bool shown) {
  if (node) node.SetActive(shown);
}

void SetText(const Handle<Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

void ProfileExperienceBarFiller::Fill(int64_t experienceValue, int64_t experienceMaxValue,
                                      int levelStart, int levelEnd) {
  // A level without a span counts as no progress, which also avoids dividing by zero.
  const double share = experienceMaxValue > 0 ? static_cast<double>(experienceValue) /
                                                    static_cast<double>(experienceMaxValue)
                                              : 0;
  SetText(experienceLabel,
          Localization::Text(formatKey, CoreMotraFormatter::FormatNumber(experienceValue),
                             CoreMotraFormatter::FormatNumber(experienceMaxValue)));
  // The text shows the share as it is, while the slider below is held between 0 and 1: 600 of 1000
  // gives "60%" and 0.6, but 1200 of 1000 gives "120%" and a full bar.
  SetText(percentageLabel, Format("{0:0}%", share * 100));
  SetText(levelStartLabel, ToText(levelStart));
  SetText(levelEndLabel, ToText(levelEnd));
  if (bar) bar->SetNormalizedValue(static_cast<float>(std::clamp(share, 0.0, 1.0)));
}

void ProfileExperienceBarFiller::TestClear() {
  for (const auto& label : {experienceLabel, levelStartLabel, levelEndLabel, percentageLabel}) {
    SetText(label, "");
  }
  if (bar) bar->SetNormalizedValue(0);
}

void ProfileTrophyElement::Fill(const Optional<data::TrophyData>& data) {
  if (!data) return;
  const Color color = data->enabled ? baseColor : disabledColor;
  if (trophyDescription) {
    // A description without a translation leaves the text empty; the cups show the description
    // itself instead.
    trophyDescription->SetText(Localization::Find(data->description).ValueOr(""));
    trophyDescription->color = color;
  }
  if (!trophyIcon) return;
  if (data->sprite) trophyIcon->SetSprite(data->sprite);
  // Held, the picture keeps its own colours.
  trophyIcon->color = data->enabled ? Color() : disabledColor;
  // The empty reference takes the grey material off again when an element once filled as disabled
  // is filled as held.
  trophyIcon->material = data->enabled ? Ref<Material>() : disabledMaterial;
}

void ProfileCupElement::Fill(const Optional<CupData>& data) {
  if (!data) return;
  SetText(cupDescription, Localization::TextOr(data->description, data->description));
  if (cupIcon && data->sprite) cupIcon->SetSprite(data->sprite);
  SetText(quantityLabel, "x" + CoreMotraFormatter::FormatNumber(data->quantity));
}

// A total of 0 stands for "no share", so the count appears alone and nothing is divided by zero.
// Otherwise 12 of 36 gives 33.33, shown as "12 (33.3%)", with the decimal mark of the current
// culture.
void ProfileStatFiller::Fill(int64_t value, int64_t total, const std::string& format) {
  if (!label) return;
  if (total == 0) return label->SetText(CoreMotraFormatter::FormatNumber(value));
  const double percentage = static_cast<double>(value) / static_cast<double>(total) * 100;
  label->SetText(Format(Culture::Current(), format, CoreMotraFormatter::FormatNumber(value),
                        Format(Culture::Current(), "{0:0.0}%", percentage)));
}

void ProfileFiller::OnEnable() {
  // A provider assigned beforehand is kept; the shared one is only the default.
  if (!profileContextProvider) profileContextProvider = Shared<ProfileContextProvider>();
  if (profileContextProvider) {
    profileContextProvider->onContextUpdated.Subscribe(this, &ProfileFiller::Fill);
  }
}

// Undoes the subscription of OnEnable, so that a disabled profile is not filled and enabling it
// again does not subscribe twice.
void ProfileFiller::OnDisable() {
  if (profileContextProvider) profileContextProvider->onContextUpdated.Unsubscribe(this);
}

void ProfileFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto profile = context.As<ProfileContext>();
  // Set at each fill and before the early return, so a good context that follows a failed one
  // takes the reload screen away. A failed one leaves the other widgets and currentContext as they
  // were.
  SetVisible(reloadScreen, !profile || !profile->currentUser);
  if (!profile || !profile->currentUser) return;
  currentContext = profile;
  const auto& user = *profile->currentUser;

  for (const auto& badge : userInfoPanels) {
    if (badge) badge->Fill(profile->currentUser);
  }
  const std::string qfid = user.QFID();
  SetVisible(qfIdContainer, !qfid.empty());
  for (const auto& label : quillfenID) {
    if (!label) continue;
    label->GetNode().SetActive(!qfid.empty());
    if (!qfid.empty()) label->SetText(Format("Quillfen ID : {0}", qfid));
  }
  FillBombs(user);
  const auto range = user.ExperienceRange();
  for (const auto& bar : experienceBars) {
    if (bar) {
      // Both figures are counted from the start of the level. With a range of 1000 to 2500, an
      // experience of 1600 becomes 600 of 1500, or 40%.
      bar->Fill(user.Experience() - range.min, range.max - range.min, user.Level(),
                user.Level() + 1);
    }
  }
  SetText(badgesValue, ToText(user.Badges()));
  SetText(globalLeaderboardPositionLabel,
          profile->globalLeaderboardRank
              ? CoreMotraFormatter::FormatNumber(*profile->globalLeaderboardRank)
              : std::string("-"));
  for (const auto& team : teamContainers) SetVisible(team, user.HasTeam());

  const auto& total = user.Statistics().Total;
  constexpr const char* kFormat = "{0} ({1})";
  const auto fill = [&](const Handle<ProfileStatFiller>& label, int64_t value, int64_t of) {
    if (label) label->Fill(value, of, kFormat);
  };
  fill(winsTotal, total.MultiGameWon(), total.MultiGamePlayed());
  fill(winTresk, total.MultiWins2p, total.MultiPlayed2p);
  fill(winTreskone, total.MultiTreskoneWins, total.MultiTreskonePlayed);
  // The total of 0 asks ProfileStatFiller for the bare count, here and in the next two.
  fill(treskeTotal, total.MultiTreske, 0);
  fill(settebelloTotal, total.MultiSette, 0);
  fill(divisionATotal, user.DivisionAWon(), 0);

  FillTrophies(profile->trophies);
  FillCups(profile->cups);
  SetText(migrationCode, MigrationKey());
  SetVisible(migrationDevicesButton, !profile->devices.IsEmpty());
}

// The club war's bombs come with its configuration; without one the counter stays hidden.
void ProfileFiller::FillBombs(const data::TreskUser&) {
  Optional<std::pair<int64_t, int>> bombs;
  for (const auto& war : Registry<data::ClubWarHooks>::All()) {
    // The first hook that gives a count wins, and the later ones are not asked.
    if (!bombs && war.bombs) bombs = war.bombs();
  }
  SetVisible(bombContainer, bombs.HasValue());
  if (!bombs || !bombText) return;
  bombText->SetText(Format(Localization::TextOr("MedievalWar_BombCounter", "{0}/{1}"), bombs->first,
                           bombs->second));
}

// Only enabled trophies get a cell. A missing list and one without any held trophy end alike, with
// the "no trophies" text, which is set even where the layout has no grid.
void ProfileFiller::FillTrophies(const Optional<List<data::TrophyData>>& trophies) {
  const auto held = trophies ? trophies->Where([](const data::TrophyData& t) { return t.enabled; })
                             : List<data::TrophyData>();
  SetVisible(noTrophiesText, held.IsEmpty());
  if (!trophyGrid) return;
  // The old cells go first, or a second fill would show each trophy twice.
  trophyGrid.DestroyChildren();
  for (const auto& trophy : held) {
    const Node cell = Instantiate(trophyTemplate, trophyGrid, "Trophy");
    if (const auto element = cell.Get<ProfileTrophyElement>()) element->Fill(trophy);
  }
}

void ProfileFiller::FillCups(const Optional<List<CupData>>& cups) {
  const bool none = !cups || cups->IsEmpty();
  SetVisible(noCupsText, none);
  if (!cupGrid) return;
  // Clears the grid before the return for no cups, so those of an earlier context do not stay
  // beside the "no cups" text.
  cupGrid.DestroyChildren();
  if (none) return;
  for (const auto& cup : *cups) {
    const Node cell = Instantiate(cupTemplate, cupGrid, "Cup");
    if (const auto element = cell.Get<ProfileCupElement>()) element->Fill(cup);
  }
}

void ProfileFiller::OpenGlobalLeaderboard() {
  ServiceLocator::Navigator()
      ->OpenWith("NewGlobalLeaderboardPopup",
                 MakeRef<navigation::BoolPanelContextProviderArgs>(GlobalChampionsFriendsOnly()))
      .Forget();
}

// Asks the installed migration at each call. The key is assigned only once the call has returned,
// so it stays empty without a migration or when the call fails.
std::string ProfileFiller::MigrationKey() {
  std::string key;
  const auto* migration = InstalledMigration();
  if (migration && migration->key) RunGuarded([&] { key = migration->key(); });
  return key;
}

void ProfileFiller::CopyMigrationCodeToClipboard() {
  Clipboard::SetText(MigrationKey());
  // The toast falls back to a fixed text when the localization lacks the key.
  kit::ShowToast(Localization::Find("Profile_Copy_Code_Success").HasValue()
                     ? kit::Words("Profile_Copy_Code_Success")
                     : kit::Literal("Codice copiato"));
}

// Works on the devices of the last context that Fill accepted; before the first one there is
// nothing to open.
void ProfileFiller::OpenMigrationDevicePopup() {
  if (!currentContext) return;
  const auto* migration = InstalledMigration();
  if (migration && migration->open) migration->open(currentContext->devices);
}

}  // namespace tresk::social
