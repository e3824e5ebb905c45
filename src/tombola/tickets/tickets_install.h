#pragma once

#include <string>

#include "platform/base/list.h"

namespace tresk {
class AppBuilder;
}

namespace tresk::tombola {

/// The scratch tickets: their controller, screens, prizes and badge.
void InstallTickets(AppBuilder& app);
void InstallTicketPanel(AppBuilder& app);
void InstallTicketPopup(AppBuilder& app);
void InstallTicketElement(AppBuilder& app);

/// The letters' short codes of each kind's word, as the configuration has them now.
struct TicketWordList {
  List<std::string> game;
  List<std::string> extra;
};
TicketWordList TicketWords();

}  // namespace tresk::tombola
