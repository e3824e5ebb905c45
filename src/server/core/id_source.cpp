/*
 * Makes ids by hashing a prefix fixed at start together with a count that grows by one for each
 * id.
 */
#include "server/core/id_source.h"

#include <cstring>

#include "platform/base/crypto.h"
#include "platform/base/format.h"
#include "platform/base/guid.h"
#include "server/core/database.h"

namespace tresk::server {

IdSource::IdSource(Database& database) {
  database.Migrate("ids", {"CREATE TABLE starts(number INTEGER NOT NULL);"
                           "INSERT INTO starts VALUES(0)"});
  // Stored in the database, this number differs between two starts whose Guid is the same.
  const auto start = database.QueryValue("UPDATE starts SET number = number + 1 RETURNING number");
  prefix_ = Format("{0}/{1}/", Guid::NewGuid(), start.Int());
}

std::string IdSource::Next() {
  uint64_t bits[2];
  std::memcpy(bits, Sha256(prefix_ + ToText(++count_)).data(), sizeof bits);
  return Guid::FromRandomBits(bits[0], bits[1]).ToString();
}

}  // namespace tresk::server
