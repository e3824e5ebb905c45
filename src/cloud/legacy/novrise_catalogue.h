#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/json.h"

namespace tresk::cloud::novrise {

/// One field of a request, and how it follows from the operation's arguments.
struct Field {
  using Value = std::function<Json(const Json& arguments)>;

  Field(const char* name) : Field(name, name) {}
  Field(const char* name, const char* argument);
  Field(const char* name, Value value) : name(name), value(std::move(value)) {}

  const char* name;
  Value value;
};

/// What the operation yields for an answer.
using Result = std::function<Json(const Json& response, const Json& arguments)>;

enum class Traits {
  Plain,
  /// The answer's `UserDelta` is read into the current user.
  Delta,
  /// The request goes without the user's id and the app's details.
  Anonymous,
  LogsFailure,
};

struct Query {
  std::string_view operation;
  const char* request;
  const char* response;
  std::vector<Field> fields;
  Result result;
  Traits traits = Traits::Plain;
};

/// Null for an operation that sends nothing.
const Query* FindQuery(std::string_view operation);
bool IsNotImplemented(std::string_view operation);
bool GivesNoPromise(std::string_view operation);

}  // namespace tresk::cloud::novrise
