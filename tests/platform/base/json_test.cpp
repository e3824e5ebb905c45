/*
 * Checks that JSON text survives reading and writing unchanged, that malformed text is refused,
 * and that values are looked up leniently, converted strictly and copied independently.
 */
#include "platform/base/json.h"

#include <gtest/gtest.h>

namespace tresk {
namespace {

TEST(Json, WritesBackWhatItRead) {
  for (const char* text :
       {R"({"z":1,"a":1.0,"n":null,"e":"","l":[true,{},[]]})", "9223372036854775807",
        "[0.1,2.2250738585072014E-308,1E+21,0.30000000000000004]", R"("è\"\\\n\u0001😀")"}) {
    // Key order and the difference between 1 and 1.0 must survive.
    EXPECT_EQ(Json::Parse(text).ToString(), text);
  }
  EXPECT_EQ(Json::Parse(R"("\ud83d\ude00")"), "😀");
  // A byte that is not valid UTF-8 is written as the replacement character.
  EXPECT_EQ(Json::Array({0.1f, "\xFF"}).ToString(), "[0.1,\"\uFFFD\"]");
  EXPECT_EQ(Json::Parse(R"({"a":[1],"b":{}})").ToIndentedString(),
            "{\n  \"a\": [\n    1\n  ],\n  \"b\": {}\n}");
}

TEST(Json, RefusesMalformedText) {
  for (const char* text : {"", "{", "[1,]", "{a:1}", "1 2", "nul", "\"\xC3\"", "1e999", "01"}) {
    EXPECT_THROW(Json::Parse(text), JsonError) << text;
  }
  // The brackets balance, so the depth alone is the reason to refuse.
  EXPECT_THROW(Json::Parse(std::string(100'000, '[') + std::string(100'000, ']')), JsonError);
}

TEST(Json, LooksUpFreelyAndConvertsStrictly) {
  const Json json = Json::Parse(R"({"user":{"coins":3.0,"big":4000000000},"tags":["x"]})");
  EXPECT_EQ(json["user"]["coins"].AsInt(), 3);
  // A missing element yields a value that can be searched further, down to the fallback.
  EXPECT_EQ(json["tags"][1]["nothing"].StringOr("-"), "-");
  EXPECT_TRUE(json["nothing"].Items().IsEmpty());
  // Four billion does not fit into an int.
  EXPECT_THROW(json["user"]["big"].AsInt(), JsonError);
  EXPECT_THROW(json["tags"].AsString(), JsonError);
}

TEST(Json, CopiesAreIndependent) {
  Json json = Json::Object({{"a", 1}});
  const Json before = json;
  json.Edit("b").Add(before);
  // The source is part of the value being replaced, so it must outlive the old content.
  json = json["b"];
  EXPECT_EQ(json, Json::Array({before}));
}

}  // namespace
}  // namespace tresk
