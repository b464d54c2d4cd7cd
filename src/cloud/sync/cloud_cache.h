#pragma once

#include <QString>

#include <memory>

// What the program knows of the signed-in account itself. Its users and results are the user model's, its courses
// the course lists'.

/// The account's title, as the service last gave it. It lives in memory only: every answer about the account brings
/// it anew, so there is nothing to read or write.
class tCloudAccountInfoCache {
public:
    const QString& AccountTitle() const { return fAccountTitle; }
    void SetInfo(const QString& aAccountTitle) { fAccountTitle = aAccountTitle; }
    void Clear() { fAccountTitle.clear(); }
    void LoadFromCache() {}
    void SaveToCache() {}

private:
    QString fAccountTitle;
};

/// Loaded with the account's other caches at sign-in, and cleared with them when no cloud user is signed in.
class tCloudCache {
public:
    tCloudAccountInfoCache& AccountInfo() { return fAccountInfo; }
    const tCloudAccountInfoCache& AccountInfo() const { return fAccountInfo; }
    void LoadFromCache() { fAccountInfo.LoadFromCache(); }
    void SaveToCache() { fAccountInfo.SaveToCache(); }
    void Clear() { fAccountInfo.Clear(); }

private:
    tCloudAccountInfoCache fAccountInfo;
};

/// Exists while the kernel runs.
extern constinit std::unique_ptr<tCloudCache> gCloudCache;
