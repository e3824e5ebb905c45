#pragma once

#include <string>
#include <string_view>

#include "platform/base/event.h"
#include "platform/base/format.h"
#include "platform/base/task.h"
#include "platform/engine/application/shared_asset.h"

namespace tresk::backend {

/// What the analytics configuration says about reporting calls.
struct RpcLogConfig {
  bool rpcLogEnabled = false;
  List<std::string> RpcLogIds;
};

/// Reports what happened to a call to analytics and to the log; `Shared<RpcLogger>()` is the one.
/// The forms that take a call's id do so only for the ids that the configuration lists, and neither
/// wait for that nor fail.
class RpcLogger final : public SharedAsset {
 public:
  template <class... Args>
  void LogEvent(std::string_view format, const Args&... args) {
    Report(Format(format, args...), {});
  }
  template <class... Args>
  void LogException(const ErrorPtr& exception, std::string_view format, const Args&... args) {
    Report(Format(format, args...), exception);
  }
  template <class... Args>
  void LogRpcEvent(std::string rpcId, std::string_view format, const Args&... args) {
    ReportIfListed(std::move(rpcId), Format(format, args...), {}).Forget();
  }
  template <class... Args>
  void LogRpcException(std::string rpcId, const ErrorPtr& exception, std::string_view format,
                       const Args&... args) {
    ReportIfListed(std::move(rpcId), Format(format, args...), exception).Forget();
  }

  Task<bool> CanLog(std::string rpcId);

  /// While it is unset, no id is listed.
  Func<Task<RpcLogConfig>()> Config;
  /// With the issue's type and its message.
  Event<const std::string&, const std::string&> IssueLogged;

 private:
  void Report(const std::string& message, const ErrorPtr& exception);
  Task<> ReportIfListed(std::string rpcId, std::string message, ErrorPtr exception);
};

}  // namespace tresk::backend
