/*
 * Checks the SHA-256, MD5, hex and base64url helpers against fixed expected texts.
 */
#include "engine/io/digest.h"

#include <gtest/gtest.h>

namespace {

TEST(Digest, KnownVectors) {
  struct Case {
    std::string input;
    const char* sha256;
    const char* md5;
  };
  // The 56-byte input needs a second 64-byte block, as padding adds at least 9 bytes (56 + 1 + 8 =
  // 65). The 1000-byte one fills 15 blocks and leaves 40 bytes over.
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad", "900150983cd24fb0d6963f7d28e17f72"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1", "8215ef0796a20bcaaae116d3876c664a"},
      {std::string(1000, 'a'), "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3",
       "cabe45dcc9ae5b66ba86600cca6b8ba8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input.substr(0, 20));
    const auto s = eng::sha256(c.input);
    const auto m = eng::md5(c.input);
    EXPECT_EQ(eng::to_hex(s.data(), s.size()), c.sha256);
    EXPECT_EQ(eng::to_hex(m.data(), m.size()), c.md5);
  }
}

TEST(Digest, Base64UrlUsesTheSafeAlphabetWithoutPadding) {
  // The first three bytes split into the 6-bit values 62, 63, 62, 63, the two places where this
  // alphabet differs from plain base64.
  const std::uint8_t bytes[] = {0xfb, 0xff, 0xbf, 0x00};
  EXPECT_EQ(eng::base64url(bytes, 3), "-_-_");
  EXPECT_EQ(eng::base64url(bytes, 4), "-_-_AA");
  EXPECT_EQ(eng::base64url(bytes, 2), "-_8");
  EXPECT_EQ(eng::base64url(bytes, 0), "");
}

}  // namespace
