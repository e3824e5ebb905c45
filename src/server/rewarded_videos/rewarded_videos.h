#pragma once

namespace tresk::server {

class ServerBuilder;

/// The ladder of rewarded videos: each step pays once its videos are watched, a few minutes apart,
/// and after the last step the ladder starts again at the next midnight UTC.
void InstallRewardedVideos(ServerBuilder& server);

}  // namespace tresk::server
