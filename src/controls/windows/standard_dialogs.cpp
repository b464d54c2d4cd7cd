#include "controls/windows/standard_dialogs.h"

#include "foundation/dialogs.h"
#include "foundation/prog_str.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QStandardPaths>

#include <array>

namespace {

struct tButtonMapping {
    tDialogButton Button;
    QMessageBox::StandardButton QtButton;
    tModalResult Result;
};

constexpr std::array<tButtonMapping, 4> cButtons{{
    {tDialogButton::mbYes, QMessageBox::Yes, tModalResult::mrYes},
    {tDialogButton::mbNo, QMessageBox::No, tModalResult::mrNo},
    {tDialogButton::mbOK, QMessageBox::Ok, tModalResult::mrOk},
    {tDialogButton::mbCancel, QMessageBox::Cancel, tModalResult::mrCancel},
}};

QMessageBox::Icon IconOf(tDialogType aType)
{
    switch (aType) {
    case tDialogType::mtWarning: return QMessageBox::Warning;
    case tDialogType::mtError: return QMessageBox::Critical;
    case tDialogType::mtConfirmation: return QMessageBox::Question;
    default: return QMessageBox::Information;
    }
}

// Not Qt's display name of the application, which the windowing system would append to every window's title.
QString& ApplicationTitle()
{
    static QString gTitle = "Kelvorane";
    return gTitle;
}

/// Whether aWindow is aModal or one of its own windows, which a modal window leaves usable.
bool IsWithin(const QWidget* aWindow, const QWidget* aModal)
{
    for (const QWidget* lWindow = aWindow; lWindow != nullptr;
         lWindow = lWindow->parentWidget() ? lWindow->parentWidget()->window() : nullptr) {
        if (lWindow == aModal)
            return true;
    }
    return false;
}

/// The window that a box is about, passing over dialogs: one that closes would take its children with it. That is
/// the active window, unless a modal window blocks it or none is active, as just after a file chooser closed: then
/// the modal window. A box owned by nothing, or by a window behind the modal one, would neither block the window
/// that it warns about nor stay above it.
QWidget* DialogOwner()
{
    QWidget* lWindow = QApplication::activeWindow();
    if (QWidget* lModal = QApplication::activeModalWidget(); lModal && !IsWithin(lWindow, lModal))
        lWindow = lModal;
    while (lWindow && lWindow->testAttribute(Qt::WA_DeleteOnClose))
        lWindow = lWindow->parentWidget() ? lWindow->parentWidget()->window() : nullptr;
    return lWindow;
}

QMessageBox* CreateMessageBox(const tDialogRequest& aRequest)
{
    auto* lBox = new QMessageBox(DialogOwner());
    lBox->setAttribute(Qt::WA_DeleteOnClose);
    lBox->setWindowTitle(ApplicationTitle());
    lBox->setIcon(IconOf(aRequest.Type));
    lBox->setTextFormat(Qt::PlainText);
    lBox->setText(aRequest.FullText());
    for (const tButtonMapping& lMapping : cButtons) {
        if (aRequest.Buttons.Contains(lMapping.Button))
            lBox->addButton(lMapping.QtButton);
    }
    return lBox;
}

tModalResult ResultOf(int aQtButton, const tDialogRequest& aRequest)
{
    for (const tButtonMapping& lMapping : cButtons) {
        if (lMapping.QtButton == aQtButton)
            return lMapping.Result;
    }
    return aRequest.DismissResult();
}

/// A box with that text and only an OK button, if one is showing.
QMessageBox* FindOpenNotice(const QString& aText)
{
    for (QWidget* lWindow : QApplication::topLevelWidgets()) {
        auto* lBox = qobject_cast<QMessageBox*>(lWindow);
        if (lBox && lBox->isVisible() && lBox->standardButtons() == QMessageBox::Ok && lBox->text() == aText)
            return lBox;
    }
    return nullptr;
}

void ShowDialog(const tDialogRequest& aRequest, const tDialogCloseProc& aOnClose)
{
    // A failure that repeats, as in painting, must not bury the window under boxes.
    QMessageBox* lBox = FindOpenNotice(aRequest.FullText());
    if (!lBox)
        lBox = CreateMessageBox(aRequest);
    QObject::connect(lBox, &QDialog::finished, [=](int aQtButton) { aOnClose(ResultOf(aQtButton, aRequest)); });
    if (!lBox->isVisible())
        lBox->open();
}

tModalResult ShowModalDialog(const tDialogRequest& aRequest)
{
    return ResultOf(CreateMessageBox(aRequest)->exec(), aRequest);
}

void InputQuery(const QString& aCaption, const QString& aPrompt, const QString& aDefault, const QString& aHint,
                const tInputCloseProc& aOnClose)
{
    constexpr int cWidth = 380;
    auto* lDialog = new QInputDialog(DialogOwner());
    lDialog->setAttribute(Qt::WA_DeleteOnClose);
    lDialog->setWindowTitle(tProgStr::RemoveAmp(aCaption));
    lDialog->setLabelText(aPrompt.isEmpty() ? aCaption : aPrompt);
    lDialog->findChild<QLabel*>()->setTextFormat(Qt::PlainText);
    lDialog->setTextValue(aDefault);
    if (auto* lField = lDialog->findChild<QLineEdit*>())
        lField->setPlaceholderText(aHint);
    lDialog->resize(cWidth, lDialog->sizeHint().height());
    QObject::connect(lDialog, &QDialog::finished,
                     [=](int aResult) { aOnClose(aResult == QDialog::Accepted, lDialog->textValue()); });
    lDialog->open();
}

QStringList NameFilters(const QString& aFilter)
{
    const QStringList lParts = aFilter.split('|');
    QStringList lFilters;
    for (qsizetype i = 0; i + 1 < lParts.size(); i += 2)
        lFilters << lParts[i] + " (" + QString(lParts[i + 1]).replace(';', ' ').simplified() + ')';
    return lFilters;
}

QString DefaultExtension(const QString& aFilter)
{
    const QString lExtension = aFilter.section("|*.", 1, 1).section(';', 0, 0).section('|', 0, 0).trimmed();
    return lExtension == "*" ? QString() : lExtension;
}

/// Where the user last chose a file in a dialog that was given no folder.
QString& LastChosenFolder()
{
    static QString lFolder;
    return lFolder;
}

/// A dialog without a folder of its own opens where the user last chose a file, else in the user's documents or home:
/// never in the folder the program happens to run in, which is often its own.
QString StartFolder(const QString& aInitialFolder)
{
    if (!aInitialFolder.isEmpty())
        return aInitialFolder;
    if (!LastChosenFolder().isEmpty() && QFileInfo(LastChosenFolder()).isDir())
        return LastChosenFolder();
    const QString lDocuments = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !lDocuments.isEmpty() && QFileInfo(lDocuments).isDir() ? lDocuments : QDir::homePath();
}

/// Nothing when the user cancels.
QStringList AskForFiles(QWidget* aOwner, QFileDialog::FileMode aMode, const QString& aProposal, const QString& aTitle,
                        const QString& aFilter, const QString& aInitialFolder)
{
    const QPointer lDialog = new QFileDialog(aOwner, tProgStr::RemoveAmp(aTitle), StartFolder(aInitialFolder));
    lDialog->setFileMode(aMode);
    lDialog->setNameFilters(NameFilters(aFilter));
    lDialog->setDefaultSuffix(DefaultExtension(aFilter));
    if (aMode == QFileDialog::AnyFile) {
        lDialog->setAcceptMode(QFileDialog::AcceptSave);
        lDialog->selectFile(aProposal);
    }
    const bool lConfirmed = lDialog->exec() == QDialog::Accepted && lDialog;  // its owner may have gone meanwhile
    QStringList lFiles = lConfirmed ? lDialog->selectedFiles() : QStringList();
    delete lDialog;
    if (aInitialFolder.isEmpty() && !lFiles.isEmpty())
        LastChosenFolder() = QFileInfo(lFiles.first()).absolutePath();
    return lFiles;
}

}  // namespace

void SetApplicationTitle(const QString& aTitle)
{
    ApplicationTitle() = aTitle;
}

void InstallStandardDialogs()
{
    DialogHooks().ShowDialog = ShowDialog;
    DialogHooks().ShowModalDialog = ShowModalDialog;
    DialogHooks().InputQuery = InputQuery;
}

bool OSFileDialog(QWidget* aOwner, bool aSave, QString& aFileName, const QString& aTitle, const QString& aFilter,
                  const QString& aInitialFolder)
{
    const QStringList lFiles = AskForFiles(aOwner, aSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile, aFileName,
                                           aTitle, aFilter, aInitialFolder);
    if (!lFiles.isEmpty())
        aFileName = lFiles.first();
    return !lFiles.isEmpty();
}

bool OSOpenFileDialogMulti(QWidget* aOwner, QStringList& aFiles, const QString& aTitle, const QString& aFilter,
                           const QString& aInitialFolder)
{
    aFiles = AskForFiles(aOwner, QFileDialog::ExistingFiles, {}, aTitle, aFilter, aInitialFolder);
    return !aFiles.isEmpty();
}
