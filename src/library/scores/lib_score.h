#pragma once

#include "music/music_defs.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <set>

class tVoiceListEdit;
class tVoiceListStaff;
class tVoiceStaff;

/// Random for a new score, and kept by every copy.
using tScoreID = std::uint64_t;
using tScoreIDSet = std::set<tScoreID>;

inline constexpr int cDefaultScoreTempo = 90;

/// A score as it is stored. The fields from the key on describe the encoded voices, so that a list need not decode
/// them.
struct tScoreRecord {
    tScoreID UniqueId = 0;
    QString Title;
    QString Composer;
    QString Category;
    QString Author;
    int Tempo = cDefaultScoreTempo;
    int Key = 0;
    tScaleMode ScaleMode = tScaleMode::roMajor;
    tTimeSignatureIndex TimeSignature = tTimeSignatureIndex::ts4_4;
    int BarCount = 0;
    int VoiceCount = 0;
    bool Chords = false;
    QByteArray EncodedVoices;

    bool operator==(const tScoreRecord&) const = default;
};

/// One score of a library. Its voices count from 0, and the chord symbols, when it has any, are voice 0.
class tLibScore {
public:
    explicit tLibScore(tScoreRecord aRecord);
    ~tLibScore();
    Q_DISABLE_COPY_MOVE(tLibScore)

    /// An independent score with the same id.
    std::shared_ptr<tLibScore> Clone() const { return std::make_shared<tLibScore>(fRecord); }
    const tScoreRecord& Record() const { return fRecord; }
    tScoreID GetUniqueId() const { return fRecord.UniqueId; }

    const QString& Title() const { return fRecord.Title; }
    void SetTitle(const QString& aTitle) { fRecord.Title = aTitle; }
    const QString& Composer() const { return fRecord.Composer; }
    void SetComposer(const QString& aComposer) { fRecord.Composer = aComposer; }
    const QString& Category() const { return fRecord.Category; }
    void SetCategory(const QString& aCategory) { fRecord.Category = aCategory; }
    const QString& Author() const { return fRecord.Author; }
    /// Counts the tempo base beat of the meter: eighths in 6/8.
    int Tempo() const { return fRecord.Tempo; }
    void SetTempo(int aTempo) { fRecord.Tempo = aTempo; }

    /// The key signature. To change it or the mode, change the key of the voice list and call `VoiceListChanged`.
    int Key() const { return fRecord.Key; }
    tScaleMode ScaleMode() const { return fRecord.ScaleMode; }
    tTimeSignatureIndex TimeSignature() const { return fRecord.TimeSignature; }
    int GetBarLength() const;
    int BarCount() const { return fRecord.BarCount; }
    /// Without the chord symbols.
    int VoiceCount() const { return fRecord.VoiceCount; }
    /// Whether it has chord symbols.
    bool Chords() const { return fRecord.Chords; }
    /// With the chord symbols: the number of voice indexes.
    int TotalVoiceCount() const { return VoiceCount() + (Chords() ? 1 : 0); }
    /// "2", or "2+Chords".
    QString VoiceCountString() const;

    bool VoiceIndexIsChords(int aIndex) const { return Chords() && aIndex == 0; }
    /// "Chords", "1.", "2." and so on.
    QString VoiceIndexString(int aIndex) const;
    /// Null for a voice that the score does not have.
    const tVoiceStaff* FindVoice(int aIndex) const;
    /// Both are false for a voice that the score does not have.
    bool VoiceIndexHasPitch(int aIndex) const;
    bool VoiceIndexIsPolyphonic(int aIndex) const;

    /// Decoded on first use; throws `eStreamError` when the stored voices are damaged.
    tVoiceListEdit& GetVoiceList() const;
    /// Stores a copy of the voices, and takes key, meter and counts from them.
    void AssignVoiceList(const tVoiceListStaff& aVoiceList);
    /// The same after the score's own voice list was edited.
    void VoiceListChanged();

private:
    tScoreRecord fRecord;
    mutable std::unique_ptr<tVoiceListEdit> fVoiceList;
};
