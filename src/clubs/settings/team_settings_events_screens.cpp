/*
 * Shows a club's event settings, lets members whose grade allows it change them, and draws the
 * button that opens them. Builders run first, creating the rows, storing them in the popup's lists
 * and binding clicks to the fillers; Fill later pours a context into those rows. Edits stay in
 * each row's NewValue until GetDataToSave compares them with the context, and only the differences
 * go to the shared controller. Closing with unsaved differences leads through a confirm popup,
 * which carries them in a context of its own. The controller's notification event ties the popup
 * to the button: once the popup has stored what was seen, the button redraws its marks.
 */
#include "clubs/controller/grade_dependent_authorization.h"
#include "clubs/model/club_player.h"
#include "clubs/screens/club_screens.h"
#include "clubs/service/club_records.h"
#include "clubs/settings/team_settings_events.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/services/service_locator.h"
#include "ftue/steps/ftue_controller.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/base/format.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/animation/animator_controller.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/layout/layout_element.h"
#include "platform/engine/text/text.h"
#include "ui/animation/animator_proxy.h"
#include "ui/kit/kit.h"

namespace tresk::clubs {
namespace {

TeamSettingsEventsController& Controller() { return Shared<TeamSettingsEventsController>(); }

// Lets a row be filled when one of its labels is not wired: a null handle is skipped.
void Set(const Handle<Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}

/// A mark that the player has seen before and that has changed since.
bool ChangedSinceSeen(const TeamSettingsEvent& settings) {
  // Nothing stored for this id means the player has not looked yet, and that does not count as a
  // change. With "T1" stored, an updateTime of "T2" counts and "T1" does not. The times are
  // compared as text for being different, not for being later.
  const auto seen = Controller().GetLastUpdateSettingEvents(settings.id);
  return !seen.empty() && seen != settings.updateTime;
}

// Finds the row by comparing its enumerator's name with the id in the data, so the spelling of the
// EventIds names is part of the contract with the server: renaming one cuts its row off. An id
// with no row gives null, and the caller passes over it.
template <class Row>
Row* RowFor(const List<Handle<Row>>& rows, const std::string& id) {
  for (const auto& row : rows) {
    if (row && EnumName(row->id) == id) return row.Get();
  }
  return nullptr;
}

}  // namespace

void TeamSettingsEventsEditElement::Fill(const TeamSettingsEvent& settings) {
  if (editable) editable.SetActive(settings.editable);
  if (notEditable) notEditable.SetActive(!settings.editable);
  // The old value stays put while the slider moves. The new one shows a dash until the first move,
  // which tells an untouched row from one moved and brought back.
  Set(oldValueLabel, Format("{0}", settings.value));
  Set(newValueLabel, "-");
  if (slider) {
    // The range goes in before the value, so that the value is set against this setting's own
    // limits. Setting it without notice keeps OnSliderChanged from running, which would replace
    // the dash and flash the balloon on every fill.
    slider->SetRange(static_cast<float>(settings.min), static_cast<float>(settings.max));
    slider->SetValueWithoutNotify(static_cast<float>(settings.value));
  }
  // Starts equal to the stored value, so a row nobody touches yields no change in GetDataToSave.
  NewValue = settings.value;
  Set(sliderMaxValueLabel, Format("{0}", settings.max));
  Set(sliderMinValueLabel, Format("{0}", settings.min));
  if (notificationAnimator && ChangedSinceSeen(settings)) notificationAnimator->SetTrigger("show");
}

void TeamSettingsEventsEditElement::OnSliderChanged(float value) {
  // The cast drops any fraction, 7.9 becoming 7; BuildEditRow asks for whole numbers, so none is
  // expected here. This only records the choice, and nothing is sent until Apply.
  NewValue = static_cast<int>(value);
  Set(newValueLabel, Format("{0}", NewValue));
  Set(balloonValue, Format("{0}", NewValue));
  if (balloonFadeAnimator) balloonFadeAnimator->SetTrigger("show");
}

void TeamSettingsEventsViewElement::Fill(const TeamSettingsEvent& settings) {
  Set(valueLabel, Format("{0}", settings.value));
  // The day's own hour: without a morning or afternoon mark, a 12-hour one would read 05.46 for
  // a quarter to six in the afternoon as well as in the morning.
  Set(dateLabel, ParseClubDate(settings.updateTime).ToLocalTime().ToString("dd-MM-yyyy HH.mm"));
  if (notificationAnimator && ChangedSinceSeen(settings)) notificationAnimator->SetTrigger("show");
}

// Fills the edit rows and the view rows alike and shows just one of the two containers. The order
// matters: the rows compare against the stored times, which are overwritten only afterwards.
void TeamSettingsEventsPopupFiller::Fill(Ref<navigation::IPanelContext> context) {
  context_ = context.As<TeamSettingsEventsContext>();
  if (!context_) return;
  const auto me = data::CurrentUser();
  // Without a current user this is false, so the popup falls back to the read-only rows.
  const bool mayEdit =
      me && Shared<GradeDependentAuthorizationProvider>().Evaluate(
                GradeDependentAuthorization::EditTeamSettingsEvents, me->Team().Grade());
  if (editContainer) editContainer.SetActive(mayEdit);
  if (viewContainer) viewContainer.SetActive(!mayEdit);
  for (const auto& settings : context_->events) {
    if (auto* row = RowFor(editElements, settings.id)) {
      // A disabled setting has its row hidden and left unfilled, so an edit row may then hold a
      // NewValue that has nothing to do with the setting. GetDataToSave checks enabled for that
      // reason.
      row->GetNode().SetActive(settings.enabled);
      if (settings.enabled) row->Fill(settings);
    }
    if (auto* row = RowFor(viewElements, settings.id)) {
      row->GetNode().SetActive(settings.enabled);
      if (settings.enabled) row->Fill(settings);
    }
  }
  // Seen now, after the rows have shown what changed since the last look.
  for (const auto& settings : context_->events) {
    // This covers every setting in the context, also disabled ones and those without a row.
    Controller().SetLastUpdateSettingEvents(settings.id, settings.updateTime);
  }
  // Raised after the times are stored, so that the count is taken against the new ones.
  // TeamSettingsEventsButton listens and redraws its badge.
  Controller().onNotificationUpdated.Raise(Controller().GetNotificationCount());
}

// Returns none when there is no context or it has no events, and otherwise a value whose list may
// be empty. Callers therefore test both the optional and HasChanges.
Optional<Club_SettingsToSave> TeamSettingsEventsPopupFiller::GetDataToSave() const {
  if (!context_ || context_->events.IsEmpty()) return {};
  Club_SettingsToSave changes;
  // The list is itself optional and must exist before the loop adds to it.
  changes.events.Emplace();
  for (const auto& row : editElements) {
    if (!row) continue;
    const auto settings = context_->events.Find(
        [&](const TeamSettingsEvent& event) { return event.id == EnumName(row->id); });
    // Only a real difference is kept. For a stored 500, a slider left at 700 adds {id, 700}, while
    // one moved to 700 and back to 500 adds nothing. The enabled test matters too: a hidden row
    // never filled still has NewValue 0, which would otherwise pass for a change from 500 to 0.
    if (settings && settings->value != row->NewValue && settings->editable && settings->enabled) {
      changes.events->Add({.id = settings->id, .value = row->NewValue});
    }
  }
  return changes;
}

void TeamSettingsEventsPopupFiller::OnClick_Close() {
  // Taps that arrive during a navigation are dropped, so a double tap cannot go back twice or open
  // two confirm popups. The other click handlers here guard themselves likewise.
  if (NavigationBusy()) return;
  const auto changes = GetDataToSave();
  if (!changes || !changes->HasChanges()) {
    Quietly(ServiceLocator::Navigator()->Back());
    return;
  }
  auto confirm = MakeRef<TeamSettingsEventsConfirmContext>();
  // The changes travel with the confirm context, so that popup can save them without reaching back
  // to the rows.
  confirm->SettingsToSave = *changes;
  ServiceLocator::Navigator()->Open("TeamSettingsEventsConfirmPopupFiller", confirm);
}

void TeamSettingsEventsPopupFiller::OnClick_Apply() {
  if (NavigationBusy()) return;
  const auto changes = GetDataToSave();
  if (!changes || !changes->HasChanges()) {
    Quietly(ServiceLocator::Navigator()->Back());
    return;
  }
  Controller().UpdateEventSettingData(*changes).Forget();
}

void TeamSettingsEventsConfirmPopupFiller::Fill(Ref<navigation::IPanelContext> context) {
  // A context of another type leaves this null, and OnClick_Apply then does nothing.
  context_ = context.As<TeamSettingsEventsConfirmContext>();
}

void TeamSettingsEventsConfirmPopupFiller::OnClick_Close() {
  if (!NavigationBusy()) Quietly(ServiceLocator::Navigator()->Back());
}

void TeamSettingsEventsConfirmPopupFiller::OnClick_Apply() {
  if (!context_ || NavigationBusy()) return;
  Controller().UpdateEventSettingData(context_->SettingsToSave).Forget();
}

void TeamSettingsEventsButton::OnEnable() {
  Controller().onNotificationUpdated.Subscribe(this, &TeamSettingsEventsButton::OnCount);
  // Draws once at once, because count changes raised while the button was disabled did not reach
  // it.
  Fill();
}

void TeamSettingsEventsButton::OnDisable() { Controller().onNotificationUpdated.Unsubscribe(this); }

// The count passed in is not enough to draw from, since the marks depend on the tutorial step as
// well; Fill reads both afresh.
void TeamSettingsEventsButton::OnCount(int) { Fill(); }

void TeamSettingsEventsButton::Fill() {
  const auto ftue = ServiceLocator::FTUEController();
  // Without a tutorial controller the step counts as not seen. The highlight then shows and the
  // badge stays hidden; the two are never on together.
  const bool seen = ftue && ftue->CheckStep(kFtueStep);
  if (highlight) highlight.SetActive(!seen);
  if (notification) notification.SetActive(seen && Controller().GetNotificationCount() > 0);
}

void TeamSettingsEventsButton::OnClick() {
  if (NavigationBusy()) return;
  const auto ftue = ServiceLocator::FTUEController();
  if (ftue && !ftue->CheckStep(kFtueStep)) {
    // Both steps are set in one call, and only while the main one is unset, so later taps write
    // nothing. The result is not awaited, and the settings open regardless.
    ftue->SetMultipleSteps({kFtueStep, kFtueFirstStep}, true).Forget();
  }
  Controller().EditTeamSettingsEvents().Forget();
  Fill();
}

namespace {

// The switch has no default, so a compiler can warn when a new enumerator lacks a title. The
// return after it serves values outside the enumeration.
const char* TitleOf(EventIds id) {
  switch (id) {
    case EventIds::fatRace_redeem_thresold:
      return "TeamSettingsEvents_FatRace";
    case EventIds::medievalWar_redeem_thresold:
      return "TeamSettingsEvents_MedievalWar";
    case EventIds::teamWar_redeem_thresold:
      return "TeamSettingsEvents_TeamWar";
    case EventIds::clubChest_redeem_thresold:
      return "TeamSettingsEvents_ClubChest";
  }
  return "TeamSettingsEvents_ClubChest";
}

// The order of the rows on screen, for both the edit and the view column. A setting left out here
// gets no row, and RowFor then finds none for it.
constexpr EventIds kRows[] = {
    EventIds::fatRace_redeem_thresold, EventIds::medievalWar_redeem_thresold,
    EventIds::teamWar_redeem_thresold, EventIds::clubChest_redeem_thresold};

/// A setting changed since the player last saw it glows gold and swells twice.
Handle<ui::AnimatorProxy> AddNewsAnimation(const kit::Box& row) {
  const Node glow = kit::Layer(row, "Glow").node;
  // The glow is a child of the row but must take no space among its contents. As first sibling it
  // lies behind them, and with alpha 0 it stays invisible until "show" is triggered.
  glow.Add<LayoutElement>().SetIgnoreLayout(true);
  glow.Add<Image>("ui/kit/row_gold");
  glow.SetAsFirstSibling();
  glow.Add<CanvasGroup>().alpha = 0;
  // The glow runs 0.25 + 0.9 + 0.6 = 1.75 and the two swells 2 × (0.15 + 0.25) = 0.8, so the row
  // is at rest again while the glow still holds. Both end at their starting values, ready for
  // another "show".
  const Clip clip{anim::Alpha(0).To(1, 0.25f).Wait(0.9f).To(0, 0.6f).Of(glow),
                  anim::Scale(1)
                      .To(1.03f, 0.15f)
                      .To(1, 0.25f, Ease::OutBack)
                      .To(1.03f, 0.15f)
                      .To(1, 0.25f, Ease::OutBack)};
  auto& animator = row.node.Add<Animator>(AnimatorController().OneShot("show", clip));
  auto& proxy = row.node.Add<ui::AnimatorProxy>();
  proxy.animator = animator;
  return proxy;
}

void BuildEditRow(Node parent, TeamSettingsEventsPopupFiller& popup, EventIds id) {
  const auto row = kit::Well(parent, std::string(EnumName(id)), {.gap = 4});
  auto& element = row.node.Add<TeamSettingsEventsEditElement>();
  // The id must be set before the popup is filled: RowFor and GetDataToSave both match rows by it.
  element.id = id;
  popup.editElements.Add(Handle<TeamSettingsEventsEditElement>(&element));
  element.notificationAnimator = AddNewsAnimation(row);
  const auto top = kit::Row(row, "Top", {.gap = 8});
  kit::Heading(top, "Title", TitleOf(id), {.align = kit::Align::Left}).Grow();
  element.oldValueLabel = kit::Number(top, "Old");
  kit::Glyph(top, "Arrow", "right", {.size = 28});
  element.newValueLabel = kit::Number(top, "New");
  const auto editable = kit::Row(row, "Editable", {.gap = 8});
  // Fill shows either this slider row or the NotEditable caption below, depending on the setting's
  // own flag. That is separate from the grade, which decides on the whole column.
  element.editable = editable.node;
  element.sliderMinValueLabel = kit::Caption(editable, "Min");
  element.slider =
      kit::Slider(editable, "Slider",
                  {.wholeNumbers = true,
                   .onChange = {element, &TeamSettingsEventsEditElement::OnSliderChanged}});
  kit::place::Grow(element.slider->GetNode(), 1);
  element.sliderMaxValueLabel = kit::Caption(editable, "Max");
  // The value in a small balloon over the slider, while it moves.
  const auto balloon =
      kit::Balloon(element.slider->GetNode(), "ValueBalloon", 96).At(anchor::kTop, {0, 64});
  // The balloon hangs on the slider's node, so it is kept out of the layout there; its alpha of 0
  // hides it until the first move.
  balloon.node.Add<LayoutElement>().SetIgnoreLayout(true);
  element.balloonValue = kit::Number(balloon, "Value");
  balloon.node.Add<CanvasGroup>().alpha = 0;
  element.balloonFadeAnimator = balloon.node.Add<Animator>(AnimatorController().OneShot(
      "show", Clip{anim::Alpha(0).To(1, 0.12f).Wait(0.8f).To(0, 0.4f)}));
  element.notEditable =
      kit::Caption(row, "NotEditable", "TeamSettingsEvents_NotEditable", {.tone = kit::Tone::Muted})
          .node;
}

void BuildViewRow(Node parent, TeamSettingsEventsPopupFiller& popup, EventIds id) {
  const auto row = kit::Well(parent, std::string(EnumName(id)), {.gap = 4});
  auto& element = row.node.Add<TeamSettingsEventsViewElement>();
  element.id = id;
  popup.viewElements.Add(Handle<TeamSettingsEventsViewElement>(&element));
  element.notificationAnimator = AddNewsAnimation(row);
  const auto top = kit::Row(row, "Top", {.gap = 8});
  kit::Heading(top, "Title", TitleOf(id), {.align = kit::Align::Left}).Grow();
  element.valueLabel = kit::Number(top, "Value");
  element.dateLabel = kit::Caption(row, "Date", {}, {.tone = kit::Tone::Muted});
}

void BuildSettingsPopup(Node popup) {
  auto& filler = navigation::AddFiller<TeamSettingsEventsPopupFiller>(popup);
  const auto card =
      kit::PopupCard(popup, {.title = "TeamSettingsEvents_Title",
                             .onClose = {filler, &TeamSettingsEventsPopupFiller::OnClick_Close}});
  kit::Caption(card, "Info", "TeamSettingsEvents_Info", {.tone = kit::Tone::Muted});
  const auto edit = kit::Column(card, "Edit", {.gap = 8});
  // Both columns are always built, since the grade is known only when Fill runs and picks one.
  // Apply sits inside the edit column and so disappears with it.
  filler.editContainer = edit.node;
  for (const auto id : kRows) BuildEditRow(edit, filler, id);
  kit::Button(edit, "Apply",
              {.label = "TeamSettingsEvents_Apply",
               .onClick = {filler, &TeamSettingsEventsPopupFiller::OnClick_Apply}});
  const auto view = kit::Column(card, "View", {.gap = 8});
  filler.viewContainer = view.node;
  for (const auto id : kRows) BuildViewRow(view, filler, id);
}

void BuildConfirmPopup(Node popup) {
  auto& filler = navigation::AddFiller<TeamSettingsEventsConfirmPopupFiller>(popup);
  const auto card = kit::PopupCard(
      popup, {.title = "TeamSettingsEvents_Confirm_Title",
              .onClose = {filler, &TeamSettingsEventsConfirmPopupFiller::OnClick_Close}});
  kit::Body(card, "Message", "TeamSettingsEvents_Confirm_Message");
  const auto buttons = kit::Row(card, "Buttons", {.gap = 12, .even = true});
  kit::SecondaryButton(buttons, "Close",
                       {.label = "TeamSettingsEvents_Confirm_Discard",
                        .onClick = {filler, &TeamSettingsEventsConfirmPopupFiller::OnClick_Close}});
  kit::Button(buttons, "Apply",
              {.label = "TeamSettingsEvents_Apply",
               .onClick = {filler, &TeamSettingsEventsConfirmPopupFiller::OnClick_Apply}});
}

}  // namespace

TeamSettingsEventsButton& BuildTeamSettingsEventsButton(Node parent) {
  // Its words are part of the button, so a tap on them opens the settings as one on the gear does.
  const auto button = kit::SecondaryButton(
      parent, "TeamSettingsEvents",
      {.label = "TeamSettingsEvents_Title", .icon = "settings", .small = true});
  auto& filler = button.node.Add<TeamSettingsEventsButton>();
  // The click handler belongs to the component just added, so the caller only has to place the
  // button.
  button->onClick.Subscribe(filler, &TeamSettingsEventsButton::OnClick);
  // The marks stand out from the button's corner, clear of its words.
  constexpr Vector2 kOut{24, 14};
  filler.notification =
      kit::Badge(button.node, "News", kit::Literal("!")).At(anchor::kTopRight, kOut).node;
  filler.highlight =
      kit::Badge(button.node, "New", kit::Literal("+")).At(anchor::kTopRight, kOut).node;
  return filler;
}

void InstallTeamSettingsEvents(AppBuilder& app) {
  app.AddAsset<TeamSettingsEventsController>();
  navigation::AddPopup(app, "TeamSettingsEventsPopup", BuildSettingsPopup);
  // This name is the one TeamSettingsEventsPopupFiller::OnClick_Close opens; the two strings must
  // change together.
  navigation::AddPopup(app, "TeamSettingsEventsConfirmPopupFiller", BuildConfirmPopup);
}

}  // namespace tresk::clubs
