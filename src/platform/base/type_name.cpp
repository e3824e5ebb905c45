/*
 * Turns the compiler's encoded type names into readable ones, and shortens those to their last
 * part.
 */
#include "platform/base/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace tresk {

std::string FullTypeName(const std::type_info& type) {
  // The demangler allocates with malloc, hence `std::free`; on failure it returns null and the raw
  // name is used.
  const std::unique_ptr<char, decltype(&std::free)> readable(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
  return readable ? readable.get() : type.name();
}

std::string ShortTypeName(const std::type_info& type) {
  const std::string name = FullTypeName(type);
  // Searching back from the first '<' skips any "::" in template arguments: "a::Box<b::Item>"
  // becomes "Box<b::Item>".
  const size_t scope = name.rfind("::", name.find('<'));
  return scope == std::string::npos ? name : name.substr(scope + 2);
}

}  // namespace tresk
