// The snapshot writer's layout and escaping.
#include "framework/JsonWriter.h"

#include <gtest/gtest.h>

#include <cmath>

// The shape of an array follows its content: one holding plain values alone stays on one line, as
// [51, 53], while one holding an object breaks over several lines, two spaces deeper per level.
// The expected text also fixes the commas and that no newline follows the last brace.
TEST(JsonWriter, NestsObjectsAndKeepsPlainArraysOnOneLine) {
    oxakit::JsonWriter w;
    w.beginObject();
    w.field("scene", "GameLayer").field("paused", false).field("score", 1200);
    w.key("queue").beginArray().value(51).value(53).endArray();
    w.key("empty").beginArray().endArray();
    w.key("chains").beginArray();
    w.beginObject().field("head", 2.5).endObject();
    w.endArray();
    w.key("none").null();
    w.endObject();
    EXPECT_EQ(w.str(), "{\n"
                       "  \"scene\": \"GameLayer\",\n"
                       "  \"paused\": false,\n"
                       "  \"score\": 1200,\n"
                       "  \"queue\": [51, 53],\n"
                       "  \"empty\": [],\n"
                       "  \"chains\": [\n"
                       "    {\n"
                       "      \"head\": 2.5\n"
                       "    }\n"
                       "  ],\n"
                       "  \"none\": null\n"
                       "}");
}

TEST(JsonWriter, EscapesTextAndWritesNonFiniteAsNull) {
    oxakit::JsonWriter w;
    // The hex escape has to end the literal, because \x takes in every hex digit that follows it.
    // NaN has no JSON form and becomes null, and 0.1 must come out short, without the further
    // digits of its binary value.
    w.beginArray().value("a\"b\\c\n\x01").value(std::nan("")).value(0.1).endArray();
    EXPECT_EQ(w.str(), "[\"a\\\"b\\\\c\\n\\u0001\", null, 0.1]");
}
