// Makes a score database with no scores in it: make_score_database <file>. An existing one stays as it is.

#include "library/scores/sqlite_score_lib.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

int main(int aArgumentCount, char** aArguments)
{
    if (aArgumentCount != 2) {
        std::fputs("usage: make_score_database <file>\n", stderr);
        return 2;
    }
    const QString lPath = QString::fromLocal8Bit(aArguments[1]);
    QDir().mkpath(QFileInfo(lPath).absolutePath());
    tSQLiteScoreLib lLibrary;
    lLibrary.SetPath(lPath);
    if (!lLibrary.Open(false)) {
        std::fputs("make_score_database: the database could not be made\n", stderr);
        return 1;
    }
    lLibrary.Close(false);
    return 0;
}
