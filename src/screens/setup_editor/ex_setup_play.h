#pragma once

#include "music/lists/play_type.h"
#include "music/music_defs.h"
#include "users/settings/profiles.h"

#include <optional>
#include <vector>

class tChordDefinitionBase;
class tLessonScoreReference;
class tLibScore;
class tVoiceListStaff;
class tToneDefinitionList;
struct tChordDefinitionStatic;

// The sound examples of the setup editor and the music library, all through `gMidiPlayer`. Each replaces what plays.

/// The definition with that id, with the play type or the usual one of its kind.
void PlayDefinedTones(const tToneDefinitionList& aList, int aDefinitionID,
                      const std::optional<tPlayType>& aPlayType = std::nullopt);
void PlayDefinedTones(const tChordDefinitionStatic& aDefinition, tToneDefinitionType aType,
                      const std::optional<tPlayType>& aPlayType = std::nullopt);
/// How a definition of that kind is usually heard.
tPlayType DefaultPlayType(tToneDefinitionType aType);
/// The tonic tones of a key on middle C, at tempo 120.
void PlayLeadIn(tTonicType aTonicType, tTimeSignatureIndex aTimeSignature, tScaleMode aScaleMode,
                const tChordDefinitionBase* aScaleTones);
/// Whole notes at the tempo in whole notes per minute.
void PlayMidiTones(const std::vector<int>& aTones, const tPlayType& aPlayType, int aTempo);
/// One after another, slowly.
void PlayMidiTones(const std::vector<int>& aTones);
/// A tempo below 1 is the score's own.
void PlayScoreReference(const tLessonScoreReference& aScoreReference, int aTempo);
/// A library score at its own tempo, from the start bar to the end bar (-1: to its end).
void PlayScore(const tLibScore& aScore, tMainProfileID aProfile, int aStartBar = 0, int aEndBar = -1);
/// The whole voice list, at the tempo on the beat of its meter.
void PlayVoiceList(const tVoiceListStaff& aVoiceList, int aTempo);
