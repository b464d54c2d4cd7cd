#pragma once

#include "music/chords/voice_leading.h"
#include "music/voices/voice_edit.h"

/// The block chords that sound for a voice of chord symbols. That voice writes them; nobody else should.
class tVoiceHarmony : public tVoiceStaff {
public:
    explicit tVoiceHarmony(QString aVoiceName);
};

/// A voice of chord symbols. Each note is a root with a quality, or the bass of a slash chord.
///
/// The symbols are neither drawn as notes nor played: the harmony voice is. It is rebuilt whenever this voice is
/// recalculated, and follows its key, meter, stave and mute switch.
class tVoiceChordQuality : public tVoiceEdit {
public:
    explicit tVoiceChordQuality(tVoiceRole aVoiceRole = tVoiceRole::vrNone, QString aVoiceName = {});

    const std::shared_ptr<tVoiceHarmony>& HarmonyVoice() const { return fHarmonyVoice; }

    tChordProgVoicingFileV5 Voicing() const { return fVoicing; }
    void SetVoicing(tChordProgVoicingFileV5 aVoicing);
    /// The root is doubled in the bass.
    bool DeepRoot() const { return fDeepRoot; }
    void SetDeepRoot(bool aValue);
    /// Chords of four tones or more lose their perfect fifth.
    bool Remove5th() const { return fRemove5th; }
    void SetRemove5th(bool aValue);
    /// The last note of another voice's harmony. With it, and the same settings, the same chords sound exactly as they
    /// do there. -1 lets this voice choose.
    int ToneToMatch() const { return fToneToMatch; }
    void SetToneToMatch(int aTone);

    /// A root without a quality sounds alone, and a symbol without a root is a rest.
    void UpdateHarmonyVoice();
    /// Copies of the notes that sound for the symbol at that index; none for a rest.
    tNoteList CreateSingleChordNotes(int aIndex) const;
    /// "Dm7", "IIm7" or "C/E" in the current naming; "?" stands for what is not entered yet.
    QString GetChordName(const tNote& aSymbol) const;
    QString GetToneNameList() const override;

    void SetKey(std::shared_ptr<tKey> aKey) override;
    void ShareTimeSignature(std::shared_ptr<tTimeSignature> aTimeSignature) override;
    /// Mutes the harmony. The symbols are always mute.
    void SetMute(bool aValue) override;
    void CalculateStaffProperties() override;
    void Assign(const tVoiceStaff& aSource) override;
    /// The next progression may end in another inversion.
    void Clear() override;

protected:
    /// The top tone of the last chord, which is handed over in root position, when there is no tone to match.
    virtual int ChooseTopTone(const tChordTones& aLastChord);

private:
    tChordTones RootPosition(const tNote& aSymbol) const;
    std::vector<tChordTones> VoiceChords();
    void AddBass(tChordTones& aChord, const tNote& aSymbol) const;
    tNoteList AddHarmonyNotes(const tNote& aSymbol, const tChordTones& aChord, const tNoteList& aPrevious);

    std::shared_ptr<tVoiceHarmony> fHarmonyVoice;
    tChordProgVoicingFileV5 fVoicing = tChordProgVoicingFileV5::cpvLastIsRoot;
    int fToneToMatch = cNoTone;
    /// Drawn once for a progression, so that recalculating it does not change its sound.
    std::optional<std::uint32_t> fInversionDraw;
    bool fDeepRoot = false;
    bool fRemove5th = false;
};

/// A progression that is shown as its harmony, with the name of each chord below it.
class tVoiceChordProg : public tVoiceChordQuality {
public:
    using tVoiceChordQuality::tVoiceChordQuality;

    /// Shows or hides the harmony too.
    void SetVisible(bool aValue) override;
    /// Also renews the names, for the naming may have changed.
    void CalculateNotesStave(const tSystem& aSystem) override;
};

/// The chord symbols above a score. Their harmony is heard but never shown; in a voice with a role it is an
/// accompaniment, with a bass and the sound for chords.
class tVoiceChordLeadSheet : public tVoiceChordQuality {
public:
    explicit tVoiceChordLeadSheet(tVoiceRole aVoiceRole = tVoiceRole::vrNone, QString aVoiceName = {});

    bool IsLeadSheetChordVoice() const override { return true; }
    /// Unlike the edited voice beneath it, timed whenever its time signature is.
    bool HasRhythm() const override;

protected:
    /// Always the middle register: the octave in which a symbol is stored means nothing.
    int ChooseTopTone(const tChordTones& aLastChord) override;
};

/// The harmony voice of a chord-symbol voice; null for any other.
tVoicePtr HarmonyVoiceOf(const tVoiceStaff& aVoice);

/// What a voice of a score is. Stored.
enum class tVoiceKind : std::uint8_t { vkStaff, vkEdit, vkChordProg, vkLeadSheet };
tVoiceKind VoiceKindOf(const tVoiceStaff& aVoice);
tVoicePtr CreateVoice(tVoiceKind aKind, tVoiceRole aVoiceRole, const QString& aVoiceName);
