#pragma once

#include "music/theory/chord_definition.h"

#include <QWidget>

#include <array>

class tCtrlSkinBtnInternal;
struct tSkinBtnHost;

/// Twelve toggle buttons laid out like an octave of a piano that starts on a mode's root, for choosing tones.
/// A button's index is its distance from that root in semitones.
class tCtrlBtnPiano : public QWidget {
    Q_OBJECT

public:
    explicit tCtrlBtnPiano(QWidget* aParent = nullptr);

    void SetSkinBtnHost(const tSkinBtnHost* aHost);

    tScaleMode Scale() const { return fScale; }
    /// The chosen pitch classes stay. Raises OnChanged.
    void SetScale(tScaleMode aScale);
    /// Names the keys by degree.
    void SetRelativeTonenaming(bool aRelative);
    /// Gives each black key a second button, in a row below, for its spelling with a flat.
    void SetSharpsAndFlats(bool aBoth);

    /// Shows after the next UpdateButtonText.
    void SetAbsoluteTonename(int aSemiTone, bool aSharp, const QString& aText);
    void UpdateButtonText();

    /// After a click, they ascend from the root above middle C.
    const tChordDefinitionBase& Tones() const { return fTones; }
    void SetTones(const tChordDefinitionBase& aTones);

    bool GetButtonChecked(int aIndex) const;
    /// Only the button: Tones does not follow.
    void SetButtonChecked(int aIndex, bool aChecked);
    tCtrlSkinBtnInternal* Button(int aIndex) const { return fButtons.at(aIndex); }
    /// Null unless the key is black and has its second button.
    tCtrlSkinBtnInternal* FlatButton(int aIndex) const { return fLinkedButtons.at(aIndex); }

    QSize sizeHint() const override { return {430, 86}; }

signals:
    void OnChanged();

protected:
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    using tButtonRow = std::array<tCtrlSkinBtnInternal*, cSemitonesPerOctave>;

    int Root() const;
    QString ButtonName(int aIndex, bool aSharp) const;
    tCtrlSkinBtnInternal* CreateButton(int aIndex);
    void RebuildFlatRow();
    void ArrangeButtons();
    void ApplyTones();
    void ReadTones();
    void ButtonClick(tCtrlSkinBtnInternal* aButton);

    const tSkinBtnHost* fSkinBtnHost = nullptr;
    tButtonRow fButtons{};
    tButtonRow fLinkedButtons{};
    std::array<QString, cSemitonesPerOctave> fAbsoluteTonenamesFlat;
    std::array<QString, cSemitonesPerOctave> fAbsoluteTonenamesSharp;
    tChordDefinitionBase fTones;
    tScaleMode fScale = tScaleMode::roMajor;
    bool fRelativeTonenaming = false;
    bool fSharpsAndFlats = false;
};
