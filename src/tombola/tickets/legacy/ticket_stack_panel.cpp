/*
 * Loads the ticket query as the panel enters, makes pages by kind and league in the pagers, and
 * keeps the tabs, the footer and the card stacks in step with it. Open drives an entry: it waits
 * for the controller's context, empties and refills the pagers, then picks a tab. FillScrolls
 * makes elements once between two calls of ResetScrolls, while UpdateTicketElementGraphics may run
 * again over those already there. The last tab is kept outside the panel and so outlasts it. A
 * cancellation source renewed by each Open stops a load that an exit or a newer entry has
 * overtaken.
 */
#include "tombola/tickets/legacy/ticket_stack_panel.h"

#include <algorithm>

#include "data/config/records/league_config.h"
#include "data/config/tresk_config.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "events/ticketed/special_events_controller.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "platform/base/clock.h"
#include "platform/base/delay.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/scroll/scroll_rect.h"
#include "tombola/tickets/ticket_controller.h"
#include "tombola/tickets/ticket_wiring.h"
#include "ui/kit/labels.h"
#include "ui/snap/snapped_scroll.h"
#include "ui/tabs/tabs_controller.h"

namespace tresk::tombola {
namespace {

// How long Open waits for the context before it gives up and shows the connection toast.
constexpr float kLoadSeconds = 30;
constexpr float kFadeSeconds = 1;

/// What the panel keeps for the run: the last tab, and the page each pager rested on.
struct KeptPages {
  // -1 means that no tab was kept in this run yet, so Open chooses by the ticket counts; 0 would
  // already mean Game.
  int tab = -1;
  int game = -1;
  int extra = -1;
  int special = -1;
};
const Static<KeptPages> kept;

// Returns a reference, so that the snap handlers set in Awake write straight into the kept record.
int& KeptPageOf(TicketPanel::Tab tab) {
  if (tab == TicketPanel::Tab::Extra) return kept->extra;
  if (tab == TicketPanel::Tab::Special) return kept->special;
  return kept->game;
}

/// Where a pager's pages go.
Node ContentOf(const Handle<ui::SnappedScroll>& scroll) {
  // FillScrolls adds pages under this node and ResetScrolls destroys its children, so both must go
  // through here to meet the same pages.
  const auto rect = scroll->GetNode().Get<ScrollRect>();
  return rect ? rect->content : scroll->GetNode();
}

// Without a user the answer is 0, and every league numbered from 1 then counts as above the
// player's.
int PlayerLeague() {
  const auto user = data::CurrentUser();
  return user ? user->League().CurrentLeague() : 0;
}

/// The last league in which the first special ticket has tickets; 0 when none has.
int SpecialLeague(const TicketQueryResult& data) {
  int league = 0;
  if (data.specialTickets.IsEmpty() || !data.specialTickets[0].league) return league;
  // The list's order decides, not the league's number: league 4 with 1 ticket followed by league 2
  // with 3 gives 2.
  for (const auto& each : *data.specialTickets[0].league) {
    if (each.qty > 0) league = each.league;
  }
  return league;
}

}  // namespace

Color TicketStackElement::GetColor() const { return border ? border->color : Color::White(); }

void TicketStackElement::SetColor(Color color) {
  if (border) border->color = color;
  if (background) background->color = color;
}

void TicketPanel::Awake() {
  const List<std::pair<Tab, Handle<ui::SnappedScroll>>> pagers = {
      {Tab::Game, gameScroll}, {Tab::Extra, extraScroll}, {Tab::Special, specialScroll}};
  for (const auto& [tab, scroll] : pagers) {
    if (!scroll) continue;
    // The tab is captured by value, because the loop's variables are gone by the time a pager
    // snaps.
    scroll->OnSnap.Subscribe(this, [tab](int page, Node) { KeptPageOf(tab) = page; });
  }
}

// Asked both by Open before it prefers the special tab and by FillScrolls before it makes the
// special page, so that the counts do not lead to a tab without a page.
bool TicketPanel::HasSpecialLook() const {
  const auto events = ServiceLocator::SpecialEventsController();
  return events && events->templates.SpecialTicketUI.HasValue();
}

void TicketPanel::OnEnter() {
  if (tabs) {
    // Unsubscribing first keeps a second entry with no exit between from handling each tab change
    // twice.
    tabs->OnTabChanged.Unsubscribe(this);
    tabs->OnTabChanged.Subscribe(this, &TicketPanel::OnTabChanged);
  }
  Open().Forget();
}

void TicketPanel::OnExit() {
  if (tabs) tabs->OnTabChanged.Unsubscribe(this);
  if (spinner) spinner.SetActive(false);
  // Open tests this token after its waits and then leaves the panel as it is. The mask stays at 0
  // until a later Open has its pages ready.
  cancellation_.Cancel();
  if (scrollMask) scrollMask->alpha = 0;
}

void TicketPanel::OnTabChanged(int tab) {
  kept->tab = tab;
  SetFooter(static_cast<Tab>(tab));
}

Task<> TicketPanel::Open() {
  // The panel may be destroyed during a wait; the handle can be tested afterwards, where a bare
  // this could not.
  const Handle<TicketPanel> self(this);
  if (spinner) spinner.SetActive(true);
  cancellation_.Cancel();
  cancellation_ = CancellationTokenSource();
  const auto token = cancellation_.Token();
  try {
    const auto controller = ServiceLocator::TicketController();
    if (!controller) throw InvalidOperationError("There is no ticket controller");
    const auto context = co_await controller->GetTypedContext().Timeout(
        Delay(TimeSpan::FromSeconds(kLoadSeconds), token));
    if (!self || token.IsCancellationRequested()) co_return;
    if (context) {
      // The reset must come before the fill: it clears filled_, without which FillScrolls returns
      // at once. With no context, the earlier data and pages stay.
      ResetScrolls();
      TicketData = context->ticketsInfo;
      FillScrolls();
    }
    // The pagers stay invisible for 0.2 seconds after the refill. This delay takes no token, hence
    // the second check of the panel and the token.
    if (scrollMask) scrollMask->alpha = 0;
    co_await Delay(0.2);
    if (!self || token.IsCancellationRequested()) co_return;
    if (scrollMask) scrollMask->alpha = 1;
    Tab tab = Tab::Game;
    // A kept tab wins. Otherwise a kind needs strictly more tickets than Game, and Extra is asked
    // first: 2 game, 3 extra and 9 special tickets open Extra, while 2, 2 and 9 open Special if it
    // has its look.
    if (kept->tab >= 0) {
      tab = static_cast<Tab>(kept->tab);
    } else if (TicketData) {
      const int game = TicketData->game.TotalTickets();
      if (TicketData->extra.TotalTickets() > game) {
        tab = Tab::Extra;
      } else if (!TicketData->specialTickets.IsEmpty() &&
                 TicketData->specialTickets[0].TotalTickets() > game && HasSpecialLook()) {
        tab = Tab::Special;
      }
    }
    SelectTab(tab);
  } catch (...) {
    const auto error = ErrorPtr::Current();
    ServiceLocator::Log()->LogException(error);
    // A plain cancellation comes of leaving or reopening the panel and stays silent; a timeout is
    // told to the player like other failures.
    if (!error.Is<CancelledError>() || error.Is<CancelledByTimeoutError>())
      kit::ShowToast("Generic_ConnectionError", "ERRORE DI CONNESSIONE...");
  }
  if (self && spinner) spinner.SetActive(false);
}

void TicketPanel::SetFooter(Tab tab) {
  // Everything is hidden first, so that nothing of the previous tab's footer remains.
  for (const Node& part : {ticketBar, warning, playNow, purchaseOff, specialFooter}) {
    if (part) part.SetActive(false);
  }
  for (const auto& button : extraPurchaseButtons) button->GetNode().SetActive(false);
  for (const auto& button : specialPurchaseButtons) button->GetNode().SetActive(false);
  if (tab == Tab::Game && warning) warning.SetActive(true);
  if (tab == Tab::Extra) {
    for (const auto& button : extraPurchaseButtons) button->GetNode().SetActive(true);
  }
  if (tab == Tab::Special) {
    if (specialFooter) specialFooter.SetActive(true);
    const auto events = ServiceLocator::SpecialEventsController();
    const bool running = events && events->CurrentEvent;
    for (int i = 1; i < specialPurchaseButtons.Count(); ++i)
      specialPurchaseButtons[i]->GetNode().SetActive(running);
  }
}

Handle<ui::SnappedScroll> TicketPanel::ScrollOf(Tab tab) const {
  if (tab == Tab::Extra) return extraScroll;
  if (tab == Tab::Special) return specialScroll;
  return gameScroll;
}

void TicketPanel::SelectTab(Tab tab) {
  // The cast holds only while TicketElement::Type numbers its kinds as Tab does; FillScrolls casts
  // the same way.
  const TicketElement::Type type = static_cast<TicketElement::Type>(tab);
  List<Handle<TicketElement>> pages;
  for (const auto& element : elements) {
    if (element->type == type && element->GetNode().ActiveSelf()) pages.Add(element);
  }
  // The page of the league kept for this pager, else the highest league above the player's.
  int page = pages.FindIndex([&](const auto& each) { return each->league == KeptPageOf(tab); });
  // With the player in league 3 and pages for 2, 3, 5 and 7, this takes the page of 7. With none
  // above the player's, page stays -1 and the snap below falls back to the first.
  if (page < 0) {
    const int own = PlayerLeague();
    for (int i = 0; i < pages.Count(); ++i) {
      if (pages[i]->league > own && (page < 0 || pages[i]->league > pages[page]->league)) page = i;
    }
  }
  if (tabs) tabs->SelectTab(static_cast<int>(tab));
  if (const auto scroll = ScrollOf(tab); scroll && !pages.IsEmpty())
    scroll->Snap(pages[std::max(page, 0)]->GetNode(), true);
  // Set here as well, so that the footer is right even without a tabs controller to report the
  // change.
  SetFooter(tab);
}

void TicketPanel::FillScrolls() {
  if (filled_ || !TicketData || !elementTemplate) return;
  filled_ = true;
  const auto add = [&](Tab tab, int league, std::shared_ptr<const events::BaseTicket> ticket) {
    const auto scroll = ScrollOf(tab);
    if (!scroll) return;
    const auto element = Instantiate<TicketElement>(elementTemplate, ContentOf(scroll), "Ticket");
    element->prefab = elementTemplate;
    element->Init(league, static_cast<TicketElement::Type>(tab), std::move(ticket));
    elements.Add(element);
  };
  // One copy for each kind is shared by all its pages. Later changes to TicketData do not reach
  // it; UpdateTicketElementGraphics hands out fresh copies.
  const auto game = std::make_shared<events::GameTicketNew>(TicketData->game);
  const auto extra = std::make_shared<ExtraTicket>(TicketData->extra);
  const int own = PlayerLeague();
  const auto config = data::RemoteConfig()->SyncLeagueConfig();
  const auto leagues = config ? data::LeagueConfigWrapper(config->leagues).GetAllLeagues(true)
                              : List<data::LeagueConfig>();
  for (const auto& league : leagues) {
    const int id = league.league;
    // The player's own league gets a page even with no tickets: in league 3 with tickets in 2 and
    // 5, the pages are 2, 3 and 5. Without a league config this loop makes none.
    if (game->GetLeague(id).qty > 0 || id == own) add(Tab::Game, id, game);
    if (extra->GetLeague(id).qty > 0 || id == own) add(Tab::Extra, id, extra);
  }
  if (!TicketData->specialTickets.IsEmpty() && HasSpecialLook()) {
    add(Tab::Special, SpecialLeague(*TicketData),
        std::make_shared<events::SpecialTicket>(TicketData->specialTickets[0]));
  }
  UpdateTicketElementGraphics();
}

// Gives the existing elements the present data and shows or hides them; it makes no new ones,
// which is left to FillScrolls.
void TicketPanel::UpdateTicketElementGraphics() {
  if (!TicketData) return;
  const int own = PlayerLeague();
  for (const auto& element : elements) {
    if (element->type == TicketElement::Type::Special) {
      const bool shown = !TicketData->specialTickets.IsEmpty();
      if (shown) {
        element->Init(SpecialLeague(*TicketData), element->type,
                      std::make_shared<events::SpecialTicket>(TicketData->specialTickets[0]));
      }
      element->GetNode().SetActive(shown);
      if (shown) SetTicketStack(*element);
      continue;
    }
    const bool game = element->type == TicketElement::Type::Game;
    std::shared_ptr<const events::BaseTicket> ticket =
        game ? std::shared_ptr<const events::BaseTicket>(
                   std::make_shared<events::GameTicketNew>(TicketData->game))
             : std::make_shared<ExtraTicket>(TicketData->extra);
    // Worked out before the ticket is moved into Init, which leaves this pointer null.
    const bool shown = element->league == own || ticket->GetLeague(element->league).qty > 0;
    element->Init(element->league, element->type, std::move(ticket));
    element->GetNode().SetActive(shown);
    if (shown) SetTicketStack(*element);
  }
}

void TicketPanel::SetTicketStack(TicketElement& element) {
  const Node holder = element.GetNode();
  // A card needs an entry in all four lists, so the shortest one bounds the stack and the indexing
  // below.
  const int limit = std::min(
      {stackPositions.Count(), stackRotations.Count(), stackScales.Count(), stackColors.Count()});
  // The ticket itself stands for one, so the stack has one card fewer. With three positions, 0 or
  // 1 tickets give no cards, 3 give two, and 10 give three.
  const int target = std::clamp(element.data.qty - 1, 0, limit);
  List<Handle<TicketStackElement>> cards;
  for (int i = 0; i < holder.ChildCount(); ++i) {
    if (const auto card = holder.Child(i).Get<TicketStackElement>()) cards.Add(card);
  }
  // The surplus cards, the first ones under the holder, fade away.
  List<Handle<TicketStackElement>> surplus;
  while (cards.Count() > target) surplus.Add(cards.RemoveAt(0));
  if (!surplus.IsEmpty()) StartRoutine(Fade(surplus, 1, 0, true));
  if (!stackTemplate) return;
  List<Handle<TicketStackElement>> added;
  for (int i = cards.Count(); i < target; ++i) {
    const auto card = Instantiate<TicketStackElement>(stackTemplate, holder, "Stack");
    card->SetColor(stackColors[i].WithAlpha(0));
    const Node node = card->GetNode();
    node.SetAnchoredPosition(stackPositions[i]);
    node.SetLocalRotation(stackRotations[i]);
    node.SetLocalScale(stackScales[i]);
    // Each new card goes behind the ones before it, so the first child is the deepest card, and
    // taking the surplus from the front of the list removes the deepest first.
    node.SetAsFirstSibling();
    added.Add(card);
  }
  if (!added.IsEmpty()) StartRoutine(Fade(added, 0, 1, false));
}

Routine TicketPanel::Fade(List<Handle<TicketStackElement>> cards, float from, float to,
                          bool destroy) {
  List<Color> starts = cards.Select([](const auto& card) { return card->GetColor(); });
  for (float t = 0; t < kFadeSeconds; t += Clock::DeltaTime()) {
    for (int i = 0; i < cards.Count(); ++i) {
      // Only the alpha moves, the starting colour is kept. A quarter of a second in, a fade from 1
      // to 0 stands at 0.75.
      if (cards[i]) cards[i]->SetColor(starts[i].WithAlpha(from + (to - from) * t / kFadeSeconds));
    }
    co_await NextFrame();
  }
  for (const auto& card : cards) {
    // ResetScrolls can destroy the cards while they fade, so each handle is tested again.
    if (!card) continue;
    if (destroy) {
      card->GetNode().Destroy();
    } else {
      // The loop ends before it draws the last value, so the end alpha is set exactly here.
      card->SetColor(card->GetColor().WithAlpha(to));
    }
  }
}

void TicketPanel::ResetScrolls() {
  // The handles are dropped along with the nodes they point to, so that SelectTab does not walk
  // over destroyed elements.
  elements.Clear();
  for (const auto& scroll : {gameScroll, extraScroll, specialScroll}) {
    if (scroll) ContentOf(scroll).DestroyChildren();
  }
  if (disposeScroll) disposeScroll.DestroyChildren();
  filled_ = false;
}

}  // namespace tresk::tombola
