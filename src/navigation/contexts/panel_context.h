#pragma once

#include <string>
#include <utility>

#include "platform/base/date_time.h"
#include "platform/base/ref.h"

namespace tresk::navigation {

/// Marks the data that a panel is drawn from: `struct ChestContext : RefCounted, IPanelContext`.
/// A context is shared, never copied, by its provider and every view that received it.
class IPanelContext {
 public:
  virtual ~IPanelContext() = default;
};

/// Marks what a context provider is asked with.
class IPanelContextProviderArgs {
 public:
  virtual ~IPanelContextProviderArgs() = default;
};

/// Arguments that compare by value, so that a provider can keep a context for each.
template <class T>
class IEquatablePanelContextProviderArgs : public IPanelContextProviderArgs {
 public:
  virtual bool Equals(const T& other) const = 0;
};

struct NoArgs : RefCounted, IPanelContextProviderArgs {};

template <class T>
struct GenericPanelContext : RefCounted, IPanelContext {
  explicit GenericPanelContext(T data) : Data(std::move(data)) {}

  T Data;
};

template <class T>
using IGenericPanelContext = GenericPanelContext<T>;
using StringPanelContext = GenericPanelContext<std::string>;
using IntPanelContext = GenericPanelContext<int>;
using FloatPanelContext = GenericPanelContext<float>;
using BoolPanelContext = GenericPanelContext<bool>;
using DateTimePanelContext = GenericPanelContext<DateTime>;

template <class T>
struct GenericPanelContextProviderArgs
    : RefCounted,
      IEquatablePanelContextProviderArgs<GenericPanelContextProviderArgs<T>> {
  explicit GenericPanelContextProviderArgs(T data) : Data(std::move(data)) {}

  bool Equals(const GenericPanelContextProviderArgs& other) const override {
    return Data == other.Data;
  }

  T Data;
};

template <class T>
using IGenericPanelContextProviderArgs = GenericPanelContextProviderArgs<T>;
using StringPanelContextProviderArgs = GenericPanelContextProviderArgs<std::string>;
using IntPanelContextProviderArgs = GenericPanelContextProviderArgs<int>;
using FloatPanelContextProviderArgs = GenericPanelContextProviderArgs<float>;
using BoolPanelContextProviderArgs = GenericPanelContextProviderArgs<bool>;

}  // namespace tresk::navigation
