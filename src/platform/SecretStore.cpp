// GLib's headers name a struct member "signals": they come before Qt's.
#include <libsecret/secret.h>

#include "platform/SecretStore.h"

#include "platform/Secret.h"

#include <QDir>
#include <QFileInfo>

namespace {

const char kService[] = "org.freedesktop.secrets";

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

// GLib's message says what failed on the bus; it never holds the secret.
QString Why(GError *Error)
{
    return Error && Error->message ? QStringLiteral(" (%1)").arg(QString::fromUtf8(Error->message))
                                   : QString();
}

struct TGError {
    GError *E = nullptr;
    ~TGError()
    {
        if (E)
            g_error_free(E);
    }
};

// Items are found by the setting they stand for; the schema's name is matched too.
const SecretSchema *Schema()
{
    static const SecretSchema *schema = secret_schema_new("org.morvane.Tiravo2005.Secret", SECRET_SCHEMA_NONE,
        "setting", SECRET_SCHEMA_ATTRIBUTE_STRING, nullptr);
    return schema;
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

// The bus has a Secret Service running, or one it starts on demand.
bool ServiceOnBus()
{
    TGError error;
    GDBusConnection *bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error.E);
    if (!bus)
        return false;
    bool found = false;
    const auto ask = [&](const char *Method, GVariant *Args, const char *Reply) -> GVariant * {
        return g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
            "org.freedesktop.DBus", Method, Args, G_VARIANT_TYPE(Reply), G_DBUS_CALL_FLAGS_NONE, 2000,
            nullptr, nullptr);
    };
    if (GVariant *owned = ask("NameHasOwner", g_variant_new("(s)", kService), "(b)")) {
        gboolean has = FALSE;
        g_variant_get(owned, "(b)", &has);
        found = has;
        g_variant_unref(owned);
    }
    if (!found) {
        if (GVariant *names = ask("ListActivatableNames", nullptr, "(as)")) {
            GVariantIter *iter = nullptr;
            const gchar *name = nullptr;
            g_variant_get(names, "(as)", &iter);
            while (!found && g_variant_iter_next(iter, "&s", &name))
                found = g_strcmp0(name, kService) == 0;
            g_variant_iter_free(iter);
            g_variant_unref(names);
        }
    }
    g_object_unref(bus);
    return found;
}

class TKeyringStore final : public TSecretStore {
public:
    bool Answers() override { return KeyringAllowed() && SessionBusNamed() && ServiceOnBus(); }

    std::optional<QString> Keep(const QString &Name, const QString &Secret, QString *Error) override
    {
        QByteArray secret = Secret.toUtf8();
        const QByteArray name = Name.toUtf8();
        const QByteArray label = QStringLiteral("Tiravo 2005: %1").arg(Label(Name)).toUtf8();
        TGError error;
        const bool kept = secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.constData(),
            secret.constData(), nullptr, &error.E, "setting", name.constData(), nullptr);
        secret.fill('\0');
        if (!kept) {
            SetError(Error, QStringLiteral("Связка ключей не сохранила пароль") + Why(error.E) + u'.');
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
        const QByteArray name = Name.toUtf8();
        TGError error;
        gchar *secret
            = secret_password_lookup_sync(Schema(), nullptr, &error.E, "setting", name.constData(), nullptr);
        if (!secret) {
            SetError(Error,
                error.E ? lost + Why(error.E) + u'.' : lost + QStringLiteral(": в связке ключей его нет."));
            return std::nullopt;
        }
        const QString opened = QString::fromUtf8(secret);
        secret_password_free(secret); // wipes it
        return opened;
    }

    bool Holds(const QString &Stored) const override { return Stored == QLatin1String(KeyringMark); }

    void Forget(const QString &Name) override
    {
        if (!Answers())
            return;
        const QByteArray name = Name.toUtf8();
        secret_password_clear_sync(Schema(), nullptr, nullptr, "setting", name.constData(), nullptr);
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
