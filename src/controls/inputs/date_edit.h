#pragma once

#include <QDateEdit>

class QCalendarWidget;

/// A date field whose calendar drops down. Digits typed into the open calendar make a date of their own, which the
/// calendar takes after a pause, with Return, or drops with Escape; the calendar of this field also drops it when it
/// goes before then (when the program ends, for one), as Qt's own calendar would keep what it held for ever.
class tCtrlDateEdit : public QDateEdit {
    Q_OBJECT

public:
    explicit tCtrlDateEdit(QWidget* aParent = nullptr);
};

/// Whether digits typed into the calendar wait there as a date of their own, in a plain frame over its days.
bool IsTypingDate(const QCalendarWidget& aCalendar);
