/*
 * Builds the node trees of the league popups, from the round's result to the booster offer and the
 * champions list. A builder first puts a filler component on the popup node, then creates the
 * card, texts and buttons and stores in the filler the nodes and components that change with the
 * data. The filler must exist first because the button handlers bind to it. The two round-over
 * popups share RoundOverCard and RoundOverButtons, with their own content built in between.
 * Elements that depend on a league come from Follow, which settles whether they use the current
 * league.
 */
#include "competitions/leagues/league_boosters.h"
#include "competitions/leagues/league_elements.h"
#include "competitions/leagues/league_leaderboard.h"
#include "competitions/leagues/league_popups.h"
#include "navigation/screens.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/particles/particle_system.h"
#include "platform/engine/text/text.h"
#include "store/catalogue/price_labels.h"
#include "store/currency/currency_panel.h"
#include "ui/badge/user_info_panel.h"
#include "ui/kit/kit.h"
#include "ui/kit/theme.h"

namespace tresk::competitions {
namespace {

// Sets the two flags as opposites: with `current` true the element uses the current league and is
// not deferred, with false it is deferred. A caller that passes false keeps the returned reference
// in its filler, since the league has to come from there.
template <class T>
T& Follow(Node node, bool current) {
  auto& element = node.Add<T>();
  element.useCurrentLeague = current;
  element.deferInstantiation = !current;
  return element;
}

/// A burst of gold sparks around the centre of its parent.
Handle<ParticleSystem> Sparks(Node parent, std::string name, float direction) {
  using namespace kit::color;
  // The emitter gets a layer of its own under the parent, so several bursts can share one parent.
  // Only the name and the direction differ between them.
  return kit::Layer(parent, std::move(name))
      .node.Add<ParticleSystem>(ParticleSettings{
          .sprite = Sprite::Load("ui/effects/confetti"),
          .colors = {kGold, kRed, kBlue},
          .duration = 0.3f,
          .bursts = {{.count = 14}},
          .lifetime = {0.5f, 0.9f},
          .size = {16, 26},
          .speed = {220, 420},
          .direction = direction,
          .spread = 50,
          .spin = {-180, 180},
          .drag = 2.5f,
      });
}

Handle<store::CurrencyPanel> PrizeAmount(Node parent) {
  return store::AmountPanel(parent, "Prize");
}

/// What both round-over popups show: the crest of the round's league, the place and the score.
kit::Frame RoundOverCard(Node popup, LeagueRoundOverPopupFiller& filler) {
  // Without a close control the player can leave only through the card's buttons, so those must
  // cover every outcome of the round.
  const auto card = kit::PopupCard(popup, {.title = "Leagues_RoundOver_Title", .closable = false});
  filler.leagueFrame = Follow<LeaguePopupBackground>(card.node, false);
  auto& looks = popup.Add<LeaguePopupCategoryUI>();
  // The ribbon is the image on the parent of the title's node. If that parent has no image,
  // `ribbons` is left untouched.
  if (const auto ribbon = card.title->GetNode().Parent().Get<Image>()) looks.ribbons = {ribbon};
  // Has to be set here, because BuildLeaguePrizePopup goes on to write the prize background
  // through `categoryUI`.
  filler.categoryUI = looks;
  const auto crest = kit::Area(card, "Crest", {180, 180});
  // The large crest is deferred because the round's league can differ from the player's present
  // one. The small one in its corner uses the current league, so after a promotion the two differ.
  filler.leaderboardCrest = Follow<LeagueCrestInstantiator>(crest.node, false);
  const auto small = kit::Area(crest, "Arrow", {64, 64}).At(anchor::kBottomRight);
  filler.currentCrest = Follow<SmallLeagueCrestInstantiator>(small.node, true);
  filler.positionValue = kit::Title(card, "Position");
  const auto score = kit::Row(card, "Score", {.gap = kit::kTight});
  kit::Body(score, "Label", "Leagues_RoundScore");
  filler.scoreValue = kit::Number(score, "Value");
  kit::LinkButton(card, "Leaderboard",
                  {.label = "Leagues_SeeLeaderboard",
                   .onClick = {filler, &LeagueRoundOverPopupFiller::OpenLeaderboard}});
  return card;
}

// Creates the spinner and all three buttons for either popup and hides none of them. The filler
// receives each node, so which of them suit the moment is decided there. Call it last, after the
// popup's own content.
void RoundOverButtons(kit::Frame card, LeagueRoundOverPopupFiller& filler) {
  filler.redeemSpinner = kit::Spinner(card, "RedeemSpinner", 64).node;
  filler.continueButton =
      kit::Button(card, "Continue",
                  {.label = "Leagues_Continue",
                   .onClick = {filler, &LeagueRoundOverPopupFiller::ContinueToChange}})
          .node;
  filler.playNowButton = kit::Button(card, "PlayNow",
                                     {.label = "Leagues_PlayNow",
                                      .onClick = {filler, &LeagueRoundOverPopupFiller::PlayNow}})
                             .node;
  filler.closeButton =
      kit::SecondaryButton(
          card, "Close",
          {.label = "Leagues_Close", .onClick = {filler, &LeagueRoundOverPopupFiller::Close}})
          .node;
}

/// What the booster costs, from the store's catalogue.
void BoosterPrice(Node parent, LeagueBooster booster) {
  // The label gets a provider of the booster's short code instead of a fixed text, so no price is
  // written into the popup.
  const auto setter = store::ItemPrice(parent, "Price");
  setter->shortCodeProvider = BoosterShortCodeProvider(booster);
}

}  // namespace

void BuildLeagueNoPrizePopup(Node popup) {
  // Uses the base filler directly, as there is nothing to redeem beyond what the shared card and
  // buttons need.
  auto& filler = navigation::AddFiller<LeagueRoundOverPopupFiller>(popup);
  const auto card = RoundOverCard(popup, filler);
  // Built between the two shared halves so that the text comes after the score and before the
  // buttons.
  filler.noPrizeText = kit::Body(card, "NoPrize", "Leagues_NoPrize");
  RoundOverButtons(card, filler);
}

void BuildLeaguePrizePopup(Node popup) {
  // The prize filler also serves as a LeagueRoundOverPopupFiller, which lets the shared helpers
  // fill the common fields of the same object.
  auto& filler = navigation::AddFiller<LeaguePrizePopupFiller>(popup);
  const auto card = RoundOverCard(popup, filler);
  const auto prize = kit::Well(card, "PrizeArea", {.gap = kit::kTight});
  // Relies on RoundOverCard having set `categoryUI`; moved above that call, this line would have
  // no component to write to. The image is the one the well draws itself with.
  filler.categoryUI->prizeBackground = prize.node.Get<Image>();
  kit::Caption(prize, "Label", "Leagues_YourPrize");
  filler.currencyPanel = PrizeAmount(prize);
  filler.redeemButton = kit::Button(card, "Redeem",
                                    {.label = "Leagues_Redeem",
                                     .hue = kit::Hue::Gold,
                                     .onClick = {filler, &LeaguePrizePopupFiller::Redeem}})
                            .node;
  // Carries the same label as the shared Continue button but opens the badges popup instead of the
  // league change. Both exist on the card, so the filler has to tell them apart by field.
  filler.continueToPopup =
      kit::Button(card, "Heroic",
                  {.label = "Leagues_Continue",
                   .onClick = {filler, &LeaguePrizePopupFiller::OpenBadgesPopup}})
          .node;
  RoundOverButtons(card, filler);
}

// Shows the old league on the left and the new one on the right, with the direction between them.
// All league elements here are deferred, even those stored in fields named `current`, so the
// filler must give both sides their league.
void BuildLeagueChangePopup(Node popup) {
  auto& filler = navigation::AddFiller<LeagueChangePopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "Leagues_Change_Title", .closable = false});
  filler.userPanel = ui::BuildBadge(card, "Badge", 88);
  const auto crests = kit::Row(card, "Crests", {.gap = kit::kGap});
  const auto from = kit::Well(crests, "From", {.gap = kit::kTight, .padding = Insets::All(12)});
  filler.previousLeaguePopup = Follow<LeaguePopupBackground>(from.node, false);
  const auto fromCrest = kit::Area(from, "Crest", {140, 140});
  filler.previousCrest = Follow<LeagueCrestInstantiator>(fromCrest.node, false);
  // Both sides name their league in full, and a long name shrinks to stay inside its frame.
  const auto fromName = kit::Caption(from, "Name").Width(200);
  fromName->SetBestFit(16);
  filler.previousLeagueName = Follow<LeagueNameText>(fromName.node, false);
  // LeagueNameText needs to be told which text it writes to. The component sits on the same node
  // as the caption but does not get the text through Follow.
  filler.previousLeagueName->tmp = fromName;
  filler.previousLeagueName->fullLeagueName = true;
  const auto arrows = kit::Column(crests, "Arrows", {.gap = 0});
  // Both arrows are built and both nodes handed over. Promotion needs the first and relegation the
  // second, and nothing is hidden at this point.
  filler.promotedMark = kit::Glyph(arrows, "Up", "up", {.size = 56, .tone = kit::Tone::Good}).node;
  filler.relegatedMark =
      kit::Glyph(arrows, "Down", "down", {.size = 56, .tone = kit::Tone::Bad}).node;
  const auto to = kit::Well(crests, "To", {.gap = kit::kTight, .padding = Insets::All(12)});
  filler.currentLeaguePopup = Follow<LeaguePopupBackground>(to.node, false);
  // The new crest is larger than the old one, 180 against 140, so the eye goes to where the player
  // has arrived.
  const auto toCrest = kit::Area(to, "Crest", {180, 180});
  filler.currentCrest = Follow<LeagueCrestInstantiator>(toCrest.node, false);
  const auto toName = kit::Heading(to, "Name").Width(240);
  toName->SetBestFit(20);
  filler.currentLeagueName = Follow<LeagueNameText>(toName.node, false);
  filler.currentLeagueName->tmp = toName;
  filler.currentLeagueName->fullLeagueName = true;
  filler.rankUpdateDescription = kit::Body(card, "Description");
  // The animator belongs to the new crest's area alone, so the old crest and the rest of the card
  // stay still when it plays.
  filler.animator = kit::Pop(toCrest.node);
  kit::Button(
      card, "Continue",
      {.label = "Leagues_Continue", .onClick = {filler, &LeagueChangePopupFiller::Continue}});
}

void BuildLeagueLeaderboardPopup(Node popup) {
  auto& filler = navigation::AddFiller<LeagueLeaderboardPopupFiller>(popup);
  // Closing runs the filler's Back, unlike the popups that leave closing to the card's default.
  const auto card =
      kit::PopupCard(popup, {.title = "Leagues_RoundOverTitle",
                             .onClose = {filler, &LeagueLeaderboardPopupFiller::Back}});
  // Set up before the leaderboard, because BuildLeagueLeaderboardFiller takes this component as an
  // argument. The title is handed over too, so the category's look can reach the card's heading.
  auto& looks = popup.Add<LeagueLeaderboardCategoryUI>();
  looks.isRoundOver = true;
  looks.titleText = card.title;
  filler.dateValues = kit::Caption(card, "Dates");
  filler.leaderboard = BuildLeagueLeaderboardFiller(card, 720, looks);
}

// One popup serves both boosters. It holds a full column for each, and the filler gets them as two
// separate lists to enable, so it can show the one on offer.
void BuildBoosterPopup(Node popup) {
  auto& filler = navigation::AddFiller<BoosterPopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "LeagueBooster_Title"});
  const auto guarantee = kit::Column(card, "Guarantee", {.gap = kit::kTight});
  kit::Icon(guarantee, "Icon", {.sprite = "shield", .size = 120});
  kit::Heading(guarantee, "Name", "LeagueBooster_Guarantee");
  kit::Body(guarantee, "Text", "LeagueBooster_GuaranteeText");
  BoosterPrice(guarantee, LeagueBooster::Guarantee);
  const auto promotion = kit::Column(card, "Promotion", {.gap = kit::kTight});
  kit::Icon(promotion, "Icon", {.sprite = "promotion", .size = 120});
  kit::Heading(promotion, "Name", "LeagueBooster_Promotion");
  kit::Body(promotion, "Text", "LeagueBooster_PromotionText");
  BoosterPrice(promotion, LeagueBooster::Promotion);
  filler.enableForGuarantee = {guarantee.node};
  filler.enableForPromotion = {promotion.node};
  const auto row = kit::Area(card, "Row", {600, 112});
  // Must run before the Get below, which looks up the LeagueLeaderboardElement on this same node.
  // The row comes from the builder the champions list uses, and its height of 112 matches that
  // list's cells.
  BuildLeagueLeaderboardRow(row.node);
  filler.leaderboardElement = row.node.Get<LeagueLeaderboardElement>();
  filler.leaderboardRow = row.node;
  // A single button for both boosters: the handler takes no booster, so the filler must know which
  // one is being offered.
  kit::Button(card, "Buy",
              {.label = "LeagueBooster_Buy",
               .icon = "token",
               .hue = kit::Hue::Gold,
               .onClick = {filler, &BoosterPopupFiller::Buy}});
}

void BuildLeagueChampionsPopup(Node popup) {
  auto& filler = navigation::AddFiller<LeaguesChampionsFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "Leagues_Champions_Title"});
  // The frame, crest and name are all deferred, since the popup can show the champions of a league
  // other than the player's. The tag below marks the case where it is the current one.
  filler.frame = Follow<LeaguePopupBackground>(card.node, false);
  const auto head = kit::Row(card, "Head");
  const auto crest = kit::Area(head, "Crest", {120, 120});
  // The rays are created before the crest is instantiated on the same area, and their node is kept
  // so that they can be switched separately.
  filler.heroicDecorations = kit::Rays(crest, 160).node;
  filler.crest = Follow<LeagueCrestInstantiator>(crest.node, false);
  const auto names = kit::Column(head, "Names", {.gap = 4}).Grow();
  const auto name = kit::Heading(names, "Name", {}, {.align = kit::Align::Left});
  filler.leagueName = Follow<LeagueNameText>(name.node, false);
  filler.leagueName->tmp = name;
  filler.leagueName->fullLeagueName = true;
  filler.dates = kit::Caption(names, "Dates", {}, {.align = kit::Align::Left});
  filler.currentLeagueBand =
      kit::Tag(names, "CurrentLeague", "Leagues_CurrentLeague", kit::Hue::Green).node;
  filler.participantText = kit::Caption(card, "Participants");
  // The rows stand on the card's paper, clear of its golden rim, as the booster's row does; a
  // narrower list would shrink a long name.
  const auto area = kit::Area(card, "List", {600, 640});
  const auto rows = kit::RecyclingList(area, "Leaderboard", {.gap = 0}).Fill();
  // The scroller supplies the data while the recycling list reuses its cells, so a row must not
  // keep anything from the entry it showed before. At 112 a row without gaps, the 640 high area
  // shows five whole rows and part of a sixth.
  auto& champions = rows.node.Add<LeagueChampionsScroller>();
  champions.scroller = rows;
  champions.leaderboardElementPrefab = {
      .cellIdentifier = "ChampionRow", .build = BuildLeagueLeaderboardRow, .size = 112};
  filler.list = champions;
  // Keeps the parent of the empty state, which is the glass pane. Switching that node takes the
  // pane and its message together; keeping the inner node would leave the glass over the list.
  filler.noScores = kit::EmptyState(kit::Glass(area, "NoScores").Fill(), "Empty",
                                    {.icon = "trophy",
                                     .title = "Leagues_Champions_NoScores_Title",
                                     .message = "Leagues_Champions_NoScores"})
                        .node.Parent();
  filler.closePopupStandard =
      kit::SecondaryButton(card, "CloseStandard",
                           {.label = "Leagues_Close", .onClick = navigation::GoesBack()})
          .node;
}

// Sets the old badge count beside the new one. The new count, its rays and the sparks share the
// area `fresh`, so the filler can handle them through one node.
void BuildHeroicLeagueWinnerPopup(Node popup) {
  auto& filler = navigation::AddFiller<HeroicLeagueWinnerFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "Leagues_Heroic_Title"});
  filler.userInfoPanel = ui::BuildBadge(card, "Badge", 96);
  const auto badges = kit::Row(card, "Badges", {.gap = kit::kGap});
  kit::Icon(badges, "Shield", {.sprite = "trophy", .size = 96});
  filler.oldValue = kit::Display(badges, "Old");
  kit::Glyph(badges, "Arrow", "right", {.size = 48, .tone = kit::Tone::Gold});
  const auto fresh = kit::Area(badges, "New", {120, 120});
  kit::Rays(fresh, 160);
  filler.newValue = kit::Display(fresh, "Value").Fill();
  filler.newBadge = fresh.node;
  // The three bursts point 60 degrees apart, at 30, 90 and 150, and so form one fan. They are
  // stored separately, so each can be played on its own.
  filler.ps1 = Sparks(fresh.node, "Sparks1", 90);
  filler.ps2 = Sparks(fresh.node, "Sparks2", 30);
  filler.ps3 = Sparks(fresh.node, "Sparks3", 150);
  // The new count pops in at "ShowNew", once the popup is in.
  filler.animator =
      fresh.node.Add<Animator>(AnimatorController()
                                   .Bool("Visible", false)
                                   .Switch("ShowNew", kit::EnterClip(kit::Entrance::Pop),
                                           kit::LeaveClip(kit::Entrance::Pop)));
  kit::Body(card, "Text", "Leagues_Heroic_Text");
  kit::Button(card, "Close", {.label = "Leagues_Close", .onClick = navigation::GoesBack()});
}

void BuildLeagueEndPopup(Node popup) {
  // Added straight to the popup node, not through navigation::AddFiller as in the other builders.
  auto& filler = popup.Add<LeagueEndPopupFiller>();
  const auto card = kit::PopupCard(popup, {.title = "Leagues_RoundOver_Title", .closable = false});
  const auto crest = kit::Area(card, "Crest", {180, 180});
  // The result is dropped because the crest uses the current league and is not deferred, so the
  // filler has nothing to set on it.
  Follow<LeagueCrestInstantiator>(crest.node, true);
  kit::Body(card, "Message", "Leagues_EndMessage");
  kit::Button(
      card, "Continue",
      {.label = "Leagues_Continue", .onClick = {filler, &LeagueEndPopupFiller::OnClick_Continue}});
}

}  // namespace tresk::competitions
