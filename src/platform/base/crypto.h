#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Keys, digests and messages are raw bytes in a std::string; encoding.h turns them into text.
namespace tresk {

std::string Sha256(std::string_view data);
std::string HmacSha256(std::string_view key, std::string_view data);
/// Compares secrets in a time that does not depend on where they differ.
bool SecretsEqual(std::string_view a, std::string_view b);
/// Unpredictable bytes for keys and session tokens. No seed repeats them, not even under test.
std::string SecureRandomBytes(std::size_t count);

/// Rijndael with a 256-bit block in CBC mode, padded as in PKCS #7.
class Rijndael256 {
 public:
  static constexpr std::size_t kBlockSize = 32;

  /// Throws ArgumentError unless the key has 16, 24 or 32 bytes and the vector 32.
  Rijndael256(std::string key, std::string vector);

  std::string Encrypt(std::string_view plain) const;
  /// Throws FormatError for bytes that this key did not encrypt, as far as the padding tells.
  std::string Decrypt(std::string_view encrypted) const;

 private:
  std::string key_;
  std::string vector_;
};

}  // namespace tresk
