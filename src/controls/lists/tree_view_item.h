#pragma once

#include <QTreeWidgetItem>

/// A tree item with a second text, which a tree of two columns shows at its right.
class tMyTreeViewItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    QString Details() const { return text(cDetailsColumn); }
    void SetDetails(const QString& aDetails)
    {
        setText(cDetailsColumn, aDetails);
        setTextAlignment(cDetailsColumn, Qt::AlignRight | Qt::AlignVCenter);
    }

private:
    static constexpr int cDetailsColumn = 1;
};
