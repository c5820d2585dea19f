#pragma once
// The user's settings. LoadSettings reads all of them at once into Settings;
// the rest of the program reads only Settings. They are kept per user through
// QSettings("Morvane", "Tiravo2005"), one group per section (on Windows the
// registry key Software\Morvane\Tiravo2005 of the current user), every value
// stored as text: integers in decimal, booleans as "0" or "1".
#include <QString>

struct TSettings {
    quint16 Zvuk1 = 0; // event sounds: 0 built-in, 1 own file, 2 none
    quint16 Zvuk2 = 0;
    quint16 Zvuk3 = 0;
    quint16 Zvuk4 = 0;
    bool Zvuk5 = false; // speak the numbers typed on the ticket entry page
    bool Zvuk6 = false; // speak the drawn numbers typed during a game
    QString NameZvuk1, NameZvuk2, NameZvuk3, NameZvuk4;
    QString ProxyHost;
    QString ProxyPort;
    QString UserProxyName;
    QString UserProxyPass; // already opened: the stored form is in the keyring or sealed
    QString HotBufKey; // shortcut texts; empty: no shortcut
    QString HotDiskKey;
    QString PathSave;
    quint16 TypeFile = 1; // 0 BMP, 1 JPEG, 2 PNG
    quint16 Delta = 30; // wheel step of the game page
};

extern TSettings Settings;

inline constexpr char SettingsOrganization[] = "Morvane";
inline constexpr char SettingsApplication[] = "Tiravo2005";
// The voice library in the program folder: without it nothing is spoken.
inline constexpr char VoiceLibraryName[] = "Sound.dll";

// Most characters a text setting keeps; a longer stored text is cut.
inline constexpr int NameZvukWidth = 255;
inline constexpr int ProxyHostWidth = 20;
inline constexpr int ProxyPortWidth = 10;
inline constexpr int UserProxyNameWidth = 20;
inline constexpr int UserProxyPassWidth = 20;
inline constexpr int HotKeyWidth = 30;
inline constexpr int PathSaveWidth = 255;

// Fills Settings from the store. Never fails: what is missing or unreadable
// takes its default. Also sets the data files' key (DataFileKey) from the
// setting DataFile/DataFileKey when that holds 29 ASCII letters and digits.
void LoadSettings();

// After LoadSettings: the message for the user when the stored proxy password
// is protected but could not be opened (the password then loads empty); empty
// when all was well.
QString ProxyPasswordError();

// Stores Password under Proxy/UserProxyPass: in the desktop's keyring when
// there is one, sealed otherwise (platform/SecretStore.h). False, with Error set
// and nothing written, when it cannot be protected.
bool WriteProxyPassword(const QString &Password, QString *Error = nullptr);

// True when the stored password is not where WriteProxyPassword would put it
// now (plain text, or sealed while a keyring is there).
bool ProxyPasswordWantsMove();

// The four proxy fields as they are stored, read as LoadSettings reads them
// (the password opened, empty when it cannot be): to tell what the player
// changed, so that only that is written.
struct TProxyFields {
    QString Host, Port, User, Password;
};
TProxyFields StoredProxyFields();

// Where picture files go until the user picks a folder: "C:\" on Windows,
// the user's pictures folder (or home) elsewhere.
QString DefaultPathSave();

// The folder a file dialog of the given kind ("Import", "Export", "Stats")
// last took a file from, kept under Folders/<Kind>; Default when none is
// kept or the folder is gone.
QString LastFolder(const QString &Kind, const QString &Default);
// Keeps the folder of FilePath as the kind's last folder.
void KeepLastFolder(const QString &Kind, const QString &FilePath);
