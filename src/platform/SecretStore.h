#pragma once
// Where a secret of the user (the proxy password) is kept. The settings hold one
// value per secret, and that value tells where the secret is:
// - KeyringMark: in the desktop's keyring (the Secret Service of the session
//   bus), under the secret's name;
// - a sealed value (platform/Secret.h): in the settings themselves, sealed with
//   the user's key file;
// - anything else: the secret in plain text (written by hand or by an older
//   program).
// A secret goes to the keyring when one answers, to the sealed form otherwise.
// Secrets are never logged; error texts never hold one.
#include <QString>

#include <memory>
#include <optional>

inline constexpr char KeyringMark[] = "{keyring}";

class TSecretStore {
public:
    virtual ~TSecretStore() = default;
    // True when this store can keep secrets now.
    virtual bool Answers() = 0;
    // Keeps Secret under Name; the value for the settings. None, with Error
    // set, when it cannot be kept.
    virtual std::optional<QString> Keep(const QString &Name, const QString &Secret, QString *Error) = 0;
    // The secret behind a settings value that this store wrote (Holds).
    virtual std::optional<QString> Open(const QString &Name, const QString &Stored, QString *Error) = 0;
    virtual bool Holds(const QString &Stored) const = 0;
    // Drops what this store keeps under Name, if anything.
    virtual void Forget(const QString &Name) = 0;
};

// The desktop's keyring through the Secret Service, over the keyring part
// (platform/KeyringPart.h), loaded the first time a keyring may answer.
std::unique_ptr<TSecretStore> NewKeyringStore();
// The sealed form inside the settings value.
std::unique_ptr<TSecretStore> NewSealedStore();

// The user's secrets: KeepSecret writes to the keyring when it answers and to
// the sealed form otherwise (also when the keyring refuses); OpenSecret
// reads any of the three forms. An empty secret is kept as an empty value.
std::optional<QString> KeepSecret(const QString &Name, const QString &Secret, QString *Error = nullptr);
std::optional<QString> OpenSecret(const QString &Name, const QString &Stored, QString *Error = nullptr);
// True when a value is not where KeepSecret would put it now (plain text, or
// sealed while the keyring answers): it is worth writing again.
bool SecretWantsMove(const QString &Stored);

// Tests keep off the user's own keyring: with false, only the sealed form is used.
void SetKeyringAllowed(bool Allowed);
