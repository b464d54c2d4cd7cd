#pragma once

#include <QByteArray>

class tVoiceListStaff;

/// Far more than any piece needs, and few enough that no position in ticks can overflow.
inline constexpr int cMaxNotesInVoice = 100000;

/// The stored form of a voice list, which is the body of every score: key, mode, meter, swing, staves and voices.
/// It holds no layout, no marks and no harmony voices.
QByteArray SaveVoiceList(const tVoiceListStaff& aVoiceList);

/// Replaces the list's music. Throws `eStreamError` for damaged data and `eUnsupportedFeature` for that of a later
/// version, and then leaves the list as it was.
void LoadVoiceList(const QByteArray& aData, tVoiceListStaff& aVoiceList);
