/*
 * Checks the JSON helpers that let callers read untrusted or damaged data without exceptions.
 * Parsing gives an empty result for bad text, dumping yields stable, valid output, and the getters
 * return the caller's fallback when a value is missing or of the wrong type. Fallbacks are chosen
 * to differ from what a wrong conversion would give, so such a conversion fails the test.
 */
#include "engine/io/json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace eng {
namespace {

// The depth limit is inclusive: MAX_JSON_DEPTH nested lists parse and one more is refused. The
// long text of brackets ends in an escaped quote, so a depth count that took that quote for the
// end of the text would go wrong.
TEST(Json, parse_gives_nothing_for_invalid_text_instead_of_throwing) {
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"empty", ""},
      {"truncated object", "{\"a\": 1"},
      {"trailing garbage", "{} x"},
      {"invalid utf8", std::string("\"\xff\xfe\"")},
      {"bare word", "gold"},
      {"nested too deep", std::string(MAX_JSON_DEPTH + 1, '[') + std::string(MAX_JSON_DEPTH + 1, ']')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(parse_json(c.text).has_value());
  }
  ASSERT_TRUE(parse_json("[1, 2]").has_value());
  // Brackets inside texts do not count as nesting.
  EXPECT_TRUE(parse_json("\"" + std::string(1000, '[') + "\\\"\"").has_value());
  EXPECT_TRUE(parse_json(std::string(MAX_JSON_DEPTH, '[') + std::string(MAX_JSON_DEPTH, ']')).has_value());
  EXPECT_TRUE(parse_json("[1, 2]")->is_array());
}

TEST(Json, dump_indents_with_tabs_and_sorts_keys_at_every_level) {
  // Keys are given in reverse order at both levels, so the sorted output cannot come from
  // insertion order.
  const Json value = {{"b", 1}, {"a", {{"z", true}, {"y", Json::array({1})}}}};
  EXPECT_EQ(dump_json(value), "{\n\t\"a\": {\n\t\t\"y\": [\n\t\t\t1\n\t\t],\n\t\t\"z\": true\n\t},\n\t\"b\": 1\n}");
}

TEST(Json, dump_replaces_invalid_utf8_instead_of_throwing) {
  const Json value = std::string("ok\xff");
  const std::string out = dump_json(value);
  EXPECT_EQ(out.substr(0, 3), "\"ok");
  // Since parsing refuses invalid UTF-8, a successful parse shows that the bad byte was replaced
  // in the output.
  EXPECT_TRUE(parse_json(out).has_value());
}

TEST(Json, whole_number_getters_convert_saturate_and_fall_back) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  constexpr int IMAX = std::numeric_limits<int>::max();
  constexpr int IMIN = std::numeric_limits<int>::min();
  constexpr auto LMAX = std::numeric_limits<std::int64_t>::max();
  constexpr auto LMIN = std::numeric_limits<std::int64_t>::min();
  struct Case {
    const char* name;
    Json value;
    int as_int;
    std::int64_t as_int64;
  };
  // Numbers out of range stop at the nearest limit: 2^40 becomes the largest int but stays exact
  // as int64. NaN and the infinities have no nearest whole number and take the fallback -7, as do
  // values that are not numbers, even the text "12".
  const Case cases[] = {
      {"integer", 250, 250, 250},
      {"real read back from a file", 250.0, 250, 250},
      {"real truncates toward zero", 2.9, 2, 2},
      {"negative real truncates toward zero", -2.9, -2, -2},
      {"NaN", nan, -7, -7},
      {"infinity", inf, -7, -7},
      {"minus infinity", -inf, -7, -7},
      {"huge real", 1e300, IMAX, LMAX},
      {"huge negative real", -1e300, IMIN, LMIN},
      {"integer beyond int", std::int64_t{1} << 40, IMAX, std::int64_t{1} << 40},
      {"unsigned beyond int64", std::numeric_limits<std::uint64_t>::max(), IMAX, LMAX},
      {"bool is not a number", true, -7, -7},
      {"text", "12", -7, -7},
      {"null", nullptr, -7, -7},
      {"list", Json::array({1}), -7, -7},
      {"object", Json::object(), -7, -7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(json_int(c.value, -7), c.as_int);
    EXPECT_EQ(json_int64(c.value, -7), c.as_int64);
  }
}

TEST(Json, real_bool_and_text_getters_take_only_their_own_type) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_DOUBLE_EQ(json_real(Json(3), 0.5), 3.0);
  EXPECT_DOUBLE_EQ(json_real(Json(1.25), 0.5), 1.25);
  EXPECT_DOUBLE_EQ(json_real(Json(nan), 0.5), 0.5);
  // A conversion of false would give 0, and of the text below 1, so 0.5 shows that the fallback
  // was used.
  EXPECT_DOUBLE_EQ(json_real(Json(false), 0.5), 0.5);
  EXPECT_DOUBLE_EQ(json_real(Json("1.0"), 0.5), 0.5);

  EXPECT_TRUE(json_bool(Json(true), false));
  // Both fallbacks are true because converting 0 or "false" would suggest false.
  EXPECT_TRUE(json_bool(Json(0), true));
  EXPECT_TRUE(json_bool(Json("false"), true));

  EXPECT_EQ(json_string(Json("ray"), "x"), "ray");
  EXPECT_EQ(json_string(Json(5), "x"), "x");

  // A value of another type becomes an empty container of the wanted kind, so callers can iterate
  // over the result or look up keys without a check.
  EXPECT_TRUE(json_object(Json(5)).is_object());
  EXPECT_EQ(json_object(Json({{"a", 1}})).size(), 1u);
  EXPECT_TRUE(json_array(Json("x")).is_array());
}

TEST(Json, field_getters_fall_back_on_missing_keys_and_non_objects) {
  // The inner lists of pairs that start with a text become objects, while {1, 2} becomes a list.
  const Json record = {{"gold", 250.0}, {"name", "ray"}, {"boosters", {{"hammer", 2}}}, {"list", {1, 2}}};
  EXPECT_EQ(json_int(record, "gold", 0), 250);
  EXPECT_EQ(json_int(record, "gems", 25), 25);
  // The key exists but holds a text, which is treated like a missing key.
  EXPECT_EQ(json_int(record, "name", 1), 1);
  EXPECT_EQ(json_string(record, "name", ""), "ray");
  // Lookups can be chained: had "boosters" been missing, the inner call would give an empty object
  // and the outer one its fallback.
  EXPECT_EQ(json_int(json_object(record, "boosters"), "hammer", 0), 2);
  EXPECT_TRUE(json_object(record, "name").empty());
  EXPECT_EQ(json_array(record, "list").size(), 2u);
  // Reading a field of something that is not an object is a fallback, not an assertion failure.
  EXPECT_EQ(json_int(Json::array({1}), "gold", 9), 9);
  // The finder gives a null pointer instead of a fallback, so its callers must test the result
  // before using it.
  EXPECT_EQ(json_find(Json(5), "gold"), nullptr);
}

}  // namespace
}  // namespace eng
