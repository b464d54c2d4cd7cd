#include "controls/inputs/date_edit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>

namespace {

class tDropDownCalendar final : public QCalendarWidget {
public:
    using QCalendarWidget::QCalendarWidget;
    ~tDropDownCalendar() override { EndTypedDate(*this); }
    Q_DISABLE_COPY_MOVE(tDropDownCalendar)
};

/// Takes the Escape that the days did not use, so that it closes nothing around the calendar.
class tEscapeCatcher final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override
    {
        if (aEvent->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(aEvent)->key() == Qt::Key_Escape)
            return true;
        return QObject::eventFilter(aWatched, aEvent);
    }
};

}  // namespace

void EndTypedDate(QCalendarWidget& aCalendar)
{
    auto* const lDays = aCalendar.findChild<QAbstractItemView*>();
    if (!lDays)
        return;
    tEscapeCatcher lCatcher;
    aCalendar.installEventFilter(&lCatcher);
    QKeyEvent lEscape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(lDays, &lEscape);
    aCalendar.removeEventFilter(&lCatcher);
}

tCtrlDateEdit::tCtrlDateEdit(QWidget* aParent) : QDateEdit(aParent)
{
    setCalendarPopup(true);
    setCalendarWidget(new tDropDownCalendar(this));
}
