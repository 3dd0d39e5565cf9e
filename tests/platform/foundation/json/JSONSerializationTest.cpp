/*
 * Checks that JSONSerialization writes and reads JSON in the platform's form, and that
 * JSONDictionary gives typed lookups over a parsed object. Writing goes through the written
 * helper, which compares the exact output bytes. Reading feeds Data to jsonObject and requires
 * every rejection to be a foundation::Error with the read domain, code and message. The cases
 * cover compact and pretty output, escaping, which values may stand at the top level, nesting
 * limits, hostile input and a round trip, so the writer and the parser have to agree on one form.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/json/JSONDictionary.h"
#include "foundation/json/JSONSerialization.h"
#include "foundation/objects/Error.h"

namespace {

using foundation::Data;
using foundation::JSONDictionary;
using foundation::JSONSerialization;
using foundation::JSONValue;

// Serializes with the given options and returns the raw bytes as a string, so expectations compare
// exact text; a serialization failure throws straight out of the calling test.
std::string written(const JSONValue& value, JSONSerialization::WritingOptions options =
                                                JSONSerialization::WritingOptions::none) {
    return JSONSerialization::data(value, options).bytes();
}

TEST(JSONSerializationTest, WritesCompactlyByDefault) {
    EXPECT_EQ(written({{"email", "a@b"}}), R"({"email":"a@b"})");
    // Integral 1 prints with no decimal point while 2.5 keeps its fraction, nullptr becomes null
    // and an empty object stays "{}" with no inner space.
    EXPECT_EQ(written({{"a", {1, 2.5, true, nullptr}}, {"b", JSONValue::object()}}),
              R"({"a":[1,2.5,true,null],"b":{}})");
}

TEST(JSONSerializationTest, PrettyPrintsAsThePlatformDoes) {
    const auto pretty = JSONSerialization::WritingOptions::prettyPrinted;
    EXPECT_EQ(written({{"email", "a@b"}}, pretty), "{\n  \"email\" : \"a@b\"\n}");
    // Keys come out sorted rather than in the order given: "otp" is listed before "list" but
    // written after it. Each level indents two more spaces, and a key is separated from its value
    // by " : ".
    EXPECT_EQ(written({{"email", "a@b"}, {"otp", "123456"}, {"list", {1, {{"x", false}}}}}, pretty),
              "{\n"
              "  \"email\" : \"a@b\",\n"
              "  \"list\" : [\n"
              "    1,\n"
              "    {\n"
              "      \"x\" : false\n"
              "    }\n"
              "  ],\n"
              "  \"otp\" : \"123456\"\n"
              "}");
}

TEST(JSONSerializationTest, WritesStringsAndNumbersInThePlatformsForm) {
    // A forward slash is escaped as a backslash followed by a slash, in keys and in values alike.
    EXPECT_EQ(written({{"email/username", "a/b"}}), R"({"email\/username":"a\/b"})");
    EXPECT_EQ(written({"quote\" back\\ tab\t line\n bell\x07"}),
              R"(["quote\" back\\ tab\t line\n bell\u0007"])");
    // Non-ASCII text, including a character beyond the basic plane, is written as raw UTF-8 rather
    // than escaped.
    EXPECT_EQ(written({"caf\u00e9 \U0001F600"}), "[\"caf\u00e9 \U0001F600\"]");
    // A double with an integral value loses its fraction, so 1.0 gives 1 and -3.0 gives -3; a
    // large magnitude takes the e+ exponent form.
    EXPECT_EQ(written({1.0, -3.0, 0.1, 1e300, 42}), "[1,-3,0.1,1e+300,42]");
}

TEST(JSONSerializationTest, RefusesToWriteWhatIsNotJSON) {
    // Scalars are refused at the top level, as are the byte strings shown in a value or a key and
    // non-finite numbers even inside containers.
    const JSONValue cases[] = {
        "a bare string",   42, nullptr, {{"text", "\xff\xfe"}}, {{"key\xc0", 1}}, {std::nan("")},
        {{"n", INFINITY}},
    };
    // Reaching ADD_FAILURE means data returned instead of throwing. The replace error handler lets
    // the failure message print a value holding bad bytes without dump itself throwing.
    for (const JSONValue& value : cases) {
        try {
            JSONSerialization::data(value);
            ADD_FAILURE() << "wrote "
                          << value.dump(-1, ' ', false, JSONValue::error_handler_t::replace);
        } catch (const foundation::Error& error) {
            EXPECT_EQ(error.domain(), "NSCocoaErrorDomain");
            // The message uses a typographic apostrophe, so a plain ASCII one would not compare
            // equal.
            EXPECT_EQ(error.localizedDescription(),
                      "The data couldn\u2019t be written because it isn\u2019t in the correct "
                      "format.");
        }
    }
}

TEST(JSONSerializationTest, ReadsObjectsAndArraysOnlyAtTheTopLevel) {
    // accepted is the expected result with no reading options, acceptedAsFragment the result with
    // fragmentsAllowed.
    struct Case {
        std::string text;
        bool accepted;
        bool acceptedAsFragment;
    };
    // fragmentsAllowed only widens what may stand at the top level: bare scalars pass with it, but
    // empty or blank text, truncated text, trailing words, markup, the bad byte strings and a
    // trailing comma fail either way.
    const Case cases[] = {
        {R"({"a":1})", true, true},
        {R"( [1, "x", null] )", true, true},
        {"\xEF\xBB\xBF{}", true, true},
        {R"("a bare string")", false, true},
        {"42", false, true},
        {"null", false, true},
        {"true", false, true},
        {"", false, false},
        {"   ", false, false},
        {R"({"a":)", false, false},
        {R"({"a":1} trailing)", false, false},
        {"<html><body>Bad Gateway</body></html>", false, false},
        {"{\"a\":\"\xff\"}", false, false},
        {"{\"a\":\"\xed\xa0\x80\"}", false, false},
        {"[1,]", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Returns true when parsing succeeds and false on foundation::Error, checking along the
        // way that every read failure carries the same domain, code 3840 and message; any other
        // exception escapes and fails the test.
        const auto reads = [&](JSONSerialization::ReadingOptions options) {
            try {
                JSONSerialization::jsonObject(Data(c.text), options);
                return true;
            } catch (const foundation::Error& error) {
                EXPECT_EQ(error.domain(), "NSCocoaErrorDomain");
                EXPECT_EQ(error.code(), 3840);
                EXPECT_EQ(error.localizedDescription(),
                          "The data couldn\u2019t be read because it isn\u2019t in the correct "
                          "format.");
                return false;
            }
        };
        EXPECT_EQ(reads(JSONSerialization::ReadingOptions::none), c.accepted);
        EXPECT_EQ(reads(JSONSerialization::ReadingOptions::fragmentsAllowed), c.acceptedAsFragment);
    }
}

TEST(JSONSerializationTest, RefusesNestingBeyondItsLimit) {
    // Builds depth opening brackets followed by as many closing ones, so depth 2 gives "[[]]".
    const auto nested = [](int depth) {
        return Data(std::string(depth, '[') + std::string(depth, ']'));
    };
    // Five hundred levels must parse and 100000 must throw foundation::Error, so the nesting limit
    // lies somewhere between the two.
    EXPECT_NO_THROW(JSONSerialization::jsonObject(nested(500)));
    EXPECT_THROW(JSONSerialization::jsonObject(nested(100000)), foundation::Error);
}

// Bodies come from servers and files we do not control: whatever they hold, reading either
// gives a value or fails with the read error, never another exception.
TEST(JSONSerializationTest, HostileTextIsAValueOrTheReadError) {
    using namespace std::string_literals;
    // 100000 nested {"a": openings, then a 1 and 100000 closing braces, so object nesting is
    // probed as well as array nesting.
    std::string deepObjects;
    for (int i = 0; i < 100000; ++i) {
        deepObjects += R"({"a":)";
    }
    deepObjects += "1" + std::string(100000, '}');
    struct Case {
        const char* name;
        std::string text;
        bool accepted;
    };
    // Numbers beyond double range in either sign are refused, while an underflow and integers past
    // 2^64 are accepted. A NUL byte is refused anywhere, even alone after a complete value, but
    // trailing whitespace is allowed. The s suffix makes a std::string that keeps its embedded
    // NUL; without it the literal would end at that byte.
    const Case cases[] = {
        {"a number beyond double range", R"({"status":true,"access_token":"t","n":1e400})", false},
        {"a negative number beyond double range", "[-1e400]", false},
        {"a tiny number rounds to zero", "[1e-400]", true},
        {"2^64", "[18446744073709551616]", true},
        {"far beyond 2^64", "[" + std::string(300, '9') + "]", true},
        {"deep nesting", std::string(100000, '[') + std::string(100000, ']'), false},
        {"deep objects", deepObjects, false},
        {"invalid UTF-8 in a key", "{\"\xc3\x28\":1}", false},
        {"an overlong encoding", "[\"\xc0\xaf\"]", false},
        {"a NUL byte after the value", "[1]\0garbage"s, false},
        {"a NUL byte alone after the value", "{}\0"s, false},
        {"a NUL byte inside a string", "[\"a\0b\"]"s, false},
        {"a NUL byte between values", "[1,\0 2]"s, false},
        {"whitespace after the value", "[1] \r\n\t ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool accepted = false;
        try {
            JSONSerialization::jsonObject(Data(c.text));
            accepted = true;
        } catch (const foundation::Error& error) {
            EXPECT_EQ(error.domain(), "NSCocoaErrorDomain");
            EXPECT_EQ(error.code(), 3840);
        } catch (const std::exception& other) {
            ADD_FAILURE() << "threw " << other.what();
        }
        EXPECT_EQ(accepted, c.accepted);
    }
}

TEST(JSONSerializationTest, RoundTripsWhatItWrites) {
    const JSONValue value = {{"email/username", "a@b"}, {"n", {1, 2.5, "x"}}, {"ok", true}};
    for (auto options : {JSONSerialization::WritingOptions::none,
                         JSONSerialization::WritingOptions::prettyPrinted}) {
        // Compact and pretty output alike must parse back to an equal value, escaped slash in the
        // key included.
        EXPECT_EQ(JSONSerialization::jsonObject(JSONSerialization::data(value, options)), value);
    }
}

TEST(JSONDictionaryTest, ReadsValuesByKeyAndType) {
    const JSONValue object = JSONSerialization::jsonObject(Data(R"({
        "true": true, "false": false, "one": 1, "zero": 0, "oneFloat": 1.0, "zeroFloat": 0.0,
        "two": 2, "minusOne": -1, "half": 0.5, "trueText": "true", "null": null,
        "text": "abc", "empty": "", "array": [1], "object": {"a": 1}, "big": 12345678901
    })"));
    const auto dictionary = JSONDictionary::from(object);
    ASSERT_TRUE(dictionary.has_value());

    struct Case {
        const char* key;
        std::optional<bool> boolean;
        std::optional<std::string> string;
        std::optional<double> number;
    };
    // boolean also accepts numbers equal to 1 or 0, integer or floating, but not 2, -1, 0.5 or the
    // text "true". number gives nothing for booleans, and string converts nothing. Null, arrays,
    // objects and missing keys give nullopt from all three, and 12345678901, beyond 32 bits, reads
    // exactly.
    const Case cases[] = {
        {"true", true, {}, {}},       {"false", false, {}, {}},
        {"one", true, {}, 1},         {"zero", false, {}, 0},
        {"oneFloat", true, {}, 1},    {"zeroFloat", false, {}, 0},
        {"two", {}, {}, 2},           {"minusOne", {}, {}, -1},
        {"half", {}, {}, 0.5},        {"big", {}, {}, 12345678901.0},
        {"trueText", {}, "true", {}}, {"text", {}, "abc", {}},
        {"empty", {}, "", {}},        {"null", {}, {}, {}},
        {"array", {}, {}, {}},        {"object", {}, {}, {}},
        {"missing", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(dictionary->boolean(c.key), c.boolean);
        EXPECT_EQ(dictionary->string(c.key), c.string);
        EXPECT_EQ(dictionary->number(c.key), c.number);
    }
    // value tells a key present with null (a JSON null) apart from a missing key (nullopt).
    EXPECT_EQ(dictionary->value("null"), JSONValue(nullptr));
    EXPECT_EQ(dictionary->value("missing"), std::nullopt);
}

TEST(JSONDictionaryTest, IsMadeOnlyFromObjectsAndDescribesItself) {
    // from yields nothing for anything but an object, here an array and a string.
    EXPECT_FALSE(JSONDictionary::from(JSONValue::array({1})).has_value());
    EXPECT_FALSE(JSONDictionary::from(JSONValue("text")).has_value());
    EXPECT_EQ(JSONDictionary().description(), "[:]");
    EXPECT_EQ(JSONDictionary().count(), 0u);
    const auto dictionary = JSONDictionary::from({{"status", false}, {"message", "No \"user\""}});
    ASSERT_TRUE(dictionary.has_value());
    // The description sorts keys, writes "key": value pairs separated by a comma and a space, and
    // escapes the quote inside the string.
    EXPECT_EQ(dictionary->description(), R"(["message": "No \"user\"", "status": false])");
}

}  // namespace
