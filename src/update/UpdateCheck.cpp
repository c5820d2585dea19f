#include "update/UpdateCheck.h"

#include "settings/Settings.h"
#include "shell/MyConst.h"
#include "storage/DataFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

#include <algorithm>
#include <cmath>

namespace {
QSettings Store()
{
    return QSettings(QString::fromLatin1(SettingsOrganization), QString::fromLatin1(SettingsApplication));
}
} // namespace

bool IsHostName(const QString &Host)
{
    static const QRegularExpression re(QStringLiteral(
        "^[A-Za-z0-9](?:[A-Za-z0-9-]{0,62})(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,62}))*(?::[0-9]{1,5})?$"));
    if (Host.size() > 253 || !re.match(Host).hasMatch())
        return false;
    const qsizetype colon = Host.indexOf(u':');
    if (colon >= 0) {
        const int port = Host.mid(colon + 1).toInt();
        if (port < 1 || port > 65535)
            return false;
    }
    return true;
}

namespace {
// The stored server, and whether it names plain http.
QString StoredHost(bool *Plain = nullptr)
{
    QString host = Store().value(QStringLiteral("Update/UpdateHost"), DefaultUpdateHost).toString().trimmed();
    const bool plain = host.startsWith(QLatin1String("http://"), Qt::CaseInsensitive);
    if (plain)
        host = host.mid(7);
    else if (host.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        host = host.mid(8);
    if (!IsHostName(host))
        return Plain ? (*Plain = false, DefaultUpdateHost) : DefaultUpdateHost;
    if (Plain)
        *Plain = plain;
    return host;
}
} // namespace

QString UpdateHost()
{
    return StoredHost();
}

QString UpdateScheme()
{
    bool plain = false;
    StoredHost(&plain);
    return plain ? QStringLiteral("http") : QStringLiteral("https");
}

QString UpdateUrl(const QString &Path)
{
    return UpdateScheme() + QStringLiteral("://") + UpdateHost() + Path;
}

QString HomePageUrl()
{
    return UpdateScheme() + QStringLiteral("://") + UpdateHost();
}

TVersionInfo ReadVersionFile(const QString &FileName)
{
    TDataFile f(FileName);
    TVersionInfo info;
    info.Ver = f.ReadString(QStringLiteral("Title"), QStringLiteral("Ver"), UnknownVersion);
    f.ReadStrings(QStringLiteral("Title"), QStringLiteral("Annotation"), info.Annotation);
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{64}$"));
    const QString sum = f.ReadString(QStringLiteral("Title"), QStringLiteral("Sha256"), QString()).trimmed();
    if (hex.match(sum).hasMatch())
        info.Sha256 = sum.toLower().toLatin1();
    return info;
}

QString PackageFileList = QStringLiteral("/var/lib/dpkg/info/tiravo2005.list");

bool InstalledFromPackage()
{
    QFile list(PackageFileList);
    if (!list.open(QIODevice::ReadOnly))
        return false;
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    if (self.isEmpty())
        return false;
    // A list of paths, one a line; a few hundred of them at most.
    while (!list.atEnd()) {
        const QString path = QString::fromLocal8Bit(list.readLine(4096)).trimmed();
        if (!path.isEmpty() && QFileInfo(path).canonicalFilePath() == self)
            return true;
    }
    return false;
}

QList<int> VersionParts(const QString &Text)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]{1,9}(?:\\.[0-9]{1,9})*$"));
    const QString t = Text.trimmed();
    if (!re.match(t).hasMatch())
        return {};
    QList<int> parts;
    for (const QString &p : t.split(u'.'))
        parts << p.toInt();
    return parts;
}

int CompareVersions(const QList<int> &A, const QList<int> &B)
{
    for (qsizetype i = 0; i < std::max(A.size(), B.size()); ++i) {
        const int a = i < A.size() ? A[i] : 0, b = i < B.size() ? B[i] : 0;
        if (a != b)
            return a < b ? -1 : 1;
    }
    return 0;
}

bool IsOffer(const QString &ServerVer)
{
    const QList<int> server = VersionParts(ServerVer);
    return !server.isEmpty() && CompareVersions(server, VersionParts(OwnVersion)) > 0;
}

QString ProgressText(qint64 Pos, qint64 Max)
{
    if (Max <= 0)
        return QStringLiteral("%1 КБ").arg(qMax<qint64>(Pos, 0) / 1024);
    const double share = double(qBound<qint64>(0, Pos, Max)) / double(Max) * 100.0;
    return QStringLiteral("%1 %").arg(qint64(std::lround(share)));
}

QString DownloadFolder()
{
    return ProgPath + DownloadFolderName;
}

QString DownloadTarget()
{
    return DownloadFolder() + QDir::separator() + DownloadFileName;
}

void ParseProxyValue(const QString &Value, QString &Host, QString &Port)
{
    Host.clear();
    Port.clear();
    QString v = Value.trimmed();
    if (v.isEmpty())
        return;
    if (v.contains(u'=')) {
        // "http=host:port;https=host:port;ftp=..."
        QString chosen;
        const QStringList entries = v.split(u';', Qt::SkipEmptyParts);
        for (const QString &e : entries) {
            const qsizetype eq = e.indexOf(u'=');
            const QString scheme = e.left(eq).trimmed();
            const QString place = e.mid(eq + 1).trimmed();
            if (eq < 0 || place.isEmpty())
                continue;
            if (scheme.compare(QLatin1String("http"), Qt::CaseInsensitive) == 0) {
                chosen = place;
                break;
            }
            if (chosen.isEmpty())
                chosen = place;
        }
        v = chosen;
    }
    // A URL: drop the scheme, the user part and any path.
    if (const qsizetype s = v.indexOf(QLatin1String("://")); s >= 0)
        v = v.mid(s + 3);
    if (const qsizetype at = v.lastIndexOf(u'@'); at >= 0)
        v = v.mid(at + 1);
    if (const qsizetype slash = v.indexOf(u'/'); slash >= 0)
        v.truncate(slash);
    v = v.trimmed();
    const qsizetype colon = v.indexOf(u':');
    const QString host = colon >= 0 ? v.left(colon) : v;
    if (host.isEmpty())
        return;
    Host = host;
    bool ok = false;
    const uint port = colon >= 0 ? v.mid(colon + 1).trimmed().toUInt(&ok, 10) : 0;
    Port = QString::number(ok ? port : 80u);
}

void ReadIEProxy(QString &Host, QString &Port)
{
#ifdef Q_OS_WIN
    const QSettings ie(
        QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings"),
        QSettings::NativeFormat);
    ParseProxyValue(ie.value(QStringLiteral("ProxyServer")).toString(), Host, Port);
#else
    QString value = qEnvironmentVariable("http_proxy");
    if (value.isEmpty())
        value = qEnvironmentVariable("HTTP_PROXY");
    ParseProxyValue(value, Host, Port);
#endif
}

bool StoreProxySettings(
    const QString &Host, const QString &Port, const QString &User, const QString &Password, QString *Error)
{
    // Only what differs from the store is written: a window closed without a
    // change leaves the settings file as it was, byte for byte (the password's
    // protected form would otherwise come out new every time).
    const TProxyFields stored = StoredProxyFields();
    const auto changed
        = [](const QString &Field, const QString &Now) { return !Field.isEmpty() && Field != Now; };
    if (changed(Host, stored.Host) || changed(Port, stored.Port) || changed(User, stored.User)) {
        QSettings store = Store();
        store.beginGroup(QStringLiteral("Proxy"));
        if (changed(Host, stored.Host))
            store.setValue(QStringLiteral("ProxyHost"), Host);
        if (changed(Port, stored.Port))
            store.setValue(QStringLiteral("ProxyPort"), Port);
        if (changed(User, stored.User))
            store.setValue(QStringLiteral("UserProxyName"), User);
        store.endGroup();
    }
    if (changed(Password, stored.Password))
        return WriteProxyPassword(Password, Error);
    // A password kept the old way (in plain text, or sealed where a keyring
    // is there now) moves on the first close.
    if (!stored.Password.isEmpty() && ProxyPasswordWantsMove())
        return WriteProxyPassword(stored.Password, Error);
    return true;
}
