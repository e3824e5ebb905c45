#pragma once

#include <string>

#include "platform/base/cancellation.h"
#include "platform/engine/math/color.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/routine.h"
#include "platform/engine/scene/template.h"
#include "tombola/tickets/ticket_element.h"
#include "tombola/tickets/ticket_records.h"

namespace tresk {
class CanvasGroup;
class Image;
namespace ui {
class SnappedScroll;
class TabsController;
}  // namespace ui
}  // namespace tresk

// The older tickets panel: the tickets of each kind and league as elements in a pager per kind,
// each with a stack of cards behind it for the tickets it holds.
namespace tresk::tombola {

class TicketPurchaseButton;

/// One card of the stack behind a ticket; its colour is that of both its pictures.
class TicketStackElement : public Component {
 public:
  Handle<Image> border;
  Handle<Image> background;

  Color GetColor() const;
  void SetColor(Color color);
};

/// A pager of tickets for each kind, with the footer of the kind shown. Its data is the
/// controller's ticket query, read as it opens.
class TicketPanel : public Component {
 public:
  enum class Tab { Game, Extra, Special };

  Handle<ui::SnappedScroll> gameScroll;
  Handle<ui::SnappedScroll> extraScroll;
  Handle<ui::SnappedScroll> specialScroll;
  /// Where the redeemed copies fall away.
  Node disposeScroll;
  Template elementTemplate;
  Handle<ui::TabsController> tabs;
  Handle<CanvasGroup> scrollMask;
  Node spinner;
  // The footer.
  Node ticketBar;
  Node warning;
  Node playNow;
  List<Handle<TicketPurchaseButton>> extraPurchaseButtons;
  List<Handle<TicketPurchaseButton>> specialPurchaseButtons;
  Node purchaseOff;
  Node specialFooter;
  // The stacks: each position's place, turn, size and colour.
  Template stackTemplate;
  List<Vector2> stackPositions;
  List<float> stackRotations;
  List<Vector2> stackScales;
  List<Color> stackColors;

  Optional<TicketQueryResult> TicketData;
  List<Handle<TicketElement>> elements;

  void Awake() override;
  /// The panel comes in.
  void Fill() { OnEnter(); }
  void OnEnter();
  void OnExit();
  void SetFooter(Tab tab);
  void SelectTab(Tab tab);
  void FillScrolls();
  void UpdateTicketElementGraphics();
  void SetTicketStack(TicketElement& element);
  void ResetScrolls();

 private:
  Task<> Open();
  void OnTabChanged(int tab);
  Handle<ui::SnappedScroll> ScrollOf(Tab tab) const;
  Routine Fade(List<Handle<TicketStackElement>> cards, float from, float to, bool destroy);
  bool HasSpecialLook() const;

  bool filled_ = false;
  CancellationTokenSource cancellation_;
};

}  // namespace tresk::tombola
