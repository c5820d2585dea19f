#pragma once
// The desktop's keyring as a part of its own (libtiravo-keyring.so): libsecret
// and GLib's bus stack are loaded when the proxy password is first read or
// written through the keyring, not at start-up. The program's keyring store
// (platform/SecretStore.h) hands every call to this table; the texts for the
// player stay in the program.
#include <QString>

#include <optional>

struct TKeyringPart {
    static constexpr char Name[] = "keyring";
    static constexpr int Version = 1;
    static QString Title() { return QStringLiteral("связка ключей"); }

    // The session bus has a Secret Service running, or one it starts on demand.
    bool (*ServiceOnBus)();
    // Keeps Secret under the setting Name; false with the bus's own words
    // (never the secret) in Why.
    bool (*Store)(const QString &Name, const QString &Label, const QString &Secret, QString *Why);
    // The secret under Name into Secret (none when there is no such item);
    // false, with the bus's words in Why, when the keyring could not be asked.
    bool (*Lookup)(const QString &Name, std::optional<QString> *Secret, QString *Why);
    void (*Clear)(const QString &Name);
};
