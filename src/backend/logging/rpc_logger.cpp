/*
 * Passes reports to the `IssueLogged` listeners and to the log, and those with an exception to the
 * crash reports too. Reports that carry a call's id go through `CanLog` first, which asks for the
 * configuration anew each time.
 */
#include "backend/logging/rpc_logger.h"

#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "platform/base/text.h"
#include "platform/sdk/crash_reports.h"

namespace tresk::backend {
namespace {

constexpr const char* kIssueType = "rpcLog";
// Limits only the exception's full text; the message and the exception's own message go into the
// report whole.
constexpr int kMaxStackLength = 200;

}  // namespace

void RpcLogger::Report(const std::string& message, const ErrorPtr& exception) {
  if (!exception) {
    IssueLogged.Raise(kIssueType, message);
    ServiceLocator::Log()->Debug("[Rpc Logger]: {0}", message);
    return;
  }
  // An error carries no call stack; the chain of its causes is the nearest thing.
  const auto report = Format("message: {0}, exception: {1}, stack: {2}", message,
                             exception.Message(), Truncate(exception.ToString(), kMaxStackLength));
  IssueLogged.Raise(kIssueType, report);
  sdk::CrashLog("rpc exception: " + report);
  ServiceLocator::Log()->Error("[Rpc Logger]: {0}", report);
}

Task<bool> RpcLogger::CanLog(std::string rpcId) {
  if (!Config) co_return false;
  try {
    const auto config = co_await Config();
    co_return config.rpcLogEnabled&& config.RpcLogIds.Contains(rpcId);
  } catch (const Error& error) {
    // A configuration that fails to load counts as "not listed": the report is dropped, and the
    // caller sees no error.
    ServiceLocator::Log()->LogException(error);
    co_return false;
  }
}

// The strings are taken by value because the caller forgets the task and may be gone before the
// configuration arrives.
Task<> RpcLogger::ReportIfListed(std::string rpcId, std::string message, ErrorPtr exception) {
  if (co_await CanLog(rpcId)) Report(message, exception);
}

}  // namespace tresk::backend
