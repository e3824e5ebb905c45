/*
 * Lets thrown errors be held, shared and thrown again, and turns them into text. An ErrorPtr
 * shares a Held, whose exception_ptr keeps the thrown object alive with its real type. The error
 * has only a weak link back to that Held: capturing the same object again finds the same Held, and
 * no cycle of ownership arises. The functions in detail throw the errors of failed checks, two of
 * them with their return address, which PlaceOf resolves when the text is asked for.
 */
#include "platform/base/errors.h"

#include <cstring>
#include <string_view>

#include "platform/base/type_name.h"

// The sanitizers' runtime reads the program's line tables; without it, no place is known.
extern "C" [[gnu::weak]] void __sanitizer_symbolize_pc(void* pc, const char* format, char* text,
                                                       std::size_t size);

namespace tresk {
namespace {

// This file's path, less "src/platform/base/errors.cpp", is the root that places are told from.
std::string_view SourceRoot() {
  constexpr std::string_view file = __FILE__, self = "src/platform/base/errors.cpp";
  // With "/work/src/platform/base/errors.cpp" the root is "/work/". Any other ending gives an
  // empty root, and PlaceOf then strips nothing.
  return file.ends_with(self) ? file.substr(0, file.size() - self.size()) : std::string_view();
}

// The first of the code address's frames, innermost first, that is not in one of the base's
// headers, whose inlined checks stand before the code that used them.
std::string PlaceOf(const void* code) {
  // A weak symbol that nothing defines has a null address, so this test must come before the call.
  if (!code || !__sanitizer_symbolize_pc) return {};
  char frames[4096] = {};
  // Writes one zero-terminated text per frame, back to back. The buffer starts zeroed and its last
  // byte is withheld, so the loop below meets an empty text and stops even when the output fills
  // the rest.
  __sanitizer_symbolize_pc(const_cast<void*>(code), "%L", frames, sizeof frames - 1);
  for (const char* frame = frames; *frame; frame += std::strlen(frame) + 1) {
    std::string_view place = frame;
    if (place.starts_with(SourceRoot())) place.remove_prefix(SourceRoot().size());
    // Skips a place such as "src/platform/base/optional.h:40:3", but accepts one in a .cpp file of
    // the same directory.
    const bool inTheBase =
        place.starts_with("src/platform/base/") && place.find(".h:") != std::string_view::npos;
    // A frame without line tables reads "(module+0x...)".
    if (!inTheBase && !place.starts_with("(")) return std::string(place);
  }
  return {};
}

}  // namespace

struct ErrorPtr::Held {
  std::exception_ptr thrown;  // owns `error`
  Error* error;
};

ErrorPtr::ErrorPtr(const std::exception_ptr& thrown) {
  if (!thrown) return;
  // Rethrowing is the way to reach the object inside an exception_ptr. EmptyRejection derives from
  // Error, so its handler must stand first, or an empty rejection would be held as a real error.
  // Foreign exceptions are wrapped in an Error and go through this constructor once more.
  try {
    std::rethrow_exception(thrown);
  } catch (const EmptyRejection&) {
    // Stands for no error at all.
  } catch (Error& error) {
    // A live link means that another ErrorPtr already holds this object; sharing its Held spares a
    // second one. Once the last holder has gone, the lock fails and a new Held is made and linked.
    held_ = error.held_.lock();
    if (held_) return;
    held_ = std::make_shared<Held>(Held{thrown, &error});
    error.held_ = held_;
  } catch (const std::exception& foreign) {
    *this = ErrorPtr(std::make_exception_ptr(Error(foreign.what())));
  } catch (...) {
    *this = ErrorPtr(std::make_exception_ptr(Error("Unknown error.")));
  }
}

ErrorPtr ErrorPtr::Current() { return ErrorPtr(std::current_exception()); }

ErrorPtr ErrorPtr::Existing(const Error& error) {
  ErrorPtr existing;
  existing.held_ = error.held_.lock();
  if (!existing) existing = Current();
  // Current may have returned a different error, or a wrapper around a foreign exception, so only
  // the same address counts. An empty result tells the calling constructor template to copy the
  // error.
  return existing.Get() == &error ? existing : ErrorPtr();
}

Error* ErrorPtr::Get() const { return held_ ? held_->error : nullptr; }

Error& ErrorPtr::operator*() const {
  if (!held_) detail::ThrowNullReference();
  return *held_->error;
}

std::string ErrorPtr::Message() const { return held_ ? held_->error->Message() : std::string(); }

std::string ErrorPtr::ToString() const { return held_ ? held_->error->ToString() : std::string(); }

void ErrorPtr::Throw() const {
  if (!held_) throw EmptyRejection();
  std::rethrow_exception(held_->thrown);
}

Error::Error(std::string message, ErrorPtr inner)
    : message_(std::move(message)), inner_(std::move(inner)) {}

// The copy starts without the link in held_. With it, an ErrorPtr made from the copy would hand
// out the original object instead.
Error::Error(const Error& other)
    : std::exception(other), Data(other.Data), message_(other.message_), inner_(other.inner_) {}

Error::~Error() = default;

// typeid of a polymorphic object gives its dynamic type, so derived classes get their own name
// without an override.
std::string Error::TypeName() const { return ShortTypeName(typeid(*this)); }

std::string Error::ToString() const {
  std::string text = TypeName();
  if (!message_.empty()) text += ": " + message_;
  if (inner_) text += " ---> " + inner_.ToString();
  return text;
}

ArgumentError::ArgumentError(std::string message, std::string paramName, ErrorPtr inner)
    : Error(std::move(message), std::move(inner)), paramName_(std::move(paramName)) {}

std::string ArgumentError::ToString() const {
  // The suffix follows the whole base text, inner errors included: "ArgumentError: Bad --->
  // FormatError: Odd (Parameter 'text')".
  if (paramName_.empty()) return Error::ToString();
  return Error::ToString() + " (Parameter '" + paramName_ + "')";
}

ArgumentNullError::ArgumentNullError(std::string paramName, std::string message)
    : ArgumentError(std::move(message), std::move(paramName)) {}

ArgumentOutOfRangeError::ArgumentOutOfRangeError(std::string paramName, std::string message)
    : ArgumentError(std::move(message), std::move(paramName)) {}

CancelledError::CancelledError(std::string message, ErrorPtr inner)
    : Error(std::move(message), std::move(inner)) {}

CancelledByTimeoutError::CancelledByTimeoutError() : CancelledError("timeout") {}

TimeoutError::TimeoutError(std::string message, ErrorPtr inner)
    : Error(std::move(message), std::move(inner)) {}

NullReferenceError::NullReferenceError(std::string message, const void* usedAt)
    : Error(std::move(message)), usedAt_(usedAt) {}

// Resolved anew on each call; until then the error carries just the code address.
std::string NullReferenceError::Place() const { return PlaceOf(usedAt_); }

std::string NullReferenceError::ToString() const {
  const std::string place = Place();
  return place.empty() ? Error::ToString() : Error::ToString() + " (at " + place + ")";
}

DestroyedObjectError::DestroyedObjectError()
    : NullReferenceError("The object has been destroyed.") {}

HttpError::HttpError(int status, std::string message, std::string body, ErrorPtr inner)
    : Error(std::move(message), std::move(inner)), status_(status), body_(std::move(body)) {}

EmptyRejection::EmptyRejection() : Error("Rejected without an error.") {}

namespace detail {

void ThrowNullReference() {
  throw NullReferenceError("The reference is empty.", __builtin_return_address(0));
}

void ThrowDestroyedObject() { throw DestroyedObjectError(); }

void ThrowAbsentValue() {
  throw NullReferenceError("The optional value is absent.", __builtin_return_address(0));
}

void ThrowInvalidCast() { throw InvalidCastError("The object is not of the requested type."); }

// The index is signed, so that -1 on three elements reads "Index -1 is outside a list of 3."
void ThrowBadIndex(long long index, std::size_t count) {
  throw ArgumentOutOfRangeError(
      "index",
      "Index " + std::to_string(index) + " is outside a list of " + std::to_string(count) + ".");
}

void ThrowNoElement() { throw InvalidOperationError("The list has no such element."); }

void ThrowChangedDuringIteration() {
  throw InvalidOperationError("The collection was changed during an iteration.");
}

}  // namespace detail
}  // namespace tresk
