#pragma once

#include <string_view>

// The scratch tickets' screens, by id.
namespace tresk::tombola {

constexpr std::string_view kTicketPanel = "TicketPanel";
constexpr std::string_view kTicketPopupV2 = "TicketPopupV2";

}  // namespace tresk::tombola
