#pragma once

#include <string_view>

#include "platform/base/json.h"

namespace tresk::backend {

/// The arguments of a seldom used operation: those given, and the defaults of the others. Throws
/// ArgumentError for an operation or an argument that does not exist, and for a missing one.
Json OperationArguments(std::string_view apiName, const Json& given);
/// The same for a way to sign in.
Json SignInArguments(std::string_view apiName, const Json& given);

}  // namespace tresk::backend
