/*
 * Turns the per-user QSettings store into the global Settings and writes back the proxy password
 * and the last used folders. Values pass through Stored as text, then are cut to their width or
 * parsed as numbers, and what is missing or unfit gives way to a default. The password takes a
 * further step: OpenSecret on the way in, KeepSecret on the way out. Only LoadSettings replaces
 * Settings and the message behind ProxyPasswordError; the writers here change the store alone, so
 * a new password shows up in Settings after the next load.
 */
#include "settings/Settings.h"

#include "platform/SecretStore.h"
#include "shell/MyConst.h"
#include "storage/DataFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <optional>

TSettings Settings;

namespace {

// The full path, group included, of the value LoadSettings reads as UserProxyPass inside the group
// Proxy. It is also the name given to both KeepSecret and OpenSecret, so the three uses must stay
// the same.
const QString kPasswordKey = QStringLiteral("Proxy/UserProxyPass");

QString &PasswordError()
{
    static QString error;
    return error;
}

// A stored value as text; none when it is missing. A value holding commas
// that another tool wrote unquoted comes back from the INI form as a list.
std::optional<QString> Stored(const QSettings &Store, const QString &Key)
{
    if (!Store.contains(Key))
        return std::nullopt;
    const QVariant value = Store.value(Key);
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(u',');
    return value.toString();
}

// The first Width characters, and nothing after a zero character: the field
// ends there.
QString Cut(QString Text, int Width)
{
    const qsizetype zero = Text.indexOf(QChar(u'\0'));
    if (zero >= 0)
        Text.truncate(zero);
    // Width counts UTF-16 units and must be at least 1, or back() would have no character to look
    // at. With Width 20 and a surrogate pair in units 20 and 21, the cut leaves 19 units.
    if (Text.size() > Width) {
        Text.truncate(Width);
        if (Text.back().isHighSurrogate()) // never half a character
            Text.chop(1);
    }
    return Text;
}

// Default stands in only for a missing key. A stored empty text stays empty, which is how a
// cleared shortcut survives a reload.
QString ReadText(const QSettings &Store, const QString &Key, int Width, const QString &Default = {})
{
    const auto text = Stored(Store, Key);
    return text ? Cut(*text, Width) : Default;
}

// Missing and unreadable look alike to the caller: both give none, so both end in the caller's
// default.
std::optional<qlonglong> ReadNumber(const QSettings &Store, const QString &Key)
{
    const auto text = Stored(Store, Key);
    if (!text)
        return std::nullopt;
    bool ok = false;
    const qlonglong n = text->trimmed().toLongLong(&ok, 10);
    return ok ? std::optional<qlonglong>(n) : std::nullopt;
}

// A number that does not fit the 16-bit field counts as unreadable.
quint16 ReadWord(const QSettings &Store, const QString &Key, quint16 Default)
{
    const auto n = ReadNumber(Store, Key);
    // The first test asks whether there is a number, not whether it is nonzero: a stored 0 is
    // kept, while 65536 or -1 gives Default.
    return n && *n >= 0 && *n <= 0xFFFF ? static_cast<quint16>(*n) : Default;
}

bool ReadBool(const QSettings &Store, const QString &Key, bool Default)
{
    const auto n = ReadNumber(Store, Key);
    // Any nonzero number is true. A word such as "true" does not parse as a number and gives
    // Default.
    return n ? *n != 0 : Default;
}

bool IsDataFileKey(const QString &Key)
{
    if (Key.size() != 29)
        return false;
    for (QChar c : Key)
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')))
            return false;
    return true;
}

} // namespace

QString DefaultPathSave()
{
#ifdef Q_OS_WIN
    return QStringLiteral("C:\\");
#else
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    return QDir::toNativeSeparators(folder);
#endif
}

void LoadSettings()
{
    QSettings store(QString::fromLatin1(SettingsOrganization), QString::fromLatin1(SettingsApplication));
    // Filled aside and assigned in one step at the end, so Settings never holds a half-read
    // mixture.
    TSettings s;
    // Cleared first, since with no password stored nothing below would remove the message of an
    // earlier load.
    PasswordError().clear();

    store.beginGroup(QStringLiteral("Zvuk"));
    s.Zvuk1 = ReadWord(store, QStringLiteral("Zvuk1"), 0);
    s.Zvuk2 = ReadWord(store, QStringLiteral("Zvuk2"), 0);
    s.Zvuk3 = ReadWord(store, QStringLiteral("Zvuk3"), 0);
    s.Zvuk4 = ReadWord(store, QStringLiteral("Zvuk4"), 0);
    // Speech counts only when the voice library is there.
    const bool voice = QFileInfo(ProgramFilePath(QLatin1String(VoiceLibraryName))).isFile();
    s.Zvuk5 = voice && ReadBool(store, QStringLiteral("Zvuk5"), false);
    s.Zvuk6 = voice && ReadBool(store, QStringLiteral("Zvuk6"), false);
    s.NameZvuk1 = ReadText(store, QStringLiteral("NameZvuk1"), NameZvukWidth);
    s.NameZvuk2 = ReadText(store, QStringLiteral("NameZvuk2"), NameZvukWidth);
    s.NameZvuk3 = ReadText(store, QStringLiteral("NameZvuk3"), NameZvukWidth);
    s.NameZvuk4 = ReadText(store, QStringLiteral("NameZvuk4"), NameZvukWidth);
    store.endGroup();

    store.beginGroup(QStringLiteral("Proxy"));
    s.ProxyHost = ReadText(store, QStringLiteral("ProxyHost"), ProxyHostWidth);
    s.ProxyPort = ReadText(store, QStringLiteral("ProxyPort"), ProxyPortWidth);
    s.UserProxyName = ReadText(store, QStringLiteral("UserProxyName"), UserProxyNameWidth);
    if (const auto stored = Stored(store, QStringLiteral("UserProxyPass"))) {
        QString error;
        const auto password = OpenSecret(kPasswordKey, *stored, &error);
        // The width applies to the opened password; cutting the stored form before OpenSecret
        // would damage it.
        s.UserProxyPass = password ? Cut(*password, UserProxyPassWidth) : QString();
        PasswordError() = password ? QString() : error;
    }
    store.endGroup();

    store.beginGroup(QStringLiteral("HotKey"));
    s.HotBufKey = ReadText(store, QStringLiteral("HotBufKey"), HotKeyWidth, QStringLiteral("Ctrl+Shift+C"));
    s.HotDiskKey = ReadText(store, QStringLiteral("HotDiskKey"), HotKeyWidth, QStringLiteral("Ctrl+Shift+D"));
    store.endGroup();

    store.beginGroup(QStringLiteral("FileSave"));
    s.PathSave = ReadText(store, QStringLiteral("PathSave"), PathSaveWidth, DefaultPathSave());
    s.TypeFile = ReadWord(store, QStringLiteral("TypeFile"), 1);
    store.endGroup();

    store.beginGroup(QStringLiteral("Digit"));
    s.Delta = ReadWord(store, QStringLiteral("Delta"), 30);
    store.endGroup();

    store.beginGroup(QStringLiteral("DataFile"));
    // Read wider than the 29 characters a key has, so that a 40-character text fails the length
    // check instead of being cut into a key that passes.
    const QString key = ReadText(store, QStringLiteral("DataFileKey"), 64);
    SetDataFileKey(IsDataFileKey(key) ? key.toLatin1() : QByteArray(DefaultDataFileKey));
    store.endGroup();

    Settings = s;
}

// Leaves Settings and the kept password message untouched, so it can be called between loads; a
// password that does not open is simply empty here.
TProxyFields StoredProxyFields()
{
    QSettings store(QString::fromLatin1(SettingsOrganization), QString::fromLatin1(SettingsApplication));
    store.beginGroup(QStringLiteral("Proxy"));
    TProxyFields f;
    f.Host = ReadText(store, QStringLiteral("ProxyHost"), ProxyHostWidth);
    f.Port = ReadText(store, QStringLiteral("ProxyPort"), ProxyPortWidth);
    f.User = ReadText(store, QStringLiteral("UserProxyName"), UserProxyNameWidth);
    if (const auto stored = Stored(store, QStringLiteral("UserProxyPass"))) {
        const auto password = OpenSecret(kPasswordKey, *stored, nullptr);
        f.Password = password ? Cut(*password, UserProxyPassWidth) : QString();
    }
    return f;
}

QString ProxyPasswordError()
{
    return PasswordError();
}

bool WriteProxyPassword(const QString &Password, QString *Error)
{
    // Protected before the store is opened: when this fails, the value stored earlier stays as it
    // was.
    const auto kept = KeepSecret(kPasswordKey, Password, Error);
    if (!kept)
        return false;
    QSettings store(QString::fromLatin1(SettingsOrganization), QString::fromLatin1(SettingsApplication));
    store.setValue(kPasswordKey, *kept);
    // setValue alone may only change memory; sync brings out a write error for status() to report.
    store.sync();
    if (store.status() != QSettings::NoError || !SyncFolderOf(store.fileName())) {
        if (Error)
            *Error = QStringLiteral("Невозможно сохранить настройки.");
        return false;
    }
    return true;
}

bool ProxyPasswordWantsMove()
{
    const QSettings store(
        QString::fromLatin1(SettingsOrganization), QString::fromLatin1(SettingsApplication));
    const auto stored = Stored(store, kPasswordKey);
    return stored && SecretWantsMove(*stored);
}

QString LastFolder(const QString &Kind, const QString &Default)
{
    const QSettings store(
        QString::fromLatin1(SettingsOrganization), QString::fromLatin1(SettingsApplication));
    const QString folder = ReadText(store, QStringLiteral("Folders/") + Kind, PathSaveWidth);
    // Checked on each call, as the folder may have been removed since it was kept. Default is
    // returned unchecked.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : Default;
}

void KeepLastFolder(const QString &Kind, const QString &FilePath)
{
    if (FilePath.isEmpty())
        return;
    const QString folder = QFileInfo(FilePath).absolutePath();
    if (folder.size() > PathSaveWidth) // it would come back cut
        return;
    QSettings store(QString::fromLatin1(SettingsOrganization), QString::fromLatin1(SettingsApplication));
    store.setValue(QStringLiteral("Folders/") + Kind, folder);
    store.sync();
}
