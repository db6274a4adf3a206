/*
 * Checks the state writer in its two modes, the JSON text it builds and the hash it makes in
 * digest mode. Two static registrations add modules of the test's own, which WriteRegisteredState
 * and DigestRegisteredState then visit with the rest of the registry. The digest tests compare
 * hashes taken before and after one file-level variable changes, so that variable has to be
 * restored afterwards.
 */
#include "base/statedump.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

TEST(StateWriter, WritesNestedObjectsArraysAndFloats) {
    StateWriter w;
    w.BeginObject(nullptr);
    w.Field("a", int32_t{-3});
    // 65535 would come out as -1 if the elements were written as signed 16-bit values.
    const uint16_t stock[3] = {1, 2, 65535};
    w.Field("stock", stock);
    // Nine significant digits tell any two floats apart, so 0.1f is expected as 0.100000001 and
    // not as 0.1.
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
// In the Value shape the function writes one complete value without a name, and the registration
// supplies the member name; the probe below, without that shape, writes only named fields.
static StateRegistration pairState("ZzValueForTest", DumpPairForTest, StateShape::Value);

TEST(StateWriter, ValueRegistrationStandsAsTheMembersValue) {
    StateWriter w;
    w.BeginObject(nullptr);
    // With a member already written, the registered ones have to be set off from it by a comma,
    // and a doubled one shows up as ",,".
    w.Field("before", int32_t{0});
    WriteRegisteredState(w);
    w.EndObject();
    EXPECT_NE(w.Text().find(R"("ZzValueForTest":[1,null])"), std::string::npos) << w.Text();
    EXPECT_EQ(w.Text().find(",,"), std::string::npos);
}

// A module of the test's own, so that one value of one object can be changed.
static int32_t digestProbe = 7;
static float digestProbeFloat = 1.5f;
static void DumpDigestProbe(StateWriter& w) {
    w.Field("probe", digestProbe);
    w.Field("f", digestProbeFloat);
}
static StateRegistration digestProbeState("ZzDigestProbe", DumpDigestProbe);

static std::vector<ObjectDigest> Digests() {
    std::vector<ObjectDigest> d;
    DigestRegisteredState(&d);
    return d;
}

TEST(StateDigest, OneChangedValueChangesOnlyItsOwnObjectsHash) {
    const std::vector<ObjectDigest> before = Digests();
    ASSERT_EQ(Digests().size(), before.size());
    // Each pass digests again, so a hash that depended on anything but the state's values could
    // not stay equal.
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(Digests()[i].hash, before[i].hash) << before[i].object;

    // Changed for a single digest and put back before the first ASSERT, which could leave the test
    // early with 8 still in place.
    digestProbe = 8;
    const std::vector<ObjectDigest> after = Digests();
    digestProbe = 7;
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        // The hashes are paired by index, which holds only while both digests list the objects in
        // the same order.
        ASSERT_STREQ(after[i].object, before[i].object);
        if (std::string(before[i].object) == "ZzDigestProbe")
            EXPECT_NE(after[i].hash, before[i].hash);
        else
            EXPECT_EQ(after[i].hash, before[i].hash) << before[i].object;
    }
}

TEST(StateDigest, TellsTypesAndShapesApartAndEveryNanAlike) {
    // Every call gets a fresh writer, so two hashes can differ only through what the two lambdas
    // write.
    auto hash = [](auto write) {
        StateWriter w(StateWriter::Mode::Digest);
        write(w);
        return w.Hash();
    };
    // The same bits under another type, and the same values in another shape.
    EXPECT_NE(hash([](StateWriter& w) { w.Field("x", int32_t{1}); }), hash([](StateWriter& w) { w.Field("x", uint32_t{1}); }));
    EXPECT_NE(hash([](StateWriter& w) { w.Field("x", uint8_t{1}); }), hash([](StateWriter& w) { w.Field("x", true); }));
    // Both sides write 1 and then 2; only the place of EndArray differs, so the end of an array
    // has to count in the hash.
    EXPECT_NE(hash([](StateWriter& w) { w.BeginArray("a"); w.Element(int32_t{1}); w.EndArray(); w.Element(int32_t{2}); }),
              hash([](StateWriter& w) { w.BeginArray("a"); w.Element(int32_t{1}); w.Element(int32_t{2}); w.EndArray(); }));
    // Both sides hold the same letters in total, divided differently between the two strings.
    EXPECT_NE(hash([](StateWriter& w) { w.Field("s", "ab"); w.Field("t", ""); }),
              hash([](StateWriter& w) { w.Field("s", "a"); w.Field("t", "b"); }));
    // The two zeros compare equal and differ only in the sign bit, so the hash has to go by bits.
    EXPECT_NE(hash([](StateWriter& w) { w.Field("f", 0.0f); }), hash([](StateWriter& w) { w.Field("f", -0.0f); }));
    const float quiet = std::numeric_limits<float>::quiet_NaN();
    // This NaN differs from the quiet one at least in its sign bit, yet both have to give one
    // hash.
    const float other = -std::numeric_limits<float>::signaling_NaN();
    EXPECT_EQ(hash([&](StateWriter& w) { w.Field("f", quiet); }), hash([&](StateWriter& w) { w.Field("f", other); }));
    // A digest writer writes no text.
    StateWriter w(StateWriter::Mode::Digest);
    w.Field("x", int32_t{1});
    EXPECT_TRUE(w.Text().empty());
}
