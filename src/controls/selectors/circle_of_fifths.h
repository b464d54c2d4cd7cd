#pragma once

#include "controls/base/colors.h"
#include "controls/base/control_base.h"

#include <array>

class QPainterPath;

struct tKeySection {
    QString TextMajor;
    QString TextMinor;
    bool Checked = false;

    QString GetText(bool aUseLinebreak) const { return TextMajor + (aUseLinebreak ? "\r\n" : "/") + TextMinor; }
};

/// Twelve key signatures to choose from. A signature counts sharps, or flats when negative; 6 and -6 are one section.
class tCtrlCircleOfFifths : public tCtrlDoubleBuffer {
    Q_OBJECT

public:
    static constexpr int cSectionCount = 12;

    explicit tCtrlCircleOfFifths(QWidget* aParent = nullptr);

    const tKeySection& KeySection(int aKeySignature) const;
    bool GetKeySignatures(int aKeySignature) const { return KeySection(aKeySignature).Checked; }
    /// Without OnChanged.
    void SetKeySignatures(int aKeySignature, bool aChecked);
    void SetKeySignatureTextMajor(int aKeySignature, const QString& aText);
    void SetKeySignatureTextMinor(int aKeySignature, const QString& aText);

signals:
    void OnChanged();

protected:
    void InternalPaint(tCanvas& aCanvas) override;
    void mouseMoveEvent(QMouseEvent* aEvent) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;

private:
    QPointF Center() const { return QRectF(contentsRect()).center(); }
    double RadiusOuter() const;
    /// A point on the section's middle line, at a share of the outer radius.
    QPointF PointInSection(int aSection, double aRadiusShare) const;
    QPainterPath SectionPath(int aSection) const;
    int SectionAt(QPointF aPoint) const;
    void PaintSection(tCanvas& aCanvas, int aSection) const;

    std::array<tKeySection, cSectionCount> fKeySections;
    int fHoverSection = -1;
    int fMouseDownSection = -1;
};
