#pragma once

#include <QString>
#include <QStringList>

/// The languages of the user interface. A language's name, "Language" or "Language_Region", is that of its file.
class tLanguages {
public:
    tLanguages() = delete;

    static constexpr char cDefaultLanguage[] = "English_US";
    static constexpr char cFileExtension[] = ".lan";

    /// The names of the supported languages, each once.
    static QStringList KLLangNames();
    /// The names of the language files in the folder, sorted.
    static QStringList ListLanguages(const QString& aLanguageFolder);

    /// The name of the file in the folder that best suits the system's preferred languages, or else the default.
    static QString ChooseLanguage(const QString& aLanguageFolder);
    /// The same choice among given names, for codes such as "pt-BR" in order of preference.
    static QString ChooseLanguage(const QStringList& aAvailable, const QStringList& aPreferredCodes);

    /// How the language is offered to choose: "English_US" as "English (US)", "francais" as "Francais".
    static QString DisplayName(const QString& aLanguageName);
    /// The code of a language name, such as "en-US"; empty for an unknown one.
    static QString LanguageCode(const QString& aLanguageName);
    /// The code of the system's first preferred language; empty when it has none.
    static QString GetOSLanguageCode();
};
