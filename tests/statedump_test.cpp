/*
 * Checks the exact text a StateWriter builds, first for values written directly, then for a dump
 * function reached through WriteRegisteredState.
 */
#include "base/statedump.h"

#include <gtest/gtest.h>

TEST(StateWriter, WritesNestedObjectsArraysAndFloats) {
    StateWriter w;
    w.BeginObject(nullptr);
    w.Field("a", int32_t{-3});
    const uint16_t stock[3] = {1, 2, 65535};
    w.Field("stock", stock);
    // Nine significant digits tell any two floats apart, so 0.1f is expected as 0.100000001.
    w.Field("f", 0.1f);
    w.Field("s", "x\"y\n");
    w.Null("none");
    w.EndObject();
    EXPECT_EQ(w.Text(), R"({"a":-3,"stock":[1,2,65535],"f":0.100000001,"s":"x\"y\n","none":null})");
}

static void DumpPairForTest(StateWriter& w) {
    w.BeginArray(nullptr);
    w.Element(int32_t{1});
    w.Null(nullptr);
    w.EndArray();
}
static StateRegistration pairState("ZzValueForTest", DumpPairForTest, StateShape::Value);

TEST(StateWriter, ValueRegistrationStandsAsTheMembersValue) {
    StateWriter w;
    w.BeginObject(nullptr);
    w.Field("before", int32_t{0});
    WriteRegisteredState(w);
    w.EndObject();
    // A search, not a whole comparison: other registrations may write beside this one.
    EXPECT_NE(w.Text().find(R"("ZzValueForTest":[1,null])"), std::string::npos) << w.Text();
    EXPECT_EQ(w.Text().find(",,"), std::string::npos);
}
