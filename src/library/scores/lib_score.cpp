#include "library/scores/lib_score.h"

#include "foundation/prog_str.h"
#include "library/strings.h"
#include "music/lists/voice_list_edit.h"
#include "music/lists/voice_stream.h"

tLibScore::tLibScore(tScoreRecord aRecord) : fRecord(std::move(aRecord)) {}

tLibScore::~tLibScore() = default;

int tLibScore::GetBarLength() const
{
    return tTimeSignature(TimeSignature()).BarLength();
}

QString tLibScore::VoiceCountString() const
{
    return QString::number(VoiceCount()) + (Chords() ? "+" + ProgStr(str::Chords) : QString());
}

QString tLibScore::VoiceIndexString(int aIndex) const
{
    return VoiceIndexIsChords(aIndex) ? ProgStr(str::Chords) : QString::number(Chords() ? aIndex : aIndex + 1) + '.';
}

bool tLibScore::VoiceIndexHasPitch(int aIndex) const
{
    const tVoiceStaff* lVoice = FindVoice(aIndex);
    return lVoice && lVoice->HasPitch();
}

bool tLibScore::VoiceIndexIsPolyphonic(int aIndex) const
{
    const tVoiceStaff* lVoice = FindVoice(aIndex);
    return lVoice && lVoice->IsPolyphonic();
}

tVoiceListEdit& tLibScore::GetVoiceList() const
{
    if (!fVoiceList) {
        auto lVoiceList = std::make_unique<tVoiceListEdit>();
        if (!fRecord.EncodedVoices.isEmpty())
            LoadVoiceList(fRecord.EncodedVoices, *lVoiceList);
        fVoiceList = std::move(lVoiceList);
    }
    return *fVoiceList;
}

void tLibScore::AssignVoiceList(const tVoiceListStaff& aVoiceList)
{
    if (!fVoiceList)
        fVoiceList = std::make_unique<tVoiceListEdit>();
    if (&aVoiceList != fVoiceList.get())
        fVoiceList->AssignVoicelist(aVoiceList);
    VoiceListChanged();
}

void tLibScore::VoiceListChanged()
{
    tVoiceListEdit& lList = GetVoiceList();
    const tVoices lNoteVoices = lList.RealVoices(false);
    fRecord.Chords = lList.CountRealVoices(true) > std::ssize(lNoteVoices);
    if (fRecord.Chords && !lNoteVoices.empty() && lNoteVoices.front() == lList[0]) {
        for (const tVoicePtr& lVoice : lNoteVoices) {  // behind the chord symbols, which must be voice 0
            lList.Remove(lVoice);
            lList.Add(lVoice);
        }
    }
    fRecord.EncodedVoices = SaveVoiceList(lList);
    fRecord.Key = lList.Key().Signature();
    fRecord.ScaleMode = lList.Key().Scale();
    fRecord.TimeSignature = lList.TimeSignature().Index();
    fRecord.BarCount = lList.BarCount();
    fRecord.VoiceCount = static_cast<int>(lNoteVoices.size());
}

const tVoiceStaff* tLibScore::FindVoice(int aIndex) const
{
    const tVoiceListEdit& lList = GetVoiceList();
    return lList.GetVoiceIndexVoice(lList.RealVoiceIndex(aIndex)).get();
}
