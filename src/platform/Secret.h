#pragma once
// A secret of the current user kept among the settings (the proxy password):
// sealed with libsodium's secretbox under a random key that only this user can
// read, a key file of mode 0600 in the user's data folder. A sealed value is
// recognised by its prefix; any other stored text is the secret in plain text.
// Secrets are never written to a log; error texts name the key file, never the secret.
#include <QString>

#include <optional>

inline constexpr char SecretPrefix[] = "{sbx1}";

// The stored form of Plain. The key file is created on first use. Empty, with
// Error set, when the key file is refused or cannot be made.
std::optional<QString> ProtectSecret(const QString &Plain, QString *Error = nullptr);

// The secret a stored value holds: a sealed value opened, any other text as it
// is. Empty, with Error set, when a sealed value cannot be opened (altered, sealed
// under another key, no key file, or a key file that is refused).
std::optional<QString> UnprotectSecret(const QString &Stored, QString *Error = nullptr);

bool IsProtectedSecret(const QString &Stored);

// The key file; its folder is the user's data folder unless set (tests).
QString SecretKeyFile();
void SetSecretKeyFolder(const QString &Folder);
