/*
 * Checks the byte and text encodings, compression and cryptography by known answers, by round
 * trips and by input that must be refused. Broken input is expected to end in a FormatError,
 * except in form decoding, which lets it through.
 */
#include "platform/base/encoding.h"

#include <gtest/gtest.h>

#include "platform/base/crypto.h"
#include "platform/base/errors.h"

namespace tresk {
namespace {

TEST(Encoding, Base64) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}, {"\xFB\xFF", "+/8="}};
  // The last pair encodes to both characters that the URL alphabet replaces, plus and slash, so
  // its URL round trip covers the difference between the two.
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(ToBase64(bytes), text);
    EXPECT_EQ(FromBase64(text), bytes);
    EXPECT_EQ(FromBase64Url(ToBase64Url(bytes)), bytes);
  }
  // In turn: missing padding, too much padding, data after padding, and a character outside the
  // alphabet.
  for (const char* text : {"Zg", "Z===", "Zg=a", "Zg!="})
    EXPECT_THROW(FromBase64(text), FormatError);
}

TEST(Encoding, Urls) {
  EXPECT_EQ(UrlEscape("a b/è+~"), "a%20b%2F%C3%A8%2B~");
  // A plus becomes a space, while the malformed %zz and the cut-off %4 stay as they stand.
  EXPECT_EQ(FormUnescape("a+b%2b%c3%a8%zz%4"), "a b+è%zz%4");
}

TEST(Encoding, GzipRefusesDamagedAndOversizedData) {
  const std::string plain(100'000, 'x');
  const std::string packed = Gzip(plain);
  EXPECT_EQ(Gunzip(packed), plain);
  EXPECT_EQ(Gunzip(Gzip("")), "");
  // The missing byte belongs to the trailer, so all the content could be unpacked and the data
  // must still be refused.
  EXPECT_THROW(Gunzip(packed.substr(0, packed.size() - 1)), FormatError);
  // The second argument bounds the unpacked size: the small packed text would grow to 100,000
  // bytes.
  EXPECT_THROW(Gunzip(packed, 50'000), FormatError);
}

TEST(Crypto, MatchesThePublishedVectors) {
  EXPECT_EQ(ToHex(Sha256("abc")),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(ToHex(HmacSha256("Jefe", "what do ya want for nothing?")),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
  const std::string zeros(32, '\0');
  EXPECT_EQ(ToHex(Rijndael256(zeros, zeros).Encrypt(zeros).substr(0, 32)),
            "c6227e7740b7e53b5cb77865278eab0726f62366d9aabad908936123a1fc8af3");
}

TEST(Crypto, DecryptsOnlyWithTheSameKey) {
  const Rijndael256 cipher(std::string(32, 'k'), std::string(32, 'v'));
  const Rijndael256 other(std::string(32, 'x'), std::string(32, 'v'));
  // The sizes lie around the 32-byte block: nothing, one byte short, exactly one block, and one
  // byte over.
  for (const int size : {0, 31, 32, 33}) {
    const std::string plain(size, 'p');
    EXPECT_EQ(cipher.Decrypt(cipher.Encrypt(plain)), plain);
  }
  EXPECT_THROW(other.Decrypt(cipher.Encrypt("coins")), FormatError);
  EXPECT_THROW(cipher.Decrypt("short"), FormatError);
}

}  // namespace
}  // namespace tresk
