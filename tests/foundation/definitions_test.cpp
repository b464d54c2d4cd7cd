#include "foundation/basic_defs.h"
#include "support/foundation/test_environment.h"

#include <gmock/gmock.h>

using enum tExerciseID;
using enum tVisibleElement;
using testing::ElementsAre;

namespace {

enum class tSparse : std::int8_t { spFirst = 1, spLast = 100 };

}  // namespace

TEST(Enums, NamesComeFromTheDeclaration)
{
    EXPECT_EQ(EnumName(excChordProg), "excChordProg");
    EXPECT_EQ(EnumName(tOSMessageType::_omtAlertDebug), "_omtAlertDebug");
    EXPECT_EQ(EnumName(tSparse::spLast), "spLast");
    EXPECT_EQ(EnumName(tSparse{2}), "2");
    EXPECT_EQ(EnumName(tSparse{-3}), "-3");
    EXPECT_EQ(EnumFromName<tSparse>("spFirst"), tSparse::spFirst);
    EXPECT_FALSE(EnumFromName<tSparse>("spfirst"));
    EXPECT_THAT(cEnumMembers<tSparse>, ElementsAre(tSparse::spFirst, tSparse::spLast));
}

TEST(Enums, NumbersFromOutsideAreChecked)
{
    EXPECT_EQ(EnumFromInt<tExerciseID>(14), excMelodyImit);
    for (const std::int64_t lValue : {-1LL, 15LL, 257LL, 1LL << 32})
        EXPECT_FALSE(EnumFromInt<tExerciseID>(lValue)) << lValue;
    EXPECT_THROW(ExerciseSetupTypeOf(tExerciseID{15}), std::out_of_range);
}

TEST(EnumSet, MembersAreBits)
{
    const tVisibleElements lUpper{ewStaff, ewGuitar, ewPiano, ewSolfege, ewInstToneNames, ewInstToneLadder};
    EXPECT_EQ(lUpper.Bits(), 0x3B40u);
    EXPECT_EQ(cAllExercises.Bits(), 0x7FFEu);
    EXPECT_EQ(tExerciseSet::All() - cAllExercises, tExerciseSet{excNone});

    const auto lMiddle = lUpper & tVisibleElements::Range(ewGuitar, ewSolfege);
    EXPECT_THAT(std::vector(lMiddle.begin(), lMiddle.end()), ElementsAre(ewGuitar, ewPiano, ewSolfege));
    EXPECT_TRUE(lUpper.ContainsAll(lMiddle));
    EXPECT_FALSE(lMiddle.ContainsAll(lUpper));

    tVisibleElements lSet = tVisibleElements::FromBits(~0ULL);
    EXPECT_FALSE(lSet.Contains(tVisibleElement{200}));
    EXPECT_THROW(lSet.Include(tVisibleElement{64}), std::out_of_range);
}

TEST(BasicDefinitions, ExerciseTablesAgreeWithTheEnumeration)
{
    std::vector<int> lOrder;
    for (const tExerciseID lExercise : cExerciseDisplayOrder) {
        lOrder.push_back(Ord(lExercise));
        EXPECT_EQ("exc" + ExerciseShortName(lExercise), EnumName(lExercise));
    }
    EXPECT_THAT(lOrder, ElementsAre(3, 2, 12, 1, 7, 10, 8, 5, 4, 11, 6, 13, 14, 9));
    EXPECT_TRUE(std::ranges::is_sorted(cExerciseDisplayOrder, {}, ExerciseGroupOf));
}

TEST(BasicDefinitions, StoredNamesAreMatchedExactlyAndNeverWhenEmpty)
{
    EXPECT_EQ(XmlPrefEnumFromStr("strings"), ewGuitar);
    EXPECT_EQ(XmlPrefEnumFromStr2("Tl"), ewInstToneLadder);
    EXPECT_FALSE(XmlPrefEnumFromStr2("tl"));
    EXPECT_FALSE(XmlPrefEnumFromStr(XmlPrefEnumToStr(ewQuestionMark)));

    using enum tCloudApiVersion;
    EXPECT_EQ(VersionStrToIndex("1.1"), cavApi11);
    EXPECT_EQ(VersionStrToIndex("", cavApi12), cavApi12);
    EXPECT_EQ(VersionStrToIndex("1.3", cavDetect), cavDetect);
}
