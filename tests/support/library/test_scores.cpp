#include "support/library/test_scores.h"

#include "music/lists/voice_list.h"

namespace {

constexpr QStringView cLetters = u"CDEFGAB";

tNotePtr ParseHead(const QString& aText)
{
    if (aText == "r")
        return tNote::MakeRest(tNoteValue::nvWhole);
    if (aText == "x")
        return std::make_shared<tNote>(cPercussiveTone);
    const auto lOffset = static_cast<int>(aText.count('b') - aText.count('#'));
    const int lOctave = aText.back().digitValue() + 1;
    const int lWhiteKey = tDiatonic::StepToMidiTone(lOctave * cStepsPerOctave + cLetters.indexOf(aText.front()));
    return std::make_shared<tNote>(lWhiteKey - lOffset, AccidentalFromOffset(lOffset).value());
}

tNoteValueAndType ParseValue(const QString& aText)
{
    const int lTuplet = aText.section('t', 1).toInt();
    const int lTicks = cTicksPerWhole / aText.section('t', 0, 0).remove('.').toInt();
    const auto lType = *std::ranges::find(cEnumMembers<tNoteType>, lTuplet, NotesInTuplet);
    return {TicksToNoteValueAndType(lTicks).value().Value, aText.endsWith('.') ? tNoteType::ntDotted : lType};
}

void FillVoice(tVoiceStaff& aVoice, const QString& aText)
{
    const tUpdateScope lUpdate(aVoice);
    aVoice.SetStaffBlockChords(aText.contains('['));
    for (const QString& lWord : aText.split(' ')) {
        const auto [lValue, lType] = ParseValue(lWord.section('/', 1));
        const QStringList lHeads = lWord.section('/', 0, 0).remove('[').remove(']').split(',');
        for (const QString& lHead : lHeads) {
            const tNotePtr lNote = ParseHead(QString(lHead).remove('~'));
            lNote->SetRhythmProperties(lValue, lType, lNote->IsARest());
            const int lIndex = aVoice.AddNote(lNote);
            if (lHead.startsWith('~'))
                lNote->SetTiedNotePrev(aVoice[lIndex - static_cast<int>(lHeads.size())]);
        }
        aVoice.Last()->SetLastInBlockChord(aVoice.StaffBlockChords());
    }
}

QString DescribeHead(const tNote& aNote)
{
    const QString lMarks = QString(aNote.IsGrayed() ? "*" : "") + (aNote.IsTied() ? "~" : "");
    if (aNote.IsARest())
        return lMarks + (aNote.Option(tNoteOption::opPickupRest) ? 'p' : 'r');
    if (aNote.IsPercussive())
        return lMarks + 'x';
    QString lText = lMarks + DescribeTone(aNote.ChordRootTone(), aNote.ChordRootAccidental());
    if (aNote.ChordQuality() != tChordQuality::cqNone)
        lText += ':' + EnumName(aNote.ChordQuality());
    if (aNote.IsSlashChord())
        lText += ':' + DescribeTone(aNote.Tone(), aNote.AbsoluteAccidental());
    return lText;
}

QString DescribeValue(const tNote& aNote)
{
    const QString lType = aNote.IsTuplet()                          ? OSFormat("t%d", aNote.TupletLength())
                          : aNote.NoteType() == tNoteType::ntDotted ? "."
                                                                    : "";
    return OSFormat("/%d%s", NotesPerWhole(aNote.NoteValue()), lType);
}

}  // namespace

std::shared_ptr<tLibScore> MakeTestScore(tScoreID aID, const QString& aTitle, const QStringList& aVoices)
{
    tVoiceListStaff lList;
    lList.TimeSignature().SetTimeSignatureIndex(tTimeSignatureIndex::ts4_4);
    lList.Staves().Clear();
    for (const QString& lText : aVoices) {
        const auto lVoice = std::make_shared<tVoiceStaff>();
        lVoice->SetStaffDestStave(lList.Staves().Count());
        lList.Staves().AddStave(lText.contains('x') ? tClefType::ctPercussionLine : tClefType::ctG);
        lList.Add(lVoice);
        FillVoice(*lVoice, lText);
    }
    auto lScore = std::make_shared<tLibScore>(tScoreRecord{.UniqueId = aID, .Title = aTitle});
    lScore->AssignVoiceList(lList);
    return lScore;
}

QString DescribeTone(int aTone, tAccidentalCode aAccidental)
{
    const int lOffset = NotationOffset(aAccidental);
    const int lWhiteKey = aTone + lOffset;
    return cLetters[tDiatonic::NoteToStep(lWhiteKey)] + QString(std::abs(lOffset), lOffset > 0 ? 'b' : '#')
           + QString::number(lWhiteKey / cSemitonesPerOctave - 1);
}

QString DescribeVoice(const tVoiceStaff& aVoice)
{
    QStringList lWords;
    QStringList lHeads;
    for (const tNotePtr& lNote : aVoice) {
        lHeads.append(DescribeHead(*lNote));
        if (!aVoice.StaffBlockChords() || lNote->LastInBlockChord() || lNote == aVoice.Last()) {
            lWords.append((lHeads.size() > 1 ? '[' + lHeads.join(',') + ']' : lHeads.front()) + DescribeValue(*lNote));
            lHeads.clear();
        }
    }
    return lWords.join(' ');
}

QStringList DescribeVoices(const tVoiceListStaff& aVoiceList)
{
    QStringList lTexts;
    for (const tVoicePtr& lVoice : aVoiceList.RealVoices())
        lTexts.append(DescribeVoice(*lVoice));
    return lTexts;
}
