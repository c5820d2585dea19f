#pragma once
// The update check without any window: where it asks, what it keeps, how it
// reads the server's description of a version, the browser's proxy.
#include <QList>
#include <QString>
#include <QStringList>

inline const QString OwnVersion = QStringLiteral("1.1.5.1");
inline const QString UnknownVersion = QStringLiteral("-------"); // no "Ver" in the description
inline const QString DefaultUpdateHost = QStringLiteral("www.tiravo2005.ru");
inline const QString FeedbackAddress = QStringLiteral("tiravo2005@tiravo2005.ru");
inline const QString VersionPath = QStringLiteral("/Upload/Newver.dat");
inline const QString ArchivePathOnServer = QStringLiteral("/Upload/Tiravo.rar");
inline const QString DownloadFolderName = QStringLiteral("Update");
inline const QString DownloadFileName = QStringLiteral("Tiravo.rar");

// The longest description and archive the program takes from the server.
inline constexpr qint64 MaxVersionFileBytes = 1 << 20;
inline constexpr qint64 MaxArchiveBytes = qint64(512) << 20;

// The update server: the setting Update/UpdateHost, a host name with an
// optional ":port". A stored value that is not one gives the default, so the
// setting can never turn the request into another address.
QString UpdateHost();
bool IsHostName(const QString &Host);
// "https", or "http" only where the setting names it ("http://host").
QString UpdateScheme();
QString UpdateUrl(const QString &Path); // UpdateScheme() + "://" + UpdateHost() + Path
QString HomePageUrl(); // UpdateScheme() + "://" + UpdateHost()

// What a version description says.
struct TVersionInfo {
    QString Ver;
    QStringList Annotation;
    // "Sha256" beside "Ver": the archive's SHA-256 in hex, lower case; empty
    // when the description has none or not one of 64 hex digits.
    QByteArray Sha256;
};
// Reads a description file; throws EDataFileError on a damaged one.
TVersionInfo ReadVersionFile(const QString &FileName);
// A version such as "1.1.6.0": its numbers, part by part; empty when Text is
// not one (parts of digits only, joined by full stops; blanks around it go).
QList<int> VersionParts(const QString &Text);
// Below 0, 0 or above 0 as A is older than, the same as or newer than B,
// compared part by part; a missing part counts as 0 ("1.2" is "1.2.0.0").
int CompareVersions(const QList<int> &A, const QList<int> &B);
// Only a version newer than the own one is offered.
bool IsOffer(const QString &ServerVer);

// The percentage label for Pos of Max bytes: "37 %". Without a known length
// the label tells the kilobytes received instead.
QString ProgressText(qint64 Pos, qint64 Max);

// The list of files the package manager keeps for the installed package.
extern QString PackageFileList;
// True when the running program is the one the package manager installed:
// its updates then come through the package manager, not as a download.
bool InstalledFromPackage();
inline const QString PackagedUpdateText = QStringLiteral(
    "Программа установлена из пакета системы:\n\rее обновления приходят через менеджер пакетов.");

// The download folder beside the program and the file in it.
QString DownloadFolder();
QString DownloadTarget();

// A browser proxy value read into a host and a port: "host:port", "host"
// (port 80), the per-protocol form "http=host:port;https=..." (the http entry,
// else the first), and a URL "http://user:pass@host:port/" (host and port only).
// Both come back empty when Value names no host.
void ParseProxyValue(const QString &Value, QString &Host, QString &Port);
// The proxy of the user's browser settings: the registry on Windows, the
// http_proxy variables elsewhere.
void ReadIEProxy(QString &Host, QString &Port);

// Stores the proxy fields in section "Proxy", each only when it is not empty;
// the password in its protected form. False, with Error set, when the password
// could not be protected (the other fields are stored all the same).
bool StoreProxySettings(const QString &Host, const QString &Port, const QString &User,
    const QString &Password, QString *Error = nullptr);
