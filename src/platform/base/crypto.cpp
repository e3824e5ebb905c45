/*
 * Hashes, compares, draws and encrypts raw bytes, with OpenSSL and, for the cipher, mcrypt.
 * `Encrypt` adds the padding before the cipher runs and `Decrypt` checks and strips it afterwards;
 * both let `RunCipher` change their buffer in place. The functions share no state, and a missing
 * cipher or random source becomes a `NotSupportedError`.
 */
#include "platform/base/crypto.h"

#include <mcrypt.h>
#include <openssl/crypto.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <memory>

#include "platform/base/errors.h"

namespace tresk {
namespace {

unsigned char* Raw(std::string& bytes) { return reinterpret_cast<unsigned char*>(bytes.data()); }

// The library takes a null pointer for "no key", not for an empty one.
const unsigned char* Raw(std::string_view bytes) {
  return reinterpret_cast<const unsigned char*>(bytes.empty() ? "" : bytes.data());
}

// The key and vector are copies because mcrypt takes them through pointers it may write to; the
// caller's stay as they were for the next call. `blocks` must hold whole blocks.
void RunCipher(int (*direction)(MCRYPT, void*, int), std::string key, std::string vector,
               std::string& blocks) {
  char algorithm[] = MCRYPT_RIJNDAEL_256;
  char mode[] = MCRYPT_CBC;
  const std::unique_ptr<CRYPT_STREAM, int (*)(MCRYPT)> cipher(
      mcrypt_module_open(algorithm, nullptr, mode, nullptr), mcrypt_module_close);
  if (!cipher || mcrypt_generic_init(cipher.get(), key.data(), static_cast<int>(key.size()),
                                     vector.data()) < 0) {
    throw NotSupportedError("The Rijndael cipher is not available.");
  }
  direction(cipher.get(), blocks.data(), static_cast<int>(blocks.size()));
  mcrypt_generic_deinit(cipher.get());
}

}  // namespace

std::string Sha256(std::string_view data) {
  std::string digest(SHA256_DIGEST_LENGTH, '\0');
  SHA256(Raw(data), data.size(), Raw(digest));
  return digest;
}

std::string HmacSha256(std::string_view key, std::string_view data) {
  std::string digest(SHA256_DIGEST_LENGTH, '\0');
  if (!HMAC(EVP_sha256(), Raw(key), static_cast<int>(key.size()), Raw(data), data.size(),
            Raw(digest), nullptr)) {
    throw NotSupportedError("HMAC-SHA256 is not available.");
  }
  return digest;
}

bool SecretsEqual(std::string_view a, std::string_view b) {
  // The lengths must agree first, since `CRYPTO_memcmp` reads the same count from both. A length
  // may end the comparison early, the contents do not.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string SecureRandomBytes(std::size_t count) {
  std::string bytes(count, '\0');
  // `RAND_bytes` gives 1 on success alone; any other result throws, so the zeros are not returned
  // as random bytes.
  if (RAND_bytes(Raw(bytes), static_cast<int>(count)) != 1) {
    throw NotSupportedError("The system has no secure random source.");
  }
  return bytes;
}

Rijndael256::Rijndael256(std::string key, std::string vector)
    : key_(std::move(key)), vector_(std::move(vector)) {
  if (key_.size() != 16 && key_.size() != 24 && key_.size() != 32) {
    throw ArgumentError("The key must have 16, 24 or 32 bytes.", "key");
  }
  if (vector_.size() != kBlockSize) throw ArgumentError("The vector must have 32 bytes.", "vector");
}

std::string Rijndael256::Encrypt(std::string_view plain) const {
  // The padding is 1 to 32 bytes that each hold its length: 5 bytes of text get 27 of value 27,
  // and 32 bytes get a further whole block, so that `Decrypt` has a length to read.
  const std::size_t padding = kBlockSize - plain.size() % kBlockSize;
  std::string blocks = std::string(plain).append(padding, static_cast<char>(padding));
  RunCipher(mcrypt_generic, key_, vector_, blocks);
  return blocks;
}

std::string Rijndael256::Decrypt(std::string_view encrypted) const {
  // `Encrypt` gives at least one block even for empty text, and `back()` below needs a byte to
  // read.
  if (encrypted.empty() || encrypted.size() % kBlockSize != 0) {
    throw FormatError("The encrypted data is not made of whole blocks.");
  }
  std::string blocks(encrypted);
  RunCipher(mdecrypt_generic, key_, vector_, blocks);
  const std::size_t padding = static_cast<unsigned char>(blocks.back());
  if (padding == 0 || padding > kBlockSize ||
      !blocks.ends_with(std::string(padding, blocks.back()))) {
    throw FormatError("The padding of the encrypted data is invalid.");
  }
  blocks.resize(blocks.size() - padding);
  return blocks;
}

}  // namespace tresk
