/*
 * Checks JSONEncoder and JSONDecoder on small records that describe themselves. Each record's
 * encode writes its fields under keys into a KeyedEncodingContainer, and its static decode reads
 * them back from a KeyedDecodingContainer. A nested record is handed to the container, which calls
 * its own encode or decode. Encoding is compact with sorted keys, and it refuses text that is not
 * UTF-8 and refuses NaN. Decoding ignores unknown members but reports a missing key, a null, a
 * wrong type or a number that does not fit as a CodingError with its kind, coding path and
 * description.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/json/CodingError.h"
#include "foundation/json/JSONDecoder.h"
#include "foundation/json/JSONEncoder.h"

namespace {

using foundation::CodingError;
using foundation::Data;
using foundation::JSONDecoder;
using foundation::JSONEncoder;
using foundation::KeyedDecodingContainer;
using foundation::KeyedEncodingContainer;

// Encode-only: the tests never decode it.
struct EmailRecord {
    std::string email;

    void encode(KeyedEncodingContainer& container) const { container.encode(email, "email"); }
};

// Decode-only: the tests only read it from JSON.
struct MessageRecord {
    std::string message;

    static MessageRecord decode(const KeyedDecodingContainer& container) {
        return {container.decode<std::string>("message")};
    }
};

struct Owner {
    std::string name;
    bool active;

    void encode(KeyedEncodingContainer& container) const {
        container.encode(name, "name");
        container.encode(active, "active");
    }
    static Owner decode(const KeyedDecodingContainer& container) {
        // A braced list evaluates left to right, so "name" is read before "active", and its error
        // is the one thrown when both fail.
        return {container.decode<std::string>("name"), container.decode<bool>("active")};
    }
};

struct Event {
    int count;
    double ratio;
    Owner owner;

    void encode(KeyedEncodingContainer& container) const {
        container.encode(count, "count");
        container.encode(ratio, "ratio");
        // The nested Owner becomes a nested object through Owner::encode.
        container.encode(owner, "owner");
    }
    static Event decode(const KeyedDecodingContainer& container) {
        return {container.decode<int>("count"), container.decode<double>("ratio"),
                container.decode<Owner>("owner")};
    }
};

TEST(JSONEncoderTest, EncodesARecordCompactly) {
    EXPECT_EQ(JSONEncoder().encode(EmailRecord{"a@b.c"}).bytes(), R"({"email":"a@b.c"})");
    // The slash is escaped as \/ and the quotes as \".
    EXPECT_EQ(JSONEncoder().encode(EmailRecord{"x/y \"z\""}).bytes(), R"({"email":"x\/y \"z\""})");
    // Keys come out sorted at both levels: count, owner, ratio, and inside owner, active before
    // name.
    EXPECT_EQ(JSONEncoder().encode(Event{3, 0.5, {"Ann", true}}).bytes(),
              R"({"count":3,"owner":{"active":true,"name":"Ann"},"ratio":0.5})");
}

TEST(JSONEncoderTest, RefusesValuesJSONCannotCarry) {
    try {
        // The lone 0xFF byte is not valid UTF-8, so encoding throws invalidValue.
        JSONEncoder().encode(EmailRecord{"\xff"});
        ADD_FAILURE() << "encoded text that is not UTF-8";
    } catch (const CodingError& error) {
        EXPECT_EQ(error.kind(), CodingError::Kind::invalidValue);
    }
    // NaN has no JSON form, so encoding it throws too.
    EXPECT_THROW(JSONEncoder().encode(Event{1, std::nan(""), {"Ann", true}}), CodingError);
}

TEST(JSONDecoderTest, DecodesARecordAndIgnoresOtherMembers) {
    // The extra "code" member is skipped.
    EXPECT_EQ(JSONDecoder().decode<MessageRecord>(Data(R"({"message":"Taken","code":7})")).message,
              "Taken");
    const Event event = JSONDecoder().decode<Event>(
        Data(R"({"count":3.0,"ratio":1,"owner":{"name":"Ann","active":false}})"));
    EXPECT_EQ(event.count, 3);
    EXPECT_EQ(event.ratio, 1.0);
    EXPECT_EQ(event.owner.name, "Ann");
    EXPECT_FALSE(event.owner.active);
}

TEST(JSONDecoderTest, DecodesStrictly) {
    struct Case {
        const char* json;
        CodingError::Kind kind;
        std::string description;
    };
    // Errors at the top level carry an empty coding path. A present null is valueNotFound, unlike
    // a missing key, and input that does not parse at all, empty input included, is dataCorrupted.
    const Case cases[] = {
        {R"({})", CodingError::Kind::keyNotFound,
         R"(keyNotFound(codingPath: [], debugDescription: "No value associated with key \"message\"."))"},
        {R"({"message":null})", CodingError::Kind::valueNotFound,
         R"(valueNotFound(codingPath: ["message"], debugDescription: "Expected String value but found null instead."))"},
        {R"({"message":5})", CodingError::Kind::typeMismatch,
         R"(typeMismatch(codingPath: ["message"], debugDescription: "Expected to decode String but found a number instead."))"},
        {R"({"message":true})", CodingError::Kind::typeMismatch,
         R"(typeMismatch(codingPath: ["message"], debugDescription: "Expected to decode String but found a bool instead."))"},
        {R"({"message":["a"]})", CodingError::Kind::typeMismatch,
         R"(typeMismatch(codingPath: ["message"], debugDescription: "Expected to decode String but found an array instead."))"},
        {R"(["message"])", CodingError::Kind::typeMismatch,
         R"(typeMismatch(codingPath: [], debugDescription: "Expected to decode Dictionary<String, Any> but found an array instead."))"},
        {R"("message")", CodingError::Kind::typeMismatch,
         R"(typeMismatch(codingPath: [], debugDescription: "Expected to decode Dictionary<String, Any> but found a string instead."))"},
        {"<html>", CodingError::Kind::dataCorrupted,
         R"(dataCorrupted(codingPath: [], debugDescription: "The given data was not valid JSON."))"},
        {"", CodingError::Kind::dataCorrupted,
         R"(dataCorrupted(codingPath: [], debugDescription: "The given data was not valid JSON."))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            JSONDecoder().decode<MessageRecord>(Data(c.json));
            ADD_FAILURE() << "decoded";
        } catch (const CodingError& error) {
            EXPECT_EQ(error.kind(), c.kind);
            EXPECT_EQ(error.description(), c.description);
        }
    }
}

TEST(JSONDecoderTest, KeepsNumbersAndBooleansApart) {
    struct Case {
        const char* json;
        CodingError::Kind kind;
        std::vector<std::string> codingPath;
    };
    // A bool is never read from 1, nor an int from true. 1.5 has a fraction and 3000000000 is
    // beyond int's range (2147483647 for a 32-bit int); both count as corrupt data rather than a
    // wrong type. A key missing inside owner reports the path of owner's container, not the key
    // itself.
    const Case cases[] = {
        {R"({"count":1,"ratio":1,"owner":{"name":"A","active":1}})",
         CodingError::Kind::typeMismatch,
         {"owner", "active"}},
        {R"({"count":true,"ratio":1,"owner":{"name":"A","active":true}})",
         CodingError::Kind::typeMismatch,
         {"count"}},
        {R"({"count":1.5,"ratio":1,"owner":{"name":"A","active":true}})",
         CodingError::Kind::dataCorrupted,
         {"count"}},
        {R"({"count":3000000000,"ratio":1,"owner":{"name":"A","active":true}})",
         CodingError::Kind::dataCorrupted,
         {"count"}},
        {R"({"count":1,"ratio":"1","owner":{"name":"A","active":true}})",
         CodingError::Kind::typeMismatch,
         {"ratio"}},
        {R"({"count":1,"ratio":1,"owner":{"active":true}})",
         CodingError::Kind::keyNotFound,
         {"owner"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            JSONDecoder().decode<Event>(Data(c.json));
            ADD_FAILURE() << "decoded";
        } catch (const CodingError& error) {
            EXPECT_EQ(error.kind(), c.kind);
            // codingPath lists the keys from the root down to the value that failed.
            EXPECT_EQ(error.codingPath(), c.codingPath);
        }
    }
}

}  // namespace
