#pragma once
// A scratch file that goes unless it took the place of the real one, also when
// writing it throws halfway.
#include <QFile>
#include <QString>

class TTempFileGuard {
public:
    explicit TTempFileGuard(const QString &Path)
        : FPath(Path)
    {
    }
    ~TTempFileGuard()
    {
        if (!FKept)
            QFile::remove(FPath);
    }
    TTempFileGuard(const TTempFileGuard &) = delete;
    TTempFileGuard &operator=(const TTempFileGuard &) = delete;
    void Keep() { FKept = true; }

private:
    QString FPath;
    bool FKept = false;
};
