#pragma once

#include <concepts>
#include <cstddef>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace tresk {

class Error;

/// Holds a thrown error, or none: what a rejection carries. Copies share the very error object,
/// with its real type, so it can be passed on, tested with `As<E>()` and thrown again.
class ErrorPtr {
 public:
  ErrorPtr() = default;
  ErrorPtr(std::nullptr_t) {}

  /// An error that is being handled, or is already held, is shared; a new one is copied.
  template <class E>
    requires std::is_base_of_v<Error, E>
  ErrorPtr(const E& error) : ErrorPtr(Existing(error)) {
    if (!held_) *this = ErrorPtr(std::make_exception_ptr(error));
  }

  /// The error being handled by the enclosing `catch`. An exception from outside the hierarchy
  /// becomes a plain `Error` with the same message.
  static ErrorPtr Current();

  explicit operator bool() const { return held_ != nullptr; }
  Error* Get() const;
  Error& operator*() const;
  Error* operator->() const { return &**this; }

  /// The error if it is an `E` or derives from it; otherwise null.
  template <class E>
  E* As() const {
    return dynamic_cast<E*>(Get());
  }
  template <class E>
  bool Is() const {
    return As<E>() != nullptr;
  }

  /// Both are empty when there is no error.
  std::string Message() const;
  std::string ToString() const;

  /// Throws the error; with none, throws `EmptyRejection`.
  [[noreturn]] void Throw() const;

  bool operator==(const ErrorPtr& other) const { return Get() == other.Get(); }

 private:
  friend class Error;
  struct Held;

  explicit ErrorPtr(const std::exception_ptr& thrown);
  static ErrorPtr Existing(const Error& error);

  std::shared_ptr<Held> held_;
};

/// The root of every error that Tresk throws. A new kind needs no more than
/// `class ChestError : public Error { public: using Error::Error; };`.
class Error : public std::exception {
 public:
  explicit Error(std::string message = {}, ErrorPtr inner = {});
  Error(const Error& other);
  Error& operator=(const Error&) = delete;
  ~Error() override;

  const std::string& Message() const { return message_; }
  const ErrorPtr& Inner() const { return inner_; }

  /// The class name without its namespace, such as "TimeoutError".
  virtual std::string TypeName() const;

  /// "TypeName: message", followed by the inner errors.
  virtual std::string ToString() const;

  const char* what() const noexcept override { return message_.c_str(); }

  /// Details that a thrower adds for whoever reports the error.
  std::map<std::string, std::string> Data;

 private:
  friend class ErrorPtr;

  std::string message_;
  ErrorPtr inner_;
  std::weak_ptr<ErrorPtr::Held> held_;
};

/// An argument is not acceptable.
class ArgumentError : public Error {
 public:
  explicit ArgumentError(std::string message, std::string paramName = {}, ErrorPtr inner = {});

  const std::string& ParamName() const { return paramName_; }
  std::string ToString() const override;

 private:
  std::string paramName_;
};

/// A required argument is missing. The parameter's name comes first.
class ArgumentNullError : public ArgumentError {
 public:
  explicit ArgumentNullError(std::string paramName, std::string message = "Value cannot be null.");
};

/// An argument or an index is outside its range. The parameter's name comes first.
class ArgumentOutOfRangeError : public ArgumentError {
 public:
  explicit ArgumentOutOfRangeError(std::string paramName,
                                   std::string message = "The value is out of range.");
};

/// The call is not allowed in the object's present state.
class InvalidOperationError : public Error {
 public:
  using Error::Error;
};

class NotSupportedError : public Error {
 public:
  using Error::Error;
};

class NotImplementedError : public Error {
 public:
  using Error::Error;
};

class InvalidCastError : public Error {
 public:
  using Error::Error;
};

class KeyNotFoundError : public Error {
 public:
  using Error::Error;
};

/// A text does not have the form that its reader expects.
class FormatError : public Error {
 public:
  using Error::Error;
};

/// A number does not fit the type that should hold it.
class OverflowError : public Error {
 public:
  using Error::Error;
};

/// A file could not be read or written.
class IoError : public Error {
 public:
  using Error::Error;
};

class CancelledError : public Error {
 public:
  explicit CancelledError(std::string message = "The operation was canceled.", ErrorPtr inner = {});
};

/// What `Promise::Timeout` rejects with when the time ran out first: a call-off still, which logs
/// and reports read as before, "CancelledError: timeout". Ask for this type, not the message.
class CancelledByTimeoutError : public CancelledError {
 public:
  CancelledByTimeoutError();

  std::string TypeName() const override { return "CancelledError"; }
};

/// Work refused because other work holds its place, as a second navigation while one runs: it is
/// called off, not failed, and is logged as a warning wherever it is left to fall.
class BusyError : public CancelledError {
 public:
  using CancelledError::CancelledError;
};

class TimeoutError : public Error {
 public:
  explicit TimeoutError(std::string message = "The operation has timed out.", ErrorPtr inner = {});
};

/// An empty `Ref`, `Handle`, `Optional` or callback was used.
class NullReferenceError : public Error {
 public:
  /// `usedAt` is a code address in the function that used the empty one, where the check that
  /// throws was inlined: the error then names that function's file and line.
  explicit NullReferenceError(std::string message = "The reference is empty.",
                              const void* usedAt = nullptr);

  /// Where the empty one was used, as "src/clubs/club_panel.cpp:12:7", outside the base's own
  /// headers. Empty when the thrower did not say, or the build keeps no line tables (the
  /// sanitizers' builds keep them).
  std::string Place() const;

  /// Ends with " (at PLACE)" when the place is known.
  std::string ToString() const override;

 private:
  const void* usedAt_;
};

/// A `Handle` was used after its object had been destroyed.
class DestroyedObjectError : public NullReferenceError {
 public:
  DestroyedObjectError();

  /// Set when the code that ran into it was closed too: a screen that was closed while it waited,
  /// or a wait of a slot that went on past a hard reset, whose run the reset ended. That is no
  /// fault, and is logged at debug level only.
  bool ownerWasClosed = false;
};

/// A web request or an API call failed. The status is 0 when no answer came.
class HttpError : public Error {
 public:
  HttpError(int status, std::string message, std::string body = {}, ErrorPtr inner = {});

  int Status() const { return status_; }
  const std::string& Body() const { return body_; }

 private:
  int status_;
  std::string body_;
};

/// What `co_await` throws for a rejection that carries no error. Caught into an `ErrorPtr`, it is
/// no error again, so such a rejection passes through a coroutine unchanged.
class EmptyRejection : public Error {
 public:
  EmptyRejection();
};

namespace detail {
// Out of line, so that the checks in templates stay small. The first and the third are never
// inlined: the return address lies in the code whose check called them, which their error names.
[[noreturn, gnu::noinline]] void ThrowNullReference();
[[noreturn]] void ThrowDestroyedObject();
[[noreturn, gnu::noinline]] void ThrowAbsentValue();
[[noreturn]] void ThrowInvalidCast();
[[noreturn]] void ThrowBadIndex(long long index, std::size_t count);
[[noreturn]] void ThrowNoElement();
[[noreturn]] void ThrowChangedDuringIteration();
}  // namespace detail

}  // namespace tresk
