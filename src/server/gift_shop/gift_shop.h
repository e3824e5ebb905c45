#pragma once

namespace tresk::server {

class ServerBuilder;

/// Gifts bought for a friend or a club: the approval of a recipient before the purchase, the
/// delivery as notification 13000 once the purchase is granted, and "RedeemReward" of kind
/// "GiftShopReward", which pays the recipient once.
void InstallGiftShop(ServerBuilder& server);

}  // namespace tresk::server
