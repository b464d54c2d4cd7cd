#pragma once

#include "library/musicxml/import_result.h"

#include <QString>

class tVoiceListStaff;

/// Turns a partwise MusicXML file, plain or compressed, into voices. The properties describe the last import.
class tMusicXMLImporter {
public:
    /// Replaces the contents of the list when the result is an accepted one. Neither throws nor reports.
    tMusicXMLImportResult XMLtoVoicelist(const QString& aFileName, tVoiceListStaff& aVoiceList);

    /// The titles of work and movement, or else the name of the file.
    const QString& GetTitle() const { return fTitle; }
    const QString& Composer() const { return fComposer; }
    /// In beats of the meter. A file without a tempo has 120 quarter notes to the minute.
    int GetTempoBPM() const { return fTempoBPM; }
    /// Whether the file has chord symbols, which become a voice of their own.
    bool ContainsChords() const { return fContainsChords; }
    /// For the user: what was left out, or why the file was rejected.
    const QString& UnsupportedElements() const { return fUnsupportedElements; }

private:
    tMusicXMLImportResult Import(const QString& aFileName, tVoiceListStaff& aVoiceList);

    QString fTitle;
    QString fComposer;
    int fTempoBPM = 0;
    bool fContainsChords = false;
    QString fUnsupportedElements;
};
