#include "clubs/screens/team_editor_panel.h"

#include "analytics/analytics_manager.h"
#include "clubs/controller/clubs_controller.h"
#include "clubs/emblems/emblem_cells.h"
#include "clubs/model/club_player.h"
#include "clubs/screens/club_screens.h"
#include "clubs/screens/team_info_panel.h"
#include "clubs/service/clubs_config.h"
#include "clubs/service/team_operations.h"
#include "data/user/tresk_user.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "platform/base/format.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/engine/controls/input_field.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/controls/toggle.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "ui/format/formatter.h"
#include "ui/kit/kit.h"

namespace tresk::clubs {
namespace {

constexpr char kDefault[] = "default";

/// The choices of a catalogue list, without the stand-in "default".
template <class T>
List<T> WithoutDefault(const List<T>& all) {
  List<T> chosen;
  for (const auto& each : all) {
    if (each.name != kDefault) chosen.Add(each);
  }
  return chosen;
}

std::size_t Length(const std::string& text) { return ToCodePoints(text).size(); }

}  // namespace

// --- The club editor ---

void TeamEditorFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto club = context.As<ClubContext>();
  if (!club) return;
  context_ = club;
  filling_ = true;
  auto& team = club->ClubData();
  if (emblemFiller) {
    if (club->TempLogo) {
      emblemFiller->Fill(club->TempLogo);
    } else if (team.Logo()) {
      emblemFiller->Fill(team);
    } else {
      club->TempLogo = emblemFiller->RandomEmblem();
    }
  }
  const auto& config = club->Config();
  if (hintMessage && config) {
    hintMessage->SetText(
        Localization::Text("Teams_Message_InvalidName", config->NameMin(), config->NameMax()));
  }
  const bool creating = team.Name().empty();
  if (title) kit::SetWords(*title, creating ? "Teams_New" : "Teams_Update");
  if (teamNameContainer) teamNameContainer.SetActive(creating);
  if (newTeamButton) newTeamButton.SetActive(creating);
  if (editTeamButton) editTeamButton.SetActive(!creating);
  if (hintName) hintName.SetActive(false);
  if (minLeagueHint) minLeagueHint.SetActive(false);
  if (nameField && config) nameField->characterLimit = config->NameMax();
  if (descriptionField) {
    if (config) descriptionField->characterLimit = config->DescriptionMax();
    if (!club->TempDescription.empty()) {
      descriptionField->SetTextWithoutNotify(club->TempDescription);
    } else if (!team.Description().empty()) {
      descriptionField->SetTextWithoutNotify(team.Description());
    }
  }
  const auto costs = config ? config->CreationCost() : List<backend::PaymentAmount>();
  for (int i = 0; i < costPanels.Count(); ++i) {
    const bool shown = i < costs.Count();
    costPanels[i].SetActive(shown);
    if (shown && i < costLabels.Count() && costLabels[i]) {
      costLabels[i]->SetText(ui::CoreMotraFormatter::FormatNumber(costs[i].amount));
    }
  }
  if (privateToggle) {
    privateToggle->SetIsOnWithoutNotify(club->TempPrivate ? *club->TempPrivate : !team.Open());
  }
  // TODO(competitions): the minimum-league picker, once the leagues can be listed.
  filling_ = false;
}

int TeamEditorFiller::ChosenMinLeague() const {
  // Without a picker the club keeps the minimum it has; a new club asks for none.
  return context_ ? context_->ClubData().MinLeagueRank() : 0;
}

char32_t TeamEditorFiller::ValidateInputField(const std::string&, int, char32_t charToValidate) {
  const auto config = context_ ? context_->Config() : nullptr;
  if (!config) return charToValidate;
  const auto valid = ToCodePoints(config->NameValidChars());
  return valid.find(charToValidate) == std::u32string::npos ? 0 : charToValidate;
}

void TeamEditorFiller::OnStoppedEditing(const std::string& text) {
  const auto config = context_ ? context_->Config() : nullptr;
  if (hintName && config) {
    hintName.SetActive(Length(text) < static_cast<std::size_t>(config->NameMin()));
  }
}

void TeamEditorFiller::OnToggleChanged(bool state) {
  if (filling_) return;
  // The choice outlasts the editor's fills, which the popup below brings.
  if (context_) context_->TempPrivate = state;
  if (!state) return;
  Quietly(ServiceLocator::Navigator()->Open("TeamPrivateClub_Popup"));
}

void TeamEditorFiller::CreateTeam() { Found().Forget(); }

Promise<> TeamEditorFiller::Found() {
  if (!context_) co_return;
  const auto config = context_->Config();
  const std::string name = nameField ? Trim(nameField->GetText()) : std::string();
  if (name.empty() || (config && Length(name) < static_cast<std::size_t>(config->NameMin()))) {
    if (hintName) hintName.SetActive(true);
    co_return;
  }
  const std::string description = descriptionField ? descriptionField->GetText() : std::string();
  const int minLeague = ChosenMinLeague();
  if (!TeamInfoFiller::ValidateUserMinLeagueRank(minLeague)) {
    // A minimum above the player's own league would lock its founder out: say so.
    if (minLeagueHint) minLeagueHint.SetActive(true);
    co_return;
  }
  const bool clubOpen = !(privateToggle && privateToggle->IsOn());
  const auto emblem =
      emblemFiller && emblemFiller->Current() ? *emblemFiller->Current() : data::EmblemData{};
  const auto created = co_await Settled(
      Shared<ClubsController>().CreateTeam(name, description, minLeague, clubOpen, emblem));
  if (!created) {
    LogException(created.Error());
    kit::ShowToast("Generic_ConnectionError");
  }
}

void TeamEditorFiller::UpdateTeam() { SaveChanges().Forget(); }

Promise<> TeamEditorFiller::SaveChanges() {
  if (!context_) co_return;
  const std::string description = descriptionField ? descriptionField->GetText() : std::string();
  const int minLeague = ChosenMinLeague();
  const bool clubOpen = !(privateToggle && privateToggle->IsOn());
  const auto emblem =
      emblemFiller && emblemFiller->Current() ? *emblemFiller->Current() : data::EmblemData{};
  const auto context = context_;
  LoadingCover cover;
  const auto updated =
      co_await Settled(clubs::UpdateTeam(description, emblem, clubOpen, minLeague));
  if (!updated) {
    LogException(updated.Error());
    kit::ShowToast("Generic_ConnectionError");
    co_return;
  }
  const auto& team = updated.Value();
  if (const auto analytics = ServiceLocator::Analytics()) {
    analytics->SendEvent_ClubEdit(
        team.ID(), team.Name(), team.Description(), team.Open() ? "public" : "private",
        team.Logo() ? team.Logo()->ToString() : std::string(), team.MinLeague());
  }
  context->TempDescription.clear();
  context->TempPrivate.Reset();
  context->TempLogo.Reset();
  Quietly(ServiceLocator::Navigator()->Open(kTeamMainPanel));
}

void TeamEditorFiller::EditLogo() {
  if (!context_ || NavigationBusy()) return;
  context_->TempDescription = descriptionField ? descriptionField->GetText() : std::string();
  context_->TempPrivate = privateToggle && privateToggle->IsOn();
  if (emblemFiller && emblemFiller->Current()) context_->TempLogo = emblemFiller->Current();
  LogDebug("opening current logo for edit {0}",
           context_->TempLogo ? context_->TempLogo->ToString() : std::string());
  Quietly(ServiceLocator::Navigator()->Open("TeamEmblemEditorPanel", context_));
}

void TeamEditorFiller::OnBackButtonClicked() {
  if (context_) {
    context_->TempDescription.clear();
    context_->TempPrivate.Reset();
    context_->TempLogo.Reset();
  }
  Quietly(ServiceLocator::Navigator()->Back());
}

// --- The emblem editor ---

void TeamEmblemEditorFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto club = context.As<ClubContext>();
  if (!club) return;
  context_ = club;
  currentLogo = club->TempLogo ? club->TempLogo : club->ClubData().Logo();
  if (!currentLogo) currentLogo = data::EmblemData{kDefault, kDefault, kDefault, kDefault};
  const auto& elements = Shared<EmblemElements>();
  currentBgColors = WithoutDefault(elements.bgColors);
  currentFgColors = WithoutDefault(elements.fgColors);
  bgList = WithoutDefault(elements.bgSprites);
  fgList = WithoutDefault(elements.fgSprites);
  FillSnappedScroll(bgSpriteScrollContent, bgList, currentLogo->bgSprite, true);
  FillSnappedScroll(fgSpriteScrollContent, fgList, currentLogo->fgSprite, false);
  const auto place = [](const List<EmblemColor>& colors, const std::string& name) {
    for (int i = 0; i < colors.Count(); ++i) {
      if (colors[i].name == name) return i;
    }
    return 0;
  };
  if (bgColorPicker) {
    bgColorPicker->SetValueWithoutNotify(
        static_cast<float>(place(currentBgColors, currentLogo->bgColor)));
    OnBgColorChanged(bgColorPicker->Value());
  }
  if (fgColorPicker) {
    fgColorPicker->SetValueWithoutNotify(
        static_cast<float>(place(currentFgColors, currentLogo->fgColor)));
    OnFgColorChanged(fgColorPicker->Value());
  }
}

void TeamEmblemEditorFiller::FillSnappedScroll(const Node& content,
                                               const List<EmblemSprite>& sprites,
                                               const std::string& current, bool background) {
  if (!content) return;
  content.DestroyChildren();
  if (sprites.empty()) return;
  int target = 0;
  const BuildScope scope;
  for (int i = 0; i < sprites.Count(); ++i) {
    const auto icon =
        kit::Icon(content, sprites[i].name, {.sprite = sprites[i].sprite, .size = 96});
    auto& cell = icon.node.Add<EmblemSpriteCell>();
    cell.image = icon;
    cell.Fill(sprites[i]);
    kit::Tappable(icon.node, {this, [this, i, background] {
                                background ? OnBgSpriteChanged(i) : OnFgSpriteChanged(i);
                              }});
    if (sprites[i].name == current) target = i;
  }
  Select(content, target);
}

void TeamEmblemEditorFiller::Select(const Node& content, int index) {
  const auto cells = content.GetAllInChildren<EmblemSpriteCell>();
  for (int i = 0; i < cells.Count(); ++i) cells[i]->SetActive(i == index);
}

void TeamEmblemEditorFiller::OnBgSpriteChanged(int index) {
  if (!currentLogo || index < 0 || index >= bgList.Count()) return;
  currentLogo->bgSprite = bgList[index].name;
  Select(bgSpriteScrollContent, index);
  Redraw();
}

void TeamEmblemEditorFiller::OnFgSpriteChanged(int index) {
  if (!currentLogo || index < 0 || index >= fgList.Count()) return;
  currentLogo->fgSprite = fgList[index].name;
  Select(fgSpriteScrollContent, index);
  Redraw();
}

void TeamEmblemEditorFiller::OnBgColorChanged(float value) {
  const int index = static_cast<int>(value + 0.5F);
  if (!currentLogo || index < 0 || index >= currentBgColors.Count()) return;
  currentLogo->bgColor = currentBgColors[index].name;
  Redraw();
}

void TeamEmblemEditorFiller::OnFgColorChanged(float value) {
  const int index = static_cast<int>(value + 0.5F);
  if (!currentLogo || index < 0 || index >= currentFgColors.Count()) return;
  currentLogo->fgColor = currentFgColors[index].name;
  Redraw();
}

void TeamEmblemEditorFiller::Redraw() {
  if (preview && currentLogo) preview->Fill(currentLogo);
}

void TeamEmblemEditorFiller::Back(bool modified) {
  if (NavigationBusy()) return;
  if (modified && context_ && currentLogo) context_->TempLogo = currentLogo;
  Quietly(ServiceLocator::Navigator()->Back());
}

void TeamEmblemEditorFiller::UnFill() {
  if (bgSpriteScrollContent) bgSpriteScrollContent.DestroyChildren();
  if (fgSpriteScrollContent) fgSpriteScrollContent.DestroyChildren();
  context_ = nullptr;
  currentLogo.Reset();
}

}  // namespace tresk::clubs
