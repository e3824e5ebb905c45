/*
 * Backs the club form and the emblem designer. TeamEditorFiller uses one form for founding and for
 * editing, tells the two apart by whether the club already has a name, and sends the result
 * through ClubsController. TeamEmblemEditorFiller works on its own copy of the emblem and writes
 * it to the context only when it goes back with changes. Both share a ClubContext, whose Temp
 * fields carry unsaved choices between the panels and across fills, and ClearForm drops them when
 * the form is done with. Values are put into the controls without notifying, so that a fill is not
 * taken for the player's input.
 */
#include "clubs/screens/team_editor_panel.h"

#include <utility>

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
#include "platform/base/saturate.h"
#include "platform/base/text.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/controls/input_field.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/controls/toggle.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "ui/format/formatter.h"
#include "ui/kit/kit.h"
#include "ui/leagues/league_looks.h"
#include "ui/snap/snapped_scroll.h"

namespace tresk::clubs {
namespace {

// Given to all four parts of an emblem when the club has none, and kept out of the pickers by
// WithoutDefault.
constexpr char kDefault[] = "default";
constexpr float kUnselectedAlpha = 0.45F;

/// The choices of a catalogue list, without the stand-in "default".
template <class T>
List<T> WithoutDefault(const List<T>& all) {
  List<T> chosen;
  for (const auto& each : all) {
    if (each.name != kDefault) chosen.Add(each);
  }
  return chosen;
}

// Counts code points, not bytes, so that the name limits mean characters: "Łódź" counts 4, though
// it takes 7 bytes in UTF-8.
std::size_t Length(const std::string& text) { return ToCodePoints(text).size(); }

/// The club's edit, told to the analytics as its answer comes, however late that is.
Promise<bool> EditTold(Promise<TeamData> update) {
  // A failed update throws here, so no event is sent and the error passes on to whoever awaits
  // this promise.
  const auto team = co_await update;
  if (const auto analytics = ServiceLocator::Analytics()) {
    analytics->SendEvent_ClubEdit(
        team.ID(), team.Name(), team.Description(), team.Open() ? "public" : "private",
        team.Logo() ? team.Logo()->ToString() : std::string(), team.MinLeague());
  }
  co_return true;
}

}  // namespace

// --- The club editor ---

void TeamEditorFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto club = context.As<ClubContext>();
  if (!club) return;
  context_ = club;
  // Makes OnToggleChanged ignore changes until the fill is over. It is set after the early return
  // above, so a context of another type cannot leave it on.
  filling_ = true;
  // The fields keep their words across fills, for the way to the emblem's editor and back, and
  // in sight as the editor left for good goes: the next form starts empty.
  if (std::exchange(emptyFields_, false)) {
    // The flag is reset as it is read, so one ClearForm empties the fields once. This comes before
    // the description is filled in below, which would otherwise be wiped.
    for (const auto& field : {teamNameField, teamDescriptionField}) {
      if (field) field->SetTextWithoutNotify("");
    }
  }
  auto& team = club->ClubData();
  if (emblemFiller) {
    if (club->TempLogo) {
      emblemFiller->Fill(club->TempLogo);
    } else if (team.Logo()) {
      emblemFiller->Fill(team);
    } else {
      // The random emblem is kept as the unsaved one, so the next fill shows the same emblem
      // instead of rolling another.
      club->TempLogo = emblemFiller->RandomEmblem();
    }
  }
  const auto& config = club->Config();
  if (hintMessage && config) {
    hintMessage->SetText(
        Localization::Text("Teams_Message_InvalidName", config->NameMin(), config->NameMax()));
  }
  // An empty name is what marks a new club, here and in OnSnapElement. The name can be typed only
  // while founding: for an existing club its field is hidden, and SaveChanges does not send a
  // name.
  const bool creating = team.Name().empty();
  if (title) kit::SetWords(*title, creating ? "Teams_New" : "Teams_Update");
  if (teamNameContainer) teamNameContainer.SetActive(creating);
  if (newTeamButton) newTeamButton.SetActive(creating);
  if (editTeamButton) editTeamButton.SetActive(!creating);
  if (hintName) hintName.SetActive(false);
  if (minLeagueHint) minLeagueHint.SetActive(false);
  if (teamNameField && config) teamNameField->characterLimit = config->NameMax();
  if (teamDescriptionField) {
    if (config) teamDescriptionField->characterLimit = config->DescriptionMax();
    // An unsaved description goes before the saved one; with neither, the field is left as it is.
    if (!club->TempDescription.empty()) {
      teamDescriptionField->SetTextWithoutNotify(club->TempDescription);
    } else if (!team.Description().empty()) {
      teamDescriptionField->SetTextWithoutNotify(team.Description());
    }
  }
  const auto costs = config ? config->CreationCost() : List<backend::PaymentAmount>();
  // Panels pair with costs by index: 2 costs on 3 panels fill the first two and hide the third.
  // Without a config the list is empty and all are hidden.
  for (int i = 0; i < costPanels.Count(); ++i) {
    const bool shown = i < costs.Count();
    costPanels[i].SetActive(shown);
    if (shown && i < costLabels.Count() && costLabels[i]) {
      costLabels[i]->SetText(ui::CoreMotraFormatter::FormatNumber(costs[i].amount));
    }
  }
  if (privateClub) {
    // TempPrivate is optional, so an unsaved "public" (false) differs from no choice at all
    // (unset). Only the latter falls back to the club's own setting, which is stored the other way
    // round, as open.
    privateClub->SetIsOnWithoutNotify(club->TempPrivate ? *club->TempPrivate : !team.Open());
  }
  FillMinLeagueScroller(team.MinLeagueRank());
  filling_ = false;
}

void TeamEditorFiller::OnEnable() {
  if (!minLeagueScroller) return;
  minLeagueScroller->OnSnap.Subscribe(this, &TeamEditorFiller::OnSnapElement);
  minLeagueScroller->OnUnsnap.Subscribe(this, &TeamEditorFiller::OnUnSnapElement);
}

void TeamEditorFiller::OnDisable() {
  if (!minLeagueScroller) return;
  minLeagueScroller->OnSnap.Unsubscribe(*this);
  minLeagueScroller->OnUnsnap.Unsubscribe(*this);
}

void TeamEditorFiller::FillMinLeagueScroller(int snapTo) {
  const auto looks = ui::LeagueLooks();
  // Builds the crests once. Until the looks are ready a call returns with leagueFilled still
  // false, so a later one can try again; after that, calls return here and a refill leaves the
  // chosen page alone.
  if (leagueFilled || !looks || !looks->IsReady() || !leagueContainer || !leagueCrestContainer)
    return;
  leagues_ = looks->Ladder();
  for (const int league : leagues_) {
    LogDebug("Filling league {0}", league);
    const Node element =
        Instantiate(leagueCrestContainer, leagueContainer, Format("League{0}", league));
    looks->Build(ui::LeaguePiece::Crest, league, element);
    // Crests start dimmed; OnSnapElement lights the one in the middle and OnUnSnapElement dims it
    // again.
    element.GetOrAdd<CanvasGroup>().alpha = kUnselectedAlpha;
    minLeagueElements.Add(element);
  }
  leagueFilled = true;
  if (!minLeagueScroller) return;
  minLeagueScroller->RefreshItems();
  // On a ladder of 1, 2, 3 a snapTo of 3 gives page 2. A rank that is not on the ladder has a
  // negative index, which is raised to the first page.
  const int page = std::max(0, leagues_.IndexOf(snapTo));
  minLeagueScroller->InitDone.Unsubscribe(*this);
  minLeagueScroller->InitDone.Subscribe(this, [this, page] {
    if (minLeagueScroller) minLeagueScroller->SnapInstant(page);
  });
}

void TeamEditorFiller::OnSnapElement(int index, Node element) {
  // Done before the checks below, so the crest lights up even when there is no context or hint
  // yet.
  if (element) element.GetOrAdd<CanvasGroup>().alpha = 1;
  if (!context_ || !minLeagueHint || index < 0 || index >= leagues_.Count()) return;
  const bool creating = context_->ClubData().Name().empty();
  if (!creating || leagues_[index] == context_->ClubData().MinLeagueRank()) return;
  const bool refused = !TeamInfoFiller::ValidateUserMinLeagueRank(leagues_[index]);
  if (minLeagueHint.ActiveSelf() != refused) minLeagueHint.SetActive(refused);
}

void TeamEditorFiller::OnUnSnapElement(int, Node element) {
  if (element) element.GetOrAdd<CanvasGroup>().alpha = kUnselectedAlpha;
}

int TeamEditorFiller::ChosenMinLeague() const {
  // Without the leagues the club keeps the minimum it has; a new club asks for none.
  if (minLeagueScroller && leagueFilled && !leagues_.IsEmpty()) {
    // The page is held to the list, as a scroll may report one outside it: with 5 leagues, -1
    // becomes 0 and 7 becomes 4. The IsEmpty test above is needed, since clamp is undefined when
    // its upper bound, here -1, lies below the lower.
    const int page = std::clamp(minLeagueScroller->CurrentPage(), 0, leagues_.Count() - 1);
    return leagues_[page];
  }
  return context_ ? context_->ClubData().MinLeagueRank() : 0;
}

char32_t TeamEditorFiller::ValidateInputField(const std::string&, int, char32_t charToValidate) {
  const auto config = context_ ? context_->Config() : nullptr;
  // Until the config is there, any character is let through.
  if (!config) return charToValidate;
  const auto valid = ToCodePoints(config->NameValidChars());
  return valid.find(charToValidate) == std::u32string::npos ? 0 : charToValidate;
}

void TeamEditorFiller::OnStoppedEditing(const std::string& text) {
  const auto config = context_ ? context_->Config() : nullptr;
  if (hintName && config) {
    // This only shows or hides the hint; Found checks the length again before anything is sent.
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
  // Trimmed before it is measured, so spaces at the ends do not count: with a minimum of 3, "  ab
  // " has length 2 and is refused. An empty name is refused even without a config.
  const std::string name = teamNameField ? Trim(teamNameField->GetText()) : std::string();
  if (name.empty() || (config && Length(name) < static_cast<std::size_t>(config->NameMin()))) {
    if (hintName) hintName.SetActive(true);
    co_return;
  }
  const std::string description =
      teamDescriptionField ? teamDescriptionField->GetText() : std::string();
  const int minLeague = ChosenMinLeague();
  if (!TeamInfoFiller::ValidateUserMinLeagueRank(minLeague)) {
    // A minimum above the player's own league would lock its founder out: say so.
    if (minLeagueHint) minLeagueHint.SetActive(true);
    co_return;
  }
  const bool clubOpen = !(privateClub && privateClub->IsOn());
  const auto emblem =
      emblemFiller && emblemFiller->Current() ? *emblemFiller->Current() : data::EmblemData{};
  const auto created = co_await Settled(Shared<ClubsController>().CreateTeam(
      name, description, minLeague, clubOpen, emblem, createButton));
  // The error arrives as a value through Settled. The form is not cleared on this path, so the
  // player can try again with the same words.
  if (!created) {
    LogException(created.Error());
    kit::ShowToast("Generic_ConnectionError");
    co_return;
  }
  // Founded, not stopped short of the price: the next club starts from a fresh form.
  if (!ClubPlayerClubId().empty()) ClearForm();
}

void TeamEditorFiller::UpdateTeam() { SaveChanges().Forget(); }

Promise<> TeamEditorFiller::SaveChanges() {
  if (!context_) co_return;
  const std::string description =
      teamDescriptionField ? teamDescriptionField->GetText() : std::string();
  const int minLeague = ChosenMinLeague();
  // A club keeps a minimum above its editor's league, but may not be moved to another such.
  if (minLeague != context_->ClubData().MinLeagueRank() &&
      !TeamInfoFiller::ValidateUserMinLeagueRank(minLeague)) {
    co_return;
  }
  const bool clubOpen = !(privateClub && privateClub->IsOn());
  const auto emblem =
      emblemFiller && emblemFiller->Current() ? *emblemFiller->Current() : data::EmblemData{};
  const auto context = context_;
  // Held by this coroutine, so the early returns below let go of it when they end; on success
  // HandOver passes it to the opening panel instead.
  const auto cover = LoadingCover::On(editTeamButton);
  // The club's news of the edit may come before its answer, which is late: the club showing it is
  // the edit saved.
  const auto updated = co_await Settled(Shared<ClubsController>().ChangeSeenSaved(
      context->ClubData().ID(),
      EditTold(clubs::UpdateTeam(description, emblem, clubOpen, minLeague)),
      [description, clubOpen, minLeague, logo = emblem.ToString()](const TeamData& club) {
        // All four values sent must match before the news counts as this edit, because a club that
        // differs in one still shows another state. Emblems are compared by their text form, and a
        // club without one does not match.
        return club.Description() == description && club.Open() == clubOpen &&
               club.MinLeagueRank() == minLeague && club.Logo() && club.Logo()->ToString() == logo;
      }));
  if (!updated) {
    // A refusal (a right lost meanwhile) is told to the player, and is no fault of the game.
    if (updated.Error().As<clubs::ClubRefusedError>()) {
      ServiceLocator::Log()->Warning("[Clubs] The club was not updated: {0}",
                                     updated.Error().Message());
    } else {
      LogException(updated.Error());
    }
    kit::ShowToast("Generic_ConnectionError");
    co_return;
  }
  // Reached only after success: a failed save returns above and keeps the form for another try.
  ClearForm();
  // The club's screen lifts the cover as it comes in: a tap on Save as the editor goes would
  // update the club again.
  co_await Settled(
      ServiceLocator::Navigator()->Open(kTeamMainPanel, {.liftsCover = cover.HandOver()}));
}

void TeamEditorFiller::EditLogo() {
  if (!context_ || NavigationBusy()) return;
  // Coming back fills the form anew from the context, so what has been entered is stored there
  // first. The name needs no such copy: Fill leaves its field alone unless emptyFields_ is set.
  context_->TempDescription =
      teamDescriptionField ? teamDescriptionField->GetText() : std::string();
  context_->TempPrivate = privateClub && privateClub->IsOn();
  if (emblemFiller && emblemFiller->Current()) context_->TempLogo = emblemFiller->Current();
  LogDebug("opening current logo for edit {0}",
           context_->TempLogo ? context_->TempLogo->ToString() : std::string());
  Quietly(ServiceLocator::Navigator()->Open("TeamEmblemEditorPanel", context_));
}

void TeamEditorFiller::OnBackButtonClicked() {
  ClearForm();
  Quietly(ServiceLocator::Navigator()->Back());
}

void TeamEditorFiller::ClearForm() {
  if (context_) {
    // The context may be handed to the editor again, and Fill would then put these choices back.
    // The text fields themselves are emptied later, by the flag below.
    context_->TempDescription.clear();
    context_->TempPrivate.Reset();
    context_->TempLogo.Reset();
  }
  emptyFields_ = true;
}

// --- The emblem editor ---

void TeamEmblemEditorFiller::OnEnable() {
  const auto follow = [this](const Handle<ui::SnappedScroll>& scroll, auto snapped,
                             auto unsnapped) {
    if (!scroll) return;
    scroll->OnSnap.Subscribe(this, snapped);
    scroll->OnUnsnap.Subscribe(this, unsnapped);
  };
  follow(bgSpriteScroll, &TeamEmblemEditorFiller::OnBgSpriteChanged,
         &TeamEmblemEditorFiller::OnBgSpriteUnselected);
  follow(fgSpriteScroll, &TeamEmblemEditorFiller::OnFgSpriteChanged,
         &TeamEmblemEditorFiller::OnFgSpriteUnselected);
  if (bgColorPicker) {
    bgColorPicker->onValueChanged.Subscribe(this, &TeamEmblemEditorFiller::OnBgColorChanged);
  }
  if (fgColorPicker) {
    fgColorPicker->onValueChanged.Subscribe(this, &TeamEmblemEditorFiller::OnFgColorChanged);
  }
}

void TeamEmblemEditorFiller::OnDisable() {
  // Mirrors OnEnable, so that enabling again does not subscribe this filler twice.
  for (const auto& scroll : {bgSpriteScroll, fgSpriteScroll}) {
    if (!scroll) continue;
    scroll->OnSnap.Unsubscribe(*this);
    scroll->OnUnsnap.Unsubscribe(*this);
  }
  for (const auto& slider : {bgColorPicker, fgColorPicker}) {
    if (slider) slider->onValueChanged.Unsubscribe(*this);
  }
}

void TeamEmblemEditorFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto club = context.As<ClubContext>();
  if (!club) return;
  context_ = club;
  // A working copy: the handlers change it freely, and the context sees nothing of it until
  // Back(true).
  currentLogo = club->TempLogo ? club->TempLogo : club->ClubData().Logo();
  if (!currentLogo) currentLogo = data::EmblemData{kDefault, kDefault, kDefault, kDefault};
  Redraw();
  const auto& elements = Shared<EmblemElements>();
  currentBgColors = WithoutDefault(elements.bgColors);
  currentFgColors = WithoutDefault(elements.fgColors);
  bgList = WithoutDefault(elements.bgSprites);
  fgList = WithoutDefault(elements.fgSprites);
  FillSnappedScroll(bgSpriteScroll, bgSpriteScrollContent, bgList, currentLogo->bgSprite);
  FillSnappedScroll(fgSpriteScroll, fgSpriteScrollContent, fgList, currentLogo->fgSprite);
  FillColorSlider(bgColorPicker, bgColorPickerContent, currentBgColors, bgColorPickerHandleArea,
                  currentLogo->bgColor);
  // The value was set without notifying, so the handler is run by hand. It matters when the
  // emblem's colour is not in the list, such as "default": FillColorSlider falls back to index 0,
  // and this call writes that first colour into currentLogo, so emblem and slider agree.
  if (bgColorPicker) OnBgColorChanged(bgColorPicker->Value());
  FillColorSlider(fgColorPicker, fgColorPickerContent, currentFgColors, fgColorPickerHandleArea,
                  currentLogo->fgColor);
  if (fgColorPicker) OnFgColorChanged(fgColorPicker->Value());
}

void TeamEmblemEditorFiller::FillSnappedScroll(const Handle<ui::SnappedScroll>& scroll,
                                               const Node& content,
                                               const List<EmblemSprite>& sprites,
                                               const std::string& current) {
  if (!content || !emblemSpriteCell || sprites.IsEmpty()) return;
  content.DestroyChildren();
  Node target;
  for (const auto& sprite : sprites) {
    const auto cell = Instantiate<EmblemSpriteCell>(emblemSpriteCell, content, sprite.name);
    cell->Fill(sprite);
    if (sprite.name == current) target = cell->GetNode();
    // A tap brings the cell to the middle, which chooses it.
    kit::Tappable(cell->GetNode(), {this, [scroll, node = cell->GetNode()] {
                                      if (scroll) scroll->SnapAnimated(node);
                                    }});
  }
  if (!scroll) return;
  // Comes after the cells are made, since the scroll has to pick up the new children in place of
  // the destroyed ones.
  scroll->RefreshItems();
  // Fill runs again on each visit. Dropping the earlier subscription keeps an old jump, with a
  // target cell that is now destroyed, from running beside the new one.
  scroll->InitDone.Unsubscribe(*this);
  scroll->InitDone.Subscribe(this, [scroll, target] {
    if (!scroll) return;
    if (target) {
      scroll->SnapInstant(target);
    } else {
      scroll->SnapInstant(0);
    }
  });
}

void TeamEmblemEditorFiller::FillColorSlider(const Handle<Slider>& slider, const Node& parent,
                                             const List<EmblemColor>& colors,
                                             const Node& handleArea, const std::string& current) {
  LogDebug("Emblem colors to fill are n: {0}", colors.Count());
  if (colors.IsEmpty() || !slider) return;
  int selected = 0;
  if (parent) parent.DestroyChildren();
  for (int index = 0; index < colors.Count(); ++index) {
    if (parent && emblemColorCell) {
      Instantiate<EmblemColorCell>(emblemColorCell, parent, colors[index].name)
          ->Fill(colors[index]);
    }
    if (colors[index].name == current) selected = index;
  }
  // The slider's value is an index into the colours: 5 colours give a range of 0 to 4, and the
  // third one sits at 2. ColorAt reads it back the same way.
  slider->SetRange(0, static_cast<float>(colors.Count() - 1));
  slider->SetValueWithoutNotify(static_cast<float>(selected));
  // A refill replaces this slider's inset instead of adding a second. The new one starts with a
  // width of -1, which no row has, so it is applied even if the row is as wide as before.
  insets_.RemoveAll([&](const HandleInset& inset) { return inset.handleArea == handleArea; });
  // A single colour leaves the handle nowhere to go, and InsetHandleArea divides by the count less
  // one.
  if (parent && handleArea && colors.Count() > 1) {
    insets_.Add({.parent = parent, .count = colors.Count(), .handleArea = handleArea});
    InsetHandleArea(insets_.Last());
  }
}

void TeamEmblemEditorFiller::LateUpdate() {
  // The row's width can change after Fill as the layout settles, so it is compared every frame;
  // InsetHandleArea returns at once while it stays the same.
  for (auto& inset : insets_) InsetHandleArea(inset);
}

void TeamEmblemEditorFiller::InsetHandleArea(HandleInset& inset) {
  if (!inset.parent || !inset.handleArea || inset.parent.Size().x == inset.width) return;
  inset.width = inset.parent.Size().x;
  const float step = inset.width / static_cast<float>(inset.count - 1);
  // Only the left and right offsets are set; the vertical ones are read back and kept.
  inset.handleArea.SetOffsets({step / 2, inset.handleArea.OffsetMin().y},
                              {-step / 2, inset.handleArea.OffsetMax().y});
}

void TeamEmblemEditorFiller::SelectSprite(const Node& element, bool active) {
  if (const auto cell = element ? element.Get<EmblemSpriteCell>() : nullptr) {
    cell->SetActive(active);
  }
}

void TeamEmblemEditorFiller::OnBgSpriteChanged(int index, Node element) {
  // The index points into the list without "default", from which the cells were made in the same
  // order. Using the unfiltered list here would pick the wrong sprite.
  if (!currentLogo || index < 0 || index >= bgList.Count()) return;
  currentLogo->bgSprite = bgList[index].name;
  Redraw();
  SelectSprite(element, true);
}

void TeamEmblemEditorFiller::OnFgSpriteChanged(int index, Node element) {
  if (!currentLogo || index < 0 || index >= fgList.Count()) return;
  currentLogo->fgSprite = fgList[index].name;
  Redraw();
  SelectSprite(element, true);
}

void TeamEmblemEditorFiller::OnBgSpriteUnselected(int, Node element) {
  SelectSprite(element, false);
}

void TeamEmblemEditorFiller::OnFgSpriteUnselected(int, Node element) {
  SelectSprite(element, false);
}

namespace {

/// The colour that a slider's value selects: its index, cut to a whole number.
Optional<EmblemColor> ColorAt(const List<EmblemColor>& colors, float value) {
  // With 5 colours, 2.7 selects index 2, while 5 lies past the end and gives no colour, so the
  // handlers leave the emblem unchanged. An empty list gives none for any value.
  const int index = SaturateToInt(value);
  if (index < 0 || index >= colors.Count()) return {};
  return colors[index];
}

}  // namespace

void TeamEmblemEditorFiller::OnBgColorChanged(float value) {
  const auto color = ColorAt(currentBgColors, value);
  if (!currentLogo || !color) return;
  LogDebug("Value {0} color: {1}", value, color->name);
  currentLogo->bgColor = color->name;
  Redraw();
}

void TeamEmblemEditorFiller::OnFgColorChanged(float value) {
  const auto color = ColorAt(currentFgColors, value);
  if (!currentLogo || !color) return;
  LogDebug("Value {0} color: {1}", value, color->name);
  currentLogo->fgColor = color->name;
  Redraw();
}

void TeamEmblemEditorFiller::Redraw() {
  if (emblemFiller && currentLogo) emblemFiller->Fill(currentLogo);
}

void TeamEmblemEditorFiller::Back(bool modified) {
  if (NavigationBusy()) return;
  LogDebug("Back with modified {0}", modified);
  // Without changes the context keeps the emblem it had and the copy is simply dropped. With them,
  // the form's next fill shows this one, since TempLogo goes before the club's saved emblem.
  if (modified && context_ && currentLogo) context_->TempLogo = currentLogo;
  Quietly(ServiceLocator::Navigator()->Back());
}

void TeamEmblemEditorFiller::UnFill() {
  for (const auto& content :
       {bgSpriteScrollContent, fgSpriteScrollContent, bgColorPickerContent, fgColorPickerContent}) {
    if (content) content.DestroyChildren();
  }
  // With the insets gone LateUpdate has nothing to do, and with currentLogo reset below, a late
  // snap or slider event returns early. Subscriptions are not touched here; OnDisable ends those.
  insets_.Clear();
  context_ = nullptr;
  currentLogo.Reset();
}

}  // namespace tresk::clubs
