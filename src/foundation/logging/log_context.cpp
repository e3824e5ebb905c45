#include "foundation/logging/log_context.h"

namespace tresk {
namespace {

// Errors record no stack, so the error's type is all that tells where it came from.
Json ExceptionContext(const Error& error) {
  Json context = Json::Object({{"Message", error.Message()}, {"StackTrace", error.TypeName()}});
  if (error.Inner()) context.Set("Inner", ExceptionContext(*error.Inner()));
  return context;
}

}  // namespace

SafeLogContextProvider::SafeLogContextProvider(Ref<ILogContextProvider> wrapped, std::string name)
    : wrapped_(std::move(wrapped)), fallbackName_(std::move(name)) {
  if (!wrapped_) throw ArgumentNullError("wrapped");
}

std::string SafeLogContextProvider::Name() const try {
  return wrapped_->Name();
} catch (const std::exception&) {
  return fallbackName_;
}

Json SafeLogContextProvider::GetContextData() const try {
  return wrapped_->GetContextData();
} catch (const std::exception&) {
  const ErrorPtr error = ErrorPtr::Current();
  return Json::Object({{"Exception", error ? ExceptionContext(*error) : Json::Object()}});
}

}  // namespace tresk
