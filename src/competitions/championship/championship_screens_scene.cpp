/*
 * Builds the championship's two popups: the announcement of a coming one, and the rules. Texts
 * that depend on the event or the configuration are created without words and handed to the
 * popup's filler, while fixed texts are given their keys here. The node layout matters to the
 * fillers, since the announcement's filler reaches the date row through its label's parent.
 */
#include "competitions/championship/championship_screens.h"
#include "competitions/divisions/division_widgets.h"
#include "navigation/screens.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/text/text.h"
#include "ui/kit/kit.h"

namespace tresk::competitions {
namespace {

/// One rule: its number in a gold disc, and its words.
Handle<Text> Rule(Node parent, std::string name, const char* number, const kit::Words& words) {
  const auto row = kit::Row(parent, std::move(name), {.gap = 16});
  const auto disc = kit::Area(row, "Number", {56, 56});
  kit::Picture(disc, "Disc", "ui/shapes/circle").Fill();
  kit::SetSurface(disc.node, kit::Surface::Dark);
  kit::Heading(disc.node, "Value", kit::Literal(number)).Fill();
  // The words' control is returned so that a caller can fill it later; it grows to take the width
  // left by the disc.
  return kit::Body(row, "Text", words, {.align = kit::Align::Left}).Grow();
}

}  // namespace

void BuildClubDivisionChampionshipIncomingPopup(Node popup) {
  auto& filler = navigation::AddFiller<ClubDivisionChampionshipIncomingPopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "Championship_Incoming_Ribbon"});
  const auto header = kit::Column(card, "Header", {.gap = 12});
  // Each "go" scales the header from 0.6 to full size in 0.4 seconds, overshooting slightly
  // through the OutBack ease. The return to Idle leaves it ready for another trigger.
  filler.animatorHeader = header.node.Add<Animator>(
      AnimatorController()
          .Trigger("go")
          .State("Idle")
          .State("Go", {anim::Scale(0.6f).To(1, 0.4f, Ease::OutBack).Of(header.node)})
          .On("go")
          .Then("Idle"));
  filler.labelTitle = kit::Heading(header, "Title");
  const auto crest = kit::Area(header, "Crest", {200, 200});
  // At 260 the rays are wider than the 200 area, so they spread past it on all sides of the
  // centred crest.
  kit::Rays(crest, 260).At(anchor::kCenter);
  filler.divisionCrestElementFiller = BuildDivisionCrest(crest, "Division", 180, false);
  kit::place::At(filler.divisionCrestElementFiller->GetNode(), anchor::kCenter, {});
  kit::Body(card, "Message", "Championship_Incoming_Message");
  const auto dates = kit::Row(card, "Dates", {.gap = 8});
  kit::Glyph(dates, "Icon", "calendar");
  // This label must stay a direct child of the row: the filler hides the label's parent when no
  // valid date is known, and the calendar icon has to go with it.
  filler.labelDate = kit::Heading(dates, "Value");
  const auto buttons = kit::Row(card, "Buttons", {.gap = 16});
  kit::SecondaryButton(
      buttons, "Later",
      {.label = "Championship_Incoming_Later",
       .onClick = {filler, &ClubDivisionChampionshipIncomingPopupFiller::ClosePopup}});
  kit::Button(buttons, "Divisions",
              {.label = "Championship_Incoming_GoToDivisions",
               .onClick = {filler, &ClubDivisionChampionshipIncomingPopupFiller::GoToDivisions}});
}

void BuildTeamChampionshipInfoPanel(Node popup) {
  auto& filler = navigation::AddFiller<ClubDivisionChampionshipInfoPopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "Championship_Info_Title"});
  auto& crest = BuildDivisionCrest(card, "Crest", 140, true);
  // The rules concern one fixed division, so its crest is filled during building and the filler
  // holds no reference to it.
  crest.Fill(clubs::TeamDivisionGenericConfig::CHAMPIONSHIP_DIVISION);
  const auto rules = kit::Column(card, "Rules", {.gap = 16});
  Rule(rules, "Rule1", "1", "Championship_Rule1");
  Rule(rules, "Rule2", "2", "Championship_Rule2");
  // Rule three starts without words because its phrase needs the penalty figures, which the filler
  // inserts. It is the one rule whose text control is kept.
  filler.rule3InfoTextArea = Rule(rules, "Rule3", "3", {});
  Rule(rules, "Rule4", "4", "Championship_Rule4");
  kit::Button(card, "Close", {.label = "Championship_Info_Ok", .onClick = navigation::GoesBack()});
}

}  // namespace tresk::competitions
