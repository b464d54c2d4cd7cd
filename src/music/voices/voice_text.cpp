#include "music/voices/voice_text.h"

#include "music/theory/time_signature.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace {

constexpr QStringView cLetters = u"CDEFGAB";
/// In the order of `tNoteType`, after the plain one.
constexpr QStringView cTypeMarks = u".tqs";

tNotePtr ParseTone(const QString& aWord)
{
    if (aWord == "r" || aWord == "_")
        return aWord == "r" ? tNote::MakeRest(tNoteValue::nvWhole) : tNote::MakeSlot(tNoteValue::nvWhole);
    if (aWord == "x")
        return std::make_shared<tNote>(cPercussiveTone);

    static const QRegularExpression cTone(R"(^([A-G])(#{0,2}|b{1,2})(\d)(?::(\w+))?$)");
    const QRegularExpressionMatch lMatch = cTone.match(aWord);
    if (!lMatch.hasMatch())
        throw eError("Not a tone: " + aWord);
    const int lStep = static_cast<int>(cLetters.indexOf(lMatch.captured(1)));
    const int lWhiteKey = tDiatonic::StepToMidiTone(lStep + (lMatch.captured(3).toInt() + 1) * cStepsPerOctave);
    const int lOffset = static_cast<int>(lMatch.captured(2).count('b') - lMatch.captured(2).count('#'));
    const auto lAccidental = AccidentalFromOffset(lOffset);
    if (!lAccidental)
        throw eError("Not a tone: " + aWord);
    auto lNote = std::make_shared<tNote>(lWhiteKey - lOffset, *lAccidental);
    if (lMatch.hasCaptured(4)) {
        const auto lQuality = EnumFromName<tChordQuality>(lMatch.captured(4));
        if (!lQuality)
            throw eError("Not a chord quality: " + aWord);
        lNote->SetChordQuality(*lQuality);
    }
    return lNote;
}

tNoteValueAndType ParseLength(const QString& aNumber, const QString& aTypeMark)
{
    const auto& lValues = cEnumMembers<tNoteValue>;
    const auto lValue = std::ranges::find(lValues, aNumber.toInt(), NotesPerWhole);
    if (lValue == lValues.end())
        throw eError("Not a note value: " + aNumber);
    return {*lValue, static_cast<tNoteType>(aTypeMark.isEmpty() ? 0 : cTypeMarks.indexOf(aTypeMark) + 1)};
}

QString LengthText(const tNote& aNote)
{
    const bool lPlain = aNote.NoteType() == tNoteType::ntNormal;
    return "/" + QString::number(NotesPerWhole(aNote.NoteValue()))
           + (lPlain ? QString() : QString(cTypeMarks[Ord(aNote.NoteType()) - 1]));
}

}  // namespace

tNoteList ParseNotes(const QString& aText)
{
    static const QRegularExpression cWord(R"((?:\[([^\]]+)\]|([^\s/~!|]+))(?:/(\d+)([.tqs]?))?([~!]*))");
    const bool lHasChords = aText.contains('[');
    tNoteList lNotes;
    tNoteList lOpenTies;
    tNoteValueAndType lLength{tNoteValue::nvWhole};
    for (const QRegularExpressionMatch& lWord : cWord.globalMatch(aText)) {
        if (lWord.hasCaptured(3))
            lLength = ParseLength(lWord.captured(3), lWord.captured(4));
        tNoteList lColumn;
        for (const QString& lTone : (lWord.captured(1) + lWord.captured(2)).split(' ', Qt::SkipEmptyParts)) {
            const tNotePtr& lNote = lColumn.emplace_back(ParseTone(lTone));
            lNote->SetRhythmProperties(lLength.Value, lLength.Type, lNote->IsARest());
            if (const auto lTied = std::ranges::find(lOpenTies, lNote->Tone(), &tNote::Tone); lTied != lOpenTies.end())
                lNote->SetTiedNotePrev(*lTied);
            if (lWord.captured(5).contains('!'))
                lNote->MakePermanent();
        }
        lColumn.back()->SetLastInBlockChord(lHasChords);
        lNotes.insert(lNotes.end(), lColumn.begin(), lColumn.end());
        lOpenTies = lWord.captured(5).contains('~') ? lColumn : tNoteList();
    }
    return lNotes;
}

tNotePtr ParseNote(const QString& aText)
{
    return ParseNotes(aText).at(0);
}

void WriteNotes(tVoiceStaff& aVoice, const QString& aText)
{
    const tUpdateScope lUpdate(aVoice);
    if (aText.contains('['))
        aVoice.SetStaffBlockChords(true);
    for (const tNotePtr& lNote : ParseNotes(aText))
        aVoice.AddNote(lNote);
}

void SetMeter(tVoiceStaff& aVoice, tTimeSignatureIndex aMeter)
{
    aVoice.SetTimeSignature(tTimeSignature(aMeter));
}

QString ToneText(const tNote& aNote)
{
    if (aNote.IsARest())
        return aNote.IsGrayed() ? "_" : "r";
    if (!aNote.HasPitch())
        return aNote.IsPercussive() ? "x" : "?";
    const int lOffset = NotationOffset(aNote.AbsoluteAccidental());
    const int lWhiteKey = aNote.NotationMidiTone();
    const QString lQuality = aNote.ChordQuality() == tChordQuality::cqNone ? "" : ":" + EnumName(aNote.ChordQuality());
    return cLetters[tDiatonic::NoteToStep(lWhiteKey)] + QString(std::abs(lOffset), lOffset < 0 ? '#' : 'b')
           + QString::number(lWhiteKey / cSemitonesPerOctave - 1) + lQuality;
}

QString VoiceText(const tVoiceStaff& aVoice)
{
    QStringList lWords;
    QString lLength = "/1";
    for (int lFirst = 0; lFirst < aVoice.Count();) {
        const int lLast = std::max(lFirst, aVoice.LastNoteIndexAtPosition(aVoice.GetNotePosition(lFirst)));
        if (lFirst > 0 && aVoice.TimeSignature().HasRhythm()
            && aVoice.GetNoteBarNum(lFirst) != aVoice.GetNoteBarNum(lFirst - 1))
            lWords.append("|");
        QStringList lTones;
        bool lTied = false;
        for (; lFirst <= lLast; ++lFirst) {
            lTones.append(ToneText(*aVoice[lFirst]));
            lTied |= aVoice[lFirst]->TiedNoteNext() != nullptr;
        }
        const tNote& lNote = *aVoice[lLast];
        const bool lNewLength = std::exchange(lLength, LengthText(lNote)) != LengthText(lNote);
        lWords.append((lTones.size() > 1 ? "[" + lTones.join(' ') + "]" : lTones.front()) + (lNewLength ? lLength : "")
                      + (lTied ? "~" : "") + (lNote.Permanent() ? "!" : ""));
    }
    return lWords.join(' ');
}
