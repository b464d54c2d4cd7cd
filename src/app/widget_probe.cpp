#include "app/widget_probe.h"

#include "controls/exercise/control_buttons.h"
#include "controls/inputs/switch.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QSaveFile>
#include <QWidget>

namespace {

constexpr int cProbeIntervalMs = 100;

/// "checked" or "unchecked" for what can be checked, "playing" for the button bar while a button plays.
QString StateOf(const QWidget& aWidget)
{
    const auto lOnOff = [](bool aOn) { return QString(aOn ? "checked" : "unchecked"); };
    if (const auto* const lButton = qobject_cast<const QAbstractButton*>(&aWidget))
        return lButton->isCheckable() ? lOnOff(lButton->isChecked()) : QString();
    if (const auto* const lSwitch = qobject_cast<const tCtrlSwitch*>(&aWidget))
        return lOnOff(lSwitch->IsChecked());
    if (const auto* const lButtons = qobject_cast<const tCtrlBtnHost*>(&aWidget))
        return lButtons->PlayingButtonIndex() >= 0 ? "playing" : QString();
    return {};
}

QString Describe(const QWidget& aWidget)
{
    QString lText;
    if (const auto* const lButton = qobject_cast<const QAbstractButton*>(&aWidget))
        lText = lButton->text();
    else if (const auto* const lLabel = qobject_cast<const QLabel*>(&aWidget))
        lText = lLabel->text();
    const QPoint lTopLeft = aWidget.mapToGlobal(QPoint(0, 0));
    return QStringLiteral("%1\t%2\t%3,%4,%5,%6\t%7\t%8\n")
        .arg(QString::fromLatin1(aWidget.metaObject()->className()), aWidget.objectName())
        .arg(lTopLeft.x())
        .arg(lTopLeft.y())
        .arg(aWidget.width())
        .arg(aWidget.height())
        .arg(lText.simplified(), StateOf(aWidget));
}

void DescribeVisible(const QWidget& aWidget, QString& aLines)
{
    aLines += Describe(aWidget);
    for (const QObject* const lChild : aWidget.children())
        if (const auto* const lWidget = qobject_cast<const QWidget*>(lChild); lWidget && lWidget->isVisible())
            DescribeVisible(*lWidget, aLines);
}

}  // namespace

tWidgetProbe::tWidgetProbe() : fFile(qEnvironmentVariable("KELVORANE_WIDGET_PROBE"))
{
    if (fFile.isEmpty())
        return;
    connect(&fTimer, &QTimer::timeout, this, &tWidgetProbe::Write);
    fTimer.start(cProbeIntervalMs);
}

void tWidgetProbe::Write()
{
    QString lLines;
    for (const QWidget* const lWindow : QApplication::topLevelWidgets())
        if (lWindow->isVisible())
            DescribeVisible(*lWindow, lLines);
    if (lLines == fLast)
        return;
    QSaveFile lFile(fFile);
    if (lFile.open(QIODevice::WriteOnly) && lFile.write(lLines.toUtf8()) >= 0 && lFile.commit())
        fLast = lLines;
}
