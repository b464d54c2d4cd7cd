#include "screens/shortcuts/shortcut_list.h"

#include "answers/strings.h"
#include "answers/toolbar/vm_note_toolbar.h"
#include "controls/exercise/control_buttons.h"
#include "engine/strings.h"
#include "foundation/diagnostics.h"
#include "foundation/html/html_template.h"
#include "foundation/prog_str.h"
#include "foundation/storage/os_files.h"
#include "foundation/system/os_info.h"
#include "foundation/system/shell.h"
#include "screens/exercise/exercise_contents_form.h"
#include "screens/main/main_form.h"
#include "screens/strings.h"
#include "users/strings.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QSaveFile>

namespace {

constexpr char cTemplate[] = "Tpl_Shortcuts";

}  // namespace

tShortcutList::tShortcutList(const tMainForm& aMainForm, tExerciseContentsForm& aExerciseForm)
{
    const tCtrlBtnHost* const lButtons = aExerciseForm.ControlButtons();
    const auto lButton = [&](int aIndex) { return lButtons->GetButtonAction(aIndex)->shortcut(); };
    const auto lNoAmp = [](int aLine) { return tProgStr::LineNoAccel(aLine); };

    fGroups[0].GroupTitle = lNoAmp(str::ControlMenu);
    AddItem(0, lButton(0), lNoAmp(str::NewQuestion));
    AddItem(0, lButton(1), lNoAmp(str::PlayQuestion) + " / " + lNoAmp(str::BeginRecording));
    AddItem(0, lButton(2), lNoAmp(str::PlayYourAnswer));
    AddItem(0, lButton(3), lNoAmp(str::CheckAnswer) + " / " + lNoAmp(str::PlayQuestion));
    AddActionItem(0, aExerciseForm.ActionUndo());
    AddItem(0, QKeySequence(Qt::CTRL | Qt::Key_Left), ProgStr(str::ShortcutPreviousNote));
    AddItem(0, QKeySequence(Qt::CTRL | Qt::Key_Right), ProgStr(str::ShortcutNextNote));
    AddItem(0, QKeySequence(Qt::CTRL | Qt::Key_Up), ProgStr(str::ShortcutToneUp));
    AddItem(0, QKeySequence(Qt::CTRL | Qt::Key_Down), ProgStr(str::ShortcutToneDown));
    AddItem(0, aExerciseForm.ActionPlayTonic()->shortcut(), ProgStr(str::SetupPlayTonic));

    fGroups[1].GroupTitle = ProgStr(str::SetupOptions);
    for (const char* lName : {"MenuItem_Help", "MenuItem_ExerciseOptions"})
        if (const QAction* const lItem = aMainForm.MenuAction(lName))
            AddActionItem(1, lItem);

    fGroups[2].GroupTitle = lNoAmp(str::NotesMenu);
    using enum tNoteToolElement;
    const tVMNoteToolbar& lToolbar = aExerciseForm.VMNoteToolbar();
    for (const tNoteToolElement lTool :
         {nteClearStaff, nteEraser, nteWhole, nteHalf, nteQuarter, nteEighth, nte16th, nte32nd, nteRestNoteToggle,
          nteDotted, nteTriplet, nteQuintuplet, nteSeptuplet, nteTied, nteFlat, nteNatural, nteSharp}) {
        const tNoteToolAction& lAction = lToolbar.GetNoteToolAction(lTool);
        AddItem(2, lAction.ShortCuts.empty() ? QKeySequence() : QKeySequence(lAction.ShortCuts.front()),
                tProgStr::RemoveAmp(tVMNoteToolbar::GetNoteToolText(lTool)));
    }

    const QAction* const lAddInterval = aMainForm.MenuAction("MenuItem_AddInterval");
    fGroups[3].GroupTitle = lNoAmp(str::NotesMenu) + " - " + (lAddInterval ? lAddInterval->text() : QString());
    fGroups[3].GroupSubTitle = ProgStr(str::AddIntervalHint);
    if (const QMenu* const lIntervals = aMainForm.AddIntervalMenu())
        for (const QAction* const lItem : lIntervals->actions())
            AddActionItem(3, lItem);
}

void tShortcutList::AddItem(int aGroupIndex, const QKeySequence& aShortCut, const QString& aDescription)
{
    if (aGroupIndex < 0 || aGroupIndex >= cGroupCount)
        FailAssertion("tShortcutList.AddItem: aGroupIndex out of range");
    fGroups[aGroupIndex].ShortcutList.push_back({aShortCut.toString(QKeySequence::NativeText), aDescription});
}

void tShortcutList::AddActionItem(int aGroupIndex, const QAction* aAction)
{
    AddItem(aGroupIndex, aAction->shortcut(), tProgStr::RemoveAmp(aAction->text()));
}

tHTMLShortcutList::tHTMLShortcutList(const tMainForm& aMainForm, tExerciseContentsForm& aExerciseForm)
    : tShortcutList(aMainForm, aExerciseForm)
{
    WriteShortcutsToHTML();
}

void tHTMLShortcutList::WriteShortcutsToHTML()
{
    tHTMLtemplate lTemplate;
    const QString lMissing = lTemplate.LoadFromResource(
        cTemplate, {"DocHeader", "GroupHeader", "GroupSubHeader", "ShortcutBody", "DocFooter"});
    if (!lMissing.isEmpty()) {
        OSShowMessageStr(tOSMessageType::omtAlert,
                         QString("tHTMLShortcutList.WriteShortcutsToHTML: Invalid template:") + cTemplate,
                         "Missing sections:" + lMissing);
        return;
    }
    // Texts of the language and the key names are shown as they are, never read as HTML
    const auto lEscaped = [](const QString& aText) { return aText.toHtmlEscaped(); };
    QString lHtml;
    lTemplate.GetTemplateSection("DocHeader")
        ->AddMergedContent(lHtml, {{"DocTitle", lEscaped(ProgStr(str::KeyboardShortcuts) + " - Linux")}});
    for (const tShortcutGroup& lGroup : Groups()) {
        lTemplate.GetTemplateSection("GroupHeader")
            ->AddMergedContent(lHtml, {{"GroupTitle", lEscaped(lGroup.GroupTitle)}});
        if (!lGroup.GroupSubTitle.isEmpty())
            lTemplate.GetTemplateSection("GroupSubHeader")
                ->AddMergedContent(lHtml, {{"GroupSubTitle", lEscaped(lGroup.GroupSubTitle)}});
        for (const tShortCutStr& lItem : lGroup.ShortcutList)
            lTemplate.GetTemplateSection("ShortcutBody")
                ->AddMergedContent(lHtml, {{"Shortcut", lEscaped(lItem.ShortcutStr)},
                                           {"Description", lEscaped(lItem.ShortcutDescription)}});
    }
    lHtml += lTemplate.GetTemplateSection("DocFooter")->HTMLContent() + "\r\n";
    fHtml = lHtml;
}

bool tHTMLShortcutList::SaveToFile(const QString& aFileName) const
{
    QSaveFile lFile(aFileName);
    if (!lFile.open(QIODevice::WriteOnly))
        return false;
    lFile.write(fHtml.toUtf8());
    return lFile.commit();
}

void ShowShortcutList(const tMainForm& aMainForm, tExerciseContentsForm& aExerciseForm)
{
    const QString lFile = OSGetTempPath() + "Shortcuts.html";
    const tHTMLShortcutList lList(aMainForm, aExerciseForm);
    if (lList.SaveToFile(lFile))
        OSOpenDocument(lFile);
}
