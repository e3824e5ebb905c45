#pragma once

#include <cstdint>
#include <string>

namespace tresk::server {

class Database;

/// Makes ids that never repeat for one database, not even when it is started twice with the same
/// random seed, and that still come out the same when a whole run is repeated.
class IdSource {
 public:
  explicit IdSource(Database& database);

  std::string Next();

 private:
  std::string prefix_;
  int64_t count_ = 0;
};

}  // namespace tresk::server
