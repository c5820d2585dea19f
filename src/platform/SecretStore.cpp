#include "platform/SecretStore.h"

#include "platform/KeyringPart.h"
#include "platform/PartLoader.h"
#include "platform/Secret.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool &KeyringAllowed()
{
    static bool allowed = true;
    return allowed;
}

void SetError(QString *Error, const QString &Text)
{
    if (Error)
        *Error = Text;
}

QString Why(const QString &Message)
{
    return Message.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(Message);
}

// Without a bus address GLib would start a bus of its own (dbus-launch); a
// desktop always names its bus, so none named means no keyring.
bool SessionBusNamed()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(QDir(runtime).filePath(QStringLiteral("bus")));
}

// Looked for once. Without the part (an installation that lacks it) the
// desktop counts as one without a keyring: the password is sealed in the
// settings as there, and the player is not troubled with it.
const TKeyringPart *KeyringPart()
{
    static const TKeyringPart *const part = LoadPartTable<TKeyringPart>();
    return part;
}

class TKeyringStore final : public TSecretStore {
public:
    bool Answers() override
    {
        if (!KeyringAllowed() || !SessionBusNamed())
            return false;
        const TKeyringPart *part = KeyringPart();
        return part && part->ServiceOnBus();
    }

    std::optional<QString> Keep(const QString &Name, const QString &Secret, QString *Error) override
    {
        const TKeyringPart *part = KeyringPart();
        QString why;
        if (!part || !part->Store(Name, QStringLiteral("Tiravo 2005: %1").arg(Label(Name)), Secret, &why)) {
            SetError(Error, QStringLiteral("Связка ключей не сохранила пароль") + Why(why) + u'.');
            return std::nullopt;
        }
        return QString::fromLatin1(KeyringMark);
    }

    std::optional<QString> Open(const QString &Name, const QString &, QString *Error) override
    {
        const QString lost = QStringLiteral("Пароль хранится в связке ключей, но прочитать его не удалось");
        if (!Answers()) {
            SetError(Error, lost + QStringLiteral(": связка ключей недоступна."));
            return std::nullopt;
        }
        std::optional<QString> secret;
        QString why;
        if (!KeyringPart()->Lookup(Name, &secret, &why)) {
            SetError(Error, lost + Why(why) + u'.');
            return std::nullopt;
        }
        if (!secret)
            SetError(Error, lost + QStringLiteral(": в связке ключей его нет."));
        return secret;
    }

    bool Holds(const QString &Stored) const override { return Stored == QLatin1String(KeyringMark); }

    void Forget(const QString &Name) override
    {
        if (Answers())
            KeyringPart()->Clear(Name);
    }

private:
    // What the keyring's own window shows for the item.
    static QString Label(const QString &Name)
    {
        return Name == QLatin1String("Proxy/UserProxyPass") ? QStringLiteral("пароль прокси-сервера") : Name;
    }
};

class TSealedStore final : public TSecretStore {
public:
    bool Answers() override { return true; }
    std::optional<QString> Keep(const QString &, const QString &Secret, QString *Error) override
    {
        return ProtectSecret(Secret, Error);
    }
    std::optional<QString> Open(const QString &, const QString &Stored, QString *Error) override
    {
        return UnprotectSecret(Stored, Error);
    }
    bool Holds(const QString &Stored) const override { return IsProtectedSecret(Stored); }
    void Forget(const QString &) override { }
};

} // namespace

std::unique_ptr<TSecretStore> NewKeyringStore()
{
    return std::make_unique<TKeyringStore>();
}

std::unique_ptr<TSecretStore> NewSealedStore()
{
    return std::make_unique<TSealedStore>();
}

void SetKeyringAllowed(bool Allowed)
{
    KeyringAllowed() = Allowed;
}

std::optional<QString> KeepSecret(const QString &Name, const QString &Secret, QString *Error)
{
    const auto keyring = NewKeyringStore();
    const bool answers = keyring->Answers();
    if (Secret.isEmpty()) {
        if (answers)
            keyring->Forget(Name);
        return QString();
    }
    // A keyring that refuses (its unlock window dismissed, say) leaves the
    // sealed form: the password is kept either way. Its older copy stays in
    // the keyring unread; forgetting it would ask for the unlock again.
    if (answers)
        if (auto mark = keyring->Keep(Name, Secret, nullptr))
            return mark;
    return NewSealedStore()->Keep(Name, Secret, Error);
}

std::optional<QString> OpenSecret(const QString &Name, const QString &Stored, QString *Error)
{
    for (const auto &store : { NewKeyringStore(), NewSealedStore() })
        if (store->Holds(Stored))
            return store->Open(Name, Stored, Error);
    return Stored;
}

bool SecretWantsMove(const QString &Stored)
{
    if (Stored.isEmpty() || NewKeyringStore()->Holds(Stored))
        return false;
    return !NewSealedStore()->Holds(Stored) || NewKeyringStore()->Answers();
}
