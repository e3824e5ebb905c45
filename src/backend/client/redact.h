#pragma once

#include <string>
#include <string_view>

namespace tresk::backend {

/// A payload as it may be logged: receipts, tokens, passwords and the like are blanked out, also
/// inside JSON that travels as a string.
std::string Redact(std::string_view payload);

}  // namespace tresk::backend
