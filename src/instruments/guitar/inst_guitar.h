#pragma once

#include "instruments/base/inst_globals.h"
#include "instruments/base/inst_limited.h"
#include "instruments/images/images_guitar.h"
#include "users/settings/profile_string.h"

#include <QPointer>

#include <array>
#include <memory>

class tVoiceBase;

/// A fret board: strings across a neck whose frets are spaced as on a real instrument, the nut at one end. The
/// answer's notes sit on the string and fret where they are played, and the mouse turns a string and a fret into a
/// tone. Every note that it posts carries the string it was played on.
///
/// It works in the string profile's screen tones and converts them to the voices' tones, which it shifts by whole
/// octaves when they lie outside the board.
class tInstGuitar : public tInstLimited {
    Q_OBJECT

public:
    static constexpr int cMinFrets = 12;
    static constexpr int cMaxFrets = 24;

    explicit tInstGuitar(QWidget* aParent = nullptr);

    /// The guitar's own copy.
    const tProfileString& Profile() const { return *fProfile; }
    void SetProfile(const tProfileString* aStringProfile);
    tGuitarOptions Options() const;
    /// Kept in the guitar's profile.
    void SetOptions(tGuitarOptions aOptions);

    int FretCount() const { return fFretCount; }
    /// Between 12 and 24.
    void SetFretCount(int aValue);
    int FretRightSpace() const { return fFretRightSpace; }
    void SetFretRightSpace(int aValue) { SetLayoutValue(fFretRightSpace, aValue); }
    /// The first fret's width is kept between these; the board gains or loses frets for it. 0 for no limit.
    int FretWidthMaximum() const { return fFretWidthMax; }
    void SetFretWidthMaximum(int aValue) { SetLayoutValue(fFretWidthMax, aValue); }
    int FretWidthMinimum() const { return fFretWidthMin; }
    void SetFretWidthMinimum(int aValue) { SetLayoutValue(fFretWidthMin, aValue); }
    int NutLeft() const { return fNutLeft; }
    void SetNutLeft(int aValue) { SetLayoutValue(fNutLeft, aValue); }
    int StringHeight() const { return fStringHeight; }
    void SetStringHeight(int aValue);
    int FretBoardHeight() const { return StringCount() * fStringHeight; }
    /// Without strings nothing changes.
    void SetFretBoardHeight(int aValue);
    /// A melody is placed along the neck; block chords across it.
    bool UseScalePositioning() const;

    int StringCount() const { return static_cast<int>(fStrings.size()); }
    const std::vector<tRectObject>& Strings() const { return fStrings; }
    const std::vector<tFretRect>& Frets() const { return fFrets; }
    int TransposeToMelody() const { return fTransposeToMelody; }

    /// Where a note is played: its own string when that can play it, else the highest string that can.
    virtual bool GetStringAndFret(const tNote* aNote, int& aString, int& aFret, int aFromString) const;
    /// The first string from aFromString on that can play the tone. aConvert takes a notation tone.
    virtual bool FindStringAndFret(int aTone, int& aString, int& aFret, int aFromString, bool aConvert) const;
    /// `cNoTone` for no such string.
    virtual int GetToneAt(int aString, int aFret) const;
    /// Empty outside the board.
    tRect GetCellRect(int aFret, int aString) const;
    /// Where a note's mark goes: just before the fret wire, or on it for a bowed instrument.
    tRect GetNoteRect(int aString, int aFret, int aOffset) const;

    int GetLowestTone() const override;
    int GetHighestTone() const override;
    double GetMinimumHeight() const override;
    double GetMaximumHeight() const override;
    void SetBounds(const QRect& aBounds) override;
    void SetFrames(tImagesFrame* aFrames) override;
    void SetScreenSizeAdaption(tScreenSizeAdaption aValue) override;
    void PostInstEvent(tInstEvent aEvent, const tInstMsgData& aData = {}) override;
    void ProcessManagerEvent(tMngrBaseGlobal* aSender, tInstEvent aEvent, const tInstMsgData& aData) override;

protected:
    void Resized() override;
    void FramesChanged() override;
    void PaintClient(tCanvas& aCanvas, const tRect& aClientRect) override;
    void InvalidatePrevTone() override;

    void mouseMoveEvent(QMouseEvent* aEvent) override;
    void leaveEvent(QEvent* aEvent) override;

private:
    struct tFrameSizes {
        int Left = 0;
        int Top = 0;
        int Right = 0;
        int Bottom = 0;
    };

    void SetLayoutValue(int& aField, int aValue);
    void RebuildStrings();
    void CopyFretDots();
    tFrameSizes FrameSizes() const;
    void LayoutFrets();
    /// Gives the notes of the voice that have no string the one they are played on.
    void CalculateOnString(const tVoiceBase& aVoice) const;
    void UpdateTransposition();
    void ReapplyBounds();
    bool IsLeftHanded() const { return fProfile->LeftHanded(); }
    /// The cell that shows a note; empty when it has no place on the board.
    tRect NoteCell(const tNote* aNote) const;

    // Painting steps.
    void PaintBoard(tCanvas& aCanvas, const tRect& aClientRect) const;
    void PaintFirstTone(tCanvas& aCanvas) const;
    void PaintTransposition(tCanvas& aCanvas) const;
    void PaintScaleDegrees(tCanvas& aCanvas) const;
    void PaintHover(tCanvas& aCanvas, const tRect& aClientRect) const;
    /// Answers the strings that carry a note.
    std::bitset<16> PaintNotes(tCanvas& aCanvas, const tVoiceBase& aVoice) const;
    void PaintOpenStrings(tCanvas& aCanvas, std::bitset<16> aStringsWithNotes, bool aWithNames) const;
    /// Where an open string's cross and its name go, in the head before the nut.
    struct tOpenStringPlace {
        tRect Mark;
        tRect Name;
    };
    tOpenStringPlace OpenStringPlace(int aString) const;
    QString OpenStringName(int aString) const;
    void PaintDragTone(tCanvas& aCanvas) const;

    QPointer<tImagesGuitar> fGuitarFrames;
    int fFretCount = 20;
    int fFretRightSpace = 8;
    std::vector<tFretRect> fFrets;
    int fFretWidthMax = 96;
    int fFretWidthMin = 64;
    int fMouseFretIndex = -1;
    int fMouseStringIndex = -1;
    int fNutLeft = 32;
    int fStringHeight = 12;
    std::vector<tRectObject> fStrings;
    std::unique_ptr<tProfileStringCustom> fProfile;
    /// Entry k for fret k + 1.
    std::array<int, 24> fDotInlayScheme{};
    int fTransposeToMelody = 0;
};
