#include "answers/inst_msg_data.h"

namespace {

/// Accentuations up to this are grades of emphasis; higher ones are MIDI velocities.
constexpr int cHighestAccentGrade = 6;

}  // namespace

tMidiInputInfo::tMidiInputInfo(bool aIsNoteOn, int aTone, int aVelocity, int aNoteOnCount)
    : IsNoteOn(aIsNoteOn), Note(std::make_shared<tNote>(aTone)), NoteOnCount(aNoteOnCount)
{
    if (aVelocity > cHighestAccentGrade)
        Note->SetAccentuation(aVelocity);
}
