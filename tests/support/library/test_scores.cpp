#include "support/library/test_scores.h"

#include "music/chords/voice_chords.h"
#include "music/lists/voice_list.h"
#include "music/voices/voice_text.h"

std::shared_ptr<tLibScore> MakeTestScore(tScoreID aID, const QString& aTitle, const QStringList& aVoices)
{
    tVoiceListStaff lList;
    lList.TimeSignature().SetTimeSignatureIndex(tTimeSignatureIndex::ts4_4);
    lList.Staves().Clear();
    for (const QString& lText : aVoices) {
        const bool lIsChords = lText.contains(':');
        const tVoicePtr lVoice = lIsChords ? std::make_shared<tVoiceChordLeadSheet>() : std::make_shared<tVoiceStaff>();
        if (!lIsChords) {
            lVoice->SetStaffDestStave(lList.Staves().Count());
            lList.Staves().AddStave(lText.contains('x') ? tClefType::ctPercussionLine : tClefType::ctG);
        }
        lList.Add(lVoice);
        WriteNotes(*lVoice, lText);
    }
    auto lScore = std::make_shared<tLibScore>(tScoreRecord{.UniqueId = aID, .Title = aTitle});
    lScore->AssignVoiceList(lList);
    return lScore;
}

QString VoicesText(const tVoiceListStaff& aVoiceList)
{
    QStringList lTexts;
    for (const tVoicePtr& lVoice : aVoiceList.RealVoices())
        lTexts.append(VoiceText(*lVoice));
    return lTexts.join(" || ");
}
