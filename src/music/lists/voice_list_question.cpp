#include "music/lists/voice_list_question.h"

tVoiceListQuestion::tVoiceListQuestion(bool aHasMultipleChoice)
    : fMultipleChoice(aHasMultipleChoice ? std::make_unique<tMultipleChoiceOptionList>() : nullptr)
{
    // Only then does the play choice decide how the question sounds.
    PlayType().NoteArticulation = tNoteArticulationFileV6::naLegato;
}

void tVoiceListQuestion::ResetVoiceList(tVoices aVoicesToKeep)
{
    const tUpdateScope lUpdate(*this);
    ClearNoteReferences();
    // A harmony voice is emptied or removed together with its chord symbols.
    for (const tVoicePtr& lVoice : RealVoices()) {
        if (lVoice->VoiceRole() == tVoiceRole::vrQuestion || std::ranges::count(aVoicesToKeep, lVoice) > 0)
            lVoice->Clear();
        else
            Remove(lVoice);
    }
}
