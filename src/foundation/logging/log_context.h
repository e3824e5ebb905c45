#pragma once

#include <string>

#include "platform/base/json.h"
#include "platform/base/ref.h"

namespace tresk {

/// A named set of facts to attach to a report.
class ILogContextProvider {
 public:
  virtual ~ILogContextProvider() = default;

  virtual std::string Name() const = 0;
  /// A JSON object.
  virtual Json GetContextData() const = 0;
};

class TreskLogContext : public RefCounted, public ILogContextProvider {
 public:
  std::string Name() const override { return "Tresk"; }
  Json GetContextData() const override { return Json::Object(); }
};

/// Never fails: it gives its fallback name, and a description of the error as the data.
class SafeLogContextProvider : public RefCounted, public ILogContextProvider {
 public:
  SafeLogContextProvider(Ref<ILogContextProvider> wrapped, std::string name);

  std::string Name() const override;
  Json GetContextData() const override;

 private:
  Ref<ILogContextProvider> wrapped_;
  std::string fallbackName_;
};

}  // namespace tresk
