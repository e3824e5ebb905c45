#pragma once

#include <string>

#include "cloud/records/delta_response.h"
#include "cloud/serialization/json_serializers.h"
#include "foundation/async/promise.h"
#include "platform/base/type_name.h"

// How the previous backend was asked: not by id, but through a handler for each pair of request and
// response records. The game has no resolver for them any more.
namespace tresk::cloud {

/// Throws ArgumentNullError with the name when the argument is missing.
template <class T>
T Required(T argument, const char* name) {
  if (!argument) throw ArgumentNullError(name);
  return argument;
}

template <class TQuery, class TResult>
class IQueryAsyncHandler {
 public:
  virtual ~IQueryAsyncHandler() = default;
  virtual Promise<TResult> Handle(TQuery query) = 0;
};

class IQueryAsyncHandlerResolver {
 public:
  virtual ~IQueryAsyncHandlerResolver() = default;

  /// The handler for the two records of these names.
  template <class TRequest, class TResponse>
  Ref<IQueryAsyncHandler<TRequest, TResponse>> Get(
      const std::string& request = ShortTypeName(typeid(TRequest)),
      const std::string& response = ShortTypeName(typeid(TResponse))) {
    return Resolve(request, response).Cast<IQueryAsyncHandler<TRequest, TResponse>>();
  }

 protected:
  virtual Ref<RefCounted> Resolve(const std::string& request, const std::string& response) = 0;
};

/// Takes the text of a request to the backend, and brings that of the answer.
class ICallCloudService {
 public:
  virtual ~ICallCloudService() = default;
  virtual Promise<std::string> Call(std::string serializedRequest) = 0;
};

/// A handler that goes through JSON text. With a delta deserializer it reads the answer into the
/// request's `DeltaBase`, and so into the live records that the caller has put there.
template <class TRequest, class TResponse, class TDeserializer = IJsonDeserializer<TResponse>>
class ServiceCallSerializer final : public RefCounted,
                                    public IQueryAsyncHandler<TRequest, TResponse> {
 public:
  ServiceCallSerializer(Ref<IJsonSerializer<TRequest>> serializeRequest,
                        Ref<TDeserializer> deserializeResponse, Ref<ICallCloudService> callService)
      : SerializeRequest(Required(serializeRequest, "serializeRequest")),
        DeserializeResponse(Required(deserializeResponse, "deserializeResponse")),
        CallService(Required(callService, "callService")) {}

  Promise<TResponse> Handle(TRequest query) override {
    const std::string answer = co_await CallService->Call(SerializeRequest->ToJson(query));
    if constexpr (std::is_same_v<TDeserializer, IJsonDeserializer<TResponse>>) {
      co_return DeserializeResponse->FromJson(answer);
    } else {
      co_return DeserializeResponse->FromJson(answer, query.DeltaBase.ValueOrDefault());
    }
  }

 private:
  Ref<IJsonSerializer<TRequest>> SerializeRequest;
  Ref<TDeserializer> DeserializeResponse;
  Ref<ICallCloudService> CallService;
};

template <class TRequest, class TResponse>
using ServiceCallDeltaSerializer =
    ServiceCallSerializer<TRequest, TResponse, IJsonDeltaDeserializer<TResponse>>;

}  // namespace tresk::cloud
