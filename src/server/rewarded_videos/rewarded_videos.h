#pragma once

namespace tresk::server {

class ServerBuilder;

/// The ladder of rewarded videos: each step pays once its videos are watched, a few minutes apart,
/// and after the last step the ladder starts again at the next midnight UTC.
void InstallRewardedVideos(ServerBuilder& server);
/// The video that multiplies what a match pays, as hooks of the start and the end of a match.
void InstallVideoMultiplier(ServerBuilder& server);

}  // namespace tresk::server
