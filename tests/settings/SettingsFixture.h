#pragma once
// The settings store and the key of the protected password in a throwaway
// folder of the test's own, never the user's; the user's keyring left alone.
#include "platform/Secret.h"
#include "platform/SecretStore.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace fx {

inline std::unique_ptr<QSettings> store()
{
    return std::make_unique<QSettings>("Morvane", "Tiravo2005");
}

// Keyring: the keyring of the session bus may be used (tests that run under a
// bus and keyring of their own only).
inline void useThrowawaySettings(const QTemporaryDir &Dir, bool Keyring = false)
{
    QVERIFY(Dir.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Dir.filePath("config"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, Dir.filePath("config"));
    QVERIFY(store()->fileName().startsWith(Dir.path()));
    SetSecretKeyFolder(Dir.filePath("keys"));
    SetKeyringAllowed(Keyring);
}

} // namespace fx
