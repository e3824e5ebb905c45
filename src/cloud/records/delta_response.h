#pragma once

#include "backend/records/server_call.h"
#include "data/currency/inventory_delta.h"

namespace tresk::cloud {

/// The request of a call that sends nothing, and the data of a reward that has none.
struct NoData {
  void Fields(Archive&) {}
};

/// The base of the answers to calls that change the inventory. The change itself has already
/// arrived by push, while the socket is up; this copy of it is for the animations and for
/// analytics, and gives the balances while the socket is down (`TakeAnsweredBalances`).
struct KorvexDeltaServerResponse : backend::ServerCallResponse {
  void Fields(Archive& field) { field("userTransaction", userTransaction); }

  data::InventoryDelta userTransaction;
};

/// The base of a request that brings along the record into which its answer is to be read.
template <class TResponse>
struct IDeltaQuery {
  /// Never sent.
  Optional<TResponse> DeltaBase;
};

}  // namespace tresk::cloud
