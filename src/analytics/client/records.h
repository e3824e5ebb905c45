#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/base/archive.h"

namespace tresk::analytics {

/// The bases of what the collector is sent: an event says what happened, and its contexts describe
/// what surrounded it. A record is a value, and all of its fields are written, in order, set or
/// not.
struct AnalyticsEvent {};
struct AnalyticsContext {};

/// Lists a text that is the same in every record of a kind.
inline void ConstantField(Archive& field, std::string_view name, std::string text) {
  field(name, text);
}

}  // namespace tresk::analytics

/// Declares a record: its constant texts, then each field as `(type, name)`. `Get` takes the values
/// in that order and leaves the rest empty; an enumeration is written by name.
///
///     TRESK_ANALYTICS_EVENT(PrizePick, "prize", "pick", "depot:...", (std::string, prize_id));
///     PrizePick::Get("chest_1");
#define TRESK_ANALYTICS_EVENT(Name, type, action, schema, ...)                     \
  TRESK_RECORD_(Name, AnalyticsEvent,                                              \
                (TRESK_CONSTANT_("type", type), TRESK_CONSTANT_("action", action), \
                 TRESK_CONSTANT_("_schema", schema)),                              \
                __VA_ARGS__)
#define TRESK_ANALYTICS_CONTEXT(Name, schema, ...) \
  TRESK_RECORD_(Name, AnalyticsContext, TRESK_CONSTANT_("_schema", schema), __VA_ARGS__)
/// A small record that is a field of another.
#define TRESK_ANALYTICS_VALUE(Name, ...)                                                \
  struct Name {                                                                         \
    void Fields(::tresk::Archive& field){                                               \
        TRESK_EACH_(TRESK_LIST_, __VA_ARGS__)} TRESK_EACH_(TRESK_DECLARE_, __VA_ARGS__) \
  }

#define TRESK_RECORD_(Name, Base, constants, ...)                                             \
  struct Name : ::tresk::analytics::Base {                                                    \
    static constexpr std::string_view kName = #Name;                                          \
    template <class... Values>                                                                \
    static Name Get(Values&&... values) {                                                     \
      return {{}, std::forward<Values>(values)...};                                           \
    }                                                                                         \
    void Fields(::tresk::Archive& field) { TRESK_EACH_(TRESK_LIST_, __VA_ARGS__) constants; } \
    TRESK_EACH_(TRESK_DECLARE_, __VA_ARGS__)                                                  \
  }
#define TRESK_CONSTANT_(name, text) ::tresk::analytics::ConstantField(field, name, text)
#define TRESK_DECLARE_(Type, name) Type name{};
#define TRESK_LIST_(Type, name) field.ByName(#name, name);

// Applies a macro to each parenthesized argument; the rescans allow some forty of them.
#define TRESK_EACH_(macro, ...) __VA_OPT__(TRESK_SCAN_(TRESK_STEP_(macro, __VA_ARGS__)))
#define TRESK_STEP_(macro, first, ...) \
  macro first __VA_OPT__(TRESK_AGAIN_ TRESK_PARENS_(macro, __VA_ARGS__))
#define TRESK_AGAIN_() TRESK_STEP_
#define TRESK_PARENS_ ()
#define TRESK_SCAN_(...) TRESK_SCAN3_(TRESK_SCAN3_(TRESK_SCAN3_(__VA_ARGS__)))
#define TRESK_SCAN3_(...) TRESK_SCAN2_(TRESK_SCAN2_(TRESK_SCAN2_(__VA_ARGS__)))
#define TRESK_SCAN2_(...) TRESK_SCAN1_(TRESK_SCAN1_(TRESK_SCAN1_(__VA_ARGS__)))
#define TRESK_SCAN1_(...) __VA_ARGS__
