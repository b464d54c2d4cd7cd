#pragma once

#include <QString>
#include <QStringList>

class QWidget;

/// Makes the foundation's messages, questions and input queries appear as windows. Their texts are plain.
void InstallStandardDialogs();
/// The program's title, which its message boxes bear; "Kelvorane" until set. Each window keeps its own title.
void SetApplicationTitle(const QString& aTitle);

// A filter is a list of pairs, such as "Courses|*.tut|MusicXML|*.xml; *.mxl".

/// Asks for an existing file to open, or for a file to save, and waits. For saving, aFileName is the proposal, and a
/// name without an extension gets the filter's first. When the user cancels, it is false and aFileName stays.
/// Without aInitialFolder the dialog opens where the user last chose a file in such a dialog, else in the user's
/// documents or home folder.
bool OSFileDialog(QWidget* aOwner, bool aSave, QString& aFileName, const QString& aTitle, const QString& aFilter,
                  const QString& aInitialFolder = {});
/// Asks for any number of existing files.
bool OSOpenFileDialogMulti(QWidget* aOwner, QStringList& aFiles, const QString& aTitle, const QString& aFilter,
                           const QString& aInitialFolder = {});
