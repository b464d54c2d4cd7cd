#pragma once

#include "controls/buttons/skin_button.h"
#include "music/music_defs.h"

/// Base of the buttons that show music, in their text colour and in the look of gStaffTrueType.
class tCtrlSkinBtnNoteBase : public tCtrlSkinBtnInternal {
    Q_OBJECT

protected:
    /// aLineHeight is that at the scale factor 1.
    tCtrlSkinBtnNoteBase(QWidget* aParent, double aScaleFactor, int aLineHeight);

    void InternalPaint(tCanvas& aCanvas) final;
    /// gStaffTrueType is ready to draw on the canvas.
    virtual void PaintMusic(tCanvas& aCanvas) const = 0;
    int Scaled(double aLength) const;

private:
    int fLineHeight;
};

/// One note value or rest: plain, dotted or as a tuplet.
class tCtrlSkinBtnNote : public tCtrlSkinBtnNoteBase {
    Q_OBJECT

public:
    tCtrlSkinBtnNote(QWidget* aParent, tNoteValue aNoteValue, tNoteType aNoteType, bool aRest, double aScaleFactor = 1);

    tNoteValue NoteValue() const { return fNoteValue; }
    tNoteType NoteType() const { return fNoteType; }
    bool Rest() const { return fRest; }

protected:
    void PaintMusic(tCanvas& aCanvas) const override;

private:
    void PaintTupletRest(tCanvas& aCanvas) const;
    void PaintTupletNotes(tCanvas& aCanvas) const;

    tNoteValue fNoteValue;
    tNoteType fNoteType;
    bool fRest;
};

/// A group of notes. Beamed ones all have the first one's value.
class tCtrlSkinBtnNoteList : public tCtrlSkinBtnNoteBase {
    Q_OBJECT

public:
    tCtrlSkinBtnNoteList(QWidget* aParent, tNoteValueArray aNoteValues, bool aIsBeamed);

protected:
    void PaintMusic(tCanvas& aCanvas) const override;

private:
    tNoteValueArray fNoteValues;
    bool fIsBeamed;
};

class tCtrlSkinBtnTimeSignature : public tCtrlSkinBtnNoteBase {
    Q_OBJECT

public:
    tCtrlSkinBtnTimeSignature(QWidget* aParent, int aTimeSignatureUp, int aTimeSignatureDown, double aScaleFactor = 1);

protected:
    void PaintMusic(tCanvas& aCanvas) const override;

private:
    int fTimeSignatureUp;
    int fTimeSignatureDown;
};
