/*
 * Tests the JSON parser on ordinary, extreme and malformed text. ParseJson returns false on
 * failure and fills an error with either a JSON path or a line and column, which Describe turns
 * into a message. The tests check the place reported, and also that messages stay short and do not
 * repeat the input.
 */
#include "engine/core/JsonParse.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

// Nested(3, "[", "]") gives "[[[]]]".
std::string Nested(size_t depth, const std::string& open, const std::string& close) {
  std::string s;
  for (size_t i = 0; i < depth; ++i) s += open;
  for (size_t i = 0; i < depth; ++i) s += close;
  return s;
}

TEST(JsonParse, AcceptsOrdinaryDocumentsAndKeepsMemberOrder) {
  nlohmann::ordered_json out;
  fp::JsonParseError err;
  ASSERT_TRUE(fp::ParseJson(R"({"z": 1, "a": [true, null, 2.5, "x"], "m": {"k": -3}})", out, err));
  EXPECT_EQ(out.begin().key(), "z");
  EXPECT_EQ(out["a"][2].get<double>(), 2.5);
  EXPECT_EQ(out["m"]["k"].get<int>(), -3);
}

TEST(JsonParse, RefusesHostileInputNamingThePlace) {
  struct Case {
    std::string text;
    std::string path;     // expected JSON path ("" when a line/column is expected instead)
    std::string message;  // expected part of the message
  };
  std::string deepChildren = "{\"objects\": [";
  // Each round opens two levels, an object and an array, and closes neither, so the depth limit is
  // reached long before the missing end of the text.
  for (int i = 0; i < 10000; ++i) deepChildren += "{\"children\": [";
  // In the second row each opening is 5 characters long, so position 300 * 5 is the exact middle.
  // The 1 put there makes the text valid JSON whose one fault is its depth.
  const Case cases[] = {
      {Nested(100000, "[", "]"), "/0/0/0/0/0/0/0/0/0/0/0/0/... (256 levels)", "nested deeper than 256 levels"},
      {Nested(300, "{\"a\":", "}").insert(300 * 5, "1"), "", "nested deeper"},
      {deepChildren, "/objects/0/children/0/children/0/children/0/children/0/children/0/... (256 levels)",
       "nested deeper"},
      {R"({"levels": [1, 2, {"bounds": [0, 1e400]}]})", "/levels/2/bounds/1", "number out of range"},
      {R"({"x": -1e999})", "/x", "number out of range"},
  };
  for (const Case& c : cases) {
    nlohmann::json out;
    fp::JsonParseError err;
    EXPECT_FALSE(fp::ParseJson(c.text, out, err)) << c.text.substr(0, 40);
    // A failed parse leaves no partial document behind.
    EXPECT_TRUE(out.is_null());
    if (!c.path.empty()) {
      EXPECT_EQ(err.path, c.path);
    }
    EXPECT_NE(err.Describe().find(c.message), std::string::npos) << err.Describe();
    EXPECT_LT(err.Describe().size(), 200u) << "a message never grows with the input";
  }
}

TEST(JsonParse, SyntaxErrorsGiveLineAndColumnWithoutEchoingTheInput) {
  struct Case {
    std::string text;
    size_t line, column;
  };
  const Case cases[] = {
      {"{\n  \"a\": 1,\n  \"b\": secretword\n}", 3, 8},
      {"{\"a\": [1, 2", 1, 12},  // truncated: the position just past the end
      {"", 1, 1},
  };
  for (const Case& c : cases) {
    nlohmann::json out;
    fp::JsonParseError err;
    EXPECT_FALSE(fp::ParseJson(c.text, out, err));
    EXPECT_EQ(err.line, c.line) << c.text;
    EXPECT_EQ(err.column, c.column) << c.text;
    EXPECT_EQ(err.Describe().find("secretword"), std::string::npos) << err.Describe();
    EXPECT_EQ(err.Describe().find("last read"), std::string::npos) << err.Describe();
  }
}

// The last argument sets the limit: a depth equal to it passes and one more fails.
TEST(JsonParse, DepthLimitIsExact) {
  nlohmann::json out;
  fp::JsonParseError err;
  EXPECT_TRUE(fp::ParseJson(Nested(8, "[", "]"), out, err, 8));
  EXPECT_FALSE(fp::ParseJson(Nested(9, "[", "]"), out, err, 8));
}

}  // namespace
