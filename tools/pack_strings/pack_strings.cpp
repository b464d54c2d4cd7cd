// pack_strings LANGUAGE_FILE HEADER_FOLDER STRINGS_FILE...
//
// Reads each module's strings.txt, whose lines look like "3439 NotesMenu = &Notes", and writes a header of constants
// for the module and one language file for all. A text that begins or ends with a blank is written in backticks.
// The foundation includes the result, so this tool cannot use it.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <span>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int cLastLineNumber = 7100;

/// An unchanged header keeps its date, so that a reworded text recompiles nothing.
void WriteIfChanged(const fs::path& aPath, const std::string& aContent)
{
    std::ostringstream lOld;
    lOld << std::ifstream(aPath).rdbuf();
    if (lOld.str() == aContent)
        return;
    fs::create_directories(aPath.parent_path());
    if (!(std::ofstream(aPath) << aContent << std::flush))
        throw std::runtime_error("cannot write " + aPath.string());
}

std::string Unquoted(const std::string& aText)
{
    const bool lQuoted = aText.size() >= 2 && aText.front() == '`' && aText.back() == '`';
    return lQuoted ? aText.substr(1, aText.size() - 2) : aText;
}

class tStringPacker {
public:
    /// Takes in one module's strings and returns its header.
    std::string AddModule(const fs::path& aFile)
    {
        std::ifstream lInput(aFile);
        if (!lInput)
            throw std::runtime_error("cannot read " + aFile.string());

        std::string lHeader = "// Generated from strings.txt.\n#pragma once\n\nnamespace str {\n";
        std::string lLine;
        for (int lRow = 1; std::getline(lInput, lLine); ++lRow) {
            if (!lLine.empty() && !lLine.starts_with('#'))
                lHeader += AddLine(lLine, aFile.string() + ':' + std::to_string(lRow));
        }
        return lHeader + "}\n";
    }

    std::string LanguageFile() const
    {
        std::string lFile = "# Kelvorane's program strings: number=text, in UTF-8. \\n is a line break.\n";
        for (const auto& [lNumber, lText] : fTexts)
            lFile += std::to_string(lNumber) + '=' + lText + '\n';
        return lFile;
    }

    bool Failed() const { return fFailed; }

private:
    /// Returns the declaration of the line's constant.
    std::string AddLine(const std::string& aLine, const std::string& aPlace)
    {
        std::smatch lMatch;
        if (!std::regex_search(aLine, lMatch, fLineStart) || std::stoi(lMatch[1]) > cLastLineNumber) {
            Fail(aPlace, "expected \"number Name = text\", with a number up to " + std::to_string(cLastLineNumber));
            return {};
        }
        const int lNumber = std::stoi(lMatch[1]);
        Claim(std::to_string(lNumber), aPlace);
        Claim(lMatch[2], aPlace);
        fTexts[lNumber] = Unquoted(lMatch.suffix());
        return "inline constexpr int " + lMatch.str(2) + " = " + std::to_string(lNumber) + ";\n";
    }

    void Claim(const std::string& aNumberOrName, const std::string& aPlace)
    {
        if (const auto [lFirst, lIsNew] = fPlaces.emplace(aNumberOrName, aPlace); !lIsNew)
            Fail(aPlace, aNumberOrName + " is already used at " + lFirst->second);
    }

    void Fail(const std::string& aPlace, const std::string& aReason)
    {
        std::cerr << aPlace << ": error: " << aReason << '\n';
        fFailed = true;
    }

    const std::regex fLineStart{R"(^(\d{1,4}) +([A-Za-z]\w*) += ?)"};
    std::map<int, std::string> fTexts;
    std::map<std::string, std::string> fPlaces;
    bool fFailed = false;
};

}  // namespace

int main(int aCount, char** aArguments)
try {
    if (aCount < 3)
        throw std::runtime_error("usage: pack_strings LANGUAGE_FILE HEADER_FOLDER STRINGS_FILE...");

    const fs::path lHeaderFolder = aArguments[2];
    tStringPacker lPacker;
    for (const fs::path lFile : std::span(aArguments + 3, aArguments + aCount))
        WriteIfChanged(lHeaderFolder / lFile.parent_path().filename() / "strings.h", lPacker.AddModule(lFile));
    if (lPacker.Failed())
        return 1;
    WriteIfChanged(aArguments[1], lPacker.LanguageFile());
} catch (const std::exception& aError) {
    std::cerr << "pack_strings: " << aError.what() << '\n';
    return 1;
}
