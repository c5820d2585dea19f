// The entry of libtiravo-keyring.so: the Secret Service through libsecret.
// GLib's headers name a struct member "signals": they come before Qt's.
#include <libsecret/secret.h>

#include "platform/KeyringPart.h"

#include <QByteArray>

#include <cstring>

namespace {

const char kService[] = "org.freedesktop.secrets";

// Owns the error of one GLib call: &E goes into the call, which needs it null beforehand, and the
// destructor frees whatever came back on each way out.
struct TGError {
    GError *E = nullptr;
    ~TGError()
    {
        if (E)
            g_error_free(E);
    }
    // GLib's message says what failed on the bus; it never holds the secret.
    QString Message() const { return E && E->message ? QString::fromUtf8(E->message) : QString(); }
};

void SetWhy(QString *Why, const QString &Text)
{
    if (Why)
        *Why = Text;
}

// Items are found by the setting they stand for; the schema's name is matched too.
const SecretSchema *Schema()
{
    // Built once and kept for the life of the process. "setting" is its one attribute, so the
    // calls below must pass that same key, then its value, then a closing null.
    static const SecretSchema *schema = secret_schema_new("org.morvane.Tiravo2005.Secret", SECRET_SCHEMA_NONE,
        "setting", SECRET_SCHEMA_ATTRIBUTE_STRING, nullptr);
    return schema;
}

bool ServiceOnBus()
{
    TGError error;
    GDBusConnection *bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error.E);
    if (!bus)
        return false;
    bool found = false;
    // Asks the bus daemon itself; null means an error, a reply of another type or no answer within
    // two seconds. The call takes over the floating Args, so only the reply needs an unref.
    const auto ask = [&](const char *Method, GVariant *Args, const char *Reply) -> GVariant * {
        return g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
            "org.freedesktop.DBus", Method, Args, G_VARIANT_TYPE(Reply), G_DBUS_CALL_FLAGS_NONE, 2000,
            nullptr, nullptr);
    };
    if (GVariant *owned = ask("NameHasOwner", g_variant_new("(s)", kService), "(b)")) {
        gboolean has = FALSE;
        // gboolean is an int, so it needs a variable of its own and cannot be written straight
        // into the bool.
        g_variant_get(owned, "(b)", &has);
        found = has;
        g_variant_unref(owned);
    }
    if (!found) {
        if (GVariant *names = ask("ListActivatableNames", nullptr, "(as)")) {
            GVariantIter *iter = nullptr;
            const gchar *name = nullptr;
            g_variant_get(names, "(as)", &iter);
            // "&s" lends a string that lives inside names, so no step frees anything, and names
            // must outlast the loop.
            while (!found && g_variant_iter_next(iter, "&s", &name))
                found = g_strcmp0(name, kService) == 0;
            g_variant_iter_free(iter);
            g_variant_unref(names);
        }
    }
    g_object_unref(bus);
    return found;
}

bool Store(const QString &Name, const QString &Label, const QString &Secret, QString *Why)
{
    QByteArray secret = Secret.toUtf8();
    const QByteArray name = Name.toUtf8();
    const QByteArray label = Label.toUtf8();
    TGError error;
    const bool kept = secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.constData(),
        secret.constData(), nullptr, &error.E, "setting", name.constData(), nullptr);
    // Overwrites this function's own UTF-8 copy whether or not the store succeeded; that is why it
    // is not const like the other two.
    secret.fill('\0');
    if (!kept)
        SetWhy(Why, error.Message());
    return kept;
}

bool Lookup(const QString &Name, std::optional<QString> *Secret, QString *Why)
{
    const QByteArray name = Name.toUtf8();
    TGError error;
    gchar *secret
        = secret_password_lookup_sync(Schema(), nullptr, &error.E, "setting", name.constData(), nullptr);
    Secret->reset();
    if (!secret) {
        SetWhy(Why, error.Message());
        // Null covers two cases: without an error there is no such item, a successful answer that
        // leaves Secret empty; with an error the keyring could not be asked.
        return !error.E;
    }
    *Secret = QString::fromUtf8(secret);
    secret_password_free(secret); // wipes it
    return true;
}

void Clear(const QString &Name)
{
    const QByteArray name = Name.toUtf8();
    secret_password_clear_sync(Schema(), nullptr, nullptr, "setting", name.constData(), nullptr);
}

// The pointers stand in the order of TKeyringPart's fields. The table crosses to the program as a
// bare const void *, so a change of that layout needs a new Version on both sides.
const TKeyringPart Table {
    &ServiceOnBus,
    &Store,
    &Lookup,
    &Clear,
};

} // namespace

extern "C" Q_DECL_EXPORT const void *TiravoPartTable(const char *Name, int Version)
{
    return std::strcmp(Name, TKeyringPart::Name) == 0 && Version == TKeyringPart::Version ? &Table : nullptr;
}
