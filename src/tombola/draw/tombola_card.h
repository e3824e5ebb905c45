#pragma once

#include <string>
#include <string_view>

#include "platform/engine/math/color.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/routine.h"
#include "tombola/draw/tombola_records.h"

namespace tresk {
class Image;
class Outline;
class ParticleSystem;
class Shadow;
class Text;
}  // namespace tresk

// One card of the tombola hall: its 27 cells, its header and number, and the look of its type.
namespace tresk::tombola {

/// The look of one card type. Sprites go by their path under assets/.
struct TombolaCardGraphics {
  std::string background;
  std::string defaultSquare;
  std::string goldenSquare;
  std::string goldenMark;
  std::string title;
  std::string gradientCelebration;
  std::string topPlayerMe;
  std::string ball;
  Color ballNumberColor;
  Color emptySquareColor;
  Color filledSquareColor;
  Color markedSquareColor;
  Color goldenSquareBlinking;
  Color number;
  Color markedNumber;
  Color headerText;
  Color goldenNumber;
  Color goldenMarkedNumber;
};

struct CardGraphicsPerType {
  std::string cardType;
  TombolaCardGraphics graphics;
};

/// The looks of the free, token and paid cards.
List<CardGraphicsPerType> StandardCardGraphics();
/// The look of a card type; an unknown type looks like a free card.
TombolaCardGraphics GraphicsOf(std::string_view cardType);
/// A prize's name as the player reads it, in capitals.
std::string PrizeName(const std::string& name);

/// One cell of a card: its number, and the colours of a number unmarked, marked or waiting for a
/// tap.
class TombolaBoxFiller : public Component {
 public:
  Handle<Text> value;
  Handle<Image> bg;
  /// The effects of a golden number's text.
  Handle<Outline> outline;
  Handle<Shadow> shadow;
  /// The check of a marked number, and the ring of one that waits for a tap.
  Node mark;
  Handle<Image> ring;
  TombolaCardGraphics cardGraphics;
  Optional<TombolaBox> Data;

  void Init(const TombolaCardGraphics& graphics);
  void Fill(const TombolaBox& data);
  void Mark();
  void UnMark();
  /// The cell flashes for `time` seconds, unless its number is marked.
  void Blink(float time);
  void CancelBlink();
  void ResetBlink();
  bool IsBlinking() const { return static_cast<bool>(blink_); }

 private:
  bool Golden() const { return Data && Data->golden; }
  Routine Blinking(float time);

  RoutineHandle blink_;
};

/// One card of the draw, or an empty slot under its overlay. A tap marks the number being shown
/// when the player marks by hand.
class CardFiller : public Component {
 public:
  /// Row-major: the cell of row r and column c is at c + 9 r.
  List<Handle<TombolaBoxFiller>> caselle;
  Handle<Text> header;
  Handle<Text> cardId;
  Handle<Image> cardIdBg;
  Handle<Image> background;
  Handle<Image> overlay;
  /// Played over a golden number as it is marked.
  Handle<ParticleSystem> starEffect;
  /// The card shown, 0 for an empty slot.
  int id = 0;
  Optional<List<TombolaBox>> Map;

  bool IsUsed() const { return Map.HasValue(); }
  void Init();
  void Fill(const TombolaCard* card, const TombolaCardGraphics& graphics, bool forceReset);
  Handle<TombolaBoxFiller> GetBoxByPosition(int row, int column) const;
  Handle<TombolaBoxFiller> GetBoxByPosition(const TombolaBox& box) const {
    return GetBoxByPosition(box.row, box.column);
  }
  bool Mark(const Extraction& extraction);
  /// A probe: the number's cell flashes for `time` seconds, and nothing is marked.
  bool Blink(const Extraction& extraction, float time);
  void MarkManually();
  void UpdateHeader();
  void AnimateGoldenMark(int row, int column);
};

}  // namespace tresk::tombola
