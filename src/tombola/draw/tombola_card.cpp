/*
 * Shows a tombola card and keeps its cells in step with the draw. A card is filled from its
 * record, which prepares each cell with the look of the card type and then writes the numbers.
 * When a number is drawn, the shared controller decides whether the card has it, and the card
 * passes the mark or the flash to the cell at that position. Cells keep their own data, which
 * decides their colours and whether they may blink, so a cell must be initialised and filled
 * before it is marked.
 */
#include "tombola/draw/tombola_card.h"

#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "platform/base/delay.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/engine/graphics/effects.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/particles/particle_system.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "tombola/draw/tombola_controller.h"
#include "ui/kit/buttons.h"
#include "ui/kit/theme.h"

namespace tresk::tombola {
namespace {

// The width of a row in `caselle`; the lookup and the star effect's log both depend on it.
constexpr int kColumns = 9;
// Seconds between two colour changes. A blink of 0.5 seconds makes five changes, at 0, 0.1, 0.2,
// 0.3 and 0.4.
constexpr double kBlinkStep = 0.1;

SimpleLogger& Log() { return *ServiceLocator::Log(); }

// The kind becomes the end of the file names, so "paid" gives "card_paid" and "ball_paid". The
// squares are shared by the types, and the marked colour is the only colour that differs.
TombolaCardGraphics Looks(std::string_view kind, Color marked) {
  const std::string folder = "tombola/draw/";
  return {.background = folder + "card_" + std::string(kind),
          .defaultSquare = folder + "square",
          .goldenSquare = folder + "golden_square",
          .goldenMark = folder + "golden_mark",
          .title = folder + "title_" + std::string(kind),
          .gradientCelebration = folder + "banner_" + std::string(kind),
          .topPlayerMe = folder + "me_" + std::string(kind),
          .ball = folder + "ball_" + std::string(kind),
          .ballNumberColor = kit::color::kInk,
          .emptySquareColor = kit::color::kInk.WithAlpha(0.05F),
          .filledSquareColor = kit::color::kInk.WithAlpha(0.14F),
          .markedSquareColor = marked,
          .goldenSquareBlinking = kit::color::kCream,
          .number = kit::color::kInk,
          .markedNumber = Color::White(),
          .headerText = kit::color::kInk,
          .goldenNumber = kit::color::kInk,
          .goldenMarkedNumber = Color::White()};
}

}  // namespace

// The free card must stay first, because `GraphicsOf` falls back to the first entry.
List<CardGraphicsPerType> StandardCardGraphics() {
  return {
      {"tombola_freeCard", Looks("free", kit::color::kGreen)},
      {"tombola_tokenCard", Looks("token", kit::color::kBlue)},
      {"tombola_paidCard", Looks("paid", Color::Hex(0x8646b8))},
  };
}

TombolaCardGraphics GraphicsOf(std::string_view cardType) {
  const auto all = StandardCardGraphics();
  for (const auto& each : all) {
    if (each.cardType == cardType) return each.graphics;
  }
  return all[0].graphics;
}

std::string PrizeName(const std::string& name) {
  // A prize without a translation shows its raw name, also in capitals.
  return ToUpper(Localization::TextOr("Tombola_Prize_" + name, name));
}

// A cell.

void TombolaBoxFiller::Init(const TombolaCardGraphics& graphics) {
  cardGraphics = graphics;
  // Stops a blink left from the previous card, which would otherwise go on painting this cell. Any
  // colours it restores are overwritten below.
  CancelBlink();
  Data = {};
  value->color = graphics.number;
  value->SetText("");
  bg->SetSprite(graphics.defaultSquare);
  bg->color = graphics.emptySquareColor;
  if (outline) outline->SetEnabled(false);
  if (shadow) shadow->SetEnabled(false);
  if (mark) mark.SetActive(false);
  if (ring) ring->color = graphics.markedSquareColor;
}

void TombolaBoxFiller::Fill(const TombolaBox& data) {
  value->SetText(ToText(data.value));
  // Must come before `Mark` or `UnMark`, since both read the golden flag from `Data`.
  Data = data;
  if (outline) outline->SetEnabled(data.golden);
  if (shadow) shadow->SetEnabled(data.golden);
  if (data.marked) {
    Mark();
  } else {
    UnMark();
  }
}

void TombolaBoxFiller::Mark() {
  const bool golden = Golden();
  value->color = golden ? cardGraphics.goldenMarkedNumber : cardGraphics.markedNumber;
  bg->SetSprite(golden ? cardGraphics.goldenMark : cardGraphics.defaultSquare);
  // Golden squares have a sprite of their own for each state and are tinted white; ordinary ones
  // keep one sprite and change only the tint.
  bg->color = golden ? Color::White() : cardGraphics.markedSquareColor;
  if (mark) mark.SetActive(true);
  // Keeps the cell's record current, because `Blink` and `ResetBlink` leave a marked cell alone.
  if (Data) Data->marked = true;
}

void TombolaBoxFiller::UnMark() {
  const bool golden = Golden();
  value->color = golden ? cardGraphics.goldenNumber : cardGraphics.number;
  bg->SetSprite(golden ? cardGraphics.goldenSquare : cardGraphics.defaultSquare);
  bg->color = golden ? Color::White() : cardGraphics.filledSquareColor;
  if (mark) mark.SetActive(false);
  if (Data) Data->marked = false;
}

void TombolaBoxFiller::Blink(float time) {
  if (!Data || Data->marked) return;
  // A step that completes after the screen was left finds the cell hidden: nothing to blink.
  if (!GetNode().ActiveInHierarchy()) return;
  Log().Info("I AM BLINKING for {1} seconds and I have value: {0}!", Data->value, time);
  // Ends a running blink first, so that two routines never alternate the same colour. It also
  // hides the ring, which is why the ring is switched on afterwards.
  CancelBlink();
  if (ring) ring->GetNode().SetActive(true);
  blink_ = StartRoutine(Blinking(time));
}

Routine TombolaBoxFiller::Blinking(float time) {
  Log().Debug("[TombolaBoxFiller] Blinking for {0} seconds", time);
  const bool golden = Golden();
  for (double passed = 0; passed < time; passed += kBlinkStep) {
    // The background's present colour serves as the state of the flash. An ordinary cell starts at
    // the filled colour, turns to the marked one and then back; a golden one alternates between
    // white and its blinking colour.
    if (golden) {
      bg->color = bg->color != Color::White() ? Color::White() : cardGraphics.goldenSquareBlinking;
    } else {
      bg->color = bg->color == cardGraphics.filledSquareColor ? cardGraphics.markedSquareColor
                                                              : cardGraphics.filledSquareColor;
    }
    co_await Delay(kBlinkStep);
  }
  // The routine is ending by itself, so its handle is dropped rather than stopped.
  blink_ = nullptr;
  ResetBlink();
}

void TombolaBoxFiller::CancelBlink() {
  if (blink_) {
    Log().Info("CANCEL BLINKING");
    blink_.Stop();
  }
  // Runs even when nothing was blinking, so the ring is hidden in any case.
  ResetBlink();
}

void TombolaBoxFiller::ResetBlink() {
  blink_ = nullptr;
  if (ring) ring->GetNode().SetActive(false);
  // A marked cell keeps its marked colours, and an empty one has no number to restore.
  if (!Data || Data->marked) return;
  const bool golden = Golden();
  bg->color = golden ? Color::White() : cardGraphics.filledSquareColor;
  value->color = golden ? cardGraphics.goldenNumber : cardGraphics.number;
}

// A card.

void CardFiller::Init() {
  if (header) header->SetText("");
}

void CardFiller::Fill(const TombolaCard* card, const TombolaCardGraphics& graphics,
                      bool forceReset) {
  if (background) background->SetSprite(graphics.background);
  if (overlay) overlay->SetSprite(graphics.background);
  if (header) header->color = graphics.headerText;
  // Clears the whole grid first, since only positions that have a box are filled below; the others
  // stay blank.
  for (const auto& cell : caselle) cell->Init(graphics);
  // A null card makes this an empty slot: without a `Map`, `IsUsed` is false and marking, blinking
  // and the header do nothing with a card.
  if (!card) {
    Map = {};
    id = 0;
    if (cardId) cardId->SetText("");
    if (cardIdBg) cardIdBg->GetNode().SetActive(false);
    if (overlay) overlay->GetNode().SetActive(true);
    return;
  }
  Map = card->boxes;
  id = card->id;
  Log().Debug("[CardFiller] CARD INIT WITH MAP and ID {0}", id);
  if (cardId) cardId->SetText(ToText(card->idDisplay));
  if (cardIdBg) cardIdBg->GetNode().SetActive(true);
  if (overlay) overlay->GetNode().SetActive(false);
  for (TombolaBox& box : *Map) {
    // Clears the mark before the cell is filled, so the number appears unmarked.
    if (forceReset) box.marked = false;
    if (const auto cell = GetBoxByPosition(box)) cell->Fill(box);
  }
}

Handle<TombolaBoxFiller> CardFiller::GetBoxByPosition(int row, int column) const {
  // Row 2, column 4 gives 4 + 9 * 2 = 22. A negative position or an index past the list is logged
  // and yields an empty handle, which callers must check.
  const int index = column + kColumns * row;
  if (column < 0 || row < 0 || index >= caselle.Count()) {
    Log().Error(
        "[CardFiller] Error in Box indexing! Index {0} is not in array! poision is row: {1} and "
        "col: {2}",
        index, row, column);
    return {};
  }
  return caselle[index];
}

bool CardFiller::Mark(const Extraction& extraction) {
  if (!IsUsed()) return false;
  // The controller finds the box and returns null when this extraction cannot be marked on the
  // card. The last argument is true here and false in `Blink`, which only probes.
  const TombolaBox* box = Shared<TombolaController>().ValidateMark(id, extraction, true);
  if (!box) return false;
  Log().Debug("[CardFiller] TRIGGER MARK EVENT WITH EXTRACTION: {0}", extraction.number);
  if (const auto cell = GetBoxByPosition(*box)) {
    // Without this the blink routine would go on and paint over the marked colour.
    cell->CancelBlink();
    cell->Mark();
  }
  // True means that the controller accepted the number, even if no cell was found to show it.
  return true;
}

bool CardFiller::Blink(const Extraction& extraction, float time) {
  if (!IsUsed()) return false;
  const TombolaBox* box = Shared<TombolaController>().ValidateMark(id, extraction, false);
  if (!box) return false;
  Log().Debug("[CardFiller] BLINK BOX with number {2} position: {0}-{1}", box->row, box->column,
              box->value);
  if (const auto cell = GetBoxByPosition(*box)) cell->Blink(time);
  return true;
}

void CardFiller::MarkManually() {
  auto& controller = Shared<TombolaController>();
  // A tap counts only for a used card, with automatic filling off and after a first extraction.
  if (!IsUsed() || controller.AutoFillEnabled() || !controller.LastExtraction) return;
  const TombolaBox* box = controller.ValidateMark(id, *controller.LastExtraction, true);
  if (!box) return;
  Log().Debug("[CardFiller] MARK MANUALLY BOX with number {2} position: {0}-{1}", box->row,
              box->column, box->value);
  if (const auto cell = GetBoxByPosition(*box)) {
    cell->CancelBlink();
    cell->Mark();
  }
  // Reached only after an accepted mark, so a tap on a card without the number is silent.
  kit::PlaySound("tombolaMarked");
}

void CardFiller::UpdateHeader() {
  if (!header) return;
  auto& controller = Shared<TombolaController>();
  const auto prize = controller.GetCurrentPrize();
  const TombolaCard* card = IsUsed() ? controller.GetCardById(id) : nullptr;
  if (!card || !prize) {
    Log().Debug("[CardFiller] HEADER NOT UPDATED BECAUSE CARD NOT USED: ID {0} NAME: {1}", id,
                GetNode().Name());
    header->SetText("");
    return;
  }
  Log().Debug("[CardFiller] HEADER PRIZE NAME {0}", prize->name);
  // The consolation prize has no count to show, so the header keeps its former text.
  if (prize->name == "consolation") return;
  // Targets of a full card or more count all the marks, smaller ones those of the row. For a row
  // prize with target 3 and `rowMarked` 1, 2 remain and the fallback text reads "2 per" and the
  // prize's name.
  const int remaining =
      prize->target -
      (prize->target >= TombolaMatch::kCardSize ? card->totalMarked : card->rowMarked);
  const std::string name = PrizeName(prize->name);
  const std::string message =
      remaining < 1
          ? name
          : Format(Localization::TextOr("Tombola_NLeftForPrize", "{0} per {1}"), remaining, name);
  header->SetText(message);
  Log().Debug("[CardFiller] HEADER UPDATE WITH REMAING {0} AND PRIZE {1} AND MSG {2}", remaining,
              prize->name, message);
}

void CardFiller::AnimateGoldenMark(int row, int column) {
  if (!starEffect) return;
  const auto cell = GetBoxByPosition(row, column);
  if (!cell) return;
  const Node effect = starEffect->GetNode();
  // One effect serves the whole card, so it is moved to the cell before it plays.
  effect.SetPosition(cell->GetNode().Position());
  effect.SetActive(true);
  Log().Debug("[CardFiller] STAR EFFECT on position {0}", column + kColumns * row);
  starEffect->Emit(12);
  starEffect->Play();
}

}  // namespace tresk::tombola
