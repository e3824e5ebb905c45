#pragma once

namespace tresk::server {

class ServerBuilder;

/// The older dig: a live event whose mission of each UTC day, counted from the player's matches,
/// pays shovels once claimed; each shovel digs one hole of the day's map, and a hole that hides a
/// prize pays it once. Packs of shovels are purchasables that the feature's hooks grant.
void InstallZarovAzar(ServerBuilder& server);

}  // namespace tresk::server
