#include "answers/undo/undo_commands.h"
#include "music/lists/voice_list_edit.h"
#include "music/voices/voice_text.h"
#include "support/foundation/test_environment.h"

#include <gtest/gtest.h>

namespace {

/// Writes its letter down when it is undone.
class tLetter : public tUndoCommand {
public:
    tLetter(QString& aLog, char aLetter) : fLog(aLog), fLetter(aLetter) {}
    bool Undo() override
    {
        fLog += fLetter;
        return true;
    }

private:
    QString& fLog;
    char fLetter;
};

/// Letters are pushed, brackets open and close a sequence, and "!" clears. Answers the steps that can be undone.
QString StepsAfter(std::string_view aScript, int aDepth)
{
    QString lLog;
    tUndoStack lStack(aDepth);
    for (const char lStep : aScript) {
        switch (lStep) {
        case '(': lStack.BeginSequence(); break;
        case ')': lStack.EndSequence(); break;
        case '!': lStack.Clear(); break;
        default: lStack.Push(std::make_unique<tLetter>(lLog, lStep));
        }
    }
    while (lStack.Undo())
        lLog += ' ';
    return lLog.trimmed();
}

TEST(UndoStack, KeepsTheNewestStepsAndASequenceAsOne)
{
    const std::pair<const char*, const char*> cCases[] = {
        {"abcde", "e d c"},  {"(abcde)", "edcba"}, {"a(b(cd)e)f", "f edcb a"}, {"abc()", "c b a"},
        {"abc(d)", "d c b"}, {"a)b", "b a"},       {"a(b!c)d", "d c"},         {"((a!(bc)))d", "d cb"}};
    for (const auto& [lScript, lSteps] : cCases)
        EXPECT_EQ(StepsAfter(lScript, 3), lSteps) << lScript;

    ExpectReport("called while constructing an undo sequence");
    EXPECT_EQ(StepsAfter("a(b", 3), "");
}

class UndoCommands : public testing::Test {
protected:
    UndoCommands()
    {
        Voices.TimeSignature().SetTimeSignatureIndex(tTimeSignatureIndex::ts4_4);
        Voices.Add(std::make_shared<tVoiceStaff>());
        Voices.Add(Voice);
        Voice->SetNewNotationInputMode(true);
        Voice->SetInputCursorVisible(true);
    }

    template <class C, class... A>
    void Record(int aIndex, A... aArguments)
    {
        Stack.Push(std::make_unique<C>(tUndoPlace{&Voices, 1, aIndex}, aArguments...));
    }

    void Remove(int aIndex)
    {
        Record<tUndoNoteRemove>(aIndex, (*Voice)[aIndex]);
        Voice->DeleteNote(aIndex);
    }

    tVoiceListEdit Voices;
    const tVoiceEditPtr Voice = MakeVoice<tVoiceEdit>("Db4/4~ Db4~ Db4 G4!");
    tUndoStack Stack;
};

TEST_F(UndoCommands, EachRestoresTheVoiceAloneAndInANestedSequence)
{
    const auto lState = [this] {
        const tInputCursor lCursor = Voice->InputCursor();
        return OSFormat("%s cursor:%d,%d string:%d", VoiceText(*Voice), lCursor.Index, lCursor.IsBefore,
                        Voice->First()->OnString());
    };
    const std::function<void()> cEdits[] = {[&] {
                                                Record<tUndoInputCursor>(0, Voice->InputCursor());
                                                Voice->SetInputCursor(1, true);
                                            },
                                            [&] {
                                                Record<tUndoTieNotes>(1, true);
                                                (*Voice)[1]->ClearTied();
                                            },
                                            [&] {
                                                Record<tUndoPitchChange>(0, 61, tAccidentalCode::acFlat);
                                                Voice->First()->SetTone(66, tAccidentalCode::acSharp);
                                            },
                                            [&] {
                                                Record<tUndoOnStringChange>(0, Voice->First()->OnString());
                                                Voice->First()->SetOnString(2);
                                            },
                                            [&] { Remove(1); },
                                            [&] { Remove(Voice->Count() - 2); },
                                            [&] { Remove(Voice->Count() - 1); },
                                            [&] {
                                                Record<tUndoNoteInsert>(0);
                                                Voice->InsertNote(0, ParseNote("A4/8"));
                                            }};

    const QString lStart = lState();
    for (const auto& lEdit : cEdits) {
        lEdit();
        EXPECT_NE(lState(), lStart);
        EXPECT_TRUE(Stack.Undo());
        EXPECT_EQ(lState(), lStart);
    }
    EXPECT_EQ(Voices.SelectedVoice(), Voice);

    for (const auto& lEdit : cEdits) {
        Stack.BeginSequence();
        lEdit();
    }
    for (std::size_t lOpen = std::size(cEdits); lOpen > 0; --lOpen)
        Stack.EndSequence();
    EXPECT_EQ(Stack.Size(), 1);
    EXPECT_TRUE(Stack.Undo());
    EXPECT_EQ(lState(), lStart);
}

TEST_F(UndoCommands, ANewTieIsCutOnlyBackwards)
{
    Record<tUndoTieNotes>(1, false);
    Stack.Undo();
    EXPECT_EQ(VoiceText(*Voice), "Db4/4 Db4~ Db4 G4!");
}

TEST_F(UndoCommands, OneThatNoLongerFitsIsReportedAndDropped)
{
    Record<tUndoNoteInsert>(4);
    Record<tUndoNoteRemove>(5, ParseNote("C4"));
    Record<tUndoPitchChange>(4, 60, tAccidentalCode::acNone);
    Record<tUndoInputCursor>(0, tInputCursor{9});
    Stack.Push(std::make_unique<tUndoNoteInsert>(tUndoPlace{&Voices, 2, 0}));
    for (const char* lReport : {"error fVoicesIndex:2", "InputCursor.IsSane:0", "tUndoPitchChange.Undo",
                                "Caller:tUndoNoteRemove.Undo fVoicesIndex:1 Index:5", "aIndex:4 Count:4"}) {
        ExpectReport(lReport);
        EXPECT_FALSE(Stack.Undo());
        SettleReports();
    }
    EXPECT_TRUE(Stack.Empty());
    EXPECT_EQ(VoiceText(*Voice), "Db4/4~ Db4~ Db4 G4!");
}

}  // namespace
