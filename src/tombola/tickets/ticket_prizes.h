#pragma once

#include <string>

#include "store/prizes/extended_prize_element.h"

// The prizes of the scratch tickets: tickets that other features give, and a letter won.
namespace tresk::tombola {

/// Tickets as a prize, of kind "Ticket". A negative `league` stands for the viewer's own.
class TicketPrize : public data::ExtendedPrizeBase {
 public:
  void Fields(Archive& field) override;
  Handle<store::ExtendedPrizeElement> CreateElement(const store::ExtendedPrizeTemplates& templates,
                                                    store::ExtendedPrizeElementFactory& factory,
                                                    Node parent) override;
  Ref<data::IExtendedPrize> Clone() const override;
  bool CanAggregate(const data::IExtendedPrize& other) const override;

  std::string ticketType;
  std::string specialEvent;
  int league = 0;

 protected:
  void CopyBaseInto(data::ExtendedPrizeBase& target) const override;
};

/// The texts that say a number of tickets of each kind.
struct TicketPrizeTextFormat {
  struct Entry {
    std::string ticketType;
    std::string translationFormatKey;
    std::string fallbackFormat;
  };
  /// Nothing for a kind without an entry.
  Optional<std::string> GetTranslationText(std::string_view type) const;

  List<Entry> tickets;
};

/// The tile of a ticket prize, on the picture of its kind.
class TicketPrizeElement : public store::ExtendedPrizeElement {
 public:
  void Fill(Ref<data::IExtendedPrize> newPrize) override;
  std::string FormatValue(const data::IExtendedPrize& shown, bool formatK) const override;
  Optional<Source> CGASource() override;
  Optional<Target> CGATarget() override { return {}; }

  Handle<Image> ticketBackground;
  Handle<Image> ticketTitle;
  Optional<TicketPrizeTextFormat> ticketTextFormat;
};

/// The tile of a letter of a ticket's word, won as a prize.
class TicketLetterExtendedPrizeElement : public store::ExtendedPrizeElement {
 public:
  void Fill(Ref<data::IExtendedPrize> newPrize) override;
  void CustomCurrencyGainedAnimation() override {}

  Handle<Image> icon;
  Handle<Text> letter;

 private:
  Task<> ShowLetter(std::string shortCode, int fill);

  int fills_ = 0;
};

/// The letter that a short code shows: "TRESK_T" is "T".
std::string LetterOf(std::string_view shortCode);

void BuildTicketPrizeTile(Node node);
void BuildLetterPrizeTile(Node node);

}  // namespace tresk::tombola
