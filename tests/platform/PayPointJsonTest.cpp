// PayPoint.ToJsonString and the SDK's JSON helpers: written by the JSON writer, so texts are
// escaped and member order is fixed; results read defensively.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "platform/api/PayPoint.h"
#include "platform/api/SdkJson.h"

namespace {

using MyApp::Api::PayPoint;
using MyApp::Api::SdkJson;

// Compares the whole text, so a renamed, missing or reordered member fails here. Empty texts are
// written as empty strings rather than left out, and a zero price gives "0".
TEST(PayPointJson, EmptyPayPointGivesTenMembersInOrder) {
  EXPECT_EQ(PayPoint{}.ToJsonString(),
            "{\"id\":0,\"code\":\"\",\"name\":\"\",\"price\":0,\"priceString\":\"0\",\"localPriceString\":\"\","
            "\"isoCurrencyCode\":\"\",\"desc\":\"\",\"localizedName\":\"\",\"localizedDesc\":\"\"}");
}

TEST(PayPointJson, FilledPayPointEscapesItsTextsAndFormatsThePrice) {
  PayPoint p;
  p.id = 7;
  p.code = "gold_60";
  p.name = "60 \"Gold\"";
  p.price = 600;
  p.localizedPrice = 6.49f;
  p.localizedPriceString = "$6.49";
  p.isoCurrencyCode = "USD";
  p.desc = "line\nbreak \\ and 金币";
  p.localizedName = "60 金币";
  p.localizedDesc = "";
  const std::string text = p.ToJsonString();
  EXPECT_EQ(text,
            "{\"id\":7,\"code\":\"gold_60\",\"name\":\"60 \\\"Gold\\\"\",\"price\":600,\"priceString\":\"6.49\","
            "\"localPriceString\":\"$6.49\",\"isoCurrencyCode\":\"USD\",\"desc\":\"line\\nbreak \\\\ and 金币\","
            "\"localizedName\":\"60 金币\",\"localizedDesc\":\"\"}");
  // It reads back as the same values.
  const auto j = nlohmann::json::parse(text);
  EXPECT_EQ(j["name"], p.name);
  EXPECT_EQ(j["desc"], p.desc);
}

// Trailing zeros are dropped and the last digit is rounded, so 1.2345678 becomes 1.234568.
// 12345678 has eight digits before the point, one more than the format keeps, and so switches to
// exponent form.
TEST(PayPointJson, PriceStringKeepsSevenSignificantDigits) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {{0.0f, "0"}, {6.0f, "6"}, {0.99f, "0.99"}, {1234.5f, "1234.5"}, {1.2345678f, "1.234568"},
               {12345678.0f, "1.234568E+07"}};
  for (const auto& c : cases) {
    PayPoint p;
    p.localizedPrice = c.value;
    EXPECT_EQ(nlohmann::json::parse(p.ToJsonString())["priceString"], c.text) << c.value;
  }
}

TEST(SdkJsonWrite, UserDataAndEventDataEscapeTheirTexts) {
  EXPECT_EQ(SdkJson::UserData("No_Ads", 1), "{\"No_Ads\":1}");
  EXPECT_EQ(SdkJson::UserData("name", "a\"b\\c"), "{\"name\":\"a\\\"b\\\\c\"}");
  // Keys are escaped just like values.
  EXPECT_EQ(SdkJson::UserData("k\"", "v"), "{\"k\\\"\":\"v\"}");
  EXPECT_EQ(SdkJson::EventData({}), "{}");
  // Members keep the order given, z before a, instead of being sorted. The second value tries to
  // close its string and add a member, but its quotes are escaped and it stays one text.
  EXPECT_EQ(SdkJson::EventData({{"z", "1"}, {"a", "x\"}, \"evil\": {"}}), "{\"z\":\"1\",\"a\":\"x\\\"}, \\\"evil\\\": {\"}");
  // Bad UTF-8 is replaced, never thrown.
  EXPECT_EQ(SdkJson::UserData("k", std::string("\xff")), "{\"k\":\"\xEF\xBF\xBD\"}");
}

TEST(SdkJsonRead, ResultsThatAreNotObjectsReadAsEmptyWithOneLineWithoutTheText) {
  for (const char* bad : {"", "not json", "[1,2]", "\"uid\"", "{\"uid\":", "null"}) {
    Engine::Log::Capture capture;
    const auto j = SdkJson::ParseResult(bad, "login");
    EXPECT_TRUE(j.is_object() && j.empty()) << bad;
    // The log line names the operation, here login, and leaves out the received text, which may
    // hold user data.
    EXPECT_EQ(capture.Count("login result is not a JSON object"), 1) << bad;
    // The empty text is skipped because find reports an empty string as present in any line.
    if (*bad) {
      for (const auto& line : capture.Lines()) EXPECT_EQ(line.text.find(bad), std::string::npos) << line.text;
    }
  }
  EXPECT_EQ(SdkJson::ParseResult("{\"uid\":\"u1\"}", "login")["uid"], "u1");
}

// Text is taken as it stands and an integer becomes its decimal digits, even beyond 32 bits. Empty
// text and the word "false" count as no id, as do booleans, null, fractions and objects. The
// caller therefore gets a usable id or nothing, never an empty string.
TEST(SdkJsonRead, UidOnlyFromAUsableValue) {
  struct Case {
    const char* json;
    std::optional<std::string> uid;
  } cases[] = {
      {"{\"uid\":\"u-42\"}", "u-42"}, {"{\"uid\":123456789012}", "123456789012"}, {"{\"uid\":\"\"}", std::nullopt},
      {"{\"uid\":\"false\"}", std::nullopt}, {"{\"uid\":false}", std::nullopt}, {"{\"uid\":null}", std::nullopt},
      {"{\"uid\":1.5}", std::nullopt}, {"{\"uid\":{\"a\":1}}", std::nullopt}, {"{}", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(SdkJson::Uid(nlohmann::json::parse(c.json)), c.uid) << c.json;
  // A value that is not an object gives no id instead of throwing.
  EXPECT_EQ(SdkJson::Uid(nlohmann::json::array()), std::nullopt);
}

// A missing member and a value that is not an object both read as null, so a caller can pass on
// whatever ParseResult returned without checking it first.
TEST(SdkJsonRead, AwardIsTheMemberOrNull) {
  EXPECT_EQ(SdkJson::Award(nlohmann::json::parse("{\"award\":{\"gold\":5}}"))["gold"], 5);
  EXPECT_TRUE(SdkJson::Award(nlohmann::json::parse("{}")).is_null());
  EXPECT_TRUE(SdkJson::Award(nlohmann::json::parse("[1]")).is_null());
}

}  // namespace
