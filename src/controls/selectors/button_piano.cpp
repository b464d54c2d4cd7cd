#include "controls/selectors/button_piano.h"

#include "controls/buttons/skin_button.h"
#include "foundation/diagnostics.h"
#include "music/theory/diatonic.h"

namespace {

constexpr int cKeyGap = 3;
constexpr int cMiddleCTone = 60;

bool IsBlackKey(int aTone)
{
    return !tDiatonic::IsDiatonicMidiTone(aTone);
}

bool IsChecked(const tCtrlSkinBtnInternal* aButton)
{
    return aButton && aButton->Checked();
}

}  // namespace

tCtrlBtnPiano::tCtrlBtnPiano(QWidget* aParent) : QWidget(aParent)
{
    for (int lIndex = 0; lIndex < cSemitonesPerOctave; ++lIndex)
        fButtons[lIndex] = CreateButton(lIndex);
    resize(tCtrlBtnPiano::sizeHint());
}

int tCtrlBtnPiano::Root() const
{
    return tDiatonic::ScaleModeToMidiTone(fScale);
}

tCtrlSkinBtnInternal* tCtrlBtnPiano::CreateButton(int aIndex)
{
    auto* lButton = new tCtrlSkinBtnInternal(this);
    lButton->SetTag(aIndex);
    if (fSkinBtnHost)
        lButton->SetSkinBtnHost(fSkinBtnHost);
    connect(lButton, &tCtrlBase::OnClick, this, [this, lButton] { ButtonClick(lButton); });
    lButton->show();
    return lButton;
}

void tCtrlBtnPiano::SetSkinBtnHost(const tSkinBtnHost* aHost)
{
    fSkinBtnHost = aHost;
    for (tCtrlSkinBtnInternal* lButton : findChildren<tCtrlSkinBtnInternal*>())
        lButton->SetSkinBtnHost(aHost);
}

void tCtrlBtnPiano::SetScale(tScaleMode aScale)
{
    fScale = aScale;
    RebuildFlatRow();
    ApplyTones();
    ReadTones();
    emit OnChanged();
}

void tCtrlBtnPiano::SetRelativeTonenaming(bool aRelative)
{
    fRelativeTonenaming = aRelative;
    UpdateButtonText();
}

void tCtrlBtnPiano::SetSharpsAndFlats(bool aBoth)
{
    if (std::exchange(fSharpsAndFlats, aBoth) != aBoth)
        RebuildFlatRow();
}

void tCtrlBtnPiano::RebuildFlatRow()
{
    for (int lIndex = 0; lIndex < cSemitonesPerOctave; ++lIndex) {
        delete fLinkedButtons[lIndex];
        fLinkedButtons[lIndex] = fSharpsAndFlats && IsBlackKey(Root() + lIndex) ? CreateButton(lIndex) : nullptr;
    }
    ArrangeButtons();
    UpdateButtonText();
}

void tCtrlBtnPiano::SetAbsoluteTonename(int aSemiTone, bool aSharp, const QString& aText)
{
    Assert(InRange(aSemiTone, 0, cSemitonesPerOctave - 1), "tCtrlBtnPiano.SetAbsoluteTonename");
    (aSharp ? fAbsoluteTonenamesSharp : fAbsoluteTonenamesFlat)[aSemiTone] = aText;
}

QString tCtrlBtnPiano::ButtonName(int aIndex, bool aSharp) const
{
    const int lPitchClass = PitchClass(Root() + aIndex);
    if (!fRelativeTonenaming)
        return (aSharp ? fAbsoluteTonenamesSharp : fAbsoluteTonenamesFlat)[lPitchClass];
    const QString lSign = !IsBlackKey(lPitchClass) ? "" : aSharp ? "#" : "b";
    return lSign + QString::number(tDiatonic::NoteToStep(lPitchClass, fScale, aSharp) + 1);
}

void tCtrlBtnPiano::UpdateButtonText()
{
    for (int lIndex = 0; lIndex < cSemitonesPerOctave; ++lIndex) {
        fButtons[lIndex]->SetText(ButtonName(lIndex, fSharpsAndFlats));
        if (fLinkedButtons[lIndex])
            fLinkedButtons[lIndex]->SetText(ButtonName(lIndex, false));
    }
}

void tCtrlBtnPiano::SetTones(const tChordDefinitionBase& aTones)
{
    fTones = aTones;
    ApplyTones();
}

bool tCtrlBtnPiano::GetButtonChecked(int aIndex) const
{
    return Button(aIndex)->Checked();
}

void tCtrlBtnPiano::SetButtonChecked(int aIndex, bool aChecked)
{
    Button(aIndex)->SetChecked(aChecked);
}

void tCtrlBtnPiano::ApplyTones()
{
    for (tCtrlSkinBtnInternal* lButton : findChildren<tCtrlSkinBtnInternal*>())
        lButton->SetChecked(false);
    for (const tBasicNote& lNote : fTones.Tones) {
        const int lIndex = PitchClass(lNote.Tone - Root());
        const bool lInFlatRow = fLinkedButtons[lIndex] && lNote.Accidental == tAccidentalCode::acFlat;
        (lInFlatRow ? fLinkedButtons : fButtons)[lIndex]->SetChecked(true);
    }
}

void tCtrlBtnPiano::ReadTones()
{
    fTones.Tones.clear();
    for (int lIndex = 0; lIndex < cSemitonesPerOctave; ++lIndex) {
        const bool lMainChecked = IsChecked(fButtons[lIndex]);
        if (lMainChecked || IsChecked(fLinkedButtons[lIndex])) {
            const int lTone = cMiddleCTone + Root() + lIndex;
            fTones.Tones.emplace_back(lTone, tDiatonic::PlainAccidental(lTone, fSharpsAndFlats && lMainChecked));
        }
    }
}

void tCtrlBtnPiano::ButtonClick(tCtrlSkinBtnInternal* aButton)
{
    // A black key is chosen in one spelling at most.
    const bool lChecked = !aButton->Checked();
    for (tCtrlSkinBtnInternal* lSpelling : {fButtons[aButton->Tag()], fLinkedButtons[aButton->Tag()]}) {
        if (lSpelling)
            lSpelling->SetChecked(lChecked && lSpelling == aButton);
    }
    ReadTones();
    emit OnChanged();
}

void tCtrlBtnPiano::resizeEvent(QResizeEvent*)
{
    ArrangeButtons();
}

void tCtrlBtnPiano::ArrangeButtons()
{
    const QRect lArea = contentsRect();
    // An octave that ends on a black key sticks out by half a column.
    const double lColumns = IsBlackKey(Root() - 1) ? cStepsPerOctave + 0.5 : cStepsPerOctave;
    const int lRows = fSharpsAndFlats ? 3 : 2;
    const QSize lKey(Trunc((lArea.width() - (lColumns - 1) * cKeyGap) / lColumns),
                     (lArea.height() - (lRows - 1) * cKeyGap) / lRows);
    const QSize lPitch = lKey + QSize(cKeyGap, cKeyGap);

    for (int lIndex = 0; lIndex < cSemitonesPerOctave; ++lIndex) {
        const int lTone = Root() + lIndex;
        const bool lBlack = IsBlackKey(lTone);
        const int lX = lArea.left() + lPitch.width() * tDiatonic::DiatonicDistance(Root(), lTone)
                       + (lBlack ? lPitch.width() / 2 : 0);
        fButtons[lIndex]->setGeometry(QRect({lX, lArea.top() + (lBlack ? 0 : lPitch.height())}, lKey));
        if (fLinkedButtons[lIndex])
            fLinkedButtons[lIndex]->setGeometry(QRect({lX, lArea.top() + 2 * lPitch.height()}, lKey));
    }
}
