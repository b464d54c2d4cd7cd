#pragma once

#include "controls/help/help_topics.h"
#include "instruments/base/inst_globals.h"
#include "instruments/base/inst_limited.h"
#include "instruments/images/images_piano.h"
#include "users/settings/profile.h"

#include <QMenu>
#include <QPointer>

class QAction;
class tImagesTone;
class tVoiceBase;
class tVoiceEdit;

enum class tPianoOption { poShowKeyHole, poShowToneName };
using tPianoOptions = tEnumSet<tPianoOption>;

/// A piano keyboard of 8 to 52 white keys, on which the student points at, plays and enters tones. It shows the
/// octaves that the question needs, marks the answer's tones with their names and evaluation, and on a normal screen
/// has an octave selector at the top left and a selector of its sound at the top right.
///
/// Its frame set must be a piano set, which brings the key pictures and sizes. `SetBounds` cuts the width to whole
/// keys.
class tInstPiano : public tInstLimited, public iMultiHelpTopic {
    Q_OBJECT

public:
    static constexpr int cLowestKey = 21;
    static constexpr int cHighestKey = 108;
    static constexpr int cMinWhiteKeys = 8;
    static constexpr int cMaxWhiteKeys = 52;

    explicit tInstPiano(QWidget* aParent = nullptr);

    static bool IsBlackKey(int aMidiTone);

    /// The sound that the instrument selector changes. Not owned: it must outlive the piano, or be taken away.
    tProfile* Profile() const { return fProfile; }
    void SetProfile(tProfile* aProfile);
    tPianoOptions Options() const { return fOptions; }
    void SetOptions(tPianoOptions aOptions);
    /// The MIDI instrument that the selector shows; -1 for none.
    int SelectorIndex() const { return fMidiInstrumentId; }
    void SetSelectorIndex(int aValue) { fMidiInstrumentId = aValue; }

    void SetFrames(tImagesFrame* aFrames) override;
    void SetScreenSizeAdaption(tScreenSizeAdaption aValue) override;
    /// The width becomes whole keys.
    void SetBounds(const QRect& aBounds) override;
    /// Keeps the place and the height; the width becomes whole keys.
    void SetWidth(int aWidth);
    int GetTruncWidth(double aWidth) const;

    int GetLowestTone() const override { return fBottomKey; }
    int GetHighestTone() const override { return fTopKey; }
    double GetMaximumHeight() const override;
    double GetMaximumWidth() const override;
    double GetMinimumHeight() const override;
    double GetPreferredHeight(double aRequestedHeight) const override;

    void ProcessManagerEvent(tMngrBaseGlobal* aSender, tInstEvent aEvent, const tInstMsgData& aData) override;
    tHelpTopicDataArray GetHelpTopics() const override;

    // Geometry, in the control's coordinates.
    int WhiteKeyCount() const { return fWhiteKeyCount; }
    const std::vector<tRectObject>& WhiteKeys() const { return fWhiteKeys; }
    const std::vector<tRectObject>& BlackKeys() const { return fBlackKeys; }
    /// False outside the keyboard. aInnerOnly leaves out the black keys that cover a white one.
    bool RectByMidiTone(int aMidiTone, tRect& aRect, bool aInnerOnly) const;
    /// The tone of the key there; `cNoTone` for none.
    int KeyAtPoint(double aX, double aY) const;
    /// The key of that tone; null where the keyboard has none.
    const tRectObject* KeyByMidiTone(int aMidiTone) const;
    /// The octaves that the keyboard is moved from where the question would have it.
    int OctaveShown() const { return (fTopKey - fDefaultTopKey + 72) / 12 - 6; }
    QRectF OctaveMinusRect() const { return fOctaveMinusRect; }
    QRectF OctaveDisplayRect() const { return fOctaveDisplayRect; }
    QRectF OctavePlusRect() const { return fOctavePlusRect; }
    QRectF MidiInstMinusRect() const { return fMidiInstMinusRect; }
    QRectF MidiInstDisplayRect() const { return fMidiInstDisplayRect; }
    QRectF MidiInstPlusRect() const { return fMidiInstPlusRect; }
    /// The name that the instrument selector shows; empty without one.
    QString SelectedInstrumentName() const;
    /// The instrument selector shows, and takes clicks, only when the profile lists instruments to choose from.
    bool HasInstrumentSelector() const { return !fInstrumentNames.empty(); }
    QMenu* InstrumentMenu() const { return fPopupInstrumentNames; }

protected:
    void Resized() override;
    void FramesChanged() override;
    void PaintClient(tCanvas& aCanvas, const tRect& aClientRect) override;
    void InvalidatePrevTone() override;

    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseMoveEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;

private:
    struct tPaintState;

    bool HasKeyImages() const;
    int FrameTop() const;
    int FrameBottom() const;
    int FrameLeft() const;
    int FrameRight() const;
    int GetRangeHigh() const;
    int GetRangeLow() const;
    void CalculateKeys(int aWidth, int aHigh, int aLow);
    void EnsureKeys();
    void CalculateDisplays();
    void MoveKeys(int aSemitones);
    void InvalidateTone(int aMidiTone);
    tPianoImageType SelectorAt(QPointF aPosition) const;
    void PressSelector(tPianoImageType aPart);
    void BuildInstrumentMenu();
    void SelectInstrument(int aIndex);
    void InstrumentMenuClick(QAction* aItem);
    void SyncInstrument();

    // Painting, in its own file.
    void PaintKeys(tCanvas& aCanvas, bool aWhite, const tPaintState& aState) const;
    void PaintHover(tCanvas& aCanvas, int aMidiTone) const;
    /// The notes whose tones the keys show, by tone.
    std::vector<tNotePtr> ShownTones(const tVoiceBase& aVoice) const;
    void PaintTones(tCanvas& aCanvas, const std::vector<tNotePtr>& aShown) const;
    void PaintFirstTone(tCanvas& aCanvas, const tVoiceEdit& aVoice) const;
    void PaintScaleDegrees(tCanvas& aCanvas) const;
    void PaintOctaveSelector(tCanvas& aCanvas) const;
    void PaintInstrumentSelector(tCanvas& aCanvas);
    void PaintSelectorPart(tCanvas& aCanvas, tPianoImageType aUp, tPianoImageType aDown, const QRectF& aRect) const;

    QPointer<tImagesPiano> fPianoFrames;
    std::vector<tRectObject> fWhiteKeys;
    std::vector<tRectObject> fBlackKeys;
    int fWhiteKeyCount = cMinWhiteKeys;
    int fScaledWhiteKeyHeight = 0;
    int fScaledWhiteKeyWidth = 0;
    int fScaledBlackKeyHeight = 0;
    int fScaledBlackKeyWidth = 0;
    double fKeyWidthScaling = 1;
    tPoint fTopLeftKeyPoint;
    int fDefaultTopKey = 72;
    int fTopKey = 72;
    int fBottomKey = 60;
    tPianoOptions fOptions{tPianoOption::poShowKeyHole, tPianoOption::poShowToneName};
    QRectF fOctaveMinusRect;
    QRectF fOctavePlusRect;
    QRectF fOctaveDisplayRect;
    QRectF fMidiInstMinusRect;
    QRectF fMidiInstDisplayRect;
    QRectF fMidiInstPlusRect;
    tPianoImageType fButtonDown = tPianoImageType::pitNone;
    int fMidiInstrumentId = -1;
    int fPopUpMenuIndex = -1;
    QPointer<QMenu> fPopupInstrumentNames;
    tMidiInstrumentNames fInstrumentNames;
    tProfile* fProfile = nullptr;
};
