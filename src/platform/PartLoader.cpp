/*
 * Finds a part's library on disk, loads it and hands out its function table. LoadPart builds the
 * folder list, answers from the record of loaded parts if it can, and otherwise opens the first
 * matching file and asks its entry function for the table. One mutex guards the record, the extra
 * folders and the failure handler, so these functions may be called from several threads. Extra
 * folders affect only parts not loaded yet.
 */
#include "platform/PartLoader.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <cstdio>
#include <dlfcn.h>
#include <mutex>
#include <set>
#include <string>

namespace {
// Not recursive: a function holding it must not call another one here that takes it.
std::mutex &Lock()
{
    static std::mutex m;
    return m;
}

struct TLoadedPart {
    int Version = 0;
    const void *Table = nullptr;
};

// Holds successful loads only, so a part that failed is searched for again on the next LoadPart.
QHash<QByteArray, TLoadedPart> &Loaded()
{
    static QHash<QByteArray, TLoadedPart> parts;
    return parts;
}

QStringList &ExtraFolders()
{
    static QStringList folders;
    return folders;
}

TPartFailureHandler &FailureHandler()
{
    static TPartFailureHandler handler;
    return handler;
}

QString ProgramFolder()
{
    // The link is resolved to the real executable, so a program started through a symlink still
    // looks beside its own file.
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return QFileInfo(self).absolutePath();
}

bool Inside(const QString &Path, const QString &Folder)
{
    // The added slash keeps a sibling out: "/a/build2/x" is not inside "/a/build", though it
    // starts with the same letters.
    return Path == Folder || Path.startsWith(Folder + QLatin1Char('/'));
}
} // namespace

QString PartFileName(const char *Name)
{
    return QStringLiteral("libtiravo-") + QLatin1String(Name) + QStringLiteral(".so");
}

QStringList PartFolders()
{
    std::lock_guard<std::mutex> hold(Lock());
    QStringList folders = ExtraFolders();
    const QString program = ProgramFolder();
#ifdef TIRAVO_PARTS_FROM_BIN
    folders.append(QDir::cleanPath(program + QLatin1Char('/') + QStringLiteral(TIRAVO_PARTS_FROM_BIN)));
#endif
    folders.append(program);
#if defined(TIRAVO_BUILD_ROOT) && defined(TIRAVO_BUILD_PARTS)
    // Only a program of the build tree looks there: an installed one never
    // loads code from a build folder.
    if (Inside(program, QStringLiteral(TIRAVO_BUILD_ROOT)))
        folders.append(QStringLiteral(TIRAVO_BUILD_PARTS));
#endif
    // Keeps the first of equal folders, so the search order stands.
    folders.removeDuplicates();
    return folders;
}

void SetExtraPartFolders(const QStringList &Folders)
{
    std::lock_guard<std::mutex> hold(Lock());
    ExtraFolders() = Folders;
}

const void *LoadPart(const char *Name, const QString &Title, int Version, QString *Why)
{
    // Must come before the lock: PartFolders takes the same mutex and would otherwise wait for
    // itself.
    const QStringList folders = PartFolders();
    std::lock_guard<std::mutex> hold(Lock());
    const QString file = PartFileName(Name);
    auto fail = [&](const QString &Text) -> const void * {
        if (Why)
            *Why = Text;
        return nullptr;
    };
    auto otherVersion = [&](const QString &Path) {
        return fail(QStringLiteral(
            "Часть программы «%1» (%2) не подходит к этой версии программы. Переустановите программу.")
                        .arg(Title, Path));
    };
    // A loaded part is never opened again. Asked for in another version, it gives the version
    // error, with the bare file name since the path is not recorded.
    if (const auto known = Loaded().constFind(QByteArray(Name)); known != Loaded().cend())
        return known->Version == Version ? known->Table : otherVersion(file);
    QString path;
    for (const QString &folder : folders) {
        const QString candidate = folder + QLatin1Char('/') + file;
        if (QFileInfo(candidate).isFile()) {
            // The first folder that has the file decides; if that file then fails to load, later
            // folders are not tried.
            path = candidate;
            break;
        }
    }
    if (path.isEmpty())
        return fail(QStringLiteral("Не найдена часть программы «%1» (файл %2). Переустановите программу.")
                        .arg(Title, file));
    // Kept loaded for good: its tables and objects may live until the end.
    void *handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return fail(QStringLiteral("Не удалось загрузить часть программы «%1» (%2): %3")
                        .arg(Title, path, QString::fromLocal8Bit(dlerror())));
    auto entry = reinterpret_cast<TPartEntry>(dlsym(handle, PartEntryName));
    // The entry refuses a wrong name or version with null, so that and a missing entry function
    // end in the same message.
    const void *table = entry ? entry(Name, Version) : nullptr;
    if (!table)
        return otherVersion(path);
    Loaded().insert(QByteArray(Name), { Version, table });
    return table;
}

void SetPartFailureHandler(TPartFailureHandler Handler)
{
    std::lock_guard<std::mutex> hold(Lock());
    FailureHandler() = std::move(Handler);
}

void ReportPartFailure(const char *Name, const QString &Text)
{
    TPartFailureHandler handler;
    {
        std::lock_guard<std::mutex> hold(Lock());
        // Remembers part names, not texts: a second failure of the same part stays silent even if
        // its reason differs.
        static std::set<std::string> told;
        if (!told.insert(Name).second)
            return;
        // The handler is copied out and called after the lock is released, so it may itself call
        // into the loader.
        handler = FailureHandler();
    }
    if (handler)
        handler(Text);
    else
        std::fprintf(stderr, "%s\n", Text.toLocal8Bit().constData());
}
