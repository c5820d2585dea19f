#pragma once
// The settings store and the key of the protected password in a throwaway
// folder of the test's own, never the user's.
#include "platform/Secret.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace fx {

inline std::unique_ptr<QSettings> store()
{
    return std::make_unique<QSettings>("Morvane", "Tiravo2005");
}

inline void useThrowawaySettings(const QTemporaryDir &Dir)
{
    QVERIFY(Dir.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Dir.filePath("config"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, Dir.filePath("config"));
    QVERIFY(store()->fileName().startsWith(Dir.path()));
    SetSecretKeyFolder(Dir.filePath("keys"));
}

} // namespace fx
