/*
 * Seals a short secret under a random key kept in a file, and opens it again. ProtectSecret reads
 * the key, or makes it when there is none, and returns the prefix followed by base64 of nonce, tag
 * and ciphertext. UnprotectSecret takes that apart in the same order but makes no key, since a new
 * one could not open an old value. ReadKey and CreateKey have one form for Unix, which also checks
 * owner and mode, and one through QFile for other systems. Both find the file through
 * SecretKeyFile, so SetSecretKeyFolder has to come before the first use of the key.
 */
#include "platform/Secret.h"

#include <sodium.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

constexpr size_t kKeySize = crypto_secretbox_KEYBYTES;
constexpr size_t kNonceSize = crypto_secretbox_NONCEBYTES;
const char kKeyFileName[] = "secret.key";
// Stored values use the URL alphabet, so changing to the standard one would leave those with '-'
// or '_' undecodable.
const QByteArray::Base64Options kBase64 = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

QString &KeyFolderOverride()
{
    static QString folder;
    return folder;
}

void SetError(QString *Error, const QString &Text)
{
    if (Error)
        *Error = Text;
}

QString Unusable()
{
    return QStringLiteral("защищенный пароль не может быть сохранен или прочитан.");
}

// sodium_init gives 0 the first time, 1 when already started and -1 on failure. The outcome is
// kept for the life of the process: a failure is not tried again, but each later call still sets
// Error.
bool SodiumReady(QString *Error)
{
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        SetError(Error, QStringLiteral("Библиотека защиты данных не запускается: ") + Unusable());
    return ready;
}

// Wipes a buffer that held a key or a secret when it goes.
struct TWiped {
    // Not owned: the buffer must outlive this object and stay where it is, so the guard is
    // declared after its buffer.
    unsigned char *Data;
    size_t Size;
    ~TWiped() { sodium_memzero(Data, Size); }
};

// Missing lets ProtectSecret make a key. Refused must not, since a new key could not open the
// values sealed before; its Error is already set.
enum class TKeyRead { Ok, Missing, Refused };

#ifdef Q_OS_UNIX
// The key file is used only when it is a plain file of this user's that no one
// else may read; anything else could hand the key to someone else, or a key of
// someone else's to us.
TKeyRead ReadKey(unsigned char *Key, QString *Error)
{
    const QString path = SecretKeyFile();
    const QByteArray native = QFile::encodeName(path);
    // O_NOFOLLOW makes a link fail with ELOOP. O_NONBLOCK keeps the open from waiting on a pipe,
    // which the S_ISREG check then turns away.
    const int fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Error stays unset here: whether a missing key is a failure is for the caller to decide.
        if (errno == ENOENT)
            return TKeyRead::Missing;
        if (errno == ELOOP)
            SetError(Error, QStringLiteral("Файл ключа \"%1\" является ссылкой: ").arg(path) + Unusable());
        else
            SetError(Error,
                QStringLiteral("Файл ключа \"%1\" не открывается (%2): ")
                        .arg(path, QString::fromLocal8Bit(std::strerror(errno)))
                    + Unusable());
        return TKeyRead::Refused;
    }
    struct stat st { };
    TKeyRead result = TKeyRead::Refused;
    // The checks ask the open descriptor, not the path, so the file judged is the file read even
    // if the path is changed meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        SetError(
            Error, QStringLiteral("Файл ключа \"%1\" не является обычным файлом: ").arg(path) + Unusable());
    } else if (st.st_uid != ::geteuid()) {
        SetError(Error,
            QStringLiteral("Файл ключа \"%1\" принадлежит другому пользователю: ").arg(path) + Unusable());
    } else if (st.st_mode & (S_IRWXG | S_IRWXO)) {
        // Mode 0640 leaves 0040 under the mask and is refused; 0600 and 0400 leave 0 and pass.
        SetError(Error,
            QStringLiteral("Файл ключа \"%1\" доступен другим пользователям (нужны права 0600): ").arg(path)
                + Unusable());
    } else if (st.st_size != static_cast<off_t>(kKeySize) || ::read(fd, Key, kKeySize) != ssize_t(kKeySize)) {
        // A file longer than the key is refused too, not cut to size.
        SetError(Error, QStringLiteral("Файл ключа \"%1\" поврежден: ").arg(path) + Unusable());
    } else {
        result = TKeyRead::Ok;
    }
    ::close(fd);
    return result;
}

bool CreateKey(unsigned char *Key, QString *Error)
{
    const QString path = SecretKeyFile();
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo::exists(folder)) {
        // Only a folder made here gets mode 0700; one that exists keeps its own.
        if (!QDir().mkpath(folder)) {
            SetError(Error, QStringLiteral("Невозможно создать папку \"%1\": ").arg(folder) + Unusable());
            return false;
        }
        ::chmod(QFile::encodeName(folder).constData(), 0700);
    }
    const QByteArray native = QFile::encodeName(path);
    // O_EXCL lets just one of two programs make the key. Without it the second would write over
    // the first one's key, and what was sealed under that would be lost.
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == EEXIST) // made meanwhile by another copy of the program
            return ReadKey(Key, Error) == TKeyRead::Ok;
        SetError(Error,
            QStringLiteral("Невозможно создать файл ключа \"%1\" (%2): ")
                    .arg(path, QString::fromLocal8Bit(std::strerror(errno)))
                + Unusable());
        return false;
    }
    randombytes_buf(Key, kKeySize);
    // Synced before success is reported, because a value sealed under this key may be stored right
    // after.
    const bool written = ::write(fd, Key, kKeySize) == ssize_t(kKeySize) && ::fsync(fd) == 0;
    ::close(fd);
    // A partial file left behind would fail ReadKey's size check on each later run, so it is
    // removed.
    if (!written) {
        ::unlink(native.constData());
        SetError(Error, QStringLiteral("Невозможно записать файл ключа \"%1\": ").arg(path) + Unusable());
    }
    return written;
}
#else
TKeyRead ReadKey(unsigned char *Key, QString *Error)
{
    QFile f(SecretKeyFile());
    if (!f.exists())
        return TKeyRead::Missing;
    if (!f.open(QIODevice::ReadOnly) || f.size() != qint64(kKeySize)
        || f.read(reinterpret_cast<char *>(Key), kKeySize) != qint64(kKeySize)) {
        SetError(Error, QStringLiteral("Файл ключа \"%1\" поврежден: ").arg(f.fileName()) + Unusable());
        return TKeyRead::Refused;
    }
    return TKeyRead::Ok;
}

bool CreateKey(unsigned char *Key, QString *Error)
{
    QFile f(SecretKeyFile());
    QDir().mkpath(QFileInfo(f).absolutePath());
    randombytes_buf(Key, kKeySize);
    // NewOnly fails when the file exists, so a key already there is not overwritten.
    if (!f.open(QIODevice::NewOnly) || f.write(reinterpret_cast<char *>(Key), kKeySize) != qint64(kKeySize)) {
        SetError(
            Error, QStringLiteral("Невозможно создать файл ключа \"%1\": ").arg(f.fileName()) + Unusable());
        return false;
    }
    return true;
}
#endif

} // namespace

QString SecretKeyFile()
{
    // Worked out anew on each call; an empty override means the default folder.
    QString folder = KeyFolderOverride();
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
            + QStringLiteral("/Morvane/Tiravo2005");
    return QDir(folder).filePath(QString::fromLatin1(kKeyFileName));
}

void SetSecretKeyFolder(const QString &Folder)
{
    KeyFolderOverride() = Folder;
}

// Only the prefix counts, so a damaged value is still taken as sealed and gets an error instead of
// being handed back as the password.
bool IsProtectedSecret(const QString &Stored)
{
    return Stored.startsWith(QLatin1String(SecretPrefix));
}

std::optional<QString> ProtectSecret(const QString &Plain, QString *Error)
{
    if (!SodiumReady(Error))
        return std::nullopt;
    unsigned char key[kKeySize];
    TWiped wipeKey { key, sizeof key };
    const TKeyRead read = ReadKey(key, Error);
    if (read == TKeyRead::Refused || (read == TKeyRead::Missing && !CreateKey(key, Error)))
        return std::nullopt;

    QByteArray plain = Plain.toUtf8();
    // Plain must not be resized after this, or the guard would wipe a block it no longer uses.
    TWiped wipePlain { reinterpret_cast<unsigned char *>(plain.data()), size_t(plain.size()) };
    // Nonce (24 bytes), tag (16), then as many bytes as the plain text: 8 bytes of password give
    // 48, or 64 characters of base64 after the prefix.
    QByteArray sealed(qsizetype(kNonceSize + crypto_secretbox_MACBYTES) + plain.size(), Qt::Uninitialized);
    auto *nonce = reinterpret_cast<unsigned char *>(sealed.data());
    // A nonce must not repeat under one key, so each sealing draws a new one; the same password
    // gives a different value each time.
    randombytes_buf(nonce, kNonceSize);
    crypto_secretbox_easy(nonce + kNonceSize, reinterpret_cast<const unsigned char *>(plain.constData()),
        plain.size(), nonce, key);
    return QLatin1String(SecretPrefix) + QString::fromLatin1(sealed.toBase64(kBase64));
}

std::optional<QString> UnprotectSecret(const QString &Stored, QString *Error)
{
    if (!IsProtectedSecret(Stored))
        return Stored;
    const QString damaged = QStringLiteral("Защищенный пароль поврежден или защищен другим ключом.");
    // The size of SecretPrefix counts its closing zero, hence the minus 1: 6 characters are
    // skipped. Without the Abort option stray characters would be ignored instead of failing.
    const auto decoded
        = QByteArray::fromBase64Encoding(Stored.mid(qsizetype(sizeof SecretPrefix) - 1).toLatin1(),
            kBase64 | QByteArray::AbortOnBase64DecodingErrors);
    // Under 40 bytes the plain size below would be negative. Exactly 40 is a sealed empty string.
    if (!decoded || decoded.decoded.size() < qsizetype(kNonceSize + crypto_secretbox_MACBYTES)) {
        SetError(Error, damaged);
        return std::nullopt;
    }
    if (!SodiumReady(Error))
        return std::nullopt;
    unsigned char key[kKeySize];
    TWiped wipeKey { key, sizeof key };
    switch (ReadKey(key, Error)) {
    case TKeyRead::Ok:
        break;
    // ReadKey sets no text for a missing file, so it is set here.
    case TKeyRead::Missing:
        SetError(Error, QStringLiteral("Файл ключа \"%1\" не найден: ").arg(SecretKeyFile()) + Unusable());
        return std::nullopt;
    case TKeyRead::Refused:
        return std::nullopt;
    }
    const auto *nonce = reinterpret_cast<const unsigned char *>(decoded.decoded.constData());
    const qsizetype cipherSize = decoded.decoded.size() - qsizetype(kNonceSize);
    // The cipher size includes the tag: 48 decoded bytes leave 24, and 8 of plain text.
    QByteArray plain(cipherSize - qsizetype(crypto_secretbox_MACBYTES), Qt::Uninitialized);
    TWiped wipePlain { reinterpret_cast<unsigned char *>(plain.data()), size_t(plain.size()) };
    // The tag is checked first. An altered value and a wrong key fail alike, hence one text for
    // both.
    if (crypto_secretbox_open_easy(
            reinterpret_cast<unsigned char *>(plain.data()), nonce + kNonceSize, cipherSize, nonce, key)
        != 0) {
        SetError(Error, damaged);
        return std::nullopt;
    }
    return QString::fromUtf8(plain);
}
