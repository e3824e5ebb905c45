#pragma once

#include <string>

namespace tresk::server {

/// Where the server keeps its files, for a feature that keeps a file of its own beside the
/// database: `server.Use<DataFolder>().path`. Empty when the server keeps everything in memory.
struct DataFolder {
  std::string path;
};

}  // namespace tresk::server
