// The lesson tree of the home screen: the course's modules with their lessons, each marked with how far the user
// has come, and the selection that follows the mouse and the keyboard.

#include "controls/icons/vector_symbols.h"
#include "controls/lists/tree_view_item.h"
#include "courses/model/course.h"
#include "courses/model/course_header.h"
#include "courses/model/course_lesson.h"
#include "courses/model/course_module.h"
#include "foundation/diagnostics.h"
#include "foundation/prog_str.h"
#include "screens/home/home_screen_frame.h"

#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>

void tHomeScreenFrame::DoUpdateLessonList(int aModule, int aLesson, const tCourse* aCourse)
{
    const tTrainingModeItem* const lMode =
        fVM->TrainingMode().Count() > 0 ? fVM->TrainingMode().SelectedItem() : nullptr;
    if (lMode == nullptr) {
        WarnInternal("tHomeScreenFrame.DoUpdateLessonList: SelectedItem not assigned");
        return;
    }
    if (aCourse == nullptr) {
        WarnInternal("tHomeScreenFrame.DoUpdateLessonList: FullCourse not assigned SelectedItem:%s", lMode->Title);
        return;
    }
    fDeferredSelection.CancelAll();  // a pending selection may hold an item of the old tree
    tMyTreeViewItem* lSelected = nullptr;
    QTreeWidgetItem* lSelectedModule = nullptr;
    Guarded("tHomeScreenFrame.DoUpdateLessonList: lSelectedMode:" + lMode->Title, [&] {
        fUpdating = true;
        fTreeLesson->setUpdatesEnabled(false);
        fTreeLesson->clear();
        fSelectedLessonItem = nullptr;
        const tWorkbookID lCourseID = lMode->CourseHeader ? lMode->CourseHeader->GetWorkbookID() : 0;
        const tCourseModuleList& lModules = aCourse->GetActiveModuleList();
        QFont lBold = fTreeLesson->font();
        lBold.setBold(true);
        for (int lModule = 0; lModule < lModules.Count(); ++lModule) {
            const tCourseModule& lEntry = *lModules[lModule];
            if (lEntry.IsEmpty())
                continue;
            auto* const lModuleItem = new tMyTreeViewItem(fTreeLesson);
            lModuleItem->setText(0, QString::number(lModule + 1) + tProgStr::GetColon(1) + lEntry.GetTitle());
            lModuleItem->setData(0, cModuleRole, lModule);
            lModuleItem->setFont(0, lBold);
            DecorateTreeItem(*lModuleItem, lCourseID, lEntry, lModule, -1);
            ShowItemDetails(lModuleItem, lModule == aModule);
            for (int lLesson = 0; lLesson < lEntry.Count(); ++lLesson) {
                auto* const lLessonItem = new tMyTreeViewItem(lModuleItem);
                lLessonItem->setText(0, lEntry[lLesson]->GetNumberAndTitle());
                lLessonItem->setData(0, cModuleRole, lModule);
                lLessonItem->setData(0, cLessonRole, lLesson);
                DecorateTreeItem(*lLessonItem, lCourseID, lEntry, lModule, lLesson);
                const bool lIsSelected = lModule == aModule && lLesson == aLesson;
                ShowItemDetails(lLessonItem, lIsSelected);
                if (lIsSelected) {
                    lSelected = lLessonItem;
                    lSelectedModule = lModuleItem;
                }
            }
            lModuleItem->setExpanded(lModule == aModule || aModule < 0);
        }
        fSelectedLessonItem = lSelected;
        fTreeLesson->setUpdatesEnabled(true);
        fUpdating = false;
    });
    fUpdating = false;
    if (lSelected == nullptr)
        return;
    // The tree lays itself out first; then the module's heading stays in view, when it fits with the lesson.
    fDeferredSelection.After(cDeferMs, [this, lSelected, lSelectedModule] {
        Guarded("tHomeScreenFrame.DoUpdateLessonList: Delayed selection failed", [&] {
            fUpdating = true;
            fTreeLesson->setCurrentItem(lSelected);
            fUpdating = false;
            const QRect lModuleRect = fTreeLesson->visualItemRect(lSelectedModule);
            const QRect lLessonRect = fTreeLesson->visualItemRect(lSelected);
            QScrollBar* const lBar = fTreeLesson->verticalScrollBar();
            if (fTreeLesson->viewport()->height() > lLessonRect.bottom() - lModuleRect.top())
                fTreeLesson->scrollToItem(lSelectedModule, QAbstractItemView::PositionAtTop);
            else
                fTreeLesson->scrollToItem(lSelected, QAbstractItemView::PositionAtTop);
            if (lBar->value() > lBar->maximum())
                lBar->setValue(lBar->maximum());
        });
    });
}

QPixmap tHomeScreenFrame::PassStateIcon(tVectorSymbolID aSymbol, int aSize, qreal aPixelRatio)
{
    const int lPixels = static_cast<int>(aSize * aPixelRatio);
    QPixmap lIcon(lPixels, lPixels);
    lIcon.setDevicePixelRatio(aPixelRatio);
    lIcon.fill(Qt::transparent);
    if (aSymbol == tVectorSymbolID::vsNone)
        return lIcon;
    // Drawn first with room all round, then moved so that its ink stands in the middle
    const QImage lDrawn = tVectorSymbols::GetRenderedBitmap(2 * lPixels, 2 * lPixels, 0, 0, 0.9 * aPixelRatio, aSymbol);
    QRect lInk;
    for (int lY = 0; lY < lDrawn.height(); ++lY)
        for (int lX = 0; lX < lDrawn.width(); ++lX)
            if (qAlpha(lDrawn.pixel(lX, lY)) > 0)
                lInk |= QRect(lX, lY, 1, 1);
    if (lInk.isEmpty())
        return lIcon;
    QImage lMark = lDrawn.copy(lInk);
    lMark.setDevicePixelRatio(aPixelRatio);
    QPainter lPainter(&lIcon);
    lPainter.drawImage(QPointF((lPixels - lInk.width()) / 2.0, (lPixels - lInk.height()) / 2.0) / aPixelRatio, lMark);
    return lIcon;
}

void tHomeScreenFrame::DecorateTreeItem(tMyTreeViewItem& aItem, tWorkbookID aCourseID, const tCourseModule& aModule,
                                        int aModuleIndex, int aLessonIndex)
{
    const tPassInfo lInfo = fVM->GetPassState(aCourseID, aModule, aModuleIndex, aLessonIndex);
    const QPixmap lIcon =
        PassStateIcon(tVMHomeScreen::GetPassStateSymbol(lInfo.State), cPassStateIconSize, devicePixelRatioF());
    aItem.setIcon(0, QIcon(lIcon));  // every row has room for a mark, so that the titles line up
    aItem.SetDetails(tVMHomeScreen::GetPassStateDetails(aLessonIndex >= 0, lInfo));
    aItem.setData(1, Qt::UserRole, aItem.Details());
    if (const tAlphaColor lColor = tVMHomeScreen::GetPassStateDetailsColor(lInfo.State); lColor != 0)
        aItem.setForeground(1, QColor::fromRgba(lColor));
    QFont lSmall = fTreeLesson->font();
    lSmall.setPixelSize(12);
    aItem.setFont(1, lSmall);
    aItem.setTextAlignment(1, Qt::AlignCenter);
}

void tHomeScreenFrame::ShowItemDetails(QTreeWidgetItem* aItem, bool aShow)
{
    if (aItem != nullptr)
        aItem->setText(1, aShow ? aItem->data(1, Qt::UserRole).toString() : QString());
}

void tHomeScreenFrame::SelectLessonItem(tMyTreeViewItem* aItem)
{
    if (fSelectedLessonItem != nullptr) {
        ShowItemDetails(fSelectedLessonItem, false);
        ShowItemDetails(fSelectedLessonItem->parent(), false);
    }
    fSelectedLessonItem = aItem;
    if (aItem != nullptr) {
        ShowItemDetails(aItem, true);
        ShowItemDetails(aItem->parent(), true);
    }
}

void tHomeScreenFrame::TreeView_LessonItemClick(QTreeWidgetItem* aItem)
{
    auto* const lItem = dynamic_cast<tMyTreeViewItem*>(aItem);
    if (lItem == nullptr) {
        WarnInternal("tHomeScreenFrame.TreeView_LessonItemClick: aSender not tMyTreeViewItem");
        return;
    }
    if (!lItem->data(0, cLessonRole).isValid()) {
        WarnInternal("tHomeScreenFrame.TreeView_LessonItemClick: TagObject not tCourseLesson");
        return;
    }
    SelectLessonItem(lItem);
    fVM->SetLessonClicked(lItem->data(0, cModuleRole).toInt(), lItem->data(0, cLessonRole).toInt(), true);
}

void tHomeScreenFrame::TreeView_ModuleItemClick(QTreeWidgetItem* aItem)
{
    if (aItem == nullptr || aItem->childCount() == 0)
        return;
    if (!aItem->isExpanded()) {
        aItem->setExpanded(true);
        fTreeLesson->setCurrentItem(aItem->child(0));
        TreeView_LessonItemClick(aItem->child(0));
    } else {
        aItem->setExpanded(false);
        if (fSelectedLessonItem != nullptr)
            fTreeLesson->setCurrentItem(fSelectedLessonItem->parent()->isExpanded()
                                            ? static_cast<QTreeWidgetItem*>(fSelectedLessonItem)
                                            : fSelectedLessonItem->parent());
    }
}

void tHomeScreenFrame::ClickBeginIfEnabled()
{
    if (fButtonBegin->isEnabled())
        fButtonBegin->click();
}
