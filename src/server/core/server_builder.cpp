/*
 * Gathers what the features install into the Features that the server later runs from, except that
 * Schema changes the database at once, inside the transaction that Server holds open around
 * `install`.
 */
#include "server/core/server_builder.h"

namespace tresk::server {

// Only references are kept, so all four objects must outlive the builder.
ServerBuilder::ServerBuilder(Features& features, Database& database, ConfigStore& configs,
                             TypeMap& shared)
    : features_(features), database_(database), configs_(configs), shared_(shared) {}

void ServerBuilder::Route(std::string method, std::string_view pattern, Router::Handler handler) {
  features_.router.Add(std::move(method), pattern, std::move(handler));
}

void ServerBuilder::Schema(std::string_view feature, const std::vector<Sql>& steps) {
  database_.Migrate(feature, steps);
}

void ServerBuilder::OnStart(Call::Step step) { features_.onStart.push_back(std::move(step)); }

void ServerBuilder::OnConnect(Call::Step step) { features_.onConnect.push_back(std::move(step)); }

void ServerBuilder::OnDisconnect(Call::Step step) {
  features_.onDisconnect.push_back(std::move(step));
}

void ServerBuilder::Every(TimeSpan interval, Call::Step step, std::function<bool()> busy) {
  // `due` is left at its default, so the first tick runs the step.
  features_.timers.push_back({interval, std::move(step), std::move(busy)});
}

void ServerBuilder::IdentifyBy(decltype(Features::identify) identify) {
  features_.identify = std::move(identify);
}

}  // namespace tresk::server
