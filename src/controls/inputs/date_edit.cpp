#include "controls/inputs/date_edit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QFrame>
#include <QKeyEvent>

namespace {

class tDropDownCalendar final : public QCalendarWidget {
public:
    using QCalendarWidget::QCalendarWidget;
    ~tDropDownCalendar() override { DropTypedDate(); }
    Q_DISABLE_COPY_MOVE(tDropDownCalendar)

private:
    /// Escape on the days ends the date being typed there, and is used up by it.
    void DropTypedDate()
    {
        auto* const lDays = findChild<QAbstractItemView*>();
        if (!lDays || !IsTypingDate(*this))
            return;
        QKeyEvent lEscape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(lDays, &lEscape);
    }
};

}  // namespace

bool IsTypingDate(const QCalendarWidget& aCalendar)
{
    const QList<QFrame*> lFrames = aCalendar.findChildren<QFrame*>(Qt::FindDirectChildrenOnly);
    return std::ranges::any_of(lFrames, [](const QFrame* aFrame) {
        return aFrame->metaObject() == &QFrame::staticMetaObject && !aFrame->isHidden();
    });
}

tCtrlDateEdit::tCtrlDateEdit(QWidget* aParent) : QDateEdit(aParent)
{
    setCalendarPopup(true);
    setCalendarWidget(new tDropDownCalendar(this));
}
