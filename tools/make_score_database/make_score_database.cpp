// make_score_database DATABASE SOURCE
//
// Makes the program's score database anew from a readable source. Each score is a block:
//
//     score     Morning Song              its title; a new block begins here
//     id        1001                      permanent: lessons and results refer to the score by it
//     composer  Traditional
//     category  Folk songs
//     key       -1 minor                  the key signature (sharps above 0, flats below) and the mode
//     meter     6/8
//     tempo     80                        beats of the meter's base note a minute
//     voice     C4/4 E4 G4 | C5/2.        a voice, one word a note (the notation of the test fixtures);
//     voice     bass C3/2. | ...          a second line makes a second voice, on a staff of its own; "bass" gives
//                                         it the F clef
//     chords    C4:cqMaj/2 G4:cq7/2       chord symbols on their roots
//
// A voice of percussive notes ("x/4") goes on a percussion line. A line that begins with '#' is a comment.

#include "foundation/diagnostics.h"
#include "foundation/enums.h"
#include "library/scores/lib_score.h"
#include "library/scores/score_list.h"
#include "library/scores/sqlite_score_lib.h"
#include "music/chords/voice_chords.h"
#include "music/lists/voice_list.h"
#include "music/voices/voice_text.h"
#include "source_lines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <set>
#include <vector>

namespace {

struct tScoreSource {
    tScoreRecord Record;
    int Key = 0;
    tScaleMode Mode = tScaleMode::roMajor;
    tTimeSignatureIndex Meter = tTimeSignatureIndex::ts4_4;
    QStringList Voices;
    QString Chords;
};

int FirstToneStart(const tVoiceStaff& aVoice)
{
    int lStart = 0;
    for (const tNotePtr& lNote : aVoice.Notes()) {
        if (!lNote->IsARest())
            return lStart;
        lStart += lNote->Length();
    }
    return lStart;
}

/// When the music begins after the start of the first bar, that bar is an upbeat: the rests before it are pickup
/// rests, as the MusicXML import marks them, in the chord symbols too. A voice that enters later keeps its rests.
/// The chord symbols begin at the upbeat with the melody: a chord before it would stand over the hidden rests.
void MarkPickupRests(const std::vector<std::shared_ptr<tVoiceStaff>>& aVoices,
                     const std::shared_ptr<tVoiceStaff>& aChords, int aBarLength, const QString& aTitle)
{
    int lUpbeat = aBarLength;
    for (const auto& lVoice : aVoices)
        lUpbeat = std::min(lUpbeat, FirstToneStart(*lVoice));
    if (lUpbeat <= 0 || lUpbeat >= aBarLength)
        return;
    if (aChords && FirstToneStart(*aChords) != lUpbeat)
        throw eError("The chords of " + aTitle + " do not begin at its upbeat");
    std::vector<std::shared_ptr<tVoiceStaff>> lMarked = aVoices;
    if (aChords)
        lMarked.push_back(aChords);
    for (const auto& lVoice : lMarked) {
        int lEnd = 0;
        for (const tNotePtr& lNote : lVoice->Notes()) {
            lEnd += lNote->Length();
            if (!lNote->IsARest() || lEnd > lUpbeat)
                break;
            lNote->SetOption(tNoteOption::opPickupRest, true);
        }
    }
}

std::shared_ptr<tLibScore> MakeScore(const tScoreSource& aSource)
{
    if (aSource.Record.UniqueId == 0 || aSource.Voices.isEmpty())
        throw eError("A score needs an id and a voice: " + aSource.Record.Title);
    tVoiceListStaff lList;
    lList.TimeSignature().SetTimeSignatureIndex(aSource.Meter);
    lList.Key().SetSignature(aSource.Key);
    lList.Key().SetScale(aSource.Mode);
    lList.Staves().Clear();
    std::shared_ptr<tVoiceStaff> lChordVoice;
    if (!aSource.Chords.isEmpty()) {
        const auto lChords = std::make_shared<tVoiceChordLeadSheet>();
        lChordVoice = lChords;
        lList.Add(lChords);
        WriteNotes(*lChords, aSource.Chords);
    }
    std::vector<std::shared_ptr<tVoiceStaff>> lVoices;
    for (const QString& lText : aSource.Voices) {
        const auto lVoice = lVoices.emplace_back(std::make_shared<tVoiceStaff>());
        lVoice->SetStaffDestStave(lList.Staves().Count());
        const bool lIsBass = lText.startsWith("bass ");
        lList.Staves().AddStave(lText.contains('x') ? tClefType::ctPercussionLine
                                : lIsBass           ? tClefType::ctF
                                                    : tClefType::ctG);
        lList.Add(lVoice);
        WriteNotes(*lVoice, lIsBass ? lText.mid(5) : lText);
    }
    MarkPickupRests(lVoices, lChordVoice, lList.TimeSignature().BarLength(), aSource.Record.Title);
    auto lScore = std::make_shared<tLibScore>(aSource.Record);
    lScore->AssignVoiceList(lList);
    return lScore;
}

tScoreList ReadScores(const QStringList& aLines)
{
    tScoreList::tItems lScores;
    std::set<tScoreID> lIDs;
    std::optional<tScoreSource> lSource;
    const auto lFinish = [&] {
        if (lSource) {
            if (!lIDs.insert(lSource->Record.UniqueId).second)
                throw eError("Another score has the id of " + lSource->Record.Title);
            lScores.push_back(MakeScore(*lSource));
        }
    };
    ForEachSourceLine(aLines, [&](const QString& /*aLine*/, const QString& aKey, const QString& aValue) {
        if (aKey == "score") {
            lFinish();
            lSource.emplace();
            lSource->Record.Title = aValue;
            return;
        }
        if (!lSource)
            throw eError("A line outside a score");
        tScoreRecord& lRecord = lSource->Record;
        if (aKey == "id") {
            lRecord.UniqueId = aValue.toULongLong();
        } else if (aKey == "composer") {
            lRecord.Composer = aValue;
        } else if (aKey == "category") {
            lRecord.Category = aValue;
        } else if (aKey == "tempo") {
            lRecord.Tempo = aValue.toInt();
        } else if (aKey == "key") {
            lSource->Key = aValue.section(' ', 0, 0).toInt();
            const QString lMode = aValue.section(' ', 1, 1);
            const auto lScale = EnumFromName<tScaleMode>("ro" + lMode.left(1).toUpper() + lMode.mid(1));
            if (!lScale)
                throw eError("No such mode: " + lMode);
            lSource->Mode = *lScale;
        } else if (aKey == "meter") {
            const auto lMeter = EnumFromName<tTimeSignatureIndex>("ts" + QString(aValue).replace('/', '_'));
            if (!lMeter)
                throw eError("No such meter: " + aValue);
            lSource->Meter = *lMeter;
        } else if (aKey == "voice") {
            lSource->Voices.append(aValue);
        } else if (aKey == "chords") {
            lSource->Chords = aValue;
        } else {
            throw eError("No such line: " + aKey);
        }
    });
    lFinish();
    return tScoreList(std::move(lScores));
}

}  // namespace

int main(int aArgumentCount, char** aArguments)
{
    if (aArgumentCount != 3) {
        std::fputs("usage: make_score_database DATABASE SOURCE\n", stderr);
        return 2;
    }
    const QString lPath = QString::fromLocal8Bit(aArguments[1]);
    const QString lSourceName = QString::fromLocal8Bit(aArguments[2]);
    QFile lSourceFile(lSourceName);
    if (!lSourceFile.open(QIODevice::ReadOnly)) {
        std::cerr << aArguments[2] << ": error: cannot read it\n";
        return 1;
    }
    try {
        const tScoreList lScores = ReadScores(QString::fromUtf8(lSourceFile.readAll()).split('\n'));
        QDir().mkpath(QFileInfo(lPath).absolutePath());
        QFile::remove(lPath);
        tSQLiteScoreLib lLibrary;
        lLibrary.SetPath(lPath);
        if (!lLibrary.Open(false))
            throw eError("the database could not be made");
        for (const auto& lScore : lScores) {
            if (!lLibrary.WriteScore(lScore))
                throw eError("the database could not take " + lScore->Title());
        }
        lLibrary.Close(false);
    } catch (const tSourceError& lError) {
        PrintSourceError(lSourceName, lError);
        return 1;
    } catch (const std::exception& lError) {
        std::cerr << aArguments[2] << ": error: " << lError.what() << '\n';
        return 1;
    }
    return 0;
}
