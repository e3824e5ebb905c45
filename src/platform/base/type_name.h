#pragma once

#include <string>
#include <typeinfo>

namespace tresk {

/// The name of a type as it is written in code, such as "tresk::clubs::ClubPanel".
std::string FullTypeName(const std::type_info& type);

/// The same without namespaces and enclosing classes, such as "ClubPanel".
std::string ShortTypeName(const std::type_info& type);

}  // namespace tresk
