#include "app/widget_probe.h"

#include "controls/inputs/switch.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QSaveFile>
#include <QWidget>

#include <optional>

namespace {

constexpr int cProbeIntervalMs = 100;

QString Describe(const QWidget& aWidget)
{
    QString lText;
    std::optional<bool> lChecked;
    if (const auto* const lButton = qobject_cast<const QAbstractButton*>(&aWidget)) {
        lText = lButton->text();
        if (lButton->isCheckable())
            lChecked = lButton->isChecked();
    } else if (const auto* const lLabel = qobject_cast<const QLabel*>(&aWidget)) {
        lText = lLabel->text();
    } else if (const auto* const lSwitch = qobject_cast<const tCtrlSwitch*>(&aWidget)) {
        lChecked = lSwitch->IsChecked();
    }
    const QPoint lTopLeft = aWidget.mapToGlobal(QPoint(0, 0));
    return QStringLiteral("%1\t%2\t%3,%4,%5,%6\t%7\t%8\n")
        .arg(QString::fromLatin1(aWidget.metaObject()->className()), aWidget.objectName())
        .arg(lTopLeft.x())
        .arg(lTopLeft.y())
        .arg(aWidget.width())
        .arg(aWidget.height())
        .arg(lText.simplified(), lChecked ? (*lChecked ? "checked" : "unchecked") : "");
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
