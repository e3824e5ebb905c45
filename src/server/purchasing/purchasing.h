#pragma once

namespace tresk::server {

class ServerBuilder;

/// The "Purchasing_*" calls: what the player can buy, and purchases that pay only for what the
/// server can check. Each is one transaction and safe to repeat.
void InstallPurchasing(ServerBuilder& server);

}  // namespace tresk::server
