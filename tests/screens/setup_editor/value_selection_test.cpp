#include "screens/setup_editor/value_selection.h"

#include "support/foundation/test_environment.h"

#include <gtest/gtest.h>

using enum tNoteValue;
using enum tNoteType;
using enum tTimeSignatureIndex;

namespace {

/// The rhythm exercises' full choice, with the notes and rests selected that a test names.
struct tRhythmChoice {
    int Changes = 0;
    tVMNoteValueSelectionList Model{false, [this] { ++Changes; }};

    tNoteValueSelectionItem& Note(tNoteValue aValue, tNoteType aType = ntNormal)
    {
        return *Model.GetNoteValueList(aType).NoteValueItem(aValue);
    }
    tNoteValueSelectionItem& Rest(tNoteValue aValue, tNoteType aType = ntNormal)
    {
        return *Model.GetRestValueList(aType).NoteValueItem(aValue);
    }
    /// "4 8." for a quarter and a dotted eighth; rests and patterns are "R4", "P7".
    QString Selected() const
    {
        QStringList lSelected;
        for (const tNoteType lType : cEnumMembers<tNoteType>) {
            for (const auto* lRow : {&Model.GetNoteValueList(lType), &Model.GetRestValueList(lType)}) {
                for (const auto& lItem : lRow->Items()) {
                    if (lItem->Selected())
                        lSelected << lItem->AsString();
                }
            }
        }
        for (int lGroup = 0; lGroup < Model.SpecialPatternsGroupCount(); ++lGroup) {
            for (const auto& lItem : Model.GetSpecialPatterns(lGroup).Items()) {
                if (lItem->Selected())
                    lSelected << "P" + lItem->AsString();
            }
        }
        return lSelected.join(' ');
    }
    void Click(tRhythmBaseSelectionItem& aItem) { Model.ItemClicked(aItem, !aItem.Selected()); }
};

}  // namespace

TEST(NoteValueSelection, RowsHoldTheValuesOfEachSetLongestFirst)
{
    const tVMNoteValueSelectionList lRhythm(false, {});
    const tVMNoteValueSelectionList lMelody(true, {});
    EXPECT_EQ(lRhythm.GetNoteValueList(ntNormal).Count(), 6);
    EXPECT_EQ(lRhythm.GetNoteValueList(ntNormal).Item(0).AsString(), "1");
    EXPECT_EQ(lRhythm.GetNoteValueList(ntTriplet).Item(0).AsString(), "2^3");
    EXPECT_EQ(lRhythm.GetNoteValueList(ntTriplet).GUIindent(), 1);
    EXPECT_EQ(lRhythm.GetRestValueList(ntDotted).Item(0).AsString(), "R1.");
    EXPECT_EQ(lRhythm.SpecialPatternsGroupCount(), 3);
    EXPECT_EQ(lMelody.GetRestValueList(ntNormal).Count(), 4);  // sixteenth to half
    EXPECT_TRUE(lMelody.GetNoteValueList(ntSeptuplet).IsEmpty());
    EXPECT_EQ(lMelody.SpecialPatternsGroupCount(), 2);
    EXPECT_FALSE(lRhythm.GetRestValueList(ntTriplet).RestsCanStandAlone());
    EXPECT_TRUE(lRhythm.GetRestValueList(ntDotted).RestsCanStandAlone());
    EXPECT_TRUE(lRhythm.PatternItem(1)->LengthIsDotted());
    EXPECT_FALSE(lRhythm.PatternItem(7)->LengthIsDotted());
    ExpectReport("aSpecialPatternID out of range");
    EXPECT_THROW(tNotePatternSelectionItem(8), eAssertionFailed);
}

TEST(NoteValueSelection, ClicksKeepAValueThatFillsTheBar)
{
    struct tCase {
        const char* Name;
        tTimeSignatureIndex Meter;
        std::vector<std::pair<tNoteValue, tNoteType>> Start;
        std::pair<tNoteValue, tNoteType> Clicked;
        const char* Expected;
    };
    const std::vector<tCase> cCases{
        {"last note off brings the eighth", ts4_4, {{nvQuarter, ntNormal}}, {nvQuarter, ntNormal}, "8"},
        {"last eighth off brings the quarter", ts4_4, {{nvEighth, ntNormal}}, {nvEighth, ntNormal}, "4"},
        {"a dotted quarter gets its eighth", ts4_4, {{nvQuarter, ntNormal}}, {nvQuarter, ntDotted}, "4 8 4."},
        // Two dotted quarters fill a bar of 3/4, so nothing needs to be added.
        {"a dotted quarter fills 3/4", ts3_4, {{nvQuarter, ntNormal}}, {nvQuarter, ntDotted}, "4 4."},
        {"a dotted half in 4/4 gets its quarter", ts4_4, {{nvHalf, ntNormal}}, {nvHalf, ntDotted}, "2 4 2."},
        // Unticking the eighth leaves the dotted quarter with nothing to complete it; the quarter takes over.
        {"eighth off under a dotted quarter",
         ts4_4,
         {{nvEighth, ntNormal}, {nvQuarter, ntDotted}},
         {nvEighth, ntNormal},
         "4"},
        {"quarters do not divide 5/8", ts5_8, {{nvQuarter, ntNormal}}, {nvHalf, ntNormal}, "2 4 8"},
    };
    for (const tCase& lCase : cCases) {
        SCOPED_TRACE(lCase.Name);
        tRhythmChoice lChoice;
        lChoice.Model.SetTimeSignature(lCase.Meter);
        for (const auto& [lValue, lType] : lCase.Start)
            lChoice.Note(lValue, lType).SetSelected(true);
        lChoice.Click(lChoice.Note(lCase.Clicked.first, lCase.Clicked.second));
        EXPECT_EQ(lChoice.Selected(), lCase.Expected);
        EXPECT_EQ(lChoice.Changes, 1);
    }
}

TEST(NoteValueSelection, TupletRestsFollowTheirNotes)
{
    tRhythmChoice lChoice;
    lChoice.Note(nvQuarter).SetSelected(true);
    lChoice.Click(lChoice.Rest(nvEighth, ntTriplet));
    EXPECT_EQ(lChoice.Selected(), "4 8^3 R8^3");
    lChoice.Click(lChoice.Note(nvEighth, ntTriplet));
    EXPECT_EQ(lChoice.Selected(), "4");
    // A plain rest may stand alone.
    lChoice.Click(lChoice.Rest(nvQuarter));
    EXPECT_EQ(lChoice.Selected(), "4 R4");
}

TEST(NoteValueSelection, AShortBarDisablesLongerValuesAndKeepsANote)
{
    tRhythmChoice lChoice;
    lChoice.Note(nvWhole).SetSelected(true);
    lChoice.Note(nvHalf, ntDotted).SetSelected(true);
    lChoice.Model.SetTimeSignature(ts2_4);
    EXPECT_FALSE(lChoice.Note(nvWhole).Enabled());
    EXPECT_FALSE(lChoice.Note(nvHalf, ntDotted).Enabled());
    EXPECT_FALSE(lChoice.Note(nvWhole, ntDotted).Enabled());
    EXPECT_TRUE(lChoice.Note(nvHalf).Enabled());
    EXPECT_TRUE(lChoice.Model.PatternItem(7)->Enabled());
    EXPECT_EQ(lChoice.Selected(), "8");
    EXPECT_EQ(lChoice.Changes, 1);

    lChoice.Model.SetTimeSignature(ts4_4);
    EXPECT_TRUE(lChoice.Note(nvWhole).Enabled());
    EXPECT_EQ(lChoice.Changes, 1);  // nothing was deselected
}

TEST(TimeSignatureSelection, OneMeterIsChosenAtATime)
{
    std::vector<bool> lChanges;
    tVMTimeSignatureSelectionList lMeters(false, [&](bool aValue) { lChanges.push_back(aValue); });
    EXPECT_EQ(lMeters.TimeSignaturesGroupCount(), 3);
    lMeters.SetSelectedSet({ts3_4, ts6_8});
    EXPECT_EQ(lMeters.SelectedSet(), (tTimeSignatureIndexSet{ts3_4, ts6_8}));

    auto& l6_8 = *lMeters.GetTimeSignatureItem(ts6_8);
    lMeters.ItemClicked(l6_8, false);  // clicking the chosen meter again keeps it
    EXPECT_EQ(lMeters.SelectedSet(), tTimeSignatureIndexSet{ts6_8});
    EXPECT_EQ(l6_8.AsString(), "6/8");
    EXPECT_EQ(lChanges, std::vector<bool>{false});

    const tVMTimeSignatureSelectionList lMelody(true, {});
    EXPECT_EQ(lMelody.GetTimeSignatureItem(ts5_4), nullptr);
    EXPECT_EQ(lMelody.GetTimeSignatureGroup(0).Count(), 3);
}
